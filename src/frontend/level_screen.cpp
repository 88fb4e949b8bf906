#include "frontend/level_screen.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/native_bridge.h"
#include "app/ombrix.h"
#include "app/scene_kit.h"

namespace frontend {

using namespace eng;

namespace {

/// The camera's stops as offsets from the play area's corner, and their scales: the overview
/// and bakeries 1 to 10.
struct StopPlan {
    float dx, dy, scale;
};
constexpr std::array<StopPlan, LevelScreen::kBakeries + 1> kStops{{
    {-500, 350, 0.35f},
    {-1150, 650, 0.8f},
    {-400, 750, 0.9f},
    {-580, 350, 0.9f},
    {-1100, 280, 0.9f},
    {-1600, 280, 0.9f},
    {-2080, 390, 0.9f},
    {-2220, 800, 0.9f},
    {-2000, 1200, 0.9f},
    {-1400, 1120, 0.85f},
    {-850, 1080, 0.85f},
}};

/// Each bakery's icon and, beside it, the picture its opening fills in; bakery 1 first.
struct BakerySpot {
    Vec2 icon, unlock;
};
constexpr std::array<BakerySpot, LevelScreen::kBakeries> kBakerySpots{{
    {{1934, -534}, {2021, -491}},
    {{1014, -555}, {1020, -548}},
    {{1099, -125}, {1180, -74}},
    {{1728, 1}, {1792, 31}},
    {{2248, -101}, {2327, -21}},
    {{2805, -165}, {2882, -133}},
    {{2965, -609}, {2996, -587}},
    {{2691, -1100}, {2785, -1022}},
    {{2074, -1069}, {2207, -988}},
    {{1439, -1002}, {1552, -933}},
}};

/// How far the overview sits below its stop: on a screen of 16:9 or wider the coin and star
/// panels would cover the roofs of bakeries 3 to 5, so the town shows 90 lower; a taller screen
/// has room above them, and at 4:3 (106 more above and below) the town's top edge would show.
float overviewDrop(float gameLayerY) {
    constexpr float kWideDrop = 90;
    constexpr float kTallest = 106;
    return kWideDrop * std::max(0.0f, 1 - gameLayerY / kTallest);
}

constexpr int kBackTiles = 6;
constexpr int kFrontTiles = 9;
constexpr int kTilesPerRow = 3;
constexpr Vec2 kBackTilesFrom{718, 168};
constexpr Vec2 kFrontTilesFrom{568, 320};
constexpr double kSetUpLock = 1.2;
constexpr int kAllBakeriesOpen = 9;
constexpr int kTutorialOver = 15;
constexpr double kVeilSeconds = 2.5;
constexpr float kJudgeAfter = 0.5f;

/// The hint hand's spots; 3 and 4 stand by the order-book and contest buttons, so they follow
/// the play area's offsets. The stage a spot sets once the hand shows, or 0.
struct HandSpot {
    Vec2 at;
    int stage;
};

constexpr Vec2 kParked{100000, 100000};
/// Spot 1 presses the girl's bubble at its lower right, past the end of her text (a line is at
/// most 500 wide, so it ends by x 832); the hand is turned there to reach up from its fingertip,
/// so that it stays above the bottom edge.
constexpr Vec2 kBubbleSpot{870, 65};
constexpr int kBubbleSpotIndex = 1;
constexpr int kContestSpot = 4;

}  // namespace

std::unique_ptr<Scene> LevelScreen::createScene(app::Context& ctx) { return app::sceneWith<LevelScreen>(ctx); }

LevelScreen::LevelScreen(app::Context& ctx) : Layer(ctx.metrics.ViewResolutionSize), ctx_(ctx), U_(ctx.metrics.U()) {
    ctx.ombrix.removeOmbrixRewardListener();
    ctx.analytics.setScreen("LevelScreen", "LevelScreen");
    ctx.analytics.logEvent("LevelScreenStart");
    ctx.images.purgeUnused();
    ctx.state.WhichLevel = 0;

    hud_ = &add(std::make_unique<hud::ShopView>(ctx, *this, app::kMap), 10);
    hudHandle_ = hud_->handle<hud::ShopView>();
    hud_->ShowCoinPenal();

    layMap();
    if (ctx.state.FirstTimeStart == kTutorialOver && ctx.state.LevelComplate < kAllBakeriesOpen) {
        for (int k = 1; k <= kBakeries; ++k) ctx.bridge.SetUserDefaultInt(fmt::format("LevelComplate_{}", k), 1);
        ctx.state.LevelComplate = kAllBakeriesOpen;
    }
    addBakeries();
    fillMapStops();
    mapLayer_->setScale(0.35f * U_);
    mapLayer_->setPosition(mapStops_[0].position);

    CalculatePandingOrder();
    if (ctx.state.OrderPelay > ctx.state.MaxOrder) {
        // No order in that row (it was never there, or its saved row was dropped): there is
        // nothing to judge, and an empty row must not pay.
        ctx.state.OrderPelay = 0;
        ctx.state.OrderItemComplate = false;
    }
    OrderBookOpen();
    // The buttons and the hand stand before the tutorial's first line, which may point at them.
    addButtons();
    auto& hands = add(make<Layer>(size()), 300);
    hands.setScale(U_);
    hands.setPosition(ctx.metrics.GameLayerPositionX, ctx.metrics.GameLayerPositionY);
    handLayer_ = &hands;
    hand_ = &app::addSprite(hands, ctx, "head_click1.png", kParked, U_, 20);
    startTutorialSteps();
    enterCamera();
    if (!tutorialRuns() && ctx.state.OrderPelay == 0) startOrderTicks();
    app::addBlackStrip(*this, ctx);

    if (ctx.state.OrderPelay != 0)
        scheduleOnce(
            "ShowOrderBookOpen", [this] { ShowOrderBookOpen(); }, kJudgeAfter);

    addAdButtons();

    TouchListener touch;
    touch.began = [this](const Touch& t) { return onTouchBegan(t); };
    touch.moved = [this](const Touch& t) {
        if (!busy()) touchPoint_ = toLocal(t.location);
    };
    touch.ended = touch.moved;
    setTouchListener(std::move(touch));
    ctx.engine.setInputEnabled(true);
}

LevelScreen::~LevelScreen() {
    settlePayout();
    // A judged order is done with once it is paid, also when the map goes before the book closes:
    // left pending, the next map would judge it, or whatever moved into its row, again.
    if (book_.judging) RemoveOrder();
}

bool LevelScreen::tutorialRuns() const { return ctx_.bridge.GetUserDefaultBool("isGamePlayFirstTime"); }

// The map -------------------------------------------------------------------------------------

void LevelScreen::layMap() {
    auto& map = add(make<Layer>(size()));
    map.setScale(U_);
    map.setPosition(ctx_.metrics.GameLayerPositionX, ctx_.metrics.GameLayerPositionY);
    mapLayer_ = &map;
    auto& buttons = add(make<Layer>(size()));
    buttons.setScale(U_);
    buttonLayer_ = &buttons;

    // Rows of three, each tile one tile-1 width right of the one before, each row one tile-1
    // height below the last.
    auto lay = [&](std::string_view pattern, int count, Vec2 from) {
        Sprite* first = nullptr;
        for (int i = 0; i < count; ++i) {
            Vec2 at = from;
            if (first) {
                const Size step = first->boundingBox().size();
                at = {from.x + static_cast<float>(i % kTilesPerRow) * step.w,
                      from.y - static_cast<float>(i / kTilesPerRow) * step.h};
            }
            Sprite& tile = app::addSprite(map, ctx_, fmt::format(fmt::runtime(pattern), i + 1), at, U_);
            if (!first) first = &tile;
        }
        return first;
    };
    lay("LevelScreenBg_Back_{}.png", kBackTiles, kBackTilesFrom);
    frontTile1_ = lay("LevelScreenBg_{}.png", kFrontTiles, kFrontTilesFrom);
    app::lockInput(*frontTile1_, kSetUpLock);
}

void LevelScreen::addBakeries() {
    for (int k = 1; k <= kBakeries; ++k) {
        const BakerySpot& spot = kBakerySpots[static_cast<std::size_t>(k - 1)];
        const bool open = k <= ctx_.state.LevelComplate + 1;
        bakeries_[static_cast<std::size_t>(k)] = &app::addSprite(
            *mapLayer_, ctx_,
            open ? fmt::format("LevelScreen_Icon_{}.png", k) : fmt::format("LevelScreen_Icon_{}_1.png", k), spot.icon,
            U_);
        Sprite& unlock = app::addSprite(*mapLayer_, ctx_, fmt::format("LevelScreen_Icon_{}_2.png", k), spot.unlock, U_);
        unlock.setVisible(false);
        unlocks_[static_cast<std::size_t>(k)] = &unlock;
    }
}

void LevelScreen::fillMapStops() {
    const app::ScreenMetrics& m = ctx_.metrics;
    for (std::size_t k = 0; k < kStops.size(); ++k) {
        const StopPlan& p = kStops[k];
        float x = (m.GameLayerPositionX + p.dx) * m.sx();
        float dy = p.dy;
        if (k == 0) {
            x -= m.LongdeviceScaleXDiff;
            dy -= overviewDrop(m.GameLayerPositionY);
        }
        const float y = (m.GameLayerPositionY + dy) * m.sy() - 3 * m.LongdeviceScaleYDiff;
        mapStops_[k] = {{x, y}, p.scale};
    }
}

void LevelScreen::startTutorialSteps() {
    if (!tutorialRuns()) return;
    app::GameState& s = ctx_.state;
    auto girlLater = [this](int line) {
        mapLayer_->run(sequence(delay(5), call([this, line] {
                                    hud_->DressupgirlSet();
                                    hud_->ShowDressupGirl(line);
                                })));
    };
    if (s.FirstTimeStart == 0) {
        s.FirstTimeStart = 1;
        hud_->DressupgirlSet();
        hud_->ShowDressupGirl(2);
    } else if (s.FirstTimeStart == 3) {
        girlLater(7);
    } else if (s.FirstTimeStart == 4) {
        girlLater(8);
    }
}

void LevelScreen::enterCamera() {
    app::GameState& s = ctx_.state;
    const int stop = s.LastTapLevelInt >= 0 && s.LastTapLevelInt <= kBakeries ? s.LastTapLevelInt : 0;
    mapLayer_->setPosition(mapStops_[static_cast<std::size_t>(stop)].position);
    mapLayer_->setScale(mapStops_[static_cast<std::size_t>(stop)].scale);
    if (stop < 1) return;
    // Back from a bakery's kitchen: its veil, then the camera zooms out to the overview.
    Sprite& veil = app::addSprite(*buttonLayer_, ctx_, "LevelPopupTranstar_1.png", app::V(ctx_, 568, 320), U_, 100);
    veil.run(sequence(delay(kVeilSeconds), removeSelf()));
    s.LastTapLevelInt = 0;
    LayerMoveByLevel(0, static_cast<float>(kVeilSeconds), 1);
}

void LevelScreen::addButtons() {
    const float gx = ctx_.metrics.GameLayerPositionX, gy = ctx_.metrics.GameLayerPositionY;
    orderButton_ = &app::addSprite(*buttonLayer_, ctx_, "LevelOrderBtn.png", {60, 2 * gy + 570}, U_);
    contestButton_ = &app::addSprite(*buttonLayer_, ctx_, "ContestLevelBtn.png", {2 * gx + 1075, 2 * gy + 565}, U_);
    shopButton_ = &app::addSprite(*buttonLayer_, ctx_, "LevelShopBtn.png", {60, 60}, U_);
    homeButton_ = &app::addSprite(*buttonLayer_, ctx_, "ls_home.png", {60, 2 * gy + 475}, tutorialRuns() ? 0 : U_);

    newOrderBubble_ = &app::addSprite(*buttonLayer_, ctx_, "OrderMsgPopup.png", {170, 2 * gy + 520}, 0);
    // The alert pops up over the video button beside it, which would otherwise hide its words.
    newOrderBubble_->setGlobalZ(1);
    Label& news = app::addLabel(*newOrderBubble_, ctx_, "New Order!", {.file = "BRITANIC.TTF", .size = 35}, {145, 40});
    news.setColor({117, 0, 230});
    news.setAlignment(HAlign::left);

    auto confetti = ctx_.particleSystem("LevelComplatNewPartical.plist");
    confetti->setPosition(568, 320);
    confetti->setScale(app::Reference1024{}.s());
    confetti->setGlobalZ(1);
    confetti_ = &buttonLayer_->add(std::move(confetti), 100);
}

void LevelScreen::addAdButtons() {
    auto V = [this](float x, float y) { return app::V(ctx_, x, y); };
    more_ = &app::addSprite(*this, ctx_, "More_button_Vantelo.png", V(50, 170), 1.5f * U_);
    more_->run(app::pulseForever(1.7f * U_, 1.5f * U_, 0.5));
    youtube_ = &app::addSprite(*this, ctx_, "YoutubeButton.png", V(200, 565), 0.5f * U_);
    youtube_->run(app::pulseForever(0.6f * U_, 0.5f * U_, 0.5));
    iconAdFrame_ = &app::addSprite(*this, ctx_, "ad-icon_meet.png", kParked, U_, 500);
    iconAdFrame_->run(app::pulseForever(1.1f * U_, U_, 0.5));
    if (ctx_.ombrix.isIconADLoaded()) {
        iconAdFrame_->setPosition(V(1055, 95));
        ctx_.ombrix.showIconAd(V(1055, 105).x, V(1055, 105).y, 100, 100);
    } else {
        ctx_.ombrix.hideIconAd();
    }
}

// Camera, hand and router -----------------------------------------------------------------------

void LevelScreen::LayerMoveByLevel(int stop, float wait, float duration) {
    if (stop < 0 || stop > kBakeries) return;
    const CameraStop& to = mapStops_[static_cast<std::size_t>(stop)];
    mapLayer_->run(sequence(delay(wait), together(moveTo(duration, to.position), scaleTo(duration, to.scale))));
}

void LevelScreen::HandEffect(int spot) {
    hideHand();
    hand_->setRotation(0);
    const app::ScreenMetrics& m = ctx_.metrics;
    const float gx = m.GameLayerPositionX, gy = m.GameLayerPositionY;
    const std::array<HandSpot, 4> spots{{
        {kBubbleSpot, 0},
        {{610, 300}, 2},
        {{85 * m.sx() - gx, gy + 562 * m.sy()}, 5},
        {{gx + 1090 * m.sx(), gy + 550 * m.sy()}, 8},
    }};
    if (spot < 1 || spot > static_cast<int>(spots.size())) return;
    const HandSpot& s = spots[static_cast<std::size_t>(spot - 1)];
    hand_->setPosition(s.at);
    // The hand reaches down and to the right of its fingertip; by the contest button, at the right
    // edge, it reaches in from the left instead, and on the bubble, by the bottom edge, it is turned
    // a quarter anticlockwise about the fingertip to reach up, so that it is not cut off.
    hand_->setFlipX(spot == kContestSpot);
    if (spot == kBubbleSpotIndex) hand_->setRotation(-90);
    std::vector<ActionPtr> steps;
    steps.push_back(delay(0.5));
    steps.push_back(show());
    if (s.stage != 0) steps.push_back(call([this, stage = s.stage] { ctx_.state.FirstTimeStart = stage; }));
    steps.push_back(repeatForever(animate({"head_click1.png", "head_click2.png"}, 1)));
    hand_->run(sequence(std::move(steps)));
}

void LevelScreen::hideHand() {
    hand_->stopAllActions();
    hand_->setVisible(false);
}

void LevelScreen::RediratView(int code) {
    ctx_.state.WhichFullAdDisplay = 1;
    ctx_.state.RedrctLevel = code;
    if (code == app::kMap) {
        ctx_.open(app::kMap);
        return;
    }
    if (code < app::kDressup || code > app::kContest) return;
    ctx_.ombrix.hideIconAd();
    ctx_.ombrix.showInterstitialAds();
    ctx_.ombrix.showBannerAdsTop();
    ctx_.open(code);
}

}  // namespace frontend
