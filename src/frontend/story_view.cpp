/*
 * Plays the intro story as one timeline laid down in the constructor: all six frame sequences
 * start together, and their differing opening delays put them one after another. Frame 3's
 * sequence also brings the girl and her bubbles in and out, and frame 6's ends by choosing the
 * next scene. A touch on Skip cuts in from outside the timeline, so it has to stop those sequences
 * before it opens the menu itself.
 */
#include "frontend/story_view.h"

#include <fmt/format.h>

#include "app/native_bridge.h"
#include "app/ombrix.h"
#include "app/scene_kit.h"

namespace frontend {

using namespace eng;

std::unique_ptr<Scene> StoryView::createScene(app::Context& ctx) { return app::sceneWith<StoryView>(ctx); }

StoryView::StoryView(app::Context& ctx) : Layer(ctx.metrics.ViewResolutionSize), ctx_(ctx) {
    const float U = ctx.metrics.U();
    ctx.analytics.setScreen("StoryView", "StoryView");
    ctx.analytics.logEvent("StoryViewStart");
    ctx.ombrix.removeOmbrixRewardListener();
    ctx.ombrix.hideIconAd();
    ctx.images.purgeUnused();

    storyLayer_ = &add(make<Layer>(size()));
    storyLayer_->setPosition(ctx.metrics.GameLayerPositionX, ctx.metrics.GameLayerPositionY);
    storyLayer_->setScale(U);
    // Added from 6 down to 1 so that frame 1 lies on top and each fade-out uncovers the frame
    // after it. The indexes match the numbers in the image names, which leaves element 0 null.
    for (int i = 6; i >= 1; --i)
        frames_[static_cast<std::size_t>(i)] =
            &app::addSprite(*storyLayer_, ctx, fmt::format("StoryView_Bg_{}.png", i), {568, 320}, U);
    girl_ = &app::addSprite(*storyLayer_, ctx, "GirlHint.png", {855, 585}, 0);
    const Vec2 bubbleSpots[] = {{815, 550}, {695, 495}, {350, 275}};
    for (int i = 1; i <= 3; ++i)
        bubbles_[static_cast<std::size_t>(i)] =
            &app::addSprite(*storyLayer_, ctx, fmt::format("GirlHintPopup_{}.png", i), bubbleSpots[i - 1], 0);
    const bool firstPlay = ctx.bridge.GetUserDefaultBool("isGamePlayFirstTime");
    // On a first play Skip is made at scale 0, so its bounding box has no area for a touch to hit.
    skip_ = &app::addSprite(*storyLayer_, ctx, "StorySkipBtn.png", {1040 + ctx.metrics.GameLayerPositionX, 60},
                            firstPlay ? 0 : U);

    // The timeline: a zoom is 3 s to 1.2 U, a fade 1 s; every frame's sequence starts now.
    auto zoom = [U] { return scaleTo(3, 1.2f * U); };
    // Frame 1 is done at 1 + 3 + 1 = 5 s and frame 2 starts to zoom at 5.5 s. The delays are
    // absolute, so a longer step here means shifting the later ones by hand.
    frames_[1]->run(sequence(delay(1), zoom(), fadeOut(1)));
    frames_[2]->run(sequence(delay(5.5), zoom(), fadeOut(1)));
    frames_[3]->run(sequence(delay(10), call([this] { startGirlHint(); }), delay(6.2), call([this] { endGirlHint(); }),
                             fadeOut(0)));
    frames_[4]->run(sequence(delay(17), zoom(), fadeOut(1)));
    frames_[5]->run(sequence(delay(21.5), zoom(), fadeOut(1)));
    frames_[6]->run(sequence(delay(26), zoom(), call([this] { endOfStory(); })));

    app::addBlackStrip(*this, ctx);
    TouchListener touch;
    touch.began = [this](const Touch& t) { return onTouchBegan(t); };
    touch.moved = [this](const Touch& t) {
        if (!frames_[1]->runsAnyAction()) touchPoint_ = toLocal(t.location);
    };
    touch.ended = touch.moved;
    setTouchListener(std::move(touch));
    ctx.engine.setInputEnabled(true);
}

void StoryView::startGirlHint() {
    const float U = ctx_.metrics.U();
    girl_->setScale(U);
    girl_->run(sequence(delay(0.3), call([this] { girl_->setImage("GirlHint1.png"); })));
    bubbles_[1]->run(sequence(delay(0.8), scaleTo(0.3, U)));
    bubbles_[2]->run(sequence(delay(1.1), scaleTo(0.3, U)));
    bubbles_[3]->run(sequence(delay(1.4), scaleTo(0.3, U), delay(4), together(scaleTo(2, 2 * U), moveBy(2, {300, 0}))));
}

void StoryView::endGirlHint() {
    // The third bubble may still be growing; it must not carry on over the frames that follow.
    for (Sprite* s : {girl_, bubbles_[1], bubbles_[2], bubbles_[3]}) {
        // Stopped first, since a running scaleTo would overwrite the zero scale. The third bubble
        // begins its last growth 1.4 + 0.3 + 4 = 5.7 s after the girl appears and needs 2 s for
        // it, but this call comes at 6.2 s.
        s->stopAllActions();
        s->setScale(0);
    }
}

void StoryView::endOfStory() {
    if (ctx_.bridge.GetUserDefaultBool("isGamePlayFirstTime")) {
        ctx_.state.WhichFullAdDisplay = 0;
        ctx_.open("Loding_Screen");
    } else {
        ctx_.open("MainScreen");
    }
}

bool StoryView::onTouchBegan(const Touch& touch) {
    if (storyLayer_->runsAnyAction()) return true;
    touchPoint_ = toLocal(touch.location);
    storyTouch_ = storyLayer_->toLocal(touch.location);
    if (skip_->boundingBox().contains(storyTouch_)) {
        ctx_.play("BtnSound.mp3");
        app::lockInput(*storyLayer_, 1);
        // Frame 6's sequence ends in endOfStory(); left running, it could open a scene of its own
        // while the button's press animation still plays.
        for (int i = 1; i <= 6; ++i) frames_[static_cast<std::size_t>(i)]->stopAllActions();
        for (Sprite* s : {girl_, bubbles_[1], bubbles_[2], bubbles_[3]}) s->stopAllActions();
        const float U = ctx_.metrics.U();
        skip_->run(sequence(app::press(0.9f * U, U, 0.2), call([this] { ctx_.open("MainScreen"); })));
    }
    return true;
}

}  // namespace frontend
