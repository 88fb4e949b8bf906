/*
 * Runs the two-part trip of a spoon, first to the bag and then to the place where it pours. The
 * spoon's tag says which half is on offer, and `dragItemId` says which half is being dragged.
 * `offerScoop` arms the first half, `scoop` arms the second when its animation ends, and the
 * derived step's `pour` finishes the trip. That `pour` is expected to call `startPour` first,
 * since `drag` itself does not end the pouring drag.
 */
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
    Sprite& spoon = *v_.trip.spoon;
    const Vec2 world = k.touch().world;
    const int tag = spoon.tag();
    if ((tag != v_.trip.scoopTag && tag != v_.trip.pourTag) || !spoon.boundingBox().contains(world)) return false;
    RecipeState& r = k.recipe();
    k.parkHand();
    k.context().play(kPickSound);
    r.returnPos = spoon.position();
    if (tag == v_.trip.scoopTag) {
        k.ShowArrowIndication(180, k.P(v_.trip.scoopArrow), 1);
        r.dragItemId = v_.trip.scoopId;
    } else {
        k.ShowArrowIndication(180, k.P(v_.trip.pourArrow), 1);
        r.dragItemId = v_.trip.pourId;
        // The close-up belongs to the pouring half alone, so `release` brings the camera back for
        // that half and not for the other.
        k.ZoomCameraBy(v_.trip.closeUpBy, v_.trip.zoom);
    }
    spoon.setPosition(world);
    return true;
}

template <class V>
void SpoonTrips<V>::drag() {
    const int id = k.recipe().dragItemId;
    if (id != v_.trip.scoopId && id != v_.trip.pourId) return;
    const Vec2 at = atLeastY(k, k.touch().world, id == v_.trip.scoopId ? v_.trip.scoopClampY : v_.trip.pourClampY);
    v_.trip.spoon->setPosition(at);
    if (!k.DropTest(at, v_.trip.dropBox)) return;
    if (id == v_.trip.scoopId)
        scoop();
    else
        pour();
}

template <class V>
void SpoonTrips<V>::scoop() {
    app::Context& ctx = k.context();
    // Cleared before anything moves, so the next move of the finger leaves `drag` early and cannot
    // start a second scoop.
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(1);
    k.LockInput(v_.trip.scoopLock);
    v_.trip.spoon->run(
        sequence(moveTo(kScoopLeg, k.P(v_.trip.scoopTop)),
                 together(moveTo(kScoopLeg, k.P(v_.trip.scoopDip)), rotateTo(kScoopLeg, v_.trip.tipAngle)),
                 delay(kScoopHold), together(moveTo(kScoopLeg, k.P(v_.trip.scoopTop)), rotateTo(kScoopLeg, 0)),
                 moveTo(kScoopLeg, k.P(v_.trip.scoopRest)), call([this] {
                     v_.trip.spoon->setTag(v_.trip.pourTag);
                     showHint(k, v_.trip.pourHint);
                 })));
    // Runs beside the spoon's own sequence and is matched to it by time: the dip is reached after
    // 0.2 + 0.2 = 0.4 seconds, the default `fullWait`, and the 0.2 fade ends within the 0.3 hold.
    // A change to the leg times needs a new `fullWait`.
    v_.trip.full->run(sequence(delay(v_.trip.fullWait),
                               together(fadeTo(v_.trip.fullFade, 255), call([&ctx] { ctx.play("comb.mp3"); }))));
}

template <class V>
void SpoonTrips<V>::startPour() {
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(1);
    k.LockInput(v_.trip.pourLock);
}

template <class V>
void SpoonTrips<V>::offerScoop() {
    v_.trip.spoon->setTag(v_.trip.scoopTag);
    showHint(k, v_.trip.scoopHint);
}

template <class V>
void SpoonTrips<V>::release() {
    const int id = k.recipe().dragItemId;
    // After a successful drop the id is 0, so lifting the finger then neither cuts the sounds nor
    // sends the spoon back.
    if (id != v_.trip.scoopId && id != v_.trip.pourId) return;
    k.HideArrowIndication(1);
    k.context().audio.stopAllEffects();
    if (id == v_.trip.pourId) {
        k.LockInput(v_.trip.pourMissLock);
        k.ReturnCamera();
    } else {
        k.LockInput(v_.trip.scoopMissLock);
    }
    k.ReturnTool(*v_.trip.spoon, [this] { k.recipe().dragItemId = 0; });
}

// The member bodies live in this source file, so each values type used with the template must be
// listed here, or its step will not link.
template class SpoonTrips<FlourSpoonValues>;
template class SpoonTrips<ScaleSpoonValues>;

}  // namespace kitchen
