/*
 * Runs the launch screen as a chain in which each stage starts the next: the title's animation
 * ends by scheduling the progress tick, the tick fills the bar and counts up, and its last call
 * hands over to finish(). That stops the tick, starts the ad networks and slides the two buttons
 * in. From then on the scene waits for a touch on one of them.
 */
#include "frontend/studio_scene.h"

#include <algorithm>

#include "app/ad_network.h"
#include "app/ombrix.h"
#include "app/scene_kit.h"

namespace frontend {

using namespace eng;

namespace {
const FontStyle kCountFont{"ARCO for OSX.otf", 45};
constexpr Color3 kCountOutline{40, 110, 220};
}  // namespace

std::unique_ptr<Scene> LodingScreen_landscape_Kelvaro::createScene(app::Context& ctx) {
    return app::sceneWith<LodingScreen_landscape_Kelvaro>(ctx);
}

LodingScreen_landscape_Kelvaro::LodingScreen_landscape_Kelvaro(app::Context& ctx)
    : Layer(ctx.metrics.ViewResolutionSize), ctx_(ctx), windowSize_(ctx.engine.visibleSize()) {
    const app::Reference1024 ref;
    const float kx = ref.kx, ky = ref.ky, s = ref.s();
    const auto& m = ctx.metrics;
    auto pinned = [&](float x, float y) { return app::V(ctx, x, y); };

    background_ = &app::addSprite(*this, ctx, "Tev_bg_kelvaro.png", pinned(512, 310));
    background_->setScale(1.5f * kx, 1.15f * ky);

    title_ = &app::addSprite(*this, ctx, "Tev_title_kelvaro.png", pinned(578, 477), m.U());
    // The title narrows to zero width and opens again like a turning card. The fill starts only
    // when that is over, 1 + 3 x 0.5 = 2.5 s into the scene.
    title_->run(sequence(delay(1), scaleTo(0.5, kx, ky), scaleTo(0.5, 0, ky), scaleTo(0.5, kx, ky),
                         call([this] { progressbar_fill_start(); })));

    barBack_ = &app::addSprite(*this, ctx, "Tev_progress_bar_back_part_kelvaro.png",
                               {-512 * windowSize_.w / 610, 130 * ky}, s);
    barBack_->run(backInOut(moveTo(0.5, ref.at(610, 130))));

    barFill_ = &add(make<Bar>(ctx.images, "Tev_progress_bar_up_part_kelvaro.png"));
    barFill_->setPosition(ref.at(610, 130));
    // With the midpoint on the left edge and change in x only, the bar grows rightwards at its
    // full height.
    barFill_->setMidpoint({0, 0.5f});
    barFill_->setChangeRate({1, 0});
    barFill_->setPercentage(0);

    number_ = &app::addLabel(*this, ctx, "0", kCountFont, {600 * kx, 217 * ky + 10});
    percent_ = &app::addLabel(*this, ctx, "%", kCountFont, {600 * kx + 65, 217 * ky + 10});
    for (Label* l : {number_, percent_}) {
        l->setColor({255, 255, 255});
        l->setOutline(kCountOutline, 3);
        // The count stays unseen until the first progress tick gives both labels their real scale.
        l->setScale(0);
    }

    loading_ = &app::addSprite(*this, ctx, "Tev_loading_01_kelvaro.png", ref.at(610, 50));
    loading_->setScale(kx, ky);
    loading_->run(repeatForever(
        animate({"Tev_loading_02_kelvaro.png", "Tev_loading_03_kelvaro.png", "Tev_loading_04_kelvaro.png"}, 0.2)));

    // Both buttons wait 1000 to the right of their reference spots until finish() moves them.
    play_ = &app::addSprite(*this, ctx, "Tev_play_button_kelvaro.png", {498 * kx + 1000, 300 * ky}, s);
    more_ = &app::addSprite(*this, ctx, "Tev_more_games_kelvaro.png", {944 * kx + 1000, 75 * ky}, s);

    setKeyListener([this] { ctx_.endGame(); });
    TouchListener touch;
    touch.began = [this](const Touch& t) { return onTouchBegan(t); };
    setTouchListener(std::move(touch));
    ctx.engine.setInputEnabled(true);
}

void LodingScreen_landscape_Kelvaro::progressbar_fill_start() {
    schedule(
        "progress_done", [this] { progress_done(0.1f); }, 0.1f);
}

void LodingScreen_landscape_Kelvaro::progress_done(float) {
    if (barFill_->percentage() < 100) barFill_->setPercentage(barFill_->percentage() + 2);
    // The count goes 2, 4, ... and reaches 100 on the 50th tick together with the bar. The 51st
    // tick finds 100 > 99 and finishes, so the full bar and "100" stay up for one tick.
    if (progress_ > 99) {
        finish();
        return;
    }
    const float s = app::Reference1024{}.s();
    number_->setScale(s);
    percent_->setScale(s);
    progress_ += 2;
    number_->setText(std::to_string(progress_));
}

void LodingScreen_landscape_Kelvaro::finish() {
    // Without this the tick would go on and call finish() again every 0.1 s, starting the ad
    // networks each time.
    unschedule("progress_done");
    number_->setVisible(false);
    percent_->setVisible(false);
    loading_->setVisible(false);
    ctx_.ads.InitAllAdSdk();
    ctx_.ads.IntloadSDKBox();
    const app::Reference1024 ref;
    play_->run(backOut(moveTo(1, ref.at(610, 280))));
    // The More button's place lies beyond the right edge on most screens; it stops inside it.
    const float halfWidth = more_->size().w * more_->scaleX() / 2;
    // The position is the sprite's centre, hence the half width. With ref.kx 1, a visible width of
    // 1024 and a half width of 60, the smaller of 1130 and 952 is taken.
    const float x = std::min(1130 * ref.kx, windowSize_.w - halfWidth - 12);
    more_->run(backOut(moveTo(1, {x, 75 * ref.ky})));
}

bool LodingScreen_landscape_Kelvaro::onTouchBegan(const Touch& touch) {
    const Vec2 p = toLocal(touch.location);
    // The test uses the button's current place, so Play already answers while it is sliding in.
    if (play_->boundingBox().contains(p)) {
        ctx_.ombrix.ShowOverlayAD();
        ctx_.play("button_sound.mp3");
        ctx_.open("MainScreen");
    }
    if (more_->boundingBox().contains(p)) {
        ctx_.play("button_sound.mp3");
        ctx_.ombrix.showMoreApps();
    }
    return true;
}

}  // namespace frontend
