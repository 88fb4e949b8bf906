#include "app/ombrix.h"
#include "app/scene_kit.h"
#include "frontend/level_screen.h"

namespace frontend {

using namespace eng;

namespace {

constexpr double kButtonLock = 0.8;
constexpr double kMoreRest = 0.5;
constexpr int kPlusArmed = 10;
constexpr int kTutorialOver = 15;
/// Tutorial stages at which the order-book and contest buttons let the player through.
constexpr int kOrderBookStage = 5;
constexpr int kContestStage = 8;
/// The girl's overlay goes with the hand when the player follows it.
constexpr int kGirlAway = 5;
/// Camera and popup after a bakery tap: the camera sets off 0.5 s after the press and takes
/// 1 s; the popup is due 1.5 s after the camera was started, as it arrives.
constexpr double kCameraWait = 0.5;
constexpr double kCameraMove = 1;
constexpr double kPopupAfter = 1.5;

}  // namespace

bool LevelScreen::busy() const {
    return frontTile1_->runsAnyAction() || mapLayer_->runsAnyAction() || hud_->lockOpen() || hud_->storeOpen() ||
           hud_->rateUsOpen();
}

void LevelScreen::lockMap() { app::lockInput(*mapLayer_, kButtonLock); }

void LevelScreen::pressMapButton(Node& button, float down, float up, std::function<void()> then) {
    ctx_.play("click_btn.mp3");
    lockMap();
    button.run(sequence(app::press(down * U_, up * U_, 0.1), call(std::move(then))));
}

bool LevelScreen::onTouchBegan(const Touch& touch) {
    if (busy()) return true;
    touchPoint_ = toLocal(touch.location);
    const Vec2 onButtons = buttonLayer_->toLocal(touch.location);
    const Vec2 onMap = mapLayer_->toLocal(touch.location);

    if (youtube_->boundingBox().contains(touchPoint_)) {
        ctx_.play("chat.mp3");
        app::AdSponsor::showVideoSponsorAds(ctx_.host);
        ctx_.analytics.logEvent("MainScreenYoutubeClick");
        return true;
    }
    if (more_->tag() == -1 && more_->boundingBox().contains(touchPoint_)) {
        // One more-apps page per burst of taps.
        more_->setTag(kMoreResting);
        run(sequence(delay(kMoreRest), call([this] { more_->setTag(-1); })));
        ctx_.play("BtnSound.mp3");
        ctx_.ombrix.showMoreApps();
    }
    if (book_.open) {
        orderBookTap(touch);
        return true;
    }
    if (popup_.open) {
        levelPopupTap(touch);
        return true;
    }
    buttonsTap(onButtons);
    // Tested whether or not a button fired: a tap on a button over a bakery fires both.
    bakeriesTap(onMap);
    return true;
}

bool LevelScreen::buttonsTap(Vec2 at) {
    app::GameState& s = ctx_.state;
    const int stage = s.FirstTimeStart;
    const bool tutorial = tutorialRuns();

    if (orderButton_->boundingBox().contains(at) && (stage == kTutorialOver || stage == kOrderBookStage)) {
        pressMapButton(*orderButton_, 0.9f, 1, [this, tutorial, stage] {
            ctx_.state.OrderPelay = 0;
            if (tutorial && stage == kOrderBookStage) {
                hideHand();
                hud_->HideDressupGirl(kGirlAway);
            }
            ShowOrderBookOpen();
        });
        return true;
    }
    if (contestButton_->boundingBox().contains(at) && (stage == kTutorialOver || stage == kContestStage)) {
        if (tutorial && stage == kContestStage) {
            hideHand();
            hud_->HideDressupGirl(kGirlAway);
        }
        pressMapButton(*contestButton_, 0.9f, 1, [this] {
            ctx_.state.RedrctLevel = app::kContest;
            ctx_.open(app::kContest);
            ctx_.ombrix.showBannerAdsTop();
        });
        return true;
    }
    if (stage != kTutorialOver) return false;
    if (shopButton_->boundingBox().contains(at)) {
        pressMapButton(*shopButton_, 0.9f, 1, [this] {
            ctx_.state.WhichLevel = 0;
            hud_->ShopPopupCreate(2);
        });
        return true;
    }
    if (homeButton_->boundingBox().contains(at)) {
        ctx_.analytics.logEvent("LevelScreenExit");
        pressMapButton(*homeButton_, 0.9f, 1, [this] { ctx_.open("MainScreen"); });
        return true;
    }
    return false;
}

void LevelScreen::bakeriesTap(Vec2 at) {
    // The "+" button is disarmed while the store it opened is up.
    if (hud_->plusButtonTag() != kPlusArmed || ctx_.state.FirstTimeStart != kTutorialOver) return;
    for (int k = 1; k <= kBakeries; ++k) {
        Sprite& icon = *bakeries_[static_cast<std::size_t>(k)];
        if (!icon.boundingBox().contains(at)) continue;
        ctx_.state.LastTapLevelInt = k;
        lockMap();
        ctx_.play("click_btn.mp3");
        const CameraStop to = mapStops_[static_cast<std::size_t>(k)];
        icon.run(sequence(app::press(0.9f * U_, U_, 0.1), call([this, to] {
                              mapLayer_->run(sequence(delay(kCameraWait), together(moveTo(kCameraMove, to.position),
                                                                                   scaleTo(kCameraMove, to.scale))));
                          }),
                          delay(kPopupAfter), call([this, k] { LevelPopupOpen(k, 0, k == 1 ? 0.2f : 2.5f); })));
        return;
    }
}

}  // namespace frontend
