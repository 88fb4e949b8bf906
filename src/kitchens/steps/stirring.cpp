/*
 * Counts the moves of a held spoon inside a pan and shows the progress on a bar and in the
 * pictures of the work. `press` zooms in, brings the bar on and claims the drag through
 * `dragItemId`. Each `drag` call in the right place adds one to the work's tag, until `done`
 * closes the step. `release` undoes the view but not the progress, so stirring can be spread over
 * several drags.
 */
#include "kitchens/steps/stirring.h"

namespace kitchen {

using namespace eng;

namespace {
constexpr int kSpoonOverPan = 2;
constexpr int kSpoonAside = 3;
constexpr int kSpoonHeld = 10;
constexpr int kSpoonResting = 1;
constexpr double kBarMove = 0.5;
}  // namespace

void Stirring::enter() {
    v_.spoon->setTag(kArmed);
    showHint(k, v_.hint);
}

bool Stirring::press() {
    Sprite& spoon = *v_.spoon;
    const Vec2 world = k.touch().world;
    if (spoon.tag() != kArmed || !spoon.boundingBox().contains(world)) return false;
    k.ZoomCamera(k.corner() + k.P(v_.closeUp), v_.zoom);
    v_.barFrame->run(moveTo(kBarMove, k.P(v_.barIn)));
    k.parkHand();
    k.context().play(kPickSound);
    k.recipe().returnPos = spoon.position();
    spoon.setImage(v_.heldImage);
    k.recipe().dragItemId = v_.heldId;
    // The same offset is used in `drag`, so the spoon does not jump at the first move.
    spoon.setPosition(world + k.P(v_.spoonOffset));
    return true;
}

void Stirring::drag() {
    if (k.recipe().dragItemId != v_.heldId) return;
    app::Context& ctx = k.context();
    const Vec2 at = atLeastY(k, k.touch().world, v_.clampY);
    Sprite& spoon = *v_.spoon;
    spoon.setPosition(at + k.P(v_.spoonOffset));
    spoon.setZ(kSpoonHeld);
    k.placeProbe(at + k.P(v_.probeOffset));
    // Two tests must pass: the probe, shifted by its own offset, meets the pan, and the finger's
    // clamped point lies in the zone. The spoon's own position is not tested.
    if (!k.probeMeets(*v_.pan) || !onScreen(k, v_.zone).contains(at)) {
        spoon.setImage(v_.heldImage);
        spoon.setZ(kSpoonAside);
        v_.work->stopAllActions();
        // Stopping the work's actions also drops the call that `showStage` relies on to clear this
        // tag. Left set, it would look like a pair still playing, and that pair would not start
        // again.
        k.probe().setTag(0);
        return;
    }
    // The stir sound starts again at most once per gap, however fast the finger goes.
    if (!v_.pan->runsAnyAction()) {
        ctx.audio.stopEffect(k.recipe().toolSoundId);
        k.recipe().toolSoundId = ctx.play(v_.sound);
        // The delay does nothing visible; it keeps the pan busy as a timer, so any other action
        // run on the pan would hold back the sound too.
        v_.pan->run(delay(v_.soundGap));
    }
    spoon.setImage(v_.stirImage);
    spoon.setZ(kSpoonOverPan);
    const int count = v_.work->tag() + 1;
    v_.work->setTag(count);
    // Half a point per move: with `doneAt` at 120 an empty bar reaches 60, and `done` then sets it
    // to 100.
    if (count % 2 == 0) v_.bar->setPercentage(v_.bar->percentage() + 1);
    // Returns before `showStage`, which could otherwise replace the finished picture.
    if (count >= v_.doneAt) {
        done();
        return;
    }
    showStage(k, *v_.work, v_.stages, count);
}

void Stirring::done() {
    app::Context& ctx = k.context();
    RecipeState& r = k.recipe();
    k.ReturnCamera();
    v_.bar->setPercentage(100);
    v_.stove->restartSound();
    r.dragItemId = 0;
    // A pair still playing would go on changing the picture, so it is stopped before the final one
    // is set.
    v_.work->stopAllActions();
    v_.work->setImage(v_.doneImage);
    ctx.audio.stopEffect(r.toolSoundId);
    k.praise();
    k.ToolCompleteParticle(v_.pan->position());
    Sprite& spoon = *v_.spoon;
    spoon.setImage(v_.heldImage);
    spoon.setZ(kSpoonResting);
    // The spoon keeps its held picture on the way back and changes to the resting one on arrival,
    // when the bar leaves as well.
    spoon.run(sequence(moveTo(0.3, r.returnPos), call([this] {
                           v_.barFrame->run(moveTo(kBarMove, k.P(v_.barOut)));
                           Sprite& s = *v_.spoon;
                           s.setTag(kIdle);
                           s.setVisible(true);
                           s.setImage(v_.restImage);
                           s.setScale(k.U());
                           k.recipe().dragItemId = 0;
                           k.nextStep(v_.nextAfter);
                       })));
}

void Stirring::release() {
    if (k.recipe().dragItemId != v_.heldId) return;
    k.ReturnCamera();
    v_.barFrame->run(moveTo(kBarMove, k.P(v_.barOut)));
    // Stops the stirring sound by its id, so other effects play on.
    k.context().audio.stopEffect(k.recipe().toolSoundId);
    k.LockInput(v_.missLock);
    k.ReturnTool(*v_.spoon, [this] {
        v_.spoon->setZ(kSpoonResting);
        v_.spoon->setImage(v_.restImage);
        // The spoon is armed again, with its hint; the count and the bar stay.
        k.runAgain(v_.rearmAfter);
        k.recipe().dragItemId = 0;
    });
}

}  // namespace kitchen
