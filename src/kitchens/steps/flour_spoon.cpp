/*
 * Pours spoonfuls of flour into the sieve, on top of the spoon handling inherited from SpoonTrips.
 * A pour moves and tips the spoon, starts the flour falling midway, and comes to rest, where the
 * choice is made between another scoop and the next step. The recipe's subCounter holds the
 * spoonfuls already poured and so picks the path of the current one.
 */
#include "kitchens/steps/flour_spoon.h"

#include <algorithm>

namespace kitchen {

using namespace eng;

namespace {
constexpr double kPourLeg = 0.3;
constexpr double kPouring = 1.2;
constexpr double kFallingFrame = 0.1;
constexpr double kFillFrame = 0.2;
constexpr double kEmptyFull = 1;
}  // namespace

void FlourSpoon::enter() {
    if (v_.before) v_.before();
    runSlides(k, v_.slides, [this] { offerScoop(); });
}

void FlourSpoon::pour() {
    startPour();
    // With three spoonfuls, counts 0, 1 and 2 pick their own path and 5 would pick the last. The
    // list must not be empty, or the upper bound falls below the lower.
    const int n = std::clamp(k.recipe().subCounter, 0, static_cast<int>(v_.spoonfuls.size()) - 1);
    const Spoonful& s = v_.spoonfuls[static_cast<std::size_t>(n)];
    app::Context& ctx = k.context();
    v_.trip.spoon->run(
        sequence(moveTo(kPourLeg, k.P(s.a)), together(moveTo(kPourLeg, k.P(s.b)), rotateTo(kPourLeg, v_.trip.tipAngle)),
                 together(moveTo(kPouring, k.P(s.c)), call([this, n] { pouring(n); })), call([this, &ctx] {
                     k.ReturnCamera();
                     ctx.audio.stopAllEffects();
                     k.praise();
                     k.ToolCompleteParticle(v_.sieve->position());
                 }),
                 together(moveTo(kPourLeg, k.P(s.b)), rotateTo(kPourLeg, 0)), moveTo(kPourLeg, k.P(v_.trip.rest)),
                 call([this] { atRest(); })));
}

void FlourSpoon::pouring(int spoonful) {
    app::Context& ctx = k.context();
    v_.falling->setOpacity(255);
    v_.falling->run(repeatForever(animate(v_.fallingFrames, kFallingFrame)));
    // The spoon's flour is gone after 1 s, before the 1.2 s pour ends and the spoon tips back.
    v_.trip.full->run(fadeTo(kEmptyFull, 0));
    if (spoonful == 0) {
        v_.sieve->run(
            together(animate(v_.sieveFilling, kFillFrame), call([&ctx, this] { ctx.play(v_.firstPourSound); })));
    } else {
        ctx.play(v_.pourSound);
        v_.sieveFlour->run(fadeTo(v_.sieveFlourFade, 255));
    }
}

void FlourSpoon::atRest() {
    RecipeState& r = k.recipe();
    // The falling animation repeats forever and has to be stopped here.
    v_.falling->stopAllActions();
    v_.falling->setOpacity(0);
    ++r.subCounter;
    // With two spoonfuls, the first leaves the count at 1 and offers a scoop; the second makes it
    // 2, resets it and ends the step.
    if (r.subCounter >= static_cast<int>(v_.spoonfuls.size())) {
        r.subCounter = 0;
        k.nextStep(v_.nextAfter);
        v_.trip.spoon->setTag(kIdle);
        return;
    }
    offerScoop();
}

}  // namespace kitchen
