#include "kitchens/steps/flour_spoon.h"

#include <algorithm>

namespace kitchen {

using namespace eng;

namespace {
constexpr double kScoopLeg = 0.2;
constexpr double kScoopHold = 0.3;
constexpr double kPourLeg = 0.3;
constexpr double kPouring = 1.2;
constexpr double kFallingFrame = 0.1;
constexpr double kFillFrame = 0.2;
constexpr double kEmptyFull = 1;
}  // namespace

void FlourSpoon::enter() {
    if (v_.before) v_.before();
    runSlides(k, v_.slides, [this] {
        v_.spoon->setTag(v_.scoopTag);
        showHint(k, v_.scoopHint);
    });
}

bool FlourSpoon::press() {
    Sprite& spoon = *v_.spoon;
    const Vec2 world = k.touch().world;
    const int tag = spoon.tag();
    if ((tag != v_.scoopTag && tag != v_.pourTag) || !spoon.boundingBox().contains(world)) return false;
    RecipeState& r = k.recipe();
    k.parkHand();
    k.context().play(kPickSound);
    r.returnPos = spoon.position();
    if (tag == v_.scoopTag) {
        k.ShowArrowIndication(180, k.P(v_.scoopArrow), 1);
        r.dragItemId = v_.scoopId;
    } else {
        k.ShowArrowIndication(180, k.P(v_.pourArrow), 1);
        r.dragItemId = v_.pourId;
        k.ZoomCameraBy(v_.closeUpBy, v_.zoom);
    }
    spoon.setPosition(world);
    return true;
}

void FlourSpoon::drag() {
    const int id = k.recipe().dragItemId;
    if (id != v_.scoopId && id != v_.pourId) return;
    const Vec2 at = atLeastY(k, k.touch().world, id == v_.scoopId ? v_.scoopClampY : v_.pourClampY);
    v_.spoon->setPosition(at);
    if (!k.DropTest(at, v_.dropBox)) return;
    if (id == v_.scoopId)
        scoop();
    else
        pour();
}

void FlourSpoon::scoop() {
    app::Context& ctx = k.context();
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(1);
    k.LockInput(v_.scoopLock);
    v_.spoon->run(sequence(moveTo(kScoopLeg, k.P(v_.scoopTop)),
                           together(moveTo(kScoopLeg, k.P(v_.scoopDip)), rotateTo(kScoopLeg, v_.tipAngle)),
                           delay(kScoopHold), together(moveTo(kScoopLeg, k.P(v_.scoopTop)), rotateTo(kScoopLeg, 0)),
                           moveTo(kScoopLeg, k.P(v_.scoopRest)), call([this] {
                               v_.spoon->setTag(v_.pourTag);
                               showHint(k, v_.pourHint);
                           })));
    v_.full->run(
        sequence(delay(v_.fullWait), together(fadeTo(v_.fullFade, 255), call([&ctx] { ctx.play("comb.mp3"); }))));
}

void FlourSpoon::pour() {
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(1);
    k.LockInput(v_.pourLock);
    const int n = std::clamp(k.recipe().subCounter, 0, static_cast<int>(v_.spoonfuls.size()) - 1);
    const Spoonful& s = v_.spoonfuls[static_cast<std::size_t>(n)];
    app::Context& ctx = k.context();
    v_.spoon->run(sequence(moveTo(kPourLeg, k.P(s.a)),
                           together(moveTo(kPourLeg, k.P(s.b)), rotateTo(kPourLeg, v_.tipAngle)),
                           together(moveTo(kPouring, k.P(s.c)), call([this, n] { pouring(n); })), call([this, &ctx] {
                               k.ReturnCamera();
                               ctx.audio.stopAllEffects();
                               k.praise();
                               k.ToolCompleteParticle(v_.sieve->position());
                           }),
                           together(moveTo(kPourLeg, k.P(s.b)), rotateTo(kPourLeg, 0)), moveTo(kPourLeg, k.P(v_.rest)),
                           call([this] { atRest(); })));
}

void FlourSpoon::pouring(int spoonful) {
    app::Context& ctx = k.context();
    v_.falling->setOpacity(255);
    v_.falling->run(repeatForever(animate(v_.fallingFrames, kFallingFrame)));
    v_.full->run(fadeTo(kEmptyFull, 0));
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
    v_.falling->stopAllActions();
    v_.falling->setOpacity(0);
    ++r.subCounter;
    if (r.subCounter >= static_cast<int>(v_.spoonfuls.size())) {
        r.subCounter = 0;
        k.nextStep(v_.nextAfter);
        v_.spoon->setTag(kIdle);
        return;
    }
    v_.spoon->setTag(v_.scoopTag);
    showHint(k, v_.scoopHint);
}

void FlourSpoon::release() {
    const int id = k.recipe().dragItemId;
    if (id != v_.scoopId && id != v_.pourId) return;
    k.HideArrowIndication(1);
    k.context().audio.stopAllEffects();
    if (id == v_.pourId) {
        k.LockInput(v_.pourMissLock);
        k.ReturnCamera();
    } else {
        k.LockInput(v_.scoopMissLock);
    }
    // The spoon keeps its tag: the same half of the stroke is offered again.
    k.ReturnTool(*v_.spoon, [this] { k.recipe().dragItemId = 0; });
}

}  // namespace kitchen
