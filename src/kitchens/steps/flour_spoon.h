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
    SpoonTrip trip;
    eng::Sprite* falling = nullptr;  ///< the flour falling from the spoon
    eng::Sprite* sieve = nullptr;
    eng::Sprite* sieveFlour = nullptr;
    std::vector<Spoonful> spoonfuls;  ///< the step ends with the last
    std::vector<std::string> fallingFrames;
    std::vector<std::string> sieveFilling;  ///< played by the first spoonful
    std::string_view firstPourSound = "washing powder.mp3";
    std::string_view pourSound = "washing powder.mp3";  ///< the later spoonfuls'
    double sieveFlourFade = 1.2;
    double nextAfter = 0.6;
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
