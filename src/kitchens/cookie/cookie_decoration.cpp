// The cookie kitchen's decoration: the five cookies come onto the plate, one at a time is brought
// into focus with the panels, dressed in four categories and let go to its done spot; Done boxes
// them all.

#include <fmt/format.h>

#include "app/scene_kit.h"
#include "engine/bar.h"
#include "kitchens/cookie/cookie_making_view.h"
#include "kitchens/frame/decoration.h"

namespace cookie {

using namespace eng;
using namespace kitchen;

namespace {

/// A decoration cookie's tag (0 until armed): never focused, in focus, let go after a focus.
constexpr int kNew = 10;
// The tags drive the whole cycle: kNew or kDone lets a tap bring the cookie in, kFocused lets a
// tap send it away. A kDone cookie can come back into focus and keeps the items put on it.
constexpr int kFocused = 20;
constexpr int kDone = 30;
// One above the z of 1 to 5 that a cookie takes on landing at its done spot, so the cookie in
// focus lies over the others.
constexpr int kFocusZ = 6;

constexpr Vec2 kFocusSpot{2194, -368};
constexpr Vec2 kFocusCamera{-2050, 750};
constexpr float kFocusZoom = 1.2f;
constexpr Vec2 kAwayCamera{-1730, 500};
constexpr std::array<Vec2, kCookies> kPlateSpots{
    {{1883, -143}, {1998, -145}, {1841, -210}, {1957, -218}, {1796, -283}}};
constexpr std::array<Vec2, kCookies> kDoneSpots{{{2334, -150}, {2441, -148}, {2376, -225}, {2490, -217}, {2536, -294}}};
/// In the box, as the five on a die, each small enough for its decoration to show: two, one, two,
/// from the window's lower edge to below its lid.
constexpr std::array<Vec2, kCookies> kBoxSpots{{{120, 320}, {320, 320}, {220, 213}, {120, 106}, {320, 106}}};
constexpr float kBoxedScale = 0.6f;
constexpr Vec2 kHandOnCookie{10, -23};
/// Away from the focus a cookie stands this small, of the screen ratios.
constexpr float kSmallX = 0.2945f;
constexpr float kSmallY = 0.293f;
// Each is 0.05 below the small scale, 0.2945 to 0.2445 and 0.293 to 0.243, so a tapped small
// cookie dips slightly and springs back.
constexpr float kSquashX = 0.2445f;
constexpr float kSquashY = 0.243f;
constexpr double kCookieLock = 1;
constexpr double kMove = 1;
constexpr double kPanelWait = 1;
constexpr double kIconsOut = 0.5;
constexpr double kNextHintAfter = 1.2;
constexpr double kPlateIn = 3.5;
constexpr double kCookiesArmed = 4;
constexpr double kWipe = 1;
constexpr double kDropLeg = 0.2;
constexpr double kDoneLock = 7;
constexpr double kDoneWait = 0.5;
constexpr double kAfterDone = 6;
/// The order-book icon's lower place in this kitchen, beside the plate.
constexpr int kBookLow = 2;
constexpr float kDropFrom = 100;

// The panels' category icons and strips, by category.
constexpr std::array<std::string_view, kCategories> kIcons{
    {"CookiDecoIcon_1.png", "JuceDecoIcon_2.png", "CookiDecoIcon_3.png", "JuceDecoIcon_3.png"}};
constexpr std::array<std::string_view, kCategories> kThumbs{{"CookiDecoSubThmb_1_{}.png", "CakeDecoSubThmb_4_{}.png",
                                                             "CookiDecoSubThmb_3_{}.png", "JuiceDecoSubThmb_3_{}.png"}};

/// Step 23: the plate rises into view, decoration starts as it arrives, the cookies hop onto it
/// one after another and the hand points at the first.
class Plate : public Step {
public:
    Plate(Kitchen& kitchen, Sprite& plate, std::array<Sprite*, kCookies> cookies, std::function<void()> arrived)
        : Step(kitchen), plate_(plate), cookies_(cookies), arrived_(std::move(arrived)) {}

    // The plate waits 3.5 seconds, shows, and rises for 0.3; only then does `arrived_` run, about
    // 3.8 seconds in. Taps need both that call and the tags set with the hint.
    void enter() override {
        k.nextStation();
        app::Context& ctx = k.context();
        expectPictures(plate_);
        for (Sprite* c : cookies_) expectPictures(*c);
        plate_.run(
            sequence(delay(kPlateIn), show(),
                     together(rotateTo(0.3, 0), moveBy(0.3, k.P(0, 1000)), call([&ctx] { ctx.play(kToolSound); })),
                     call(arrived_)));
        const app::ScreenMetrics& m = ctx.metrics;
        // The hops start 0.2 seconds apart: cookie 1 at 3.7, cookie 5 at 4.5.
        for (int i = 0; i < kCookies; ++i)
            cookies_[static_cast<std::size_t>(i)]->run(
                sequence(delay(kPlateIn + 0.2 * (i + 1)),
                         together(scaleTo(0.3, kSmallX * m.sx(), kSmallY * m.sy()), jumpBy(0.3, {0, 0}, 5, 2),
                                  call([&ctx] { ctx.play(kToolSound); }))));
        // Until this callback the cookies have tag 0, which decorationTap() passes over.
        k.ShowTapHint(k.P(kPlateSpots[0] + kHandOnCookie), kCookiesArmed, [this] {
            for (Sprite* c : cookies_) c->setTag(kNew);
        });
    }

private:
    Sprite& plate_;
    std::array<Sprite*, kCookies> cookies_;
    std::function<void()> arrived_;
};

}  // namespace

DecorationTable CookiMakingView::decorationTable() const {
    // The shared stage stands empty: the cookies are dressed one at a time, on panels of their own
    // (`makePanels`).
    return {.iconImage = std::string(kIcons[0]),
            .thumbImage = std::string(kIcons[0]),
            .itemImage = {},
            .categories = {},
            .product = nullptr,
            .doneCamera = kAwayCamera};
}

// Called from focus() when `panels_` is still null, so the panels are made once and kept for later
// cookies. Categories are numbered from 1 in the callbacks and from 0 in the tables.
void CookiMakingView::makePanels() {
    // Every category's strip is opened with the cookie in focus, where the camera stays; three of
    // the categories borrow their pictures from other kitchens.
    PanelTable table{.iconImage = std::string(kIcons[0]),
                     .markerImage = "CackDecoIcon_0.png",
                     .thumbImage = {},
                     .categories = {},
                     .itemLock = 1.8};
    const Vec2 icons[kCategories] = {{88, 510}, {89, 380}, {89, 250}, {89, 120}};
    for (int c = 1; c <= kCategories; ++c) {
        const auto i = static_cast<std::size_t>(c - 1);
        // The thumbnails' patterns number the item only: it is the second of the panels' two.
        std::string thumb(kThumbs[i]);
        // fmt counts arguments from 0, so "CookiDecoSubThmb_1_{}.png" becomes
        // "CookiDecoSubThmb_1_{1}.png" and takes the second. A pattern in kThumbs has to contain
        // "{}", since replace() throws when find() comes back empty-handed.
        thumb.replace(thumb.find("{}"), 2, "{1}");
        table.categories.push_back({.icon = icons[i],
                                    .camera = focusCamera(),
                                    .zoom = kFocusZoom,
                                    .thumbImage = std::move(thumb),
                                    .iconImage = std::string(kIcons[i])});
    }
    panels_ = std::make_unique<DecorationPanels>(PanelHost{.ctx = ctx_,
                                                           .layer = decorationLayer(),
                                                           .camera = camera(),
                                                           .U = U(),
                                                           .P = [this](Vec2 p) { return P(p); },
                                                           .lock = [this](double seconds) { LockInput(seconds); }},
                                                 std::move(table), [this](int c, int n) { ApplyItem(c, n); });
}

// Has no effect before the first focus has made the panels, and a value passed that early is not
// kept.
void CookiMakingView::setItemStripsTouch(bool on) {
    if (panels_) panels_->setStripsTouch(on);
}

std::unique_ptr<Step> CookiMakingView::decorationStep() {
    std::array<Sprite*, kCookies> cookies{};
    for (int k = 1; k <= kCookies; ++k) cookies[static_cast<std::size_t>(k - 1)] = &decoCookie(k);
    return std::make_unique<Plate>(*this, layout_.sprite("plate"), cookies, [this] { startDecoration(); });
}

void CookiMakingView::startDecoration() {
    decorating_ = true;
    ctx_.state.OrderItemComplate = true;
    hud().ShowCoinPenal();
    if (!orderMode()) return;
    hud().orderBookRaise = kBookLow;
    hud().OrderBookShow();
}

// Both tests are needed. During the tap's squash `focused_` already names a cookie that still has
// its old tag, and during the trip to the done spot it still names one tagged kDone. A true result
// also means `panels_` exists, because focus() sets the tag and makes the panels in one call.
bool CookiMakingView::inFocus() const { return focused_ != 0 && decoCookie(focused_).tag() == kFocused; }

// Returns whether the tap was used. inFocus() has to be tested before `panels_` is touched.
// Setting `finished_` first makes later taps, releases and items return early.
bool CookiMakingView::doneTap(Vec2 screen) {
    if (finished_ || !inFocus() || !panels_->doneHit(screen)) return false;
    finished_ = true;
    if (orderMode()) hud().OrderBookHide();
    LockInput(kDoneLock);
    ctx_.play(kPickSound);
    camera().go({.to = P(kAwayCamera), .scale = U(), .seconds = kMove, .wait = kDoneWait, .started = [this] {
                     settings().ViewComplete();
                 }});
    panels_->pressDone([this] {
        panels_->closeOut();
        // When the contest's selected level is this one, the contest view opens after 6 seconds
        // and nextStep() is not called, so the boxing step is not reached from here.
        if (ctx_.state.ContestViewSelect == ctx_.state.WhichLevel) {
            gameLayer().run(sequence(delay(kAfterDone), call([this] { ctx_.open("ContestView"); })));
            return;
        }
        nextStep(kAfterDone);
    });
    return true;
}

// Category icons are tried first, so a tap on an icon lying over the cookie does not also let the
// cookie go.
void CookiMakingView::decorationTap(Vec2 screen) {
    if (!decorating_ || finished_) return;
    if (inFocus() && panels_->categoryTap(screen)) return;
    const Vec2 world = gameLayer().toLocal(screen);
    for (int k = 1; k <= kCookies; ++k) {
        Sprite& cookie = decoCookie(k);
        if (!cookie.boundingBox().contains(world)) continue;
        const int tag = cookie.tag();
        const bool bringIn = (tag == kNew || tag == kDone) && focused_ == 0;
        const bool letGoOf = tag == kFocused && focused_ != 0;
        // Passing on instead of returning lets a later cookie under the same point take the tap.
        // With cookie 3 in focus, a tap on cookie 2 matches neither case, as `focused_` is 3 and
        // the tag is kNew.
        if (!bringIn && !letGoOf) continue;
        parkHand();
        LockInput(kCookieLock);
        ctx_.play(kPickSound);
        // Set before the squash, because CookiEffect() runs 0.2 seconds later and finds its cookie
        // here. It also stops another cookie from being brought in meanwhile.
        focused_ = k;
        const app::ScreenMetrics& m = ctx_.metrics;
        const Vec2 squash = bringIn ? Vec2{kSquashX, kSquashY} : Vec2{0.9f, 0.9f};
        const Vec2 back = bringIn ? Vec2{kSmallX, kSmallY} : Vec2{1, 1};
        cookie.run(sequence(scaleTo(0.1, squash.x * m.sx(), squash.y * m.sy()),
                            scaleTo(0.1, back.x * m.sx(), back.y * m.sy()), call([this] { CookiEffect(); })));
        return;
    }
}

// Acts on the tag the cookie had when tapped, as the squash leaves it alone. Whether this is the
// first focus is worked out in the call, before focus() overwrites the tag.
void CookiMakingView::CookiEffect() {
    if (focused_ == 0) return;
    Sprite& cookie = decoCookie(focused_);
    if (cookie.tag() == kNew || cookie.tag() == kDone)
        focus(cookie, cookie.tag() == kNew);
    else if (cookie.tag() == kFocused)
        letGo(cookie);
}

// The corner offset is divided by P(1, 1).x because the result is still a design point, which
// focus() passes through P() when there are no panels.
Vec2 CookiMakingView::focusCamera() const { return kFocusCamera + Vec2{corner().x * kFocusZoom / P(1, 1).x, 0}; }

void CookiMakingView::focus(Sprite& cookie, bool firstTime) {
    const app::ScreenMetrics& m = ctx_.metrics;
    // As the panels frame the categories' close-ups of the same cookie.
    const Vec2 to = panels_ ? panels_->framed(focusCamera(), kFocusZoom * U()) : P(focusCamera());
    camera().go({.to = to, .scale = kFocusZoom * U(), .seconds = kMove});
    cookie.setTag(kFocused);
    cookie.setZ(kFocusZ);
    cookie.run(together(moveTo(kMove, P(kFocusSpot)), scaleTo(kMove, m.sx(), m.sy())));
    // Made after the camera has its target, so the first focus uses the plain P() point and later
    // ones the panels' framed point.
    if (!panels_) makePanels();
    panels_->slideIn(kPanelWait, [this, firstTime] {
        if (firstTime) hud().ShowCoinPenal();
        panels_->popIcons();
    });
}

// The tag changes at once, so inFocus() turns false and the panels stop taking taps. `focused_` is
// cleared only when the cookie lands a second later, which holds back the next cookie until then.
void CookiMakingView::letGo(Sprite& cookie) {
    const app::ScreenMetrics& m = ctx_.metrics;
    const int k = focused_;
    camera().go({.to = P(kAwayCamera), .scale = U(), .seconds = kMove});
    cookie.setTag(kDone);
    cookie.run(sequence(together(moveTo(kMove, P(kDoneSpots[static_cast<std::size_t>(k - 1)])),
                                 scaleTo(kMove, kSmallX * m.sx(), kSmallY * m.sy())),
                        call([this, k] {
                            // Its raised z is kept until it lands, so it passes over the others on
                            // the way.
                            decoCookie(k).setZ(k);
                            focused_ = 0;
                        })));
    panels_->closeOut();
    panels_->clearChoice();
    panels_->hideMarker(kIconsOut);
    for (int c = 1; c <= kCategories; ++c) panels_->icon(c).run(sequence(delay(kIconsOut), scaleTo(0, 0)));
    hintNextCookie();
}

// Prefers the lowest-numbered cookie not yet focused, then the lowest one already done. With 1 and
// 3 done it points at 2; with five done, at 1. The spot comes from the tables because the cookie
// just let go is still moving.
void CookiMakingView::hintNextCookie() {
    int next = 0;
    for (int k = 1; k <= kCookies && next == 0; ++k)
        if (decoCookie(k).tag() == kNew) next = k;
    for (int k = 1; k <= kCookies && next == 0; ++k)
        if (decoCookie(k).tag() == kDone) next = k;
    if (next == 0) return;
    const auto i = static_cast<std::size_t>(next - 1);
    const Vec2 spot = decoCookie(next).tag() == kNew ? kPlateSpots[i] : kDoneSpots[i];
    ShowTapHint(P(spot + kHandOnCookie), kNextHintAfter);
}

void CookiMakingView::decorationRelease() {
    if (finished_ || !inFocus()) return;
    const TouchPoints& t = touch();
    panels_->itemTap(t.layer, t.down, t.now);
}

// Calls with no cookie in focus or a category outside the range are ignored. A second item in the
// same category replaces the first, since the layer, its tag and the rank entry are overwritten.
void CookiMakingView::ApplyItem(int c, int n) {
    if (finished_ || focused_ == 0 || c < 1 || c > kCategories) return;
    const int k = focused_;
    app::Context& ctx = ctx_;
    Sprite& cookie = decoCookie(k);
    Sprite& layer = decoLayer(k, c);
    layer.setOpacity(0);
    layer.setTag(n);
    // Tens are the cookie and units the category: cookie 3, category 2 is entry 32. Entry 30 holds
    // that cookie's shape.
    ctx.state.RankItem[static_cast<std::size_t>(10 * k + c)] = n;
    // The last category's pictures do not depend on the shape. Shape 3 with item 2 of category 1
    // gives "CookiDecorationItem_3_1_2.png", while item 2 of category 4 gives
    // "CookiDecorationItem_4_2.png".
    const std::string image = c == kCategories ? fmt::format("CookiDecorationItem_{}_{}.png", kCategories, n)
                                               : fmt::format("CookiDecorationItem_{}_{}_{}.png",
                                                             cookieShape_[static_cast<std::size_t>(k)], c, n);
    layer.setImage(image);
    // The tray's cookie gets the same picture now, ready for the box.
    trayLayer(k, c).setImage(image);
    auto landed = [this, &cookie](Vec2 above) {
        // Stopped before praise(), so that a sound praise() starts is not cut off with the icing
        // or drop sound.
        ctx_.audio.stopAllEffects();
        praise();
        ToolCompleteParticle(cookie.position() + P(above));
    };
    if (c == 1) {
        // Iced from the top down, over a second.
        auto made = make<Bar>(ctx.images, image);
        made->setPosition(layer.position());
        made->setMidpoint({0, 1});
        made->setChangeRate({0, 1});
        made->setPercentage(0);
        Bar& wipe = cookie.add(std::move(made), 1);
        wipe.run(sequence(together(progressTo(kWipe, 100), call([&ctx] { ctx.play("cream.mp3", true); })), removeSelf(),
                          call([&layer, landed] {
                              layer.setOpacity(255);
                              landed({0, 50});
                          })));
        return;
    }
    // Read before place() lifts the layer by 100, so the layer has to be at rest here or it would
    // settle in the wrong place. It is still transparent during the first 0.2 seconds and fades in
    // while falling.
    const Vec2 home = layer.position();
    const app::ScreenMetrics& m = ctx.metrics;
    layer.run(sequence(place(home + Vec2{0, kDropFrom}), scaleTo(kDropLeg, m.sx(), 0.9f * m.sy()),
                       together(moveTo(kDropLeg, home), scaleTo(kDropLeg, m.sx(), m.sy()), fadeTo(kDropLeg, 255),
                                call([&ctx] { ctx.play(kPutSound, true); })),
                       call([&layer, landed] {
                           layer.run(jumpBy(kDropLeg, {0, 0}, 5, 2));
                           landed({0, 100});
                       })));
}

// Puts the decoration picture in place of the baked one from shapeLaid(); the item layers already
// have their pictures from ApplyItem().
void CookiMakingView::standCookiesInBox() {
    const app::ScreenMetrics& m = ctx_.metrics;
    for (int k = 1; k <= kCookies; ++k) {
        Sprite& baked = layout_.sprite(fmt::format("baked{}", k));
        baked.stopAllActions();
        baked.setOpacity(255);
        baked.setImage(fmt::format("DecorationCooki_{}.png", cookieShape_[static_cast<std::size_t>(k)]));
        baked.setScale(kBoxedScale * m.sx(), kBoxedScale * m.sy());
        baked.setPosition(P(kBoxSpots[static_cast<std::size_t>(k - 1)]));
        // Measured after setImage(), so the layers are centred on the decoration picture and not
        // on the baked one.
        const Vec2 centre{baked.size().w / 2, baked.size().h / 2};
        for (int c = 1; c <= kCategories; ++c) {
            Sprite& layer = trayLayer(k, c);
            layer.setScale(1);
            layer.setPosition(centre);
        }
    }
}

}  // namespace cookie
