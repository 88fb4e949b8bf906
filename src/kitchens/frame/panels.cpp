/*
 * Runs the decoration stage's panels from their entry to their exit. The constructor builds every
 * icon, strip and thumbnail up front, out of sight, and later calls only animate them. A tap on an
 * icon sets the open category, and when its animation ends the close-up starts, the item panel
 * slides in and the strip grows. A tap on a thumbnail then records the item and reports it to the
 * screen after a short squash. The open category and item are shared by all these steps, and the
 * callbacks use this object, so it must outlive the running actions.
 */
#include "kitchens/frame/panels.h"

#include <fmt/format.h>

#include "app/scene_kit.h"

namespace kitchen {

using namespace eng;

namespace {

constexpr std::string_view kToolSound = "Tool Entry & Exit 1.mp3";
constexpr std::string_view kExitSound = "Panel Exit.mp3";
constexpr std::string_view kPickSound = "Other button.mp3";

constexpr Color3 kIconTint{110, 69, 248};
constexpr float kElastic = 0.3f;
constexpr double kPanelIn = 1;
constexpr double kSlide = 0.2;
constexpr double kIconPop = 0.3;
constexpr double kIconStagger = 0.2;
constexpr float kHop = 5;
constexpr int kHops = 2;
// Longer than the whole opening: 0.6 s for the icon's pop and hop, 0.2 s for the panel's slide and
// 1 s for the strip's scroll make 1.8 s.
constexpr double kCategoryLock = 2.5;
// A touch that moved this far or farther counts as a scroll of the list, not as a choice.
constexpr float kTapDistance = 10;
constexpr float kStripBelow = 35;
constexpr float kStripShorter = 80;
constexpr float kThumbX = 100;
constexpr float kThumbFrom = 40;
constexpr float kThumbGap = 25;
constexpr double kStripWait = 0.5;
constexpr double kStripGrow = 0.1;
constexpr double kStripScroll = 1;
constexpr float kIconListBelow = 15;
constexpr float kIconListShorter = 25;
constexpr float kIconListX = 90;
constexpr double kCloseOutWait = 0.2;
constexpr double kCloseOut = 0.3;
constexpr float kCloseOutBy = 800;
/// Only an icon at full opacity takes a tap; a dimmed one waits for what opens it.
constexpr std::uint8_t kUsable = 255;

constexpr Vec2 kMainPanelHome{1865, 320};
constexpr Vec2 kMainPanelIn{1065, 320};
constexpr Vec2 kMarkerAt{90, 540};
constexpr Vec2 kSubPanelHome{1530, 325};
constexpr Vec2 kSubPanelIn{930, 325};
constexpr Vec2 kDoneHome{1750, 580};
constexpr Vec2 kDoneIn{950, 580};
constexpr Vec2 kDoneBeside{805, 580};
constexpr float kDoneScale = 0.8f;

}  // namespace

DecorationPanels::DecorationPanels(PanelHost host, PanelTable table, Chosen chosen)
    : host_(std::move(host)), table_(std::move(table)), chosen_(std::move(chosen)) {
    app::Context& ctx = host_.ctx;
    Layer& layer = host_.layer;
    const float U = host_.U;

    mainPanel_ = &app::addSprite(layer, ctx, table_.mainPanelImage, host_.P(kMainPanelHome), U, 2);
    mainPanel_->setVisible(false);
    if (table_.iconList) {
        // The icons from the last, lowest, up to the first; the list shows the last ones until
        // the stage starts and scrolls it to the top.
        const Size panel = mainPanel_->size();
        auto list = make<ScrollView>(Size{panel.w, panel.h - kIconListShorter});
        list->setPosition(0, kIconListBelow);
        list->setScale(0);
        list->setTouchEnabled(false);
        // Sized beforehand because the loop fills it from the back, while category 1 must still
        // end up at index 0.
        icons_.resize(static_cast<std::size_t>(categories()));
        // y is the lower edge of the next icon. With two icons 100 high, their centres are at 90
        // and 215, and y ends at 290, which becomes the content's height with the last gap
        // included.
        float y = kThumbFrom;
        for (int c = categories(); c >= 1; --c) {
            auto made = make<Sprite>(ctx.images, iconName(c));
            const float h = made->size().h;
            made->setPosition(kIconListX, y + h / 2);
            y += h + kThumbGap;
            icons_[static_cast<std::size_t>(c - 1)] = &list->content().add(std::move(made));
        }
        list->setContentSize({panel.w, y});
        iconList_ = &mainPanel_->add(std::move(list));
        // The marker shares its parent with the icons in both layouts, so an icon's position can
        // be given to it unchanged. Here it also scrolls with them.
        marker_ = &app::addSprite(iconList_->content(), ctx, table_.markerImage, kMarkerAt, 0, 2);
    } else {
        marker_ = &app::addSprite(*mainPanel_, ctx, table_.markerImage, host_.P(kMarkerAt), 0, 2);
        for (int c = 1; c <= categories(); ++c)
            icons_.push_back(&app::addSprite(*mainPanel_, ctx, iconName(c),
                                             host_.P(table_.categories[static_cast<std::size_t>(c - 1)].icon), 0));
    }

    subPanel_ = &app::addSprite(layer, ctx, "Decoration_SubPenal.png", host_.P(kSubPanelHome), U, table_.subPanelZ);
    subPanel_->setVisible(false);
    const Size panel = subPanel_->size();
    for (int c = 1; c <= categories(); ++c) {
        Strip s;
        // The strips all lie at the same place on the item panel, at scale 0 and with touch off;
        // opening one means scaling it up.
        auto view = make<ScrollView>(Size{panel.w, panel.h - kStripShorter});
        view->setPosition(0, kStripBelow);
        view->setScale(0);
        view->setTouchEnabled(false);
        // Thumbnail 1 lowest, each next one above the last.
        const PanelCategory& cat = table_.categories[static_cast<std::size_t>(c - 1)];
        const std::string& pattern = cat.thumbImage.empty() ? table_.thumbImage : cat.thumbImage;
        // One slot more than the items, so that an item's number is its index: 10 items take 11
        // slots, and slot 0 stays null.
        s.thumbs.assign(static_cast<std::size_t>(cat.items) + 1, nullptr);
        float y = kThumbFrom;
        for (int n = 1; n <= cat.items; ++n) {
            auto thumb = make<Sprite>(ctx.images, fmt::format(fmt::runtime(pattern), c, n));
            const float h = thumb->size().h;
            thumb->setPosition(kThumbX, y + h / 2);
            y += h + kThumbGap;
            s.thumbs[static_cast<std::size_t>(n)] = &view->content().add(std::move(thumb));
        }
        // The width comes from thumbnail 1, so each category needs at least one item.
        view->setContentSize({s.thumbs[1]->size().w, y});
        s.view = &subPanel_->add(std::move(view));
        s.view->setOffset(s.view->minOffset());
        strips_.push_back(s);
    }

    done_ = &app::addSprite(layer, ctx, "CommonDoneButton.png", host_.P(kDoneHome), kDoneScale * U, 2);
    done_->setVisible(false);
}

// The duration is 0, so once the wait is over the mark goes in a single step.
void DecorationPanels::hideMarker(double wait) { marker_->run(sequence(delay(wait), scaleTo(0, 0))); }

std::string DecorationPanels::iconName(int c) const {
    const std::string& own = table_.categories[static_cast<std::size_t>(c - 1)].iconImage;
    return fmt::format(fmt::runtime(own.empty() ? table_.iconImage : own), c);
}

// The sound starts with the movement, not with the wait. Done runs a sequence of its own with the
// same wait and duration, which keeps it in step with the panel.
void DecorationPanels::slideIn(double wait, std::function<void()> arrived) {
    app::Context& ctx = host_.ctx;
    const float edge = ctx.metrics.rightEdgeX();
    mainPanel_->run(sequence(delay(wait), show(),
                             together(elasticOut(moveTo(kPanelIn, host_.P(kMainPanelIn) + Vec2{edge, 0}), kElastic),
                                      call([&ctx] { ctx.play(kToolSound); })),
                             call(std::move(arrived))));
    if (table_.doneEntersWithPanel)
        done_->run(
            sequence(delay(wait), show(), elasticOut(moveTo(kPanelIn, host_.P(kDoneIn) + Vec2{edge, 0}), kElastic)));
}

void DecorationPanels::showDone() { done_->setVisible(true); }

void DecorationPanels::popIcons() { popIcons(1, categories()); }

void DecorationPanels::popIcons(int first, int last) {
    app::Context& ctx = host_.ctx;
    // A list appears as a whole, so `first` and `last` have no effect here. Only from this point
    // on does the list accept taps.
    if (iconList_) {
        iconList_->run(sequence(delay(kStripWait), scaleTo(kStripGrow, host_.U)));
        iconList_->scrollTo(iconList_->minOffset(), kStripScroll);
        iconList_->setTouchEnabled(true);
        iconListLive_ = true;
        return;
    }
    // The delay counts from `first`, not from category 1: for categories 3 to 5 the waits are 0.2,
    // 0.4 and 0.6 s.
    for (int c = first; c <= last; ++c)
        icon(c).run(sequence(
            delay(kIconStagger * (c - first + 1)),
            together(scaleTo(kIconPop, 1), tintTo(kIconPop, kIconTint), call([&ctx] { ctx.play("Panel Entry.mp3"); })),
            together(jumpBy(kIconPop, {0, 0}, kHop, kHops), tintTo(kIconPop, kWhite))));
}

bool DecorationPanels::categoryTap(Vec2 screen) {
    // Icons in a list are left to `iconListTap`, since a finger going down there may be the start
    // of a scroll.
    if (iconList_) return false;
    const Vec2 at = mainPanel_->toLocal(screen);
    for (int c = 1; c <= categories(); ++c) {
        Sprite& chosen = icon(c);
        if (c == decoCategory_ || chosen.opacity() != kUsable || !chosen.boundingBox().contains(at)) continue;
        choose(c);
        return true;
    }
    return false;
}

bool DecorationPanels::iconListTap(Vec2 now, Vec2 down, Vec2 screen) {
    if (!iconListLive_ || distance(now, down) >= kTapDistance) return false;
    // The visible window is tested first, in the main panel's space, because the content reaches
    // beyond it: an icon scrolled out of view must not take the tap.
    const Rect window{iconList_->position().x, iconList_->position().y, iconList_->size().w, iconList_->size().h};
    if (!window.contains(mainPanel_->toLocal(screen))) return false;
    // Taking off the scroll offset turns a point in the window into one in the content: a tap at
    // height 100 with an offset of -200 falls on content height 300.
    const Vec2 at = iconList_->toLocal(screen) - iconList_->offset();
    for (int c = 1; c <= categories(); ++c) {
        Sprite& chosen = icon(c);
        if (c == decoCategory_ || chosen.opacity() != kUsable || !chosen.boundingBox().contains(at)) continue;
        choose(c);
        return true;
    }
    return false;
}

void DecorationPanels::choose(int c) {
    Sprite& chosen = icon(c);
    marker_->setScale(0);
    host_.lock(kCategoryLock);
    // The item numbers start again in each category, so the old one is dropped; otherwise the
    // thumbnail with the same number would be passed over in the new strip.
    decoItem_ = 0;
    host_.ctx.play("click.mp3");
    // Set at once, while the strip opens only after the icon's animation. The lock above covers
    // the time between.
    decoCategory_ = c;
    chosen.run(sequence(scaleTo(0, 0.8f), together(scaleTo(kIconPop, 1), tintTo(kIconPop, kIconTint)),
                        together(jumpBy(kIconPop, {0, 0}, kHop, kHops), tintTo(kIconPop, kWhite)),
                        call([this, &chosen] {
                            marker_->setPosition(chosen.position());
                            marker_->setScale(host_.U);
                            ThumbEnteryEffect();
                        })));
}

Vec2 DecorationPanels::framed(Vec2 camera, float scale) const {
    // The world layer scales about the middle of the visible area, which on a taller screen stands
    // higher than the design's: the close-up is raised by as much, at its scale, so that it frames
    // the product as on a 1136 x 640 screen, in the middle of the height.
    const app::ScreenMetrics& m = host_.ctx.metrics;
    // With a view 740 high, a screen size of 640 and a scale of 1.5, the close-up is raised by 75;
    // with equal heights nothing is added.
    return host_.P(camera) + Vec2{0, scale * (m.ViewResolutionSize.h - m.screenSize.h) / 2};
}

void DecorationPanels::setStripHooks(std::function<void(int)> opening, std::function<void(int)> opened) {
    opening_ = std::move(opening);
    opened_ = std::move(opened);
}

void DecorationPanels::ThumbEnteryEffect() {
    // The category is read when the icon's animation ends, not when it was tapped, so it may have
    // been cleared meanwhile; indexing with 0 would then be out of range.
    if (decoCategory_ < 1 || decoCategory_ > categories()) return;
    app::Context& ctx = host_.ctx;
    const float edge = ctx.metrics.rightEdgeX();
    const PanelCategory& cat = table_.categories[static_cast<std::size_t>(decoCategory_ - 1)];
    if (cat.moveCamera) {
        const float scale = cat.zoom * host_.U;
        host_.camera.go({.to = framed(cat.camera, scale), .scale = scale, .seconds = 1});
    }

    ScrollView& view = *strip(decoCategory_).view;
    view.setTouchEnabled(false);
    expectStrip(decoCategory_);
    if (opening_) opening_(decoCategory_);
    // The panel goes back to its start even if it is already in, so each change of category slides
    // it in anew. Done likewise starts from its entry place and moves from 950 to 805 in design
    // units, to stand beside the panel.
    subPanel_->setPosition(host_.P(kSubPanelHome));
    done_->setPosition(host_.P(kDoneIn));
    done_->run(moveTo(kSlide, host_.P(kDoneBeside) + Vec2{edge, 0}));
    // The strip opens only when the panel has arrived, and takes touches from then on. Until then
    // a strip opened earlier keeps its scale and rides in with the panel.
    subPanel_->run(sequence(
        show(), together(moveTo(kSlide, host_.P(kSubPanelIn) + Vec2{edge, 0}), call([&ctx] { ctx.play(kToolSound); })),
        call([this] { openStrip(); }), call([&view] { view.setTouchEnabled(true); })));
}

void DecorationPanels::expectStrip(int category) {
    eng::Images& images = host_.ctx.images;
    // The names asked for last time are released before the list is rebuilt, so `expected_` holds
    // just the current strip's items. The thumbnails' pictures are not in it and are not released
    // here.
    for (const std::string& name : expected_) images.letGo(name);
    expected_.clear();
    eng::expectPictures(*strip(category).view);
    if (table_.itemImage.empty()) return;
    for (int item = 1; item <= items(category); ++item) {
        expected_.push_back(fmt::format(fmt::runtime(table_.itemImage), category, item));
        images.expect(expected_.back());
    }
}

void DecorationPanels::openStrip() {
    for (Strip& s : strips_) {
        // Without this, a strip still growing from an earlier opening would carry on after being
        // set to 0 and show over the new one.
        s.view->stopAllActions();
        s.view->setScale(0);
    }
    if (opened_) opened_(decoCategory_);
    ScrollView& view = *strip(decoCategory_).view;
    view.run(sequence(delay(kStripWait), scaleTo(kStripGrow, host_.U)));
    // Starts at the far end and glides down to thumbnail 1 at the bottom. The scroll begins at
    // once while the growth waits 0.5 s, so the strip appears already moving.
    view.setOffset(view.minOffset());
    view.scrollTo({0, 0}, kStripScroll);
}

void DecorationPanels::setStripsTouch(bool on) {
    for (Strip& s : strips_) s.view->setTouchEnabled(on);
    // The list is touched only while it is live, so a call before the icons come in or after the
    // exit cannot switch it on.
    if (iconListLive_) iconList_->setTouchEnabled(on);
}

void DecorationPanels::itemTap(Vec2 now, Vec2 down, Vec2 screen) {
    // With no category open there is no strip to look up, as categories count from 1.
    if (decoCategory_ == 0) return;
    if (distance(now, down) >= kTapDistance) return;
    Strip& s = strip(decoCategory_);
    const Rect window{s.view->position().x, s.view->position().y, s.view->size().w, s.view->size().h};
    if (!window.contains(subPanel_->toLocal(screen))) return;
    const Vec2 at = s.view->toLocal(screen) - s.view->offset();
    for (int n = 1; n <= items(decoCategory_); ++n) {
        // The item already chosen does not apply twice; `forgetItem` or a new choice of category
        // makes its thumbnail answer again.
        if (n == decoItem_) continue;
        Sprite& thumb = *s.thumbs[static_cast<std::size_t>(n)];
        if (!thumb.boundingBox().contains(at)) continue;
        const PanelCategory& cat = table_.categories[static_cast<std::size_t>(decoCategory_ - 1)];
        // The category's own lock wins over the table's. It should outlast the 0.4 s squash below,
        // after which the choice is reported.
        host_.lock(cat.itemLock.value_or(table_.itemLock));
        host_.ctx.play(kPickSound);
        decoItem_ = n;
        // The tap hook may be empty and is tested, while `chosen_` is called untested and so must
        // be set.
        if (tapped_) tapped_(decoCategory_, n);
        const app::ScreenMetrics& m = host_.ctx.metrics;
        // The choice is kept as it stands now: a category changed meanwhile cannot redirect it.
        thumb.run(sequence(scaleTo(0.2, 0.9f * m.sx(), 0.9f * m.sy()), scaleTo(0.2, m.sx(), m.sy()),
                           call([this, c = decoCategory_, n] { chosen_(c, n); })));
        return;
    }
}

// Only the button's box is tested, in the layer's space where it stands. Whether Done is shown or
// may be pressed now is for the caller to decide.
bool DecorationPanels::doneHit(Vec2 screen) const { return done_->boundingBox().contains(host_.layer.toLocal(screen)); }

// The squash takes 0.3 s in all and ends at 0.8 both ways, the factor Done was built with.
void DecorationPanels::pressDone(std::function<void()> then) {
    const app::ScreenMetrics& m = host_.ctx.metrics;
    done_->run(sequence(scaleTo(0.1, 0.8f * m.sx(), 0.7f * m.sy()), scaleTo(0.1, 0.7f * m.sx(), 0.8f * m.sy()),
                        scaleTo(0.1, 0.8f * m.sx(), 0.8f * m.sy()), call(std::move(then))));
}

void DecorationPanels::closeOut() {
    app::Context& ctx = host_.ctx;
    // A relative move, so Done leaves properly from either of its two places. The 800 matches the
    // main panel's way in, from 1865 to 1065.
    const Vec2 away{kCloseOutBy, 0};
    if (iconList_) {
        // Cleared along with the touch, so that a later `setStripsTouch(true)` does not wake the
        // list during the exit.
        iconListLive_ = false;
        iconList_->setTouchEnabled(false);
    }
    done_->run(sequence(
        delay(kCloseOutWait),
        together(rotateTo(kCloseOut, 0), moveBy(kCloseOut, away), call([&ctx] { ctx.play(kExitSound); })), hide()));
    // The panels go at the same time as Done and are hidden after 0.5 s. The open category and
    // item are left as they are; `clearChoice` resets them.
    for (Sprite* panel : {mainPanel_, subPanel_})
        panel->run(sequence(delay(kCloseOutWait), moveBy(kCloseOut, away), hide()));
}

}  // namespace kitchen
