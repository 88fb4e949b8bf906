/*
 * Shows the title screen and leads on to the map, the story or the quit popup. The constructor
 * places the sprites, starts their endless animations and installs the touch and key listeners.
 * onTouchBegan then handles a tap in a fixed order: the video button, the quit popup if it is
 * open, and last the screen's own buttons. Actions on background_ lock input for a while after a
 * tap, and popupOpen_ keeps taps from reaching the buttons behind the popup.
 */
#include "frontend/main_screen.h"

#include "app/native_bridge.h"
#include "app/ombrix.h"
#include "app/scene_kit.h"

namespace frontend {

using namespace eng;

namespace {
/// The press and sparkle scale of the 1024 x 768 reference.
const float kRefScale = app::Reference1024{}.s();
// StarAnimation takes one spot from the first three and one from the last three, so the order of
// the entries matters.
constexpr std::array<Vec2, 6> kSparkleSpots{{{34, 84}, {30, 10}, {30, 50}, {163, 64}, {164, 19}, {100, 50}}};
}  // namespace

std::unique_ptr<Scene> MainScreen::createScene(app::Context& ctx) { return app::sceneWith<MainScreen>(ctx); }

MainScreen::MainScreen(app::Context& ctx) : Layer(ctx.metrics.ViewResolutionSize), ctx_(ctx) {
    const float U = ctx.metrics.U();
    auto V = [&](float x, float y) { return app::V(ctx, x, y); };

    ctx.ombrix.removeOmbrixRewardListener();
    ctx.ombrix.hideBannerAds();
    ctx.analytics.setScreen("MainScreen", "MainScreen");
    ctx.analytics.logEvent("MainScreenStart");
    ctx.images.purgeUnused();
    // Clears what an earlier scene left behind; with both at 0, Loding_Screen leads to the map.
    ctx.state.WhichFullAdDisplay = 0;
    ctx.state.RedrctLevel = 0;

    background_ = &app::addSprite(*this, ctx, "MainScreen_Bg.png", {568, 320}, U);
    // Input opens after 2.5 s, just as the play button finishes its entrance: 1 s waiting and
    // three scalings of 0.5 s.
    app::lockInput(*background_, 2.5);
    girl_ = &app::addSprite(*this, ctx, "MainScreen_Girl.png", {295, 165}, U);
    app::addSprite(*this, ctx, "MainScreen_Bg_Frent.png", V(568, 320), U);

    // The title starts 1000 above the screen position and drops in after 1 s, then hops three
    // times after every 3 s pause.
    title_ = &app::addSprite(*this, ctx, "MainScreenTitle.png", {V(645, 482).x, V(645, 482).y + 1000}, U);
    const Vec2 titleHome = V(645, 480);
    title_->run(
        sequence(delay(1), moveTo(0.5, titleHome), repeatForever(sequence(delay(3), jumpTo(0.5, titleHome, 5, 3)))));
    // As a child of the title with a negative z, the halo stays behind it and shares its drop and
    // hops.
    titleHalo_ =
        &app::addSprite(*title_, ctx, "MainScreenTitleBack.png", {title_->size().w / 2, title_->size().h / 2}, U, -1);
    titleHalo_->run(repeatForever(rotateTo(10, 720)));

    play_ = &app::addSprite(*this, ctx, "MainScreenPlayBtn.png", V(643, 284), 0);
    play_->run(sequence(delay(1), scaleTo(0.5, 1.2f * U), scaleTo(0.5, 0.7f * U), scaleTo(0.5, U),
                        call([this] { StarAnimation(); })));
    // Runs beside the entrance above. Its 4 s wait outlasts the entrance's 2.5 s, so the two do
    // not fight over the scale.
    play_->run(repeatForever(sequence(delay(4), repeat(sequence(scaleTo(0.3, 0.8f * U), scaleTo(0.3, U)), 5))));
    for (std::size_t i = 0; i < sparkles_.size(); ++i) {
        sparkles_[i] = &app::addSprite(*play_, ctx, "toolCompleteTexture.png", kSparkleSpots[i], 0.5f * kRefScale);
        // The sparkles stay hidden until StarAnimation picks them.
        sparkles_[i]->setVisible(false);
    }

    // Created with the others, but placed where no touch reaches them.
    share_ = &app::addSprite(*this, ctx, "MainScreenShare.png", {V(55, 55).x - 800000000, V(55, 55).y}, U);
    rateUs_ = &app::addSprite(*this, ctx, "MainScreenRateUs.png", {V(55, 55).x - 8000000000.0f, V(55, 55).y}, U);

    auto burst = ctx.particleSystem("VotePartical.plist");
    burst->setPosition(play_->position());
    burst->setScale(U);
    playBurst_ = &add(std::move(burst), 20);

    const bool firstPlay = ctx.bridge.GetUserDefaultBool("isGamePlayFirstTime");
    // On a first play the story button has scale 0, so it slides in unseen; onPlay opens the story
    // itself in that case.
    story_ = &app::addSprite(*this, ctx, "SoryIntroBtn.png", {V(1040, 45).x + 800, V(1040, 45).y}, firstPlay ? 0 : U);
    story_->run(sequence(delay(1.5), elasticOut(moveTo(0.5, V(1040, 45)), 0.3f)));

    more_ = &app::addSprite(*this, ctx, "More_button_Vantelo.png", V(1080, 575), 1.5f * U);
    more_->run(app::pulseForever(1.7f * U, 1.5f * U, 0.5));
    privacy_ = &app::addSprite(*this, ctx, "MainScreenPrivcePoloce.png", {V(1030, 55).x + 80000000, V(1030, 55).y}, U);

    scheduleOnce(
        "LoadBgMusic", [this] { LoadBgMusic(); }, 0.5f);

    app::addBlackStrip(*this, ctx);
    videoSponsor_ = &app::addSprite(*this, ctx, "YoutubeButton.png", V(85, 565), 0.5f * U, 12);
    videoSponsor_->run(app::pulseForever(0.6f * U, 0.5f * U, 0.5));
    // The frame waits far outside the screen and is moved in below only when an icon ad is loaded,
    // so no empty frame shows.
    iconAdFrame_ = &app::addSprite(*this, ctx, "ad-icon_meet.png", V(8500000, 565000), U, 10);
    iconAdFrame_->run(app::pulseForever(1.1f * U, U, 0.5));

    if (ctx.ombrix.isIconADLoaded()) {
        iconAdFrame_->setPosition(V(85, 125));
        ctx.ombrix.showIconAd(V(85, 135).x, V(85, 135).y, 100, 100);
    } else {
        ctx.ombrix.hideIconAd();
    }

    TouchListener touch;
    touch.began = [this](const Touch& t) { return onTouchBegan(t); };
    touch.moved = [this](const Touch& t) {
        if (!locked()) touchPoint_ = toLocal(t.location);
    };
    touch.ended = touch.moved;
    setTouchListener(std::move(touch));
    ctx.engine.setInputEnabled(true);
    setKeyListener([this] {
        // Without this test a further key press would stack a second popup and dimmer over the
        // first.
        if (!popupOpen_) QuitPoupCreate();
    });
}

// Despite its name, isFirstTime is true once the music has been started. It lives in the shared
// state, so coming back to this screen does not start the track again.
void MainScreen::LoadBgMusic() {
    if (ctx_.state.isFirstTime) return;
    ctx_.state.isFirstTime = true;
    ctx_.audio.playMusic("CakeGameMusic.mp3", true);
}

// Lights two sparkles for one round of 6 s: 2 s growing, 2 s shrinking and 2 s dark, then picks a
// new pair.
void MainScreen::StarAnimation() {
    const int first = ctx_.random.uniform(0, 2);
    const int second = ctx_.random.uniform(3, 5);
    for (int index : {first, second}) {
        Sprite& sparkle = *sparkles_[static_cast<std::size_t>(index)];
        const float angle = static_cast<float>(ctx_.random.uniform(100, 300));
        std::vector<ActionPtr> steps;
        steps.push_back(show());
        steps.push_back(together(rotateTo(2, angle), scaleTo(2, 0.8f * kRefScale)));
        steps.push_back(together(rotateTo(2, 0), scaleTo(2, 0.5f * kRefScale)));
        steps.push_back(hide());
        steps.push_back(delay(2));
        // One of the two starts the next round. If both did, the number of running rounds would
        // double each time.
        if (index == first) steps.push_back(call([this] { StarAnimation(); }));
        sparkle.run(sequence(std::move(steps)));
    }
}

void MainScreen::QuitPoupCreate() {
    popupOpen_ = true;
    // Dismissing the popup just shrinks its layer, so the old one is removed here.
    if (Layer* old = popupLayer_.get()) old->removeFromParent();
    const float U = ctx_.metrics.U();
    auto& dim = add(make<ColorLayer>(size(), Color4{10, 10, 10, 210}), 5);
    dim.setScale(1.2f * U);
    dimLayer_ = dim.handle<ColorLayer>();
    // Added after the dimmer with the same z, so the popup is drawn on top of it.
    auto& popup = add(make<Layer>(size()), 5);
    popup.setScale(0);
    popup.setPosition(ctx_.metrics.GameLayerPositionX, ctx_.metrics.GameLayerPositionY);
    popupImage_ = &app::addSprite(popup, ctx_, "QuitPopup.png", {568, 320}, U);
    popupButtons_[0] = &app::addSprite(popup, ctx_, "QuitPopupBtn_1.png", {445, 230}, U);
    popupButtons_[1] = &app::addSprite(popup, ctx_, "QuitPopupBtn_2.png", {680, 230}, U);
    popup.run(sequence(delay(0.2), elasticInOut(scaleTo(0.2, U), 0.3f)));
    popupLayer_ = popup.handle<Layer>();
}

bool MainScreen::onTouchBegan(const Touch& touch) {
    if (locked()) return true;
    touchPoint_ = toLocal(touch.location);

    if (videoSponsor_->boundingBox().contains(touchPoint_)) {
        ctx_.play("chat.mp3");
        app::AdSponsor::showVideoSponsorAds(ctx_.host);
        ctx_.analytics.logEvent("MainScreenYoutubeClick");
        return true;
    }

    if (popupOpen_) {
        Layer* popup = popupLayer_.get();
        // An open popup swallows the tap even if its layer is gone, as it does a tap beside its
        // buttons.
        if (!popup) return true;
        const Vec2 p = popup->toLocal(touch.location);
        for (int i = 0; i < 2; ++i) {
            Sprite& button = *popupButtons_[static_cast<std::size_t>(i)];
            if (!button.boundingBox().contains(p)) continue;
            app::lockInput(*background_, 0.8);
            popupChoice_ = i + 1;
            ctx_.play("click_btn.mp3");
            button.run(sequence(app::press(0.9f * kRefScale, kRefScale, 0.1),
                                call([this, choice = i + 1] { onPopupButton(choice); })));
            break;
        }
        return true;
    }

    const float U = ctx_.metrics.U();
    if (play_->boundingBox().contains(touchPoint_)) {
        ctx_.play("particle 1.mp3");
        // Turns input off completely instead of locking it for a time, because the scene changes
        // at the end of this press. The constructor above turns it on again for this screen.
        ctx_.engine.setInputEnabled(false);
        unscheduleAll();
        ctx_.state.LastTapLevelInt = 0;
        playBurst_->reset();
        // The extra half second lets the particle burst be seen before the scene changes.
        play_->run(sequence(app::press(0.9f * U, U, 0.2), delay(0.5), call([this] { onPlay(); })));
    } else if (story_->boundingBox().contains(touchPoint_)) {
        ctx_.play("BtnSound.mp3");
        app::lockInput(*background_, 1);
        story_->run(sequence(app::press(0.9f * U, U, 0.2), call([this] { ctx_.open("StoryView"); })));
    } else if (more_->boundingBox().contains(touchPoint_)) {
        ctx_.state.IsAdsPlay = true;
        ctx_.play("BtnSound.mp3");
        app::lockInput(*background_, 0.5);
        ctx_.ombrix.showMoreApps();
    }
    return true;
}

// Button 1 quits the game and button 2 dismisses the popup.
void MainScreen::onPopupButton(int button) {
    if (button == 1) {
        ctx_.bridge.QuitGame();
        return;
    }
    if (Layer* popup = popupLayer_.get()) popup->run(elasticInOut(scaleTo(0.3, 0), 0.3f));
    // The dimmer waits out the popup's 0.3 s shrinking and then removes itself; both are reached
    // through handles because they may already be gone.
    if (ColorLayer* dim = dimLayer_.get()) dim->run(sequence(delay(0.3), removeSelf()));
    popupOpen_ = false;
}

// Reads the same key as the constructor: a first play goes through the story, later ones straight
// to the map.
void MainScreen::onPlay() {
    if (ctx_.bridge.GetUserDefaultBool("isGamePlayFirstTime")) {
        ctx_.bridge.SetUserDefaultBool("isGamePlayFirstTimeStart", false);
        ctx_.open("StoryView");
    } else {
        ctx_.state.WhichFullAdDisplay = 0;
        ctx_.open("LevelScreen");
    }
}

}  // namespace frontend
