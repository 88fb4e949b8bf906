#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kitchens/frame/kitchen.h"
#include "kitchens/frame/layout.h"
#include "kitchens/frame/step.h"
#include "kitchens/steps/oven.h"
#include "kitchens/steps/stove.h"

namespace cake {

/// Where the cake kitchens' recipes differ in the steps they share.
struct RecipeValues {
    float scoopClampY = -840;
    float spoonPourClampY = -632;
    float chocBowlClampY = -800;
    eng::Vec2 batterArrow{904, -531};
    eng::Vec2 batterSpot{788, -412};
    int batterRocks = 4;
    eng::Vec2 ovenArrow{911, -292};
    std::string tinHeld = "OvenBowal_1.png";
    std::string tinRest = "OvenBowal_2.png";
    float tinOutClampY = -630;
    int tinOutZ = 1;
};

/// What the cake kitchens share: the stove, the work table and the oven with their equipment,
/// and the recipe that melts chocolate, mixes a batter and bakes it in a tin (steps 0 to 17).
class CakeKitchen : public kitchen::Kitchen {
protected:
    CakeKitchen(app::Context& ctx, kitchen::FrameValues values) : Kitchen(ctx, std::move(values)) {}

    /// Lays the equipment and takes the stove and the oven from it.
    void buildEquipmentFrom(std::span<const kitchen::Piece> rows);
    /// Steps 0 to 17; `tinIsOut` runs when the baked tin has been put down on the table.
    std::vector<std::unique_ptr<kitchen::Step>> bakeSteps(const RecipeValues& values, std::function<void()> tinIsOut);

    kitchen::Layout layout_;
    std::unique_ptr<kitchen::Stove> stove_;
    kitchen::Oven oven_;
};

}  // namespace cake
