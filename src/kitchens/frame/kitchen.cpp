/*
 * Assembles a playable kitchen scene and runs its recipe. Set-up builds the HUD, the world layer,
 * the decoration and the list of steps, then timers start the camera and the first step. From
 * there `toolStep_` picks the step that receives touches and `stationIndex_` picks the camera
 * stand; steps advance both through the helpers here. Touches pass a gate first, which is shut
 * while the busy sprite runs an action or a play-area popup is open, and then reach guards, the
 * step, the carried piece or the decoration. Most helpers dereference sprites and layers made
 * during set-up, so they may be used only once set-up has reached that point.
 */
#include "kitchens/frame/kitchen.h"

#include <fmt/format.h>

#include "app/game_app.h"
#include "app/native_bridge.h"
#include "app/ombrix.h"
#include "app/scene_kit.h"
#include "kitchens/frame/decoration.h"
#include "kitchens/frame/step.h"

namespace kitchen {

using namespace eng;

namespace {

constexpr int kSettingsZ = 20;
constexpr int kOverlayZ = 200;
constexpr int kOverlayHandZ = 20;
constexpr int kArrowZ = 15;
constexpr int kProbeZ = -1000;
constexpr int kTapHandZ = 20;
constexpr double kTapHandFrame = 0.4;
constexpr int kBurstZ = 205;
constexpr int kCarriedZ = 20;
constexpr int kArrowCount = 10;
constexpr float kArrowScale = 0.55f;
constexpr float kArrowPulse = 0.45f;

// These delays add up to one timeline in `scheduleStart`, while the camera and the customer run
// their own shares of it. Lengthening the visit or the hold therefore also moves the first station
// and the first step.
constexpr double kStartAfter = 1.5;
constexpr double kCustomerVisit = 1;
constexpr double kCustomerHold = 16;
constexpr double kBackToWide = 1;
constexpr double kAfterWide = 1;
constexpr double kStationAfterWalkIn = 0.5;
constexpr double kFirstStepAfterWalkIn = 2;
constexpr double kCustomerWaits = 1.5;
constexpr double kCustomerWalks = 0.5;
constexpr double kStationAfter = 1;
constexpr double kCloseUp = 1;
constexpr double kToolReturn = 0.3;
constexpr double kSlideOut = 0.3;
constexpr int kFirstPlayDialog = 3;
constexpr int kGreetingDialog = 0;
constexpr int kTutorialCustomerStage = 2;

const std::vector<std::string> kTapFrames{"head_click1.png", "head_click2.png"};

// A bounding box is in the parent's coordinates, so the screen point is taken into the parent's
// space first. A node without a parent is never hit.
bool hits(const Node& node, Vec2 screen) {
    const Node* parent = node.parent();
    return parent && node.boundingBox().contains(parent->toLocal(screen));
}

}  // namespace

// The default answer looks at the shared recipe state, not at the step itself: any non-zero
// `dragItemId` counts as holding.
bool Step::holding() const { return k.recipe().dragItemId != 0; }

// The floor comes last on purpose: `layTiles` keeps the sprite from the last grid as the input
// lock.
std::vector<TileGrid> kitchenRoom(bool ownFifthTile) {
    TileGrid floor{"ViewBg_{}.png", 9, {568, 320}};
    if (ownFifthTile) floor.own = {{5, "ViewBg_5_1.png"}};
    return {{"ViewBg_Back_{}.png", 6, {718, 168}}, floor};
}

Kitchen::Kitchen(app::Context& ctx, FrameValues values)
    : Layer(ctx.metrics.ViewResolutionSize), ctx_(ctx), values_(std::move(values)), U_(ctx.metrics.U()) {}

// Defined here, not in the header, because `Step` and `Decoration` are only forward-declared there
// and `unique_ptr` needs the complete types to destroy them.
Kitchen::~Kitchen() = default;

// Scales only; the play area's corner is not added. With factors 1.5 and 1.2, (100, 50) becomes
// (150, 60).
Vec2 Kitchen::P(Vec2 d) const { return {d.x * ctx_.metrics.sx(), d.y * ctx_.metrics.sy()}; }

Vec2 Kitchen::corner() const { return {ctx_.metrics.GameLayerPositionX, ctx_.metrics.GameLayerPositionY}; }

bool Kitchen::orderMode() const { return ctx_.state.DirectTapLevel || ctx_.state.OrderPelay != 0; }

// Set-up ----------------------------------------------------------------------------------------

void Kitchen::setUp() {
    // This runs inside a derived constructor, so the virtual hooks called below resolve to the
    // class whose constructor is running. An override in a class derived further would not be
    // reached.
    app::GameState& s = ctx_.state;
    const app::ScreenMetrics& m = ctx_.metrics;
    ctx_.ombrix.removeOmbrixRewardListener();
    s.WhichLevel = values_.sceneCode;
    ctx_.analytics.setScreen(values_.className, values_.className);
    ctx_.analytics.logEvent(values_.className + "Start");
    s.exitName = values_.className + "Exit";
    s.whichViewComplate = values_.className + "Complate";

    app::GameApp::GetBannerHeight(*this, ctx_);
    // The banner height is asked for once at set-up and then again every second for as long as the
    // layer runs its actions.
    run(repeatForever(sequence(delay(1), call([this] { app::GameApp::GetBannerHeight(*this, ctx_); }))));
    ctx_.images.purgeUnused();

    auto settings = make<hud::SettingPanel>(ctx_);
    auto shop = std::make_unique<hud::ShopView>(ctx_, *this, values_.sceneCode);
    if (values_.hudFirst) {
        hud_ = &add(std::move(shop), values_.hudZ);
        settings_ = &add(std::move(settings), kSettingsZ);
    } else {
        settings_ = &add(std::move(settings), kSettingsZ);
        hud_ = &add(std::move(shop), values_.hudZ);
    }

    gameLayer_ = &add(make<Layer>(size()));
    gameLayer_->setScale(U_);
    gameLayer_->setPosition(m.GameLayerPositionX, m.GameLayerPositionY);
    // The camera takes over the world layer once it is scaled and placed, and before the equipment
    // is built, so `buildEquipment` may already use `camera()`.
    camera_.emplace(*gameLayer_);
    // The tiles go before the equipment because they also provide `busySprite_`, which `LockInput`
    // and `busyNode` dereference.
    layTiles();
    buildEquipment();
    app::addBlackStrip(*this, ctx_);

    buildProduct();
    decorationLayer_ = &add(make<Layer>(size()));
    decorationLayer_->setScale(U_);
    decorationLayer_->setPosition(m.GameLayerPositionX, m.GameLayerPositionY);
    // The table is asked for only after `buildProduct`, so it can refer to product sprites that
    // the kitchen has just made.
    decoration_ = std::make_unique<Decoration>(*this, decorationTable());

    // The hint hand, the probe, the arrows and the burst do not exist until here.
    // `buildEquipment`, `buildProduct` and `decorationTable` run earlier and must not touch them;
    // `buildSteps` runs later and may.
    buildFrameSprites();
    camera_->place(wideView(), wideScale());
    if (orderMode()) bringCustomer();

    toolStep_ = 0;
    stationIndex_ = 0;
    steps_ = buildSteps();
    scheduleStart();

    if (values_.firstPlayTutorial) {
        overlayLayer_ = &add(make<Layer>(size()), kOverlayZ);
        overlayLayer_->setScale(U_);
        overlayLayer_->setPosition(m.GameLayerPositionX, m.GameLayerPositionY);
        overlayHand_ = &app::addSprite(*overlayLayer_, ctx_, "head_click1.png", kParked, U_, kOverlayHandZ);
    }

    // Touches are connected last, since the handlers dereference the busy sprite, the world layer
    // and the decoration without testing them.
    listen();
}

void Kitchen::layTiles() {
    Sprite* busy = nullptr;
    // Each pass overwrites `busy`, so the last grid's sprite wins.
    for (const TileGrid& grid : values_.tiles)
        busy = &app::layTileGrid(*gameLayer_, ctx_, grid.pattern, grid.count, P(grid.from), U_, [&grid](int n) {
            for (const auto& [number, own] : grid.own)
                if (number == n) return std::string(own);
            return std::string();
        });
    // With no grids a separate sprite is added, so `busySprite_` is set in either case before the
    // lock on the next line uses it.
    busySprite_ = busy ? busy : &app::addSprite(*gameLayer_, ctx_, "", {}, U_);
    LockInput(values_.setUpLock);
}

void Kitchen::buildFrameSprites() {
    // Without `arrowZero` the loop starts at 1 and slot 0 stays null, which is what `hasArrow`
    // tests for.
    for (int i = values_.arrowZero ? 0 : 1; i <= kArrowCount; ++i)
        arrows_[static_cast<std::size_t>(i)] =
            &app::addSprite(*gameLayer_, ctx_, "common_ArrowIndication.png", kParked, kArrowScale * U_, kArrowZ);
    // The probe is never meant to be seen: it is hidden and serves through its box alone, in
    // `DropTestProbe` and `probeMeets`.
    probe_ = &app::addSprite(*gameLayer_, ctx_, "SettingItem1.png", kParked, U_, kProbeZ);
    probe_->setVisible(false);
    hintHand_ =
        &app::addSprite(*gameLayer_, ctx_, "head_click1.png", kParked, values_.hintHandScale * U_, values_.hintHandZ);
    if (values_.tapHand) {
        tapHand_ = &app::addSprite(*gameLayer_, ctx_, "head_click1.png", kParked, 1, kTapHandZ);
        // The tapping loop starts here and runs on while the hand is parked, so a kitchen only has
        // to move the hand to show it.
        tapHand_->run(repeatForever(animate(kTapFrames, kTapHandFrame)));
    }
    auto burst = ctx_.particleSystem("toolComplete.plist");
    burst->setPosition(kParked);
    burst->setScale(U_);
    // One burst is kept for the whole kitchen. `ToolCompleteParticle` moves and restarts it rather
    // than making a new one.
    burst_ = &gameLayer_->add(std::move(burst), kBurstZ);
}

Vec2 Kitchen::wideView() const {
    const app::ScreenMetrics& m = ctx_.metrics;
    return {m.GameLayerPositionX - 400 - 4 * m.LongdeviceScaleXDiff,
            m.GameLayerPositionY + 300 - 3 * m.LongdeviceScaleYDiff};
}

void Kitchen::bringCustomer() {
    app::GameState& s = ctx_.state;
    // Customer 1 stands unless a case below chooses another. A direct-tap level draws 1 to 5,
    // except on the tutorial's first play, which keeps 1.
    int customer = 1;
    if (s.DirectTapLevel) {
        const bool first = values_.firstPlayTutorial && values_.tutorialCustomer &&
                           ctx_.bridge.GetUserDefaultBool("isGamePlayFirstTime");
        customer = first ? 1 : ctx_.random.uniform(1, 5);
    } else if (s.OrderPelay >= 1 && s.OrderPelay < static_cast<int>(s.OrderItem.size())) {
        // `OrderPelay` is the row and the row's first entry is the customer: 2 reads
        // `OrderItem[2][0]`. Row 0 is never read, because 0 means there is no order-book order.
        customer = s.OrderItem[static_cast<std::size_t>(s.OrderPelay)][0];
    }
    // Stored because `OrderCharctereffect` works out her spot again from this number when she
    // walks in.
    s.LevelOrderCharcter = customer;
    // Customers count from 1 and the array from 0, so customer 3 takes entry 2. The clamp keeps
    // the index inside the five spots.
    const Vec2 spot = P(kCustomerSpots[static_cast<std::size_t>(std::clamp(customer, 1, 5) - 1)]);
    customer_ = &app::addSprite(*gameLayer_, ctx_, fmt::format("PlayAreaCharacter_{}.png", customer),
                                {spot.x + 1000, spot.y}, U_);
    hud_->DressupgirlSet();
    hud_->ShowDressupGirl(1);
    hud_->OrderPopupSet();
    hud_->DilogCharcterItemPopupCreate();
}

void Kitchen::scheduleStart() {
    if (ctx_.state.DirectTapLevel) {
        // The walk-in's timeline is fixed from set-up; timed from here, no frame is lost
        // between the camera's legs.
        scheduleOnce(
            "OrderCharctereffect", [this] { OrderCharctereffect(); }, kStartAfter);
        // The sum is 1.5 + 1 + 16 + 1 + 1 = 20.5 s, so the first station starts at 21 s and the
        // first step at 22.5 s after set-up.
        const double back = kStartAfter + kCustomerVisit + kCustomerHold + kBackToWide + kAfterWide;
        scheduleOnce(
            "ScrollBackgroundEffect", [this] { ScrollBackgroundEffect(); },
            static_cast<float>(back + kStationAfterWalkIn));
        // A station-driven kitchen gets no step timer here; it has to start its own work when the
        // camera arrives.
        if (!values_.stationDriven)
            scheduleOnce(
                "ToolEffect", [this] { ToolEffect(); }, static_cast<float>(back + kFirstStepAfterWalkIn));
        return;
    }
    // Without a walk-in the camera leaves after 1.5 s and, by default, the first step follows at 4
    // s.
    scheduleOnce(
        "ScrollBackgroundEffect", [this] { ScrollBackgroundEffect(); }, kStartAfter);
    if (!values_.stationDriven)
        scheduleOnce(
            "ToolEffect", [this] { ToolEffect(); }, static_cast<float>(values_.firstStepAfter));
}

void Kitchen::listen() {
    app::listenToTouches(
        *this, ctx_, [this](const Touch& t) { return onTouchBegan(t); }, [this](const Touch& t) { onTouchMoved(t); },
        [this](const Touch& t) { onTouchEnded(t); });
}

// The customer and the camera -------------------------------------------------------------------

void Kitchen::OrderCharctereffect() {
    const app::ScreenMetrics& m = ctx_.metrics;
    // The fixed part is added as it is and only the other part follows the screen's factors. With
    // the defaults and both factors at 1, the stand is the corner plus (-2600, 390).
    const Vec2 visit{m.GameLayerPositionX + values_.customerFixed.x + values_.customerScaled.x * m.sx(),
                     m.GameLayerPositionY + values_.customerFixed.y + values_.customerScaled.y * m.sy()};
    // Out to the customer, a hold while she orders, and back to the wide view; set-up has timed
    // the station and the first step that follow.
    std::vector<Camera::Move> tour;
    tour.push_back({.to = visit, .scale = U_, .seconds = kCustomerVisit, .hold = kCustomerHold});
    tour.push_back({.to = wideView(), .scale = wideScale(), .seconds = kBackToWide, .hold = kAfterWide});
    camera_->go(std::move(tour));
    if (!customer_) return;
    const int customer = std::clamp(ctx_.state.LevelOrderCharcter, 1, 5);
    const Vec2 spot = P(kCustomerSpots[static_cast<std::size_t>(customer - 1)]);
    // The camera needs 1 s to reach her, she sets off at 1.5 s and stands at her spot at 2 s, when
    // the greeting opens. The first-play flag is read at that moment, not when the walk starts.
    customer_->run(sequence(delay(kCustomerWaits), moveTo(kCustomerWalks, spot), call([this] {
                                const bool firstPlay = values_.firstPlayTutorial && values_.tutorialCustomer &&
                                                       ctx_.bridge.GetUserDefaultBool("isGamePlayFirstTime");
                                hud_->DilogPopup(ctx_.state.FirstTimeStart == kTutorialCustomerStage && firstPlay
                                                     ? kFirstPlayDialog
                                                     : kGreetingDialog);
                            })));
}

void Kitchen::ScrollBackgroundEffect() {
    // An index outside the list is ignored, so advancing past the last station leaves the camera
    // where it is.
    if (stationIndex_ < 0 || stationIndex_ >= static_cast<int>(values_.stations.size())) return;
    if (stationIndex_ == 0 && ctx_.state.OrderPelay != 0) hud_->HideDressupGirl(1);
    const Station& s = values_.stations[static_cast<std::size_t>(stationIndex_)];
    const app::ScreenMetrics& m = ctx_.metrics;
    // Relative moves start from the camera's target, not its momentary position, so a station
    // reached in mid-move still ends at the right stand. From a target of (100, 0), a move of
    // (-200, 0) at factor 1.5 ends at (-200, 0).
    const Vec2 from = s.fromCorner ? Vec2{m.GameLayerPositionX, m.GameLayerPositionY} : camera_->target();
    camera_->go({.to = from + P(s.move), .scale = U_, .seconds = s.seconds});
}

void Kitchen::nextStation() {
    // The index changes at once but the camera follows a second later, so `stationIndex()` already
    // reports the new station during the wait.
    ++stationIndex_;
    scheduleOnce(
        "ScrollBackgroundEffect", [this] { ScrollBackgroundEffect(); }, kStationAfter);
}

void Kitchen::goToNextStation() {
    ++stationIndex_;
    ScrollBackgroundEffect();
}

void Kitchen::ZoomCamera(Vec2 target, float factor) {
    // Saved before the camera is sent off, because afterwards `target()` would no longer be the
    // old stand. There is a single slot: a second close-up before `ReturnCamera` replaces the
    // first stand with the close-up's own.
    recipe_.savedCameraPos = camera_->target();
    camera_->go({.to = target, .scale = U_ * factor, .seconds = kCloseUp});
}

void Kitchen::ZoomCameraBy(Vec2 offset, float factor) { ZoomCamera(camera_->target() + P(offset), factor); }

void Kitchen::ReturnCamera() {
    camera_->go({.to = recipe_.savedCameraPos, .scale = U_, .seconds = kCloseUp});
    // Clearing the slot makes this a one-time return. A further call without a new close-up would
    // send the camera to (0, 0).
    recipe_.savedCameraPos = {};
}

KitchenView::WorldPlacement Kitchen::world() const {
    const Affine t = gameLayer_->toWorld();
    // The world origin carried through the transform gives the layer's offset. The x coefficient
    // equals its scale as long as the layer is not rotated.
    return {t.apply({0, 0}), t.a};
}

bool Kitchen::decorating() const { return decoration_ && decoration_->started(); }

void Kitchen::ApplyItem(int category, int item) { decoration_->apply(category, item); }

void Kitchen::setItemStripsTouch(bool on) {
    // The HUD is added in set-up before the decoration exists, hence the test.
    if (decoration_) decoration_->setStripsTouch(on);
}

// The recipe -----------------------------------------------------------------------------------

Step* Kitchen::step(int index) const {
    // Running past either end of the recipe yields null, and the callers here test for it before
    // using the step.
    if (index < 0 || index >= static_cast<int>(steps_.size())) return nullptr;
    return steps_[static_cast<std::size_t>(index)].get();
}

Step* Kitchen::activeStep() const { return step(toolStep_); }

void Kitchen::ToolEffect() {
    if (Step* s = activeStep()) s->enter();
}

void Kitchen::nextStep(double seconds) {
    // The counter moves on immediately while `enter` waits for the timer. Until then touches
    // already go to the new step, so its `press` must cope with not having been entered, unless
    // input is locked for that time.
    ++toolStep_;
    scheduleOnce(
        "ToolEffect", [this] { ToolEffect(); }, static_cast<float>(seconds));
}

void Kitchen::runAgain(double seconds) {
    scheduleOnce(
        "ToolEffect", [this] { ToolEffect(); }, static_cast<float>(seconds));
}

void Kitchen::LockInput(double seconds) { app::lockInput(*busySprite_, seconds); }

void Kitchen::praise() { settings_->play_vocal(); }

void Kitchen::SlideToolIn(Node& tool, double wait, float dx, double seconds, std::string_view sound,
                          std::function<void()> then, double settle) {
    std::vector<ActionPtr> legs;
    legs.push_back(delay(wait));
    legs.push_back(show());
    std::vector<ActionPtr> slide;
    slide.push_back(rotateTo(seconds, 0));
    // The slide is relative, so the tool must stand at its home when it starts. A `dx` of -1000 at
    // factor 1.2 moves it by -1200.
    slide.push_back(moveBy(seconds, {dx * ctx_.metrics.sx(), 0}));
    // The name is copied into a string because the action runs later, when the caller's view may
    // no longer be valid. Being part of the group, the sound starts with the slide and not with
    // the wait.
    if (!sound.empty()) slide.push_back(call([this, s = std::string(sound)] { ctx_.play(s); }));
    legs.push_back(together(std::move(slide)));
    if (settle > 0) legs.push_back(delay(settle));
    if (then) legs.push_back(call(std::move(then)));
    tool.run(sequence(std::move(legs)));
}

void Kitchen::SlideToolOut(Node& tool, double wait, float dx, std::string_view sound, std::function<void()> then,
                           double settle) {
    std::vector<ActionPtr> slide;
    slide.push_back(rotateTo(kSlideOut, 0));
    slide.push_back(moveBy(kSlideOut, {dx * ctx_.metrics.sx(), 0}));
    if (!sound.empty()) slide.push_back(call([this, s = std::string(sound)] { ctx_.play(s); }));
    std::vector<ActionPtr> legs;
    legs.push_back(delay(wait));
    legs.push_back(together(std::move(slide)));
    // The tool is hidden before the settling time and `then`, so the callback finds it already out
    // of sight and may move it freely.
    legs.push_back(hide());
    if (settle > 0) legs.push_back(delay(settle));
    if (then) legs.push_back(call(std::move(then)));
    tool.run(sequence(std::move(legs)));
}

void Kitchen::ShowTapHint(Vec2 at, double wait, std::function<void()> shown) {
    // Earlier hints loop forever, so the old one is stopped first or it would go on moving the
    // hand against the new one.
    hintHand_->stopAllActions();
    hintHand_->setVisible(false);
    hintHand_->setRotation(0);
    hintHand_->setPosition(at);
    std::vector<ActionPtr> legs;
    legs.push_back(delay(wait));
    legs.push_back(show());
    if (shown) legs.push_back(call(std::move(shown)));
    // The endless repeat has to be the last leg, as nothing after it would run; `shown` therefore
    // comes before it.
    legs.push_back(repeat(animate(kTapFrames, 1), Node::kForever));
    hintHand_->run(sequence(std::move(legs)));
}

void Kitchen::ShowDragHint(Vec2 from, Vec2 to, double seconds, float rotation, std::optional<Vec2> back) {
    hintHand_->stopAllActions();
    // A tapping hint may have been stopped on its second picture, so the first one is put back.
    hintHand_->setImage(kTapFrames[0]);
    hintHand_->setRotation(0);
    hintHand_->setPosition(from);
    hintHand_->setVisible(true);
    // The first pass starts at `from`; later ones start at `back` when it is given. The rotation
    // is reset at the end of each pass so that the next one turns from 0 again.
    hintHand_->run(repeat(sequence(together(moveTo(seconds, to), rotateTo(seconds, rotation)),
                                   place(back.value_or(from)), rotateTo(0, 0)),
                          Node::kForever));
}

void Kitchen::ShowShakeHint(Vec2 at, Vec2 a, Vec2 b, double seconds) {
    hintHand_->stopAllActions();
    hintHand_->setImage(kTapFrames[0]);
    hintHand_->setRotation(0);
    hintHand_->setPosition(at);
    hintHand_->setVisible(true);
    // Only the first leg starts from `at`; after it the hand swings between `a` and `b`.
    hintHand_->run(repeat(sequence(moveTo(seconds, a), moveTo(seconds, b)), Node::kForever));
}

void Kitchen::parkHand() {
    hintHand_->stopAllActions();
    hintHand_->setPosition(kParked);
}

bool Kitchen::hasArrow(int index) const {
    return index >= 0 && index <= kArrowCount && arrows_[static_cast<std::size_t>(index)];
}

void Kitchen::ShowArrowIndication(float rotation, Vec2 at, int index) {
    if (!hasArrow(index)) return;
    Sprite& arrow = *arrows_[static_cast<std::size_t>(index)];
    arrow.setRotation(rotation);
    arrow.setPosition(at);
    arrow.run(app::pulseForever(kArrowPulse * U_, kArrowScale * U_, 0.5));
}

void Kitchen::HideArrowIndication(int index) {
    if (!hasArrow(index)) return;
    Sprite& arrow = *arrows_[static_cast<std::size_t>(index)];
    arrow.setRotation(0);
    arrow.stopAllActions();
    // Parking also takes the arrow's box far from the play area, so drop tests against it stop
    // matching until it is shown again.
    arrow.setPosition(kParked);
}

Rect Kitchen::arrowReach(Vec2 at) const {
    const Images::Image* picture = ctx_.images.find("common_ArrowIndication.png");
    if (!picture) return {at.x, at.y, 0, 0};
    const float w = picture->size.w * kArrowScale * U_, h = picture->size.h * kArrowScale * U_;
    // The box is centred on the point. A 100 by 80 picture at U = 1 gives 55 by 44, with its
    // corner 27.5 left of and 22 below `at`. A picture that is not found gives an empty box at the
    // point.
    return {at.x - w / 2, at.y - h / 2, w, h};
}

void Kitchen::ToolCompleteParticle(Vec2 at) {
    ctx_.play("particle 1.mp3");
    burst_->setPosition(at);
    burst_->start();
}

void Kitchen::HandEffect(int type) {
    if (!overlayHand_) return;
    const app::ScreenMetrics& m = ctx_.metrics;
    // Hiding comes before the choice of spot, so a type outside 1 to 3 leaves the hand hidden.
    overlayHand_->setVisible(false);
    overlayHand_->setRotation(0);
    switch (type) {
        case 1:
            // On the bubble, high enough that the hand's cuff below the fingertip stays on screen.
            showOverlayHand({820 * m.sx(), 110 * m.sy()});
            return;
        case 2:
            showOverlayHand({920 * m.sx(), 410 * m.sy() - m.GameLayerPositionY});
            return;
        case 3:
            showOverlayHand({735 * m.sx(), 180 * m.sy() - m.GameLayerPositionY});
            return;
        default:
            return;
    }
}

void Kitchen::showOverlayHand(Vec2 at, float turned) {
    if (!overlayHand_) return;
    overlayHand_->stopAllActions();
    overlayHand_->setVisible(false);
    overlayHand_->setRotation(turned);
    overlayHand_->setPosition(at);
    overlayHand_->run(sequence(delay(0.5), show(), repeat(animate(kTapFrames, 1), Node::kForever)));
}

void Kitchen::hideOverlayHand() {
    if (!overlayHand_) return;
    // Stopping matters as much as hiding: the show sequence waits half a second, and a pending
    // `show` would bring the hand back.
    overlayHand_->stopAllActions();
    overlayHand_->setVisible(false);
}

void Kitchen::ReturnTool(Node& tool, std::function<void()> then) {
    // `returnPos` must be set before the tool is picked up. Unlike the slides, this wraps `then`
    // without testing it, so callers pass a real function.
    tool.run(sequence(moveTo(kToolReturn, recipe_.returnPos), call(std::move(then))));
}

bool Kitchen::DropTest(Vec2 at, Size box) const {
    // The box grows right and up from the point. A 100 by 50 box at (300, 200) with factors 1.2
    // and 1 covers x 300 to 420 and y 200 to 250.
    const Rect r{at.x, at.y, box.w * ctx_.metrics.sx(), box.h * ctx_.metrics.sy()};
    return r.intersects(arrows_[1]->boundingBox());
}

bool Kitchen::DropTestProbe() const { return arrowMeets(1, *probe_); }

bool Kitchen::arrowMeets(int index, const Node& node) const {
    if (!hasArrow(index)) return false;
    // Both boxes are in their parents' coordinates, so the comparison holds only for a node placed
    // directly in the world layer.
    return node.boundingBox().intersects(arrows_[static_cast<std::size_t>(index)]->boundingBox());
}

// World boxes are used here, so the work object may be nested under another node.
bool Kitchen::probeMeets(const Node& node) const { return probe_->worldBox().intersects(node.worldBox()); }

void Kitchen::placeProbe(Vec2 at) {
    // The scale is applied at each placement, so a change through `setProbeScale` shows from the
    // next `placeProbe` on.
    probe_->setScale(values_.probeScale * U_);
    probe_->setPosition(at);
}

void Kitchen::parkProbe() { probe_->setPosition(kParked); }

Sprite& Kitchen::carry(std::string_view image, Vec2 at) {
    if (Sprite* old = carried_.get()) old->removeFromParent();
    Sprite& copy = app::addSprite(*gameLayer_, ctx_, image, at, U_, kCarriedZ);
    // Kept as a handle and read back through `get()`, which is tested for null before each use in
    // this class.
    carried_ = copy.handle<Sprite>();
    return copy;
}

void Kitchen::addTouchGuard(Node& node, std::function<bool()> when, bool consumesIdle) {
    // Guards are tried in the order they were added and none is removed here. The node is held by
    // plain pointer, so it has to outlive the kitchen's touch handling.
    guards_.push_back({&node, std::move(when), consumesIdle});
}

void Kitchen::FinishKitchen() {
    if (ctx_.state.DirectTapLevel) {
        hud_->ChackOrderIsComplate();
        return;
    }
    ctx_.state.WhichFullAdDisplay = 2;
    ctx_.open("Loding_Screen");
}

// Touch ----------------------------------------------------------------------------------------

bool Kitchen::gated(bool began) const {
    if (busySprite_->runsAnyAction() || ctx_.state.isPlayAreaPopupOpen) return true;
    // An action on the world layer refuses new touches only. Moves and lifts still pass, so a tool
    // already held can be dragged and released meanwhile.
    return began && gameLayer_->runsAnyAction();
}

void Kitchen::convert(Vec2 screen) {
    touch_.now = screen;
    // The world point depends on the layer's current pan and zoom, so it is worked out afresh for
    // each event. `screen` and `down` are left alone and keep the point where the touch began.
    touch_.world = gameLayer_->toLocal(screen);
    touch_.layer = toLocal(screen);
}

bool Kitchen::onTouchBegan(const Touch& t) {
    // A refused touch still returns true, so this flag is what tells `onTouchEnded` that its lift
    // must not count as a tap.
    touchAccepted_ = false;
    if (gated(true)) return true;
    touchAccepted_ = true;
    touch_.screen = t.location;
    convert(t.location);
    touch_.down = touch_.layer;
    Step* step = activeStep();
    if (step && recipe_.dragItemId != 0 && step->holding()) {
        // The lift of the last touch never came: what it held goes home first, and the lock of
        // that return drops this touch as it drops any during a lock.
        step->release();
        return true;
    }
    // A guard that matches and is armed hands the touch to the step and ends it, whatever `press`
    // returns. An unarmed one ends it only with `consumesIdle`; otherwise the next guard is tried,
    // and after them the ordinary order below.
    for (const Guard& g : guards_) {
        if (!g.when() || !hits(*g.node, t.location)) continue;
        if (g.node->tag() == kArmed || g.node->tag() == kArmedAgain) {
            if (step) step->press();
            return true;
        }
        if (g.consumesIdle) return true;
    }
    if (step && step->press()) return true;
    if (doneTap(t.location)) return true;
    // This does not consume the touch: the decoration is offered the same point straight
    // afterwards.
    carriedTap();
    decorationTap(t.location);
    return true;
}

bool Kitchen::doneTap(Vec2 screen) { return decoration_->doneTap(screen); }

void Kitchen::decorationTap(Vec2 screen) { decoration_->categoryTap(screen); }

void Kitchen::decorationRelease() { decoration_->itemTap(); }

void Kitchen::carriedTap() {
    Sprite* copy = carried_.get();
    // Opacity doubles as a state flag, since 255 and 254 look alike. Only a copy at exactly 255
    // takes the tap.
    if (!copy || copy->opacity() != kTappable || !hits(*copy, touch_.screen)) return;
    // Marked busy before the step is told, so a second tap does nothing until something sets the
    // opacity back to 255.
    copy->setOpacity(kBusy);
    hintHand_->setVisible(false);
    ctx_.play(kPickSound);
    if (Step* step = activeStep()) step->tapCarried(*copy);
}

void Kitchen::onTouchMoved(const Touch& t) {
    if (gated(false)) return;
    convert(t.location);
    if (recipe_.dragItemId == 0) return;
    if (Step* step = activeStep()) step->drag();
}

void Kitchen::onTouchEnded(const Touch& t) {
    // A lift that arrives during a lock is dropped and `dragItemId` stays set; the next accepted
    // touch then releases the tool in `onTouchBegan`.
    if (gated(false)) return;
    convert(t.location);
    if (recipe_.dragItemId != 0) {
        if (Step* step = activeStep()) step->release();
        // Letting go of a held tool ends here, so the same lift cannot also pick a decoration
        // item.
        return;
    }
    // A touch that began while input was shut is no tap.
    if (touchAccepted_) decorationRelease();
}

}  // namespace kitchen
