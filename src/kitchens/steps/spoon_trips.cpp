#include "kitchens/steps/spoon_trips.h"

#include "kitchens/steps/flour_spoon.h"
#include "kitchens/steps/scale.h"

namespace kitchen {

using namespace eng;

namespace {
constexpr double kScoopLeg = 0.2;
constexpr double kScoopHold = 0.3;
}  // namespace

template <class V>
bool SpoonTrips<V>::press() {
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

template <class V>
void SpoonTrips<V>::drag() {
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

template <class V>
void SpoonTrips<V>::scoop() {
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

template <class V>
void SpoonTrips<V>::startPour() {
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(1);
    k.LockInput(v_.pourLock);
}

template <class V>
void SpoonTrips<V>::offerScoop() {
    v_.spoon->setTag(v_.scoopTag);
    showHint(k, v_.scoopHint);
}

template <class V>
void SpoonTrips<V>::release() {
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
    k.ReturnTool(*v_.spoon, [this] { k.recipe().dragItemId = 0; });
}

template class SpoonTrips<FlourSpoonValues>;
template class SpoonTrips<ScaleSpoonValues>;

}  // namespace kitchen
