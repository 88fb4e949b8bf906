/*
 * Builds the quit popup in its constructor and undoes the pause from its button handlers. Opening
 * it raises open_check and swaps the other ads for the rectangle banner; Yes and No both lower the
 * flag, resume engine and audio, hide the rectangle and move the elements away. They differ in the
 * end: Yes drops the kitchen's pending state and changes scene, while No calls back to the owner.
 */
#include "hud/exit_popup.h"

#include <algorithm>

#include "app/ombrix.h"

namespace hud {

using namespace eng;

namespace {
/// Out of sight and out of reach.
constexpr Vec2 kAway{10000, 10000};
}  // namespace

std::unique_ptr<Exit_PopUp_Ad_View> Exit_PopUp_Ad_View::create(app::Context& ctx, std::function<void()> onNo) {
    return std::make_unique<Exit_PopUp_Ad_View>(ctx, std::move(onNo));
}

Exit_PopUp_Ad_View::Exit_PopUp_Ad_View(app::Context& ctx, std::function<void()> onNo)
    : Layer(ctx.engine.visibleSize()), ctx_(ctx), onNo_(std::move(onNo)) {
    windowSize_ = ctx.engine.visibleSize();
    kx_ = windowSize_.w / 1024;
    ky_ = windowSize_.h / 768;
    ctx.state.open_check = 1;
    ctx.ombrix.hideIconAd();
    ctx.ombrix.hideBannerAds();
    ctx.ombrix.showRectangleBanner(app::Ombrix::rectangleBannerPostion);

    backdrop_ = &addButton("Exit_Screen.png", {windowSize_.w / 2, windowSize_.h / 2});
    backdrop_->setScale(1.5f, 1.2f);
    popup_ = &add(make<Sprite>(ctx.images, "exit_Popup.png"));
    popup_->setPosition(512 * kx_ + 150, 125 * ky_);
    popup_->setScale(kx_, ky_);
    // Set by hand because this is a plain sprite; the buttons get the same global order from
    // addButton().
    popup_->setGlobalZ(kGlobalZ);

    // The column of buttons stands at the popup's right; on every frame shape each is kept
    // wholly inside the visible width, since they are the only way out of the pause.
    const float column = 850 * kx_ + 200 - ctx.metrics.LongdeviceScaleXDiff;
    yes_ = &addButton("Yes_Button.png", {column, 250 * ky_ + 50});
    no_ = &addButton("No_Button.png", {column, 400 * ky_ + 50});
    more_ = &addButton("Moregames.png", {column, 550 * ky_ + 50});
    for (Button* b : {yes_, no_, more_}) {
        // Positions are centres, so half the button's width counts too. At a width of 1024 and no
        // LongdeviceScaleXDiff the column is at 850 + 200 = 1050; a button 200 wide then stops at
        // 1024 - 12 - 100 = 912.
        const float rightmost = windowSize_.w - kEdgeMargin - b->size().w / 2;
        b->setPosition(std::min(b->position().x, rightmost), b->position().y);
    }

    backdrop_->onTouch([this](Button& b, ButtonEvent e) { touchEvent(b, e); });
    yes_->onTouch([this](Button& b, ButtonEvent e) { Yes_touchEvent(b, e); });
    no_->onTouch([this](Button& b, ButtonEvent e) { No_touchEvent(b, e); });
    more_->onTouch([this](Button& b, ButtonEvent e) { More_touchEvent(b, e); });

    TouchListener touch;
    touch.began = [this](const Touch& t) {
        touchPoint_ = toLocal(t.location);
        return true;
    };
    touch.moved = [this](const Touch& t) { touchPoint_ = toLocal(t.location); };
    touch.ended = touch.moved;
    setTouchListener(std::move(touch));
    // The listener is empty, so a key press neither answers the popup nor closes it.
    setKeyListener([] {});
    ctx.engine.setInputEnabled(true);
}

Button& Exit_PopUp_Ad_View::addButton(std::string_view image, Vec2 at) {
    auto& b = add(make<Button>(ctx_.images, image, image));
    b.setPosition(at);
    b.setGlobalZ(kGlobalZ);
    return b;
}

void Exit_PopUp_Ad_View::putAway() {
    // The elements are moved rather than removed, since this runs inside the touch callback of one
    // of these very buttons. Their touch areas go with them.
    for (Node* n : std::initializer_list<Node*>{backdrop_, yes_, no_, more_, popup_}) n->setPosition(kAway);
}

void Exit_PopUp_Ad_View::Yes_touchEvent(Button&, ButtonEvent phase) {
    ctx_.play("toolPickUp.mp3");
    // Acting on the first phase alone makes one press count once, although the handler is called
    // for the later phases as well.
    if (phase != ButtonEvent::began) return;
    app::GameState& s = ctx_.state;
    s.open_check = 0;
    // The kitchen is given up: its decoration no longer counts, and no contest waits for it.
    s.OrderItemComplate = false;
    s.ContestViewSelect = 0;
    s.ContestViewInt = 0;
    ctx_.audio.stopAllEffects();
    ctx_.engine.resume();
    ctx_.ombrix.hideRectangleBanner();
    ctx_.ombrix.hideBannerAds();
    ctx_.ombrix.showInterstitialAds();
    putAway();
    ctx_.audio.resumeAllEffects();
    ctx_.audio.resumeMusic();
    ctx_.ombrix.showInterstitialAds();
    ctx_.ombrix.hideRectangleBanner();
    ctx_.open("LevelScreen");
}

void Exit_PopUp_Ad_View::No_touchEvent(Button&, ButtonEvent phase) {
    if (phase != ButtonEvent::began) return;
    ctx_.state.open_check = 0;
    ctx_.audio.resumeAllEffects();
    ctx_.audio.resumeMusic();
    ctx_.engine.resume();
    ctx_.ombrix.showBannerAdsTop();
    ctx_.ombrix.hideRectangleBanner();
    putAway();
    // Called last, when the engine runs again and the popup is out of the way, so the owner's
    // callback finds the scene live. The callback may be empty.
    if (onNo_) onNo_();
}

void Exit_PopUp_Ad_View::More_touchEvent(Button&, ButtonEvent phase) {
    // The popup and the pause stay as they are, so the player still has to choose Yes or No
    // afterwards.
    if (phase == ButtonEvent::began) ctx_.ombrix.showMoreApps();
}

void Exit_PopUp_Ad_View::touchEvent(Button&, ButtonEvent) {}

}  // namespace hud
