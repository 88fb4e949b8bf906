#include "kitchens/steps/scale.h"

#include <fmt/format.h>

namespace kitchen {

using namespace eng;

namespace {
constexpr double kScoopLeg = 0.2;
constexpr double kScoopHold = 0.3;
constexpr double kFullWait = 0.4;
constexpr double kFullFade = 0.2;
constexpr double kPourLeg = 0.3;
constexpr double kFallingFrame = 0.1;
constexpr double kCountEvery = 0.1;
constexpr double kPut = 0.3;
}  // namespace

void Scale::show(int grams) const { reading->setText(fmt::format("{}", grams)); }

void ScaleSpoon::enter() {
    if (v_.before) v_.before();
    if (v_.nextStation) k.nextStation();
    runGlides(k, v_.glides, [this] {
        v_.spoon->setTag(v_.scoopTag);
        showHint(k, v_.scoopHint);
    });
}

bool ScaleSpoon::press() {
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
        k.ZoomCameraBy(v_.closeUpBy, v_.zoom);
        k.ShowArrowIndication(180, k.P(v_.pourArrow), 1);
        r.dragItemId = v_.pourId;
    }
    spoon.setPosition(world);
    return true;
}

void ScaleSpoon::drag() {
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

void ScaleSpoon::scoop() {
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
    v_.full->run(sequence(delay(kFullWait), together(fadeTo(kFullFade, 255), call([&ctx] { ctx.play("comb.mp3"); }))));
}

void ScaleSpoon::pour() {
    app::Context& ctx = k.context();
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(1);
    k.LockInput(v_.pourLock);
    auto starts = [this, &ctx] {
        Sprite& falling = *v_.falling;
        falling.setOpacity(255);
        falling.setRotation(v_.fallingAngle);
        falling.run(repeatForever(animate(v_.fallingFrames, kFallingFrame)));
        // The read-out counts up while the sugar falls.
        Label& reading = *v_.scale.reading;
        reading.run(repeat(sequence(delay(kCountEvery), call([this] {
                                        Label& l = *v_.scale.reading;
                                        l.setTag(l.tag() + v_.gramsEach);
                                        v_.scale.showWeight();
                                    })),
                           static_cast<unsigned>(v_.counts)));
        ctx.play(v_.pourSound);
        v_.full->run(fadeTo(v_.pouring, 0));
        v_.inBowl->run(fadeTo(v_.pouring, 255));
    };
    v_.spoon->run(sequence(
        moveTo(kPourLeg, k.P(v_.over)), together(moveTo(kPourLeg, k.P(v_.tip)), rotateTo(kPourLeg, v_.tipAngle)),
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
        together(moveTo(kPourLeg, k.P(v_.tip)), rotateTo(kPourLeg, 0)), moveTo(kPourLeg, k.P(v_.rest)), call([this] {
            v_.spoon->setTag(kIdle);
            k.nextStep(v_.nextAfter);
        })));
}

void ScaleSpoon::release() {
    const int id = k.recipe().dragItemId;
    if (id != v_.scoopId && id != v_.pourId) return;
    k.HideArrowIndication(1);
    k.context().audio.stopAllEffects();
    if (id == v_.pourId) {
        k.ReturnCamera();
        k.LockInput(v_.pourMissLock);
    } else {
        k.LockInput(v_.scoopMissLock);
    }
    k.ReturnTool(*v_.spoon, [this] { k.recipe().dragItemId = 0; });
}

void BowlAside::enter() {
    runGlides(k, v_.glides, [this] {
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
    r.returnPos = bowl.position();
    k.ShowArrowIndication(180, k.P(v_.arrow), 1);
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
    if (v_.bowl->tag() == kArmed && k.DropTestProbe()) drop();
}

void BowlAside::drop() {
    app::Context& ctx = k.context();
    k.LockInput(v_.dropLock);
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
    k.ReturnTool(*v_.bowl, [this] {
        v_.scale.showWeight();
        k.recipe().dragItemId = 0;
    });
}

}  // namespace kitchen
