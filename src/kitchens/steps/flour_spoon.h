#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kitchens/steps/spoon_trips.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// What the flour spoon needs: see `FlourSpoon`.
struct FlourSpoonValues {
    /// Where the spoon pours one spoonful: to `a`, tipping to `b`, then pouring down to `c`.
    struct Spoonful {
        eng::Vec2 a, b, c;
    };

    std::vector<Slide> slides;
    std::function<void()> before{};  ///< what else the step starts with
    eng::Sprite* spoon = nullptr;
    eng::Sprite* full = nullptr;     ///< the flour on the spoon
    eng::Sprite* falling = nullptr;  ///< the flour falling from it
    eng::Sprite* sieve = nullptr;
    eng::Sprite* sieveFlour = nullptr;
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
    float pourClampY = -632;
    eng::Vec2 closeUpBy;
    float zoom = 1.3f;
    std::vector<Spoonful> spoonfuls;  ///< the step ends with the last
    eng::Vec2 rest;
    std::vector<std::string> fallingFrames;
    std::vector<std::string> sieveFilling;  ///< played by the first spoonful
    std::string_view firstPourSound = "washing powder.mp3";
    std::string_view pourSound = "washing powder.mp3";  ///< the later spoonfuls'
    double sieveFlourFade = 1.2;
    eng::Size dropBox{25, 25};
    double scoopLock = 1;
    double pourLock = 4;
    double scoopMissLock = 0.6;
    double pourMissLock = 1.2;
    double nextAfter = 0.6;
    int scoopTag = kArmed;  ///< the spoon's tag while it goes to scoop
    int pourTag = kArmedAgain;
    int scoopId = 3;
    int pourId = 4;
};

/// Spoonfuls of flour into the sieve: the spoon is dragged to the bag, where it dips and comes
/// up full, then to the sieve, where it tips and the flour falls; the last spoonful ends the step,
/// the others send the spoon back to the bag.
class FlourSpoon : public SpoonTrips<FlourSpoonValues> {
public:
    using Values = FlourSpoonValues;
    using Spoonful = Values::Spoonful;

    FlourSpoon(Kitchen& kitchen, Values values) : SpoonTrips(kitchen, std::move(values)) {}
    void enter() override;

private:
    void pour() override;
    void pouring(int spoonful);
    void atRest();
};

}  // namespace kitchen
