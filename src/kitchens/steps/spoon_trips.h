#pragma once

#include <utility>

#include "kitchens/frame/step.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// A spoon that goes to and fro: dragged to the bag it dips and comes up full, and is armed again
/// to be dragged to where it pours, which the step itself plays (`pour`). Let go short of either,
/// it goes back to where it was picked up and the same half of the trip is offered again.
///
/// `V` is the step's values, with at least these members: spoon, full, scoopHint, pourHint,
/// scoopArrow, scoopClampY, scoopTop, scoopDip, scoopRest, tipAngle, fullWait, fullFade,
/// pourArrow, pourClampY, closeUpBy, zoom, dropBox, scoopLock, pourLock, scoopMissLock,
/// pourMissLock, scoopTag, pourTag, scoopId and pourId.
template <class V>
class SpoonTrips : public Step {
public:
    bool press() override;
    void drag() override;
    void release() override;

protected:
    SpoonTrips(Kitchen& kitchen, V values) : Step(kitchen), v_(std::move(values)) {}
    /// The spoon is over where it pours: the drag is over and the step plays the pour.
    virtual void pour() = 0;
    /// Arms the spoon to be taken to the bag, with its hint.
    void offerScoop();
    /// The drag has ended at the pour: no more drag, the arrow goes and input waits `pourLock`.
    void startPour();

    V v_;

private:
    void scoop();
};

}  // namespace kitchen
