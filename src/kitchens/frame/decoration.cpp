#include "kitchens/frame/decoration.h"

#include <fmt/format.h>

#include "app/native_bridge.h"
#include "app/scene_kit.h"
#include "engine/bar.h"

namespace kitchen {

using namespace eng;

namespace {

constexpr Color3 kIconTint{110, 69, 248};
constexpr float kElastic = 0.3f;
constexpr double kPanelIn = 1;
constexpr double kSlide = 0.2;
constexpr double kIconPop = 0.3;
constexpr double kIconStagger = 0.2;
constexpr float kHop = 5;
constexpr int kHops = 2;
constexpr double kCategoryLock = 2.5;
constexpr float kTapDistance = 10;
constexpr float kStripBelow = 35;
constexpr float kStripShorter = 80;
constexpr float kThumbX = 100;
constexpr float kThumbFrom = 40;
constexpr float kThumbGap = 25;
constexpr double kStripWait = 0.5;
constexpr double kStripGrow = 0.1;
constexpr double kStripScroll = 1;
constexpr double kDoneWait = 0.5;
constexpr double kCloseOutWait = 0.2;
constexpr double kCloseOut = 0.3;
constexpr float kCloseOutBy = 800;
constexpr double kAfterCloseOut = 6;
constexpr double kProductRise = 0.3;
constexpr double kWipe = 1;
constexpr double kDropStep = 0.2;
constexpr float kDropFrom = 100;
constexpr float kDropSquash = 0.9f;
constexpr float kWobble = 2;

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

Decoration::Decoration(Kitchen& k, DecorationTable table) : k_(k), table_(std::move(table)) {
    app::Context& ctx = k.context();
    Layer& layer = k.decorationLayer();
    const float U = k.U();

    mainPanel_ = &app::addSprite(layer, ctx, "Decoration_MainPenal.png", k.P(kMainPanelHome), U, 2);
    mainPanel_->setVisible(false);
    marker_ = &app::addSprite(*mainPanel_, ctx, fmt::format(fmt::runtime(table_.iconImage), 0), k.P(kMarkerAt), 0, 2);
    for (int c = 1; c <= categories(); ++c)
        icons_.push_back(&app::addSprite(*mainPanel_, ctx, fmt::format(fmt::runtime(table_.iconImage), c),
                                         k.P(table_.categories[static_cast<std::size_t>(c - 1)].icon), 0));

    subPanel_ = &app::addSprite(layer, ctx, "Decoration_SubPenal.png", k.P(kSubPanelHome), U);
    subPanel_->setVisible(false);
    const Size panel = subPanel_->size();
    for (int c = 1; c <= categories(); ++c) {
        Strip s;
        auto view = make<ScrollView>(Size{panel.w, panel.h - kStripShorter});
        view->setPosition(0, kStripBelow);
        view->setScale(0);
        view->setTouchEnabled(false);
        // Thumbnail 1 lowest, each next one above the last.
        float y = kThumbFrom;
        for (int n = 1; n <= kItems; ++n) {
            auto thumb = make<Sprite>(ctx.images, fmt::format(fmt::runtime(table_.thumbImage), c, n));
            const float h = thumb->size().h;
            thumb->setPosition(kThumbX, y + h / 2);
            y += h + kThumbGap;
            s.thumbs[static_cast<std::size_t>(n)] = &view->content().add(std::move(thumb));
        }
        view->setContentSize({s.thumbs[1]->size().w, y});
        s.view = &subPanel_->add(std::move(view));
        s.view->setOffset(s.view->minOffset());
        strips_.push_back(s);
    }

    done_ = &app::addSprite(layer, ctx, "CommonDoneButton.png", k.P(kDoneHome), kDoneScale * U, 2);
    done_->setVisible(false);
    for (const DecorationCategory& c : table_.categories) homes_.push_back(c.layer ? c.layer->position() : Vec2{});
}

void Decoration::enter(double wait) {
    app::Context& ctx = k_.context();
    const float edge = ctx.metrics.LongdeviceScaleXDiff;
    mainPanel_->run(sequence(delay(wait), show(),
                             together(elasticOut(moveTo(kPanelIn, k_.P(kMainPanelIn) + Vec2{edge, 0}), kElastic),
                                      call([&ctx] { ctx.play(kToolSound); })),
                             call([this] { StartDecoration(); })));
    done_->run(sequence(delay(wait), show(), elasticOut(moveTo(kPanelIn, k_.P(kDoneIn) + Vec2{edge, 0}), kElastic)));
}

void Decoration::StartDecoration() {
    app::Context& ctx = k_.context();
    started_ = true;
    ctx.state.OrderItemComplate = true;
    k_.hud().ShowCoinPenal();
    if (k_.orderMode() && !ctx.bridge.GetUserDefaultBool("isGamePlayFirstTime")) k_.hud().OrderBookShow();
    for (int c = 1; c <= categories(); ++c)
        icons_[static_cast<std::size_t>(c - 1)]->run(sequence(
            delay(kIconStagger * c),
            together(scaleTo(kIconPop, 1), tintTo(kIconPop, kIconTint), call([&ctx] { ctx.play("Panel Entry.mp3"); })),
            together(jumpBy(kIconPop, {0, 0}, kHop, kHops), tintTo(kIconPop, kWhite))));
}

bool Decoration::categoryTap(Vec2 screen) {
    const Vec2 at = mainPanel_->toLocal(screen);
    for (int c = 1; c <= categories(); ++c) {
        Sprite& icon = *icons_[static_cast<std::size_t>(c - 1)];
        if (c == decoCategory_ || !icon.boundingBox().contains(at)) continue;
        marker_->setScale(0);
        k_.LockInput(kCategoryLock);
        decoItem_ = 0;
        k_.context().play("click.mp3");
        decoCategory_ = c;
        icon.run(sequence(scaleTo(0, 0.8f), together(scaleTo(kIconPop, 1), tintTo(kIconPop, kIconTint)),
                          together(jumpBy(kIconPop, {0, 0}, kHop, kHops), tintTo(kIconPop, kWhite)),
                          call([this, &icon] {
                              marker_->setPosition(icon.position());
                              marker_->setScale(k_.U());
                              ThumbEnteryEffect();
                          })));
        return true;
    }
    return false;
}

void Decoration::ThumbEnteryEffect() {
    if (decoCategory_ < 1 || decoCategory_ > categories()) return;
    app::Context& ctx = k_.context();
    const float edge = ctx.metrics.LongdeviceScaleXDiff;
    const DecorationCategory& cat = table_.categories[static_cast<std::size_t>(decoCategory_ - 1)];
    k_.camera().go({.to = k_.P(cat.camera), .scale = cat.zoom * k_.U(), .seconds = 1});

    ScrollView& view = *strip(decoCategory_).view;
    view.setTouchEnabled(false);
    subPanel_->setPosition(k_.P(kSubPanelHome));
    done_->setPosition(k_.P(kDoneIn));
    done_->run(moveTo(kSlide, k_.P(kDoneBeside) + Vec2{edge, 0}));
    subPanel_->run(sequence(
        show(), together(moveTo(kSlide, k_.P(kSubPanelIn) + Vec2{edge, 0}), call([&ctx] { ctx.play(kToolSound); })),
        call([this] { openStrip(); }), call([&view] { view.setTouchEnabled(true); })));
}

void Decoration::openStrip() {
    for (Strip& s : strips_) {
        s.view->stopAllActions();
        s.view->setScale(0);
    }
    ScrollView& view = *strip(decoCategory_).view;
    view.run(sequence(delay(kStripWait), scaleTo(kStripGrow, k_.U())));
    view.setOffset(view.minOffset());
    view.scrollTo({0, 0}, kStripScroll);
}

void Decoration::setStripsTouch(bool on) {
    for (Strip& s : strips_) s.view->setTouchEnabled(on);
}

void Decoration::itemTap() {
    if (decoCategory_ == 0) return;
    const TouchPoints& t = k_.touch();
    if (distance(t.layer, t.down) >= kTapDistance) return;
    Strip& s = strip(decoCategory_);
    const Rect window{s.view->position().x, s.view->position().y, s.view->size().w, s.view->size().h};
    if (!window.contains(subPanel_->toLocal(t.now))) return;
    const Vec2 at = s.view->toLocal(t.now) - s.view->offset();
    for (int n = 1; n <= kItems; ++n) {
        if (n == decoItem_) continue;
        Sprite& thumb = *s.thumbs[static_cast<std::size_t>(n)];
        if (!thumb.boundingBox().contains(at)) continue;
        k_.LockInput(table_.itemLock);
        k_.context().play(kPickSound);
        decoItem_ = n;
        const app::ScreenMetrics& m = k_.context().metrics;
        thumb.run(sequence(scaleTo(0.2, 0.9f * m.sx(), 0.9f * m.sy()), scaleTo(0.2, m.sx(), m.sy()),
                           call([this, c = decoCategory_, n] { k_.ApplyItem(c, n); })));
        return;
    }
}

bool Decoration::doneTap(Vec2 screen) {
    if (!done_->boundingBox().contains(k_.decorationLayer().toLocal(screen))) return false;
    app::Context& ctx = k_.context();
    if (k_.orderMode()) k_.hud().OrderBookHide();
    k_.LockInput(table_.doneLock);
    ctx.play(kPickSound);
    k_.camera().go({.to = k_.P(table_.doneCamera), .scale = k_.U(), .seconds = 1, .wait = kDoneWait, .started = [this] {
                        k_.settings().ViewComplete();
                    }});
    const app::ScreenMetrics& m = ctx.metrics;
    done_->run(sequence(scaleTo(0.1, 0.8f * m.sx(), 0.7f * m.sy()), scaleTo(0.1, 0.7f * m.sx(), 0.8f * m.sy()),
                        scaleTo(0.1, 0.8f * m.sx(), 0.8f * m.sy()), call([this] { closeOut(); })));
    return true;
}

void Decoration::closeOut() {
    app::Context& ctx = k_.context();
    const Vec2 away{kCloseOutBy, 0};
    done_->run(sequence(
        delay(kCloseOutWait),
        together(rotateTo(kCloseOut, 0), moveBy(kCloseOut, away), call([&ctx] { ctx.play(kExitSound); })), hide()));
    for (Sprite* panel : {mainPanel_, subPanel_})
        panel->run(sequence(delay(kCloseOutWait), moveBy(kCloseOut, away), hide()));

    if (ctx.state.ContestViewSelect == ctx.state.WhichLevel) {
        k_.gameLayer().run(sequence(delay(kAfterCloseOut), call([&ctx] { ctx.open("ContestView"); })));
        return;
    }
    k_.nextStep(kAfterCloseOut);
}

void Decoration::apply(int c, int item) {
    if (c < 1 || c > categories()) return;
    const DecorationCategory& cat = category(c);
    if (!cat.layer) return;
    cat.layer->setTag(item);
    k_.context().state.RankItem[static_cast<std::size_t>(cat.rankSlot)] = item;
    if (cat.show == ShowBy::wipeDown || cat.show == ShowBy::wipeAcross)
        wipe(cat, c, item);
    else
        drop(cat, c, item);
}

void Decoration::wipe(const DecorationCategory& cat, int c, int item) {
    app::Context& ctx = k_.context();
    Sprite& layer = *cat.layer;
    const std::string image = fmt::format(fmt::runtime(table_.itemImage), c, item);
    const bool over = cat.show == ShowBy::wipeDown;
    if (!over) {
        layer.setOpacity(0);
        layer.setImage(image);
    }
    auto made = make<Bar>(ctx.images, image);
    made->setPosition(layer.position());
    made->setMidpoint({0, 1});
    made->setChangeRate(over ? Vec2{0, 1} : Vec2{1, 0});
    made->setPercentage(0);
    Bar& wiping = layer.parent()->add(std::move(made), layer.z());
    wiping.run(sequence(together(progressTo(kWipe, 100), call([&ctx] { ctx.play("cream.mp3", true); })), removeSelf(),
                        call([this, &layer, over, image] {
                            k_.context().audio.stopAllEffects();
                            if (over) layer.setImage(image);
                            layer.setOpacity(255);
                            landed(table_.wipeBurst);
                        })));
}

void Decoration::drop(const DecorationCategory& cat, int c, int item) {
    app::Context& ctx = k_.context();
    Sprite& layer = *cat.layer;
    const Vec2 home = homes_[static_cast<std::size_t>(c - 1)];
    const bool wobble = cat.show == ShowBy::dropAndWobble;
    layer.setOpacity(0);
    layer.setImage(fmt::format(fmt::runtime(table_.itemImage), c, item));
    layer.run(sequence(place(home + Vec2{0, kDropFrom}), scaleTo(kDropStep, 1, kDropSquash),
                       together(moveTo(kDropStep, home), scaleTo(kDropStep, 1, 1), fadeTo(kDropStep, 255),
                                call([&ctx] { ctx.play(kPutSound, true); })),
                       call([this, &layer, wobble] {
                           if (wobble)
                               layer.run(sequence(jumpBy(kDropStep, {0, 0}, kHop, kHops), rotateTo(kDropStep, -kWobble),
                                                  rotateTo(kDropStep, kWobble), rotateTo(kDropStep, 0)));
                           else
                               layer.run(jumpBy(kDropStep, {0, 0}, kHop, kHops));
                           k_.context().audio.stopAllEffects();
                           landed(table_.dropBurst);
                       })));
}

void Decoration::landed(Vec2 burst) {
    k_.praise();
    const Vec2 base = table_.product ? table_.product->position() : Vec2{};
    k_.ToolCompleteParticle(base + k_.P(burst));
}

void BoxUp::enter() {
    k.nextStation();
    app::Context& ctx = k.context();
    Sprite& product = *v_.product;
    product.run(sequence(delay(v_.wait), show(), call([this] {
                             Sprite& p = *v_.product;
                             p.setZ(v_.boxedZ);
                             for (Node* part : v_.boxParts) part->setScale(1);
                             p.setImage(v_.boxedImage);
                             p.setPosition(k.P(v_.boxedAt));
                         }),
                         together(scaleTo(v_.slide, v_.awayScale * k.U()), moveTo(v_.slide, k.P(v_.away)),
                                  call([&ctx] { ctx.play(kToolSound); })),
                         delay(v_.endAfter), call([this] { k.FinishKitchen(); })));
}

void EnterDecoration::enter() {
    k.nextStation();
    app::Context& ctx = k.context();
    if (v_.product)
        v_.product->run(sequence(delay(v_.wait), show(),
                                 together(rotateTo(kProductRise, 0), moveBy(kProductRise, k.P(v_.rise)),
                                          call([&ctx] { ctx.play(kToolSound); }))));
    k.decoration().enter(v_.wait);
}

}  // namespace kitchen
