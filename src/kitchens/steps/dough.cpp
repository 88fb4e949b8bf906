/*
 * Takes the dough from its bowl to the table, then rolls it flat, as two steps driven by touch.
 * Both arm their tool by a tag only when the opening hint begins to move, and press() refuses it
 * until then. From there the recipe's dragItemId marks the tool as held, and drag() and release()
 * return at once when it is not the step's heldId. Finishing clears that id before the closing
 * animation, so lifting the finger afterwards can't run the miss path too.
 */
#include "kitchens/steps/dough.h"

#include <algorithm>

namespace kitchen {

using namespace eng;

namespace {
constexpr double kSquash = 0.1;
constexpr double kFall = 0.1;
constexpr double kLand = 0.3;
constexpr double kSettle = 0.2;
constexpr float kLandScale = 0.9f;
constexpr double kRollSquash = 0.2;
constexpr float kRollFlat = 0.9f;
constexpr double kPinFrame = 0.2;
constexpr double kPinHome = 0.2;
}  // namespace

void DoughLift::enter() {
    runGlides(k, v_.glides, [this] { delayedDragHint(k, v_.hint, v_.hintAfter, [this] { v_.bowl->setTag(kArmed); }); });
}

// Three legs of 0.1 s: lower, then narrower, then back to the plain scale, so the bowl ends
// undistorted.
void DoughLift::squash() {
    const app::ScreenMetrics& m = k.context().metrics;
    v_.bowl->run(sequence(scaleTo(kSquash, 0.9f * m.sx(), m.sy()), scaleTo(kSquash, m.sx(), 0.9f * m.sy()),
                          scaleTo(kSquash, k.U())));
}

bool DoughLift::press() {
    Sprite& bowl = *v_.bowl;
    const Vec2 world = k.touch().world;
    if (bowl.tag() != kArmed || !bowl.boundingBox().contains(world)) return false;
    RecipeState& r = k.recipe();
    k.ZoomCameraBy(v_.closeUpBy, v_.zoom);
    squash();
    k.parkHand();
    k.ShowArrowIndication(180, k.P(v_.arrow), 1);
    k.context().play(kPickSound);
    // The way back leads to the touch point, since the dough appears under the finger and has no
    // earlier place of its own to return to.
    r.returnPos = world;
    v_.inBowl->setVisible(false);
    Sprite& dough = *v_.dough;
    // A move or hide left from an earlier miss would otherwise act on the dough while it is held.
    dough.stopAllActions();
    dough.setVisible(true);
    dough.setImage(v_.liftedImage);
    r.dragItemId = v_.heldId;
    dough.setPosition(world);
    return true;
}

void DoughLift::drag() {
    if (k.recipe().dragItemId != v_.heldId) return;
    const Vec2 at = atLeastY(k, k.touch().world, v_.clampY);
    v_.dough->setPosition(at);
    // The probe follows the clamped point, so the drop is judged by where the dough is, not by a
    // finger below it.
    k.placeProbe(at);
    if (k.DropTestProbe()) drop();
}

// Runs from drag() as soon as the probe meets the target, without waiting for the finger to lift.
// The landing lasts 0.1 + 0.3 + 0.2 + 0.3 = 0.9 s, well within the default dropLock of 2.
void DoughLift::drop() {
    app::Context& ctx = k.context();
    k.LockInput(v_.dropLock);
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(1);
    k.parkProbe();
    const Vec2 place = k.P(v_.place);
    v_.dough->run(sequence(
        moveTo(kFall, k.P(v_.above)),
        together(scaleTo(kLand, kLandScale * k.U()), moveTo(kFall, place), call([&ctx] { ctx.play(kPutSound); })),
        scaleTo(kSettle, k.U()), jumpTo(kLand, place, v_.bounce, 2), call([this] {
            k.ReturnCamera();
            // Disarmed only here, after the landing; from now on press() refuses the bowl.
            v_.bowl->setTag(kIdle);
            v_.dough->setImage(v_.landedImage);
            k.praise();
            k.ToolCompleteParticle(k.P(v_.place));
            k.recipe().dragItemId = 0;
            k.nextStep(v_.nextAfter);
        })));
}

// A miss: the dough returns to the touch point and vanishes, and only then does the mixture show
// again. The bowl keeps its armed tag, so the dough can be lifted again.
void DoughLift::release() {
    if (k.recipe().dragItemId != v_.heldId) return;
    k.ReturnCamera();
    k.HideArrowIndication(1);
    k.context().audio.stopAllEffects();
    k.LockInput(v_.missLock);
    v_.dough->run(sequence(moveTo(0.3, k.recipe().returnPos), hide(), call([this] {
                               squash();
                               v_.inBowl->setVisible(true);
                               k.recipe().dragItemId = 0;
                           })));
}

void Rolling::enter() {
    k.ZoomCameraBy(v_.closeUpBy, v_.zoom);
    runGlides(k, v_.glides);
    // The pin is the first glide; its hint comes once it is in.
    double in = 0;
    // With a wait of 0.2 and a glide of 0.3, the pin is in at 0.5 s, and the default hintAfter
    // arms it at 1.0 s.
    if (!v_.glides.empty()) in = v_.glides.front().wait + v_.glides.front().seconds;
    delayedSweepHint(k, v_.hintAt, v_.hintA, v_.hintB, in + v_.hintAfter, [this] { v_.pin->setTag(kArmed); });
    // Must follow delayedSweepHint(), which stops the hand's actions and shows it at once; hidden
    // here, it comes back when the pin is in.
    k.hintHand().setVisible(false);
    k.hintHand().run(sequence(delay(in), show()));
}

bool Rolling::press() {
    Sprite& pin = *v_.pin;
    const Vec2 world = k.touch().world;
    if (pin.tag() != kArmed || !pin.boundingBox().contains(world)) return false;
    RecipeState& r = k.recipe();
    k.parkHand();
    k.context().play(kPickSound);
    r.returnPos = pin.position();
    r.dragItemId = v_.heldId;
    pin.setPosition(pin.position().x, world.y);
    return true;
}

void Rolling::drag() {
    if (k.recipe().dragItemId != v_.heldId) return;
    app::Context& ctx = k.context();
    // Needs minY not above maxY, as std::clamp does. By default a finger at -800 leaves the pin at
    // -750.
    const float y = std::clamp(k.touch().world.y, k.P(0, v_.minY).y, k.P(0, v_.maxY).y);
    Sprite& pin = *v_.pin;
    pin.setPosition(pin.position().x, y);
    Sprite& probe = k.probe();
    // The probe serves as a clock: while its delay runs, no new roll starts. The default gap of
    // 0.4 s equals the two squash legs of 0.2 s, so one squash ends before the next begins.
    if (!probe.runsAnyAction()) {
        // One roll's sound and squash at a time, however fast the finger goes.
        ctx.play(v_.sound);
        probe.run(delay(v_.rollGap));
        const app::ScreenMetrics& m = ctx.metrics;
        v_.dough->run(sequence(scaleTo(kRollSquash, m.sx(), kRollFlat * m.sy()), scaleTo(kRollSquash, m.sx(), m.sy())));
        pin.run(animate(v_.pinFrames, kPinFrame));
    }
    // Each call while the pin is held counts, even if the clamp kept it still. From 0 with doneAt
    // 300, calls 1 to 299 pick a stage and the 300th finishes.
    const int count = v_.table->tag() + 1;
    v_.table->setTag(count);
    if (count >= v_.doneAt) {
        done();
        return;
    }
    showStage(k, *v_.dough, v_.stages, count);
}

void Rolling::done() {
    RecipeState& r = k.recipe();
    k.context().audio.stopAllEffects();
    r.dragItemId = 0;
    v_.table->setTag(0);
    v_.pin->setTag(kIdle);
    Sprite& dough = *v_.dough;
    // The last squash may be halfway; without the stop and the reset scale the finished sheet
    // could stay flattened or go on changing.
    dough.stopAllActions();
    dough.setScale(k.U());
    dough.setImage(v_.doneImage);
    v_.pin->run(sequence(moveTo(kPinHome, r.returnPos), call([this] {
                             k.praise();
                             k.ToolCompleteParticle(v_.dough->position());
                             k.ReturnCamera();
                             k.nextStep(v_.nextAfter);
                         })));
}

// The pin stays armed and the table keeps its count, so the next pick-up goes on from the same
// stage.
void Rolling::release() {
    if (k.recipe().dragItemId != v_.heldId) return;
    k.context().audio.stopAllEffects();
    k.LockInput(v_.missLock);
    k.ReturnTool(*v_.pin, [this] { k.recipe().dragItemId = 0; });
}

}  // namespace kitchen
