#include "dressup/dressup_view.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/game_app.h"
#include "app/native_bridge.h"
#include "app/ombrix.h"
#include "app/scene_kit.h"
#include "app/scenes.h"

namespace dressup {

using namespace eng;

namespace {

constexpr int kHudZ = 20;
constexpr int kOnBodyBehind = -1;
constexpr int kOnBody = 1;
constexpr int kOnBodyFront = 10;
constexpr int kFlyingZ = 50;
constexpr int kParticleZ = 50;

constexpr double kSetUpLock = 1.2;
constexpr double kDoneLock = 7;
constexpr double kEntryWait = 1.5;
constexpr double kDoneCameraWait = 0.5;
constexpr double kDoneCamera = 1;
constexpr double kExitAfterCloseOut = 5;
constexpr double kFly = 0.3;
constexpr float kWideZoom = 0.35f;
constexpr int kTutorialDressed = 4;
constexpr int kFullAdAfterLevel = 2;

/// Where the whole room shows: the set-up's zoomed-out view and Done's return to it.
constexpr Vec2 kWideBy{-450, 350};
constexpr Vec2 kDoneCameraTo{-450, 350};
/// How far the whole room shows below that, so that the coin and star panels leave the girl's
/// face and hat clear: 160 on a screen of 16:9 or wider; a taller screen shows more above her,
/// and at 4:3 (106 more above and below) 100, since any lower the room's top edge would show.
float wideDrop(float gameLayerY) {
    constexpr float kWide = 160, kTall = 100, kTallest = 106;
    return kWide - (kWide - kTall) * std::min(1.0f, gameLayerY / kTallest);
}
/// Where a flying item lands on the girl, in the world.
constexpr Vec2 kFlyTo{1671, -559};

struct TileGrid {
    const char* pattern;
    int count;
    Vec2 from;
};
constexpr TileGrid kBackTiles{"DessupBackBg_{}.png", 6, {718, 168}};
constexpr TileGrid kRoomTiles{"DressupBg_{}.png", 9, {568, 320}};

constexpr Vec2 kBodyAt{1734, -511};
constexpr Vec2 kEyePartAt{212, 1130};
constexpr Vec2 kEyeBallAt{217, 1128};

/// One category of the room: where its layer sits on the body, the camera's close-up while its
/// strip is open, and the sparkle that greets a new item. The close-ups of the top, the skirt, the
/// apron, the hair and what she holds stand low enough that her eyes show under the coin and star
/// panels, and no lower than lets what the close-up is of show whole. Those of the top, the apron,
/// the hair and what she holds frame her face, and with it her whole head under the panels, the
/// tallest hat too (the cupcake hat's cherry): the top and the apron from there down to their
/// hems are taller than the screen below the panels at the zoom of a nearer close-up, so they
/// show her from further away. The skirt's close-up frames her from the neck down: her face stands
/// wholly above the top edge, the longest item (the trousers) shows whole above the bottom edge and
/// the skirts' waistbands under the panels. The shoes' close-up stands low enough that every skirt's
/// and apron's hem shows under the coin panel, the shoes whole above the bottom edge, and her hair
/// above the top edge.
struct Category {
    Vec2 onBody;
    Vec2 camera;
    float zoom;
    const char* particle;
    Vec2 particleAt;
    float particleGrowth;  ///< added to the world's scale, times U
};
constexpr std::array<Category, DressupView::kCategories> kTable{{
    {{215, 555}, {-834, 180}, 0.6f, "DressupPartical3.plist", {1699, -234}, 0.4f},
    {{215, 555}, {-1100, 775}, 0.8f, "DressupPartical3.plist", {1689, -520}, 0.4f},
    {{215, 555}, {-714, 184}, 0.54f, "DressupPartical2.plist", {1705, -395}, 0.5f},
    {{183, 65}, {-1000, 887}, 0.8f, "DressupPartical5.plist", {1531, -1074}, 0.5f},
    {{178, 1200}, {-1000, 162}, 0.8f, "Makeup_Paritcal_2.plist", {1646, 88}, 0.4f},
    {{523, 879}, {-983, 171}, 0.7f, "DressupPartical4.plist", {1951, -257}, 0.5f},
}};
/// The second shoe's sparkle.
constexpr Vec2 kSecondShoeAt{1743, -1067};
/// The outfit layers under the right hand, in the order they are laid on the body; what she
/// holds goes over the hand.
constexpr std::array<int, 5> kUnderHand{5, 4, 1, 2, 3};
constexpr int kHeld = 6;
/// The skirt's and the shoes' categories.
constexpr int kSkirt = 2;
constexpr int kShoes = 4;
/// Only the apron may be left off.
constexpr int kOptional = 3;
/// Items of these categories are not seen on the way: shoes, hair and what she holds.
constexpr int kFirstUnseenFlight = 4;

constexpr Vec2 kIconsAt[DressupView::kCategories] = {{90, 540}, {90, 445}, {90, 350}, {90, 255}, {90, 160}, {90, 65}};

const Category& category(int c) { return kTable[static_cast<std::size_t>(c - 1)]; }

constexpr const char* kItemImage = "DressupMainItem_{}_{}.png";

std::string itemImage(int c, int item) { return fmt::format(fmt::runtime(kItemImage), c, item); }

}  // namespace

std::unique_ptr<Scene> DressupView::createScene(app::Context& ctx) { return app::sceneWith<DressupView>(ctx); }

DressupView::~DressupView() = default;

Vec2 DressupView::P(Vec2 d) const { return {d.x * ctx_.metrics.sx(), d.y * ctx_.metrics.sy()}; }

void DressupView::LockInput(double seconds) { app::lockInput(*busySprite_, seconds); }

DressupView::DressupView(app::Context& ctx) : Layer(ctx.metrics.ViewResolutionSize), ctx_(ctx), U_(ctx.metrics.U()) {
    app::GameState& s = ctx_.state;
    const app::ScreenMetrics& m = ctx_.metrics;

    ctx_.ombrix.removeOmbrixRewardListener();
    ctx_.analytics.setScreen("DressupView", "DressupView");
    ctx_.analytics.logEvent("DressupViewStart");
    s.exitName = "DressupViewExit";
    s.whichViewComplate = "DressupViewComplate";

    app::GameApp::GetBannerHeight(*this, ctx_);
    run(repeatForever(sequence(delay(1), call([this] { app::GameApp::GetBannerHeight(*this, ctx_); }))));

    ctx_.images.purgeUnused();
    s.WhichLevel = app::kDressup;

    settings_ = &add(make<hud::SettingPanel>(ctx_), kHudZ);
    hud_ = &add(std::make_unique<hud::ShopView>(ctx_, *this, app::kDressup), kHudZ);
    hud_->ShowCoinPenal();

    gameLayer_ = &add(make<Layer>(size()));
    gameLayer_->setScale(U_);
    gameLayer_->setPosition(m.GameLayerPositionX, m.GameLayerPositionY);
    layTiles();
    LockInput(kSetUpLock);
    camera_.emplace(*gameLayer_);
    camera_->place({m.GameLayerPositionX + kWideBy.x - 4 * m.LongdeviceScaleXDiff,
                    m.GameLayerPositionY + kWideBy.y - wideDrop(m.GameLayerPositionY) - 3 * m.LongdeviceScaleYDiff},
                   kWideZoom * U_);
    buildGirl();

    decorationLayer_ = &add(make<Layer>(size()));
    decorationLayer_->setScale(U_);
    decorationLayer_->setPosition(m.GameLayerPositionX, m.GameLayerPositionY);
    kitchen::PanelTable table{.iconImage = "DressypMainIcon_{}.png",
                              .markerImage = "CackDecoIcon_0.png",
                              .thumbImage = "DressupThumb_{}_{}.png",
                              .itemImage = kItemImage,
                              .categories = {},
                              .itemLock = 1.8};
    // The panels raise a close-up on a screen taller than 16:9 by half the extra height, at its
    // scale, to frame a product in the middle. The girl's close-ups frame her face under the coin
    // and star panels, which stand against the top edge: each is lowered by as much again, so that
    // it stands as the table has it on every shape. The skirt's close-up, whose top edge cuts her
    // off at the neck, stands against the top edge instead: raised by as much again; the shoes'
    // close-up keeps the panels' raise, so that her longest hair stays above the top edge.
    const float taller = (m.ViewResolutionSize.h - m.screenSize.h) / 2;
    for (int c = 1; c <= kCategories; ++c) {
        const Category& k = category(c);
        const float raise = c == kSkirt ? U_ * taller / m.sy() : c == kShoes ? 0 : -k.zoom * U_ * taller / m.sy();
        const Vec2 camera{k.camera.x, k.camera.y + raise};
        table.categories.push_back({kIconsAt[c - 1], camera, k.zoom});
    }
    panels_ = std::make_unique<kitchen::DecorationPanels>(
        kitchen::PanelHost{.ctx = ctx_,
                           .layer = *decorationLayer_,
                           .camera = *camera_,
                           .U = U_,
                           .P = [this](Vec2 p) { return P(p); },
                           .lock = [this](double seconds) { LockInput(seconds); }},
        std::move(table), [this](int c, int item) { ApplyItem(c, item); });

    panels_->slideIn(kEntryWait, [this] { panels_->popIcons(); });

    buildParticles();
    app::addBlackStrip(*this, ctx_);
    listen();
}

void DressupView::layTiles() {
    for (const TileGrid& grid : {kBackTiles, kRoomTiles})
        busySprite_ = &app::layTileGrid(*gameLayer_, ctx_, grid.pattern, grid.count, P(grid.from), U_);
}

void DressupView::buildGirl() {
    const app::GameState& s = ctx_.state;
    body_ = &app::addSprite(*gameLayer_, ctx_, "DressupCharcter_Body.png", P(kBodyAt), U_);
    app::addSprite(*body_, ctx_, "DressupCharcter_EyePart.png", kEyePartAt, 1, kOnBodyBehind);
    app::addSprite(*body_, ctx_, "DressupCharcter_EyeBall.png", kEyeBallAt, 1, kOnBodyBehind);
    auto lay = [&](int c, int z) {
        const int item = s.CharcterDressupItem[static_cast<std::size_t>(c)];
        Sprite& layer = app::addSprite(*body_, ctx_, itemImage(c, item), category(c).onBody, 1, z);
        layer.setTag(item);
        outfits_[static_cast<std::size_t>(c)] = &layer;
    };
    for (int c : kUnderHand) lay(c, kOnBody);
    const Size body = body_->size();
    app::addSprite(*body_, ctx_, "DressupCharcter_RigthHand.png", {body.w / 2, body.h / 2}, 1, kOnBodyFront);
    lay(kHeld, kOnBodyFront);
    outfit(kOptional).setVisible(outfit(kOptional).tag() != 0);
}

void DressupView::buildParticles() {
    auto add = [this](const char* file, Vec2 at) {
        auto system = ctx_.particleSystem(file);
        system->setPosition(P(at));
        system->setScale(U_);
        return &gameLayer_->add(std::move(system), kParticleZ);
    };
    for (int c = 1; c <= kCategories; ++c) {
        sparkle_[static_cast<std::size_t>(c)] = add(category(c).particle, category(c).particleAt);
        if (c == 4) secondShoe_ = add(category(c).particle, kSecondShoeAt);
    }
}

void DressupView::listen() {
    app::listenToTouches(
        *this, ctx_, [this](const Touch& t) { return onTouchBegan(t); }, [this](const Touch& t) { onTouchMoved(t); },
        [this](const Touch& t) { onTouchEnded(t); });
}

// Touch ----------------------------------------------------------------------------------------

bool DressupView::gated(bool began) const {
    if (busySprite_->runsAnyAction() || ctx_.state.isPlayAreaPopupOpen) return true;
    // The camera's travel shuts the start of a touch, not its end.
    return began && gameLayer_->runsAnyAction();
}

void DressupView::keep(Vec2 screen) {
    touch_.layer = toLocal(screen);
    touch_.world = gameLayer_->toLocal(screen);
}

bool DressupView::onTouchBegan(const Touch& t) {
    touchAccepted_ = false;
    if (gated(true)) return true;
    touchAccepted_ = true;
    keep(t.location);
    touch_.down = touch_.layer;
    if (panels_->doneHit(t.location)) {
        doneTap();
        return true;
    }
    panels_->categoryTap(t.location);
    return true;
}

void DressupView::onTouchMoved(const Touch& t) {
    if (gated(false)) return;
    keep(t.location);
}

void DressupView::onTouchEnded(const Touch& t) {
    if (gated(false)) return;
    keep(t.location);
    // A touch that began while input was shut is no tap.
    if (touchAccepted_) panels_->itemTap(touch_.layer, touch_.down, t.location);
}

// Done -----------------------------------------------------------------------------------------

void DressupView::doneTap() {
    if (ctx_.bridge.GetUserDefaultBool("isGamePlayFirstTime")) ctx_.state.FirstTimeStart = kTutorialDressed;
    LockInput(kDoneLock);
    ctx_.play("Other button.mp3");
    camera_->go({.to = P(kDoneCameraTo - Vec2{0, wideDrop(ctx_.metrics.GameLayerPositionY)}),
                 .scale = kWideZoom * U_,
                 .seconds = kDoneCamera,
                 .wait = kDoneCameraWait,
                 .started = [this] { settings_->ViewComplete(); }});
    panels_->pressDone([this] { closeOut(); });
}

void DressupView::closeOut() {
    panels_->closeOut();
    if (!ctx_.bridge.GetUserDefaultBool("isGamePlayFirstTime")) settings_->OpenSettingPanel();
    run(sequence(delay(kExitAfterCloseOut), call([this] { tutorialExit(); })));
}

void DressupView::tutorialExit() {
    // Outside the tutorial the player stays, and leaves by home.
    if (!ctx_.bridge.GetUserDefaultBool("isGamePlayFirstTime")) return;
    ctx_.state.WhichFullAdDisplay = kFullAdAfterLevel;
    ctx_.open("Loding_Screen");
}

// Items ----------------------------------------------------------------------------------------

void DressupView::ApplyItem(int c, int item) {
    if (c < 1 || c > kCategories) return;
    if (Sprite* old = flying_.get()) old->removeFromParent();
    Sprite& copy = app::addSprite(*gameLayer_, ctx_, itemImage(c, item), touch_.world, 0, kFlyingZ);
    copy.setVisible(c < kFirstUnseenFlight);
    flying_ = copy.handle<Sprite>();
    copy.run(sequence(together(scaleTo(kFly, U_), moveTo(kFly, P(kFlyTo))), call([this, c, item] { wear(c, item); }),
                      removeSelf()));
}

void DressupView::wear(int c, int item) {
    ctx_.state.CharcterDressupItem[static_cast<std::size_t>(c)] = item;
    ctx_.bridge.SetUserDefaultInt(fmt::format("CharcterDressupItem_{}", c), item);
    const float growth = category(c).particleGrowth * U_;
    if (c == 4) {
        secondShoe_->setScale(gameLayer_->scale() + growth);
        secondShoe_->reset();
    }
    ParticleSystem& sparkle = *sparkle_[static_cast<std::size_t>(c)];
    sparkle.setScale(gameLayer_->scale() + growth);
    sparkle.reset();
    ctx_.play("PARTICLE1.mp3");
    settings_->play_vocal();
    Sprite& layer = outfit(c);
    layer.setTag(item);
    layer.setVisible(true);
    layer.setImage(itemImage(c, item));
}

}  // namespace dressup
