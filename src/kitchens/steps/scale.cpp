/*
 * Plays two steps around a scale whose label keeps the weight in its tag and shows it as text. In
 * the first, the spoon is armed once the glides are over, the shared spoon code handles the
 * dragging, and `pour` runs when the spoon reaches the bowl. In the second, `press` claims the
 * drag by writing `heldId` into the recipe's `dragItemId`, and `drag` and `release` do nothing
 * unless they find it there. That drag ends either in `drop`, which moves on to the next step, or
 * in `release`, which sends the bowl back.
 */
#include "kitchens/steps/scale.h"

#include <fmt/format.h>

namespace kitchen {

using namespace eng;

namespace {
constexpr double kPourLeg = 0.3;
constexpr double kFallingFrame = 0.1;
constexpr double kCountEvery = 0.1;
constexpr double kPut = 0.3;
}  // namespace

void Scale::show(int grams) const { reading->setText(fmt::format("{}", grams)); }

void ScaleSpoon::enter() {
    if (v_.before) v_.before();
    if (v_.nextStation) k.nextStation();
    runGlides(k, v_.glides, [this] { offerScoop(); });
}

// One action sequence on the spoon drives the whole pour, and its calls start and stop everything
// else. With the default values it takes 0.3 + 0.3 + 2.2 + 0.3 + 0.3 = 3.4 seconds, which fits
// inside the default `pourLock` of 4, so input stays shut until the spoon is back.
void ScaleSpoon::pour() {
    app::Context& ctx = k.context();
    startPour();
    auto starts = [this, &ctx] {
        Sprite& falling = *v_.falling;
        falling.setOpacity(255);
        falling.setRotation(v_.fallingAngle);
        // This animation has no end of its own; the call after the pouring leg stops it.
        falling.run(repeatForever(animate(v_.fallingFrames, kFallingFrame)));
        // The read-out counts up while the sugar falls.
        Label& reading = *v_.scale.reading;
        // Each count waits first and then adds, so 20 counts take 2 seconds and fit in the 2.2 of
        // `pouring`. Nothing stops the count when the pour ends, so `counts` times 0.1 should not
        // exceed `pouring`.
        reading.run(repeat(sequence(delay(kCountEvery), call([this] {
                                        Label& l = *v_.scale.reading;
                                        // Adding to the tag builds on the weight already there: 20
                                        // counts of 2 grams turn 0 into 40, and a later spoonful
                                        // would go on from 40.
                                        l.setTag(l.tag() + v_.gramsEach);
                                        v_.scale.showWeight();
                                    })),
                           static_cast<unsigned>(v_.counts)));
        ctx.play(v_.pourSound);
        v_.trip.full->run(fadeTo(v_.pouring, 0));
        v_.inBowl->run(fadeTo(v_.pouring, 255));
    };
    v_.trip.spoon->run(sequence(moveTo(kPourLeg, k.P(v_.over)),
                                together(moveTo(kPourLeg, k.P(v_.tip)), rotateTo(kPourLeg, v_.trip.tipAngle)),
                                together(moveTo(v_.pouring, k.P(v_.pourTo)), call(starts)), call([this, &ctx] {
                                    Sprite& falling = *v_.falling;
                                    falling.stopAllActions();
                                    falling.setOpacity(0);
                                    falling.setRotation(0);
                                    k.ReturnCamera();
                                    ctx.audio.stopAllEffects();
                                    k.praise();
                                    k.ToolCompleteParticle(v_.bowl->position());
                                }),
                                together(moveTo(kPourLeg, k.P(v_.tip)), rotateTo(kPourLeg, 0)),
                                moveTo(kPourLeg, k.P(v_.trip.rest)), call([this] {
                                    // The idle tag makes `press` refuse the spoon from here on, as
                                    // long as neither half's tag is `kIdle`.
                                    v_.trip.spoon->setTag(kIdle);
                                    k.nextStep(v_.nextAfter);
                                })));
}

void BowlAside::enter() {
    runGlides(k, v_.glides, [this] {
        // Armed after the glides, so a touch on a bowl that is still moving is refused.
        v_.bowl->setTag(kArmed);
        showHint(k, v_.hint);
    });
}

bool BowlAside::press() {
    Sprite& bowl = *v_.bowl;
    const Vec2 world = k.touch().world;
    if (bowl.tag() != kArmed || !bowl.boundingBox().contains(world)) return false;
    RecipeState& r = k.recipe();
    k.parkHand();
    k.context().play(kPickSound);
    // Must be stored before the bowl jumps to the finger below, or the place it was lifted from is
    // lost.
    r.returnPos = bowl.position();
    k.ShowArrowIndication(180, k.P(v_.arrow), 1);
    // Changes the text and leaves the tag alone, which is how `release` can bring the weight back.
    v_.scale.show(0);
    r.dragItemId = v_.heldId;
    bowl.setPosition(world);
    return true;
}

void BowlAside::drag() {
    if (k.recipe().dragItemId != v_.heldId) return;
    const Vec2 at = atLeastY(k, k.touch().world, v_.clampY);
    v_.bowl->setZ(v_.heldZ);
    v_.bowl->setPosition(at);
    k.placeProbe(at);
    // `drop` sets the tag to idle, so it cannot start a second time from a later move.
    if (v_.bowl->tag() == kArmed && k.DropTestProbe()) drop();
}

void BowlAside::drop() {
    app::Context& ctx = k.context();
    k.LockInput(v_.dropLock);
    // With the id cleared, further moves and the lifting of the finger are ignored and cannot pull
    // the bowl off its way.
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(1);
    k.parkProbe();
    Sprite& bowl = *v_.bowl;
    bowl.setZ(v_.putZ);
    bowl.setTag(kIdle);
    bowl.run(sequence(together(moveTo(kPut, k.P(v_.place)), scaleTo(kPut, v_.placeScale * k.U()),
                               call([&ctx] { ctx.play(kPutSound); })),
                      call([this] {
                          k.ToolCompleteParticle(k.P(v_.place));
                          k.praise();
                          k.nextStep(v_.nextAfter);
                      })));
}

void BowlAside::release() {
    if (k.recipe().dragItemId != v_.heldId) return;
    k.HideArrowIndication(1);
    k.context().audio.stopAllEffects();
    k.LockInput(v_.missLock);
    // The bowl keeps its armed tag, so it can be picked up again after the return. The weight
    // reappears when the callback runs, not when the finger lifts.
    k.ReturnTool(*v_.bowl, [this] {
        v_.scale.showWeight();
        k.recipe().dragItemId = 0;
    });
}

}  // namespace kitchen
