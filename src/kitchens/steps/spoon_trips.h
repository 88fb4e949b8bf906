#pragma once

#include <utility>

#include "kitchens/frame/step.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// What every spoon that goes to and fro needs: the spoon and what it carries, the two halves'
/// hints, arrows and lowest points, the dip at the bag, and how long each half shuts the input.
struct SpoonTrip {
    eng::Sprite* spoon = nullptr;
    eng::Sprite* full = nullptr;  ///< what is on the spoon; fades in as it comes up from the bag
    DragHint scoopHint;
    DragHint pourHint;
    eng::Vec2 scoopArrow;
    float scoopClampY = -840;
    eng::Vec2 scoopTop;
    eng::Vec2 scoopDip;
    eng::Vec2 scoopRest;
    float tipAngle = -30;
    double fullWait = 0.4;
    double fullFade = 0.2;
    eng::Vec2 pourArrow;
    float pourClampY = 0;
    eng::Vec2 closeUpBy;
    float zoom = 1;
    eng::Vec2 rest;  ///< where the spoon lies between trips
    eng::Size dropBox{25, 25};
    double scoopLock = 1;
    double pourLock = 4;
    double scoopMissLock = 0.6;
    double pourMissLock = 1.2;
    int scoopTag = kArmed;  ///< the spoon's tag while it goes to scoop
    int pourTag = kArmedAgain;
    int scoopId = 3;
    int pourId = 4;
};

/// A spoon that goes to and fro: dragged to the bag it dips and comes up full, and is armed again
/// to be dragged to where it pours, which the step itself plays (`pour`). Let go short of either,
/// it goes back to where it was picked up and the same half of the trip is offered again.
///
/// `V` is the step's values, whose member `trip` is the `SpoonTrip`.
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
