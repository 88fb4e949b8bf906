/*
 * Fills the gap between two scenes and decides which one follows. The constructor sets up the
 * whole screen and queues RediratView, which turns the code in RedrctLevel into a scene. That code
 * is read when the wait ends, not when the screen is built. An action running on background_
 * serves as the input lock, so touches are not recorded for the first 1.2 s.
 */
#include "frontend/loding_screen.h"

#include "app/ombrix.h"
#include "app/scene_kit.h"

namespace frontend {

using namespace eng;

std::unique_ptr<Scene> Loding_Screen::createScene(app::Context& ctx) { return app::sceneWith<Loding_Screen>(ctx); }

Loding_Screen::Loding_Screen(app::Context& ctx) : Layer(ctx.metrics.ViewResolutionSize), ctx_(ctx) {
    const float U = ctx.metrics.U();
    auto V = [&](float x, float y) { return app::V(ctx, x, y); };
    // Only a scene that stored its exit has one to log: the intro story stores none.
    if (!ctx.state.exitName.empty()) ctx.analytics.logEvent(ctx.state.exitName);
    ctx.ombrix.removeOmbrixRewardListener();
    ctx.ombrix.hideBannerAds();
    ctx.ombrix.hideIconAd();

    background_ = &app::addSprite(*this, ctx, "SplascScreen_Bg.png", V(568, 320), U);
    app::lockInput(*background_, 1.2);
    title_ = &app::addSprite(*this, ctx, "SPTitle.png", V(550, 260), U);
    girl_ = &app::addSprite(*this, ctx, "SPGirl.png", V(544, 358), U);
    girl_->run(app::pulseForever(0.9f * U, U, 1));
    loading_ = &app::addSprite(*this, ctx, "Loading_1.png", V(563, 188), U);

    // These two values send the player to the map whatever code was stored; with other values the
    // stored code stands.
    if (ctx.state.WhichFullAdDisplay == 0 || ctx.state.WhichFullAdDisplay == 2) ctx.state.RedrctLevel = 0;

    loading_->run(repeatForever(animate({"Loading_1.png", "Loading_2.png", "Loading_3.png", "Loading_4.png"}, 0.25)));
    run(sequence(delay(kShowSeconds), call([this] { RediratView(ctx_.state.RedrctLevel); })));

    app::addBlackStrip(*this, ctx);
    TouchListener touch;
    touch.began = [this](const Touch& t) {
        if (!background_->runsAnyAction()) touchPoint_ = toLocal(t.location);
        return true;
    };
    touch.moved = [this](const Touch& t) {
        if (!background_->runsAnyAction()) touchPoint_ = toLocal(t.location);
    };
    touch.ended = touch.moved;
    setTouchListener(std::move(touch));
    ctx.engine.setInputEnabled(true);
}

void Loding_Screen::RediratView(int code) {
    if (code == 0) {
        ctx_.open(app::kMap);
        return;
    }
    // A code outside 0 to 11 opens nothing, so the splash would stay up.
    if (code < 1 || code > 11) return;
    ctx_.open(code);
    ctx_.ombrix.hideIconAd();
    ctx_.ombrix.showInterstitialAds();
    ctx_.ombrix.showBannerAdsTop();
}

}  // namespace frontend
