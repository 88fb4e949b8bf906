/*
 * Runs the settings menu, the finish fanfare and the praise voice on top of a host scene. A touch
 * goes through onTouchBegan(), which picks one button and locks the menu for a moment; the gear
 * then opens or closes the fan, the music button flips both sound settings, and the home button
 * holds the host, pauses the engine and brings up the exit popup. Whether the menu is open is kept
 * in the gear's opacity, and whether it is locked in the actions running on an invisible sprite.
 */
#include "hud/setting_panel.h"

#include <limits>

#include "app/game_app.h"
#include "app/native_bridge.h"
#include "app/ombrix.h"
#include "app/scene_kit.h"
#include "hud/exit_popup.h"

namespace hud {

using namespace eng;

namespace {

constexpr std::string_view kMusicOnImage = "SettingItem3.png";
constexpr std::string_view kMusicOffImage = "SettingItem4.png";

/// The praises, and the test of a fresh draw that picks each (the last is what is left).
struct Praise {
    std::string_view sound;
    int divisor;
};
// Tested in order with a new draw each time, so the chances are about 1/2, 1/6, 1/12 and 1/20, and
// 1/5 for the last. The divisor 1 marks the fallback, which has to stay last.
constexpr Praise kPraises[] = {
    {"amzing.mp3", 2}, {"GOOD_JOB.mp3", 3}, {"owsome.mp3", 4}, {"perfect.mp3", 5}, {"Well_Done.mp3", 1}};

}  // namespace

SettingPanel::SettingPanel(app::Context& ctx) : Layer(ctx.metrics.ViewResolutionSize), ctx_(ctx) {
    const app::ScreenMetrics& m = ctx.metrics;
    const float rx = m.ViewResolutionSize.w / m.screenSize.w;
    const float ry = m.ViewResolutionSize.h / m.screenSize.h;
    // The design over the 1024 x 768 reference, axis by axis, averaged; the numbers swap for a
    // design or a window taller than wide.
    const bool tallDesign = m.screenSize.h > m.screenSize.w;
    const bool tallWindow = m.CurscreenSize.h > m.CurscreenSize.w;
    const float designW = tallDesign ? 640 : 1136, designH = tallDesign ? 1136 : 640;
    const float refW = tallWindow ? 768 : 1024, refH = tallWindow ? 1024 : 768;
    // About 0.971 when design and window are both wide or both tall, as (1136/1024 + 640/768) / 2,
    // and about 1.052 when they differ.
    s_ = (designW / refW + designH / refH) / 2;

    ctx.ombrix.removeOmbrixRewardListener();

    // This sprite has no image and serves as a timer: busy() holds for as long as it runs an
    // action. The first lock keeps the buttons dead for 1.5 s after the scene starts.
    busy_ = &app::addSprite(*this, ctx, "", {568 * rx, 320 * ry}, s_);
    app::lockInput(*busy_, 1.5);

    gearRowHeight_ = m.CurscreenSize.h > m.CurscreenSize.w ? 1040 : 580;
    gearPoint_ = {65 * rx - m.LongdeviceScaleXDiff, gearRowHeight_ * ry};

    // All three buttons share the gear's point; the other two wait there at scale 0, under the
    // gear, until the menu opens.
    gear_ = &app::addSprite(*this, ctx, "SettingItem1.png", gearPoint_, 0, 1);
    homeButton_ = &app::addSprite(*this, ctx, "SettingItem2.png", gearPoint_, 0, 2);
    music_ = &app::addSprite(*this, ctx, kMusicOnImage, gearPoint_, 0, 3);
    gear_->setZ(5);
    gear_->setScale(s_);
    music_->setImage(ctx.state.isMusicOn ? kMusicOnImage : kMusicOffImage);

    for (auto [slot, file] : {std::pair{&confettiA_, "LevelComplatNewPartical_1.plist"},
                              std::pair{&confettiB_, "LevelComplatNewPartical.plist"}}) {
        auto confetti = ctx.particleSystem(file);
        confetti->setPosition(568 * rx, 320 * ry);
        confetti->setScale(s_);
        confetti->setGlobalZ(1);
        *slot = &add(std::move(confetti), 100);
    }

    if (ctx.bridge.GetUserDefaultBool("isGamePlayFirstTime"))
        for (Sprite* b : {gear_, homeButton_, music_}) b->setVisible(false);

    TouchListener touch;
    touch.began = [this](const Touch& t) { return onTouchBegan(t); };
    touch.moved = [this](const Touch& t) { touchPoint_ = toLocal(t.location); };
    touch.ended = touch.moved;
    setTouchListener(std::move(touch));
    ctx.engine.setInputEnabled(true);
    setKeyListener([] {});
}

bool SettingPanel::onTouchBegan(const Touch& t) {
    touchPoint_ = toLocal(t.location);
    if (busy() || ctx_.state.isPlayAreaPopupOpen) return true;
    Sprite* button = nullptr;
    // The gear is tested first, so it wins a touch where the buttons overlap. Hidden buttons are
    // skipped, which keeps the menu shut during the first play.
    for (Sprite* b : {gear_, homeButton_, music_})
        if (b->visible() && b->boundingBox().contains(touchPoint_)) {
            button = b;
            break;
        }
    if (!button) return true;

    ctx_.play("click_btn.mp3");
    button->stopAllActions();
    button->run(sequence(scaleTo(0.2, 0.9f * s_), scaleTo(0.2, s_)));
    busy_->stopAllActions();
    app::lockInput(*busy_, 0.6);

    if (button == gear_) {
        // The opacities 255 and 254 look the same on screen; the difference is the menu's open
        // flag.
        if (gear_->opacity() == kMenuClosed) {
            gear_->run(rotateBy(0.4, 360));
            OpenSettingPanel();
        } else {
            gear_->run(rotateBy(0.4, -360));
            CloseSettingPanel();
        }
    } else if (button == music_) {
        if (ctx_.state.isMusicOn) {
            app::GameApp::setMusicStatus(ctx_, 0);
            app::GameApp::setSoundStatus(ctx_, 0);
            music_->setImage(kMusicOffImage);
        } else {
            app::GameApp::setMusicStatus(ctx_, 1);
            app::GameApp::setSoundStatus(ctx_, 1);
            // Played after sound is switched back on, so the player hears that it works.
            ctx_.play("bubble pop.mp3");
            music_->setImage(kMusicOnImage);
        }
    } else {
        home();
    }
    return true;
}

void SettingPanel::OpenSettingPanel() {
    if (gear_->opacity() != kMenuClosed) return;
    gear_->setOpacity(kMenuOpen);
    const float w = gear_->boundingBox().w;
    const Vec2 g = gear_->position();
    // Both end upright, as 2160 and 2880 degrees are 6 and 8 whole turns. With a gear 100 wide
    // they stop 115 and 230 to its right, the farther one taking twice as long.
    homeButton_->run(backOut(together(scaleTo(0.25, s_), moveTo(0.25, {g.x + 1.15f * w, g.y}), rotateBy(0.25, 2160))));
    music_->run(backOut(together(scaleTo(0.5, s_), moveTo(0.5, {g.x + 2.3f * w, g.y}), rotateBy(0.5, 2880))));
}

void SettingPanel::CloseSettingPanel() {
    gear_->setOpacity(kMenuClosed);
    // The zero-length scaleTo(0, 0) hides the button the moment it is back behind the gear.
    homeButton_->run(
        sequence(backIn(together(moveTo(0.25, gearPoint_), rotateBy(0.25, -2160))), scaleTo(0, 0), delay(1)));
    music_->run(sequence(backIn(together(moveTo(0.5, gearPoint_), rotateBy(0.5, -2880))), scaleTo(0, 0), delay(1)));
}

void SettingPanel::home() {
    ctx_.images.purgeUnused();
    ctx_.engine.setInputEnabled(false);
    // The host scene stands still under the exit popup, and goes on where it stopped after No.
    if (Node* host = parent()) host->setHeld(true);
    // The 0.4 s equals the two 0.2 s halves of the button's press.
    busy_->run(sequence(delay(0.4), call([this] { homeCallback(); })));
}

void SettingPanel::homeCallback() {
    if (ctx_.state.open_check) return;
    ctx_.audio.pauseAllEffects();
    ctx_.audio.pauseMusic();
    ctx_.engine.pause();
    // resumeHost() goes along as the popup's callback and undoes the hold that home() put on the
    // host.
    add(Exit_PopUp_Ad_View::create(ctx_, [this] { resumeHost(); }), 100);
}

void SettingPanel::resumeHost() {
    if (Node* host = parent()) host->setHeld(false);
}

void SettingPanel::ViewComplete() {
    confettiA_->start();
    confettiB_->start();
    ctx_.play("LevelComplateSound.mp3");
    ctx_.play("cheer.mp3");
    // The home button starts to pulse a quarter second into the fanfare, to point the player to
    // the way out.
    scheduleOnce(
        "HighLightButton", [this] { HighLightButton(); }, 0.25f);
    ctx_.analytics.logEvent(ctx_.state.whichViewComplate);
}

void SettingPanel::stopConfetti() {
    confettiA_->stop();
    confettiB_->stop();
}

void SettingPanel::HighLightButton() { homeButton_->run(app::pulseForever(0.9f * s_, s_, 0.5)); }

void SettingPanel::play_vocal() {
    if (voiceCooldown_) return;
    // Set before the sound is chosen and cleared by an action on this panel 4 s later; calls in
    // between are dropped, not queued.
    voiceCooldown_ = true;
    run(sequence(delay(4), call([this] { voiceCooldown_ = false; })));
    ctx_.audio.stopEffect(voiceId_);
    // Starts from the fallback, which stands if no draw below divides evenly.
    std::string_view sound = kPraises[std::size(kPraises) - 1].sound;
    for (const Praise& p : kPraises) {
        if (p.divisor > 1 && ctx_.random.uniform(0, std::numeric_limits<int>::max()) % p.divisor == 0) {
            sound = p.sound;
            break;
        }
    }
    voiceId_ = ctx_.play(sound);
}

}  // namespace hud
