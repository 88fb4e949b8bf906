/*
 * Turns sideways moves of a held sieve into progress, in two phases. `enter` clears the old tools,
 * zooms in and arms the sieve; `press` then claims the drag through `dragItemId`. Each move first
 * passes opacity from the sieve's flour to the bowl's, and once that has run out it raises a count
 * kept in the sieve flour's tag. The count picks the pictures and finally calls `done`.
 */
#include "kitchens/steps/sifting.h"

#include <algorithm>

namespace kitchen {

using namespace eng;

namespace {
constexpr double kPuffFade = 0.2;
constexpr double kPuffFrame = 0.2;
constexpr double kHome = 0.2;
}  // namespace

void Sifting::enter() {
    runSlides(
        k, v_.slides,
        [this] {
            k.ZoomCameraBy(v_.closeUpBy, v_.zoom);
            v_.sieve->setTag(kArmed);
            k.ShowShakeHint(k.P(v_.hintAt), k.P(v_.hintA), k.P(v_.hintB), v_.hintSeconds);
        },
        v_.settle);
}

bool Sifting::press() {
    Sprite& sieve = *v_.sieve;
    const Vec2 world = k.touch().world;
    if (sieve.tag() != kArmed || !sieve.boundingBox().contains(world)) return false;
    k.parkHand();
    k.recipe().returnPos = sieve.position();
    k.recipe().dragItemId = v_.heldId;
    // The height is kept here and in `drag`, so the sieve slides along a level line.
    sieve.setPosition(world.x, sieve.position().y);
    return true;
}

void Sifting::drag() {
    if (k.recipe().dragItemId != v_.heldId) return;
    app::Context& ctx = k.context();
    Sprite& sieve = *v_.sieve;
    // The bounds are design units and the touch is not, so they are converted first. `std::clamp`
    // requires that `minX` is not above `maxX`.
    const float x = std::clamp(k.touch().world.x, k.P(v_.minX, 0).x, k.P(v_.maxX, 0).x);
    sieve.setPosition(x, sieve.position().y);
    // Moves come far faster than a puff plays, so a new one starts when the last has run out.
    if (!v_.falling->runsAnyAction())
        v_.falling->run(
            sequence(fadeTo(kPuffFade, 255),
                     together(animate(v_.fallingFrames, kPuffFrame), call([&ctx, this] { ctx.play(v_.sound); })),
                     fadeTo(kPuffFade, 0), call([&ctx] { ctx.audio.stopAllEffects(); })));

    Sprite& inSieve = *v_.sieveFlour;
    Sprite& inBowl = *v_.bowlFlour;
    // From 255 with 2 per move, move 123 leaves 9, which is below 10, and move 124 begins the
    // count. `carried` must not exceed `drained`, or the subtraction goes below zero and wraps
    // round in the cast.
    if (inSieve.opacity() >= v_.drained) {
        inSieve.setOpacity(static_cast<std::uint8_t>(inSieve.opacity() - v_.carried));
        inBowl.setOpacity(static_cast<std::uint8_t>(std::min(255, inBowl.opacity() + v_.carried)));
        return;
    }
    inSieve.setOpacity(0);
    inBowl.setOpacity(255);
    const int count = inSieve.tag() + 1;
    inSieve.setTag(count);
    // The first stage whose `upTo` is not below the count wins, so stages must be listed in rising
    // order. With 30 and 60, count 31 takes the second; past the last one the pictures stay as
    // they are.
    for (const Stage& s : v_.stages) {
        if (count > s.upTo) continue;
        sieve.setImage(s.sieve);
        inBowl.setImage(s.bowl);
        break;
    }
    // An exact match is enough because the count rises by one per move, and `done` ends the drag.
    if (count == v_.doneAt) done();
}

void Sifting::done() {
    RecipeState& r = k.recipe();
    r.dragItemId = 0;
    v_.sieveFlour->setTag(0);
    v_.sieve->setTag(kIdle);
    v_.bowlFlour->setImage(v_.bowlDone);
    v_.sieve->setImage(v_.sieveDone);
    v_.sieve->run(sequence(moveTo(kHome, r.returnPos), call([this] {
                               k.praise();
                               k.ToolCompleteParticle(v_.bowl->position());
                               k.ReturnCamera();
                               k.nextStep(v_.nextAfter);
                           })));
}

void Sifting::release() {
    if (k.recipe().dragItemId != v_.heldId) return;
    k.context().audio.stopAllEffects();
    // Flour opacity and count are left untouched, so the next drag carries on from there.
    k.LockInput(v_.missLock);
    // The close-up stays: the sieve is taken up again where it stands.
    k.ReturnTool(*v_.sieve, [this] { k.recipe().dragItemId = 0; });
}

}  // namespace kitchen
