#pragma once

#include <functional>
#include <initializer_list>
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
    /// `countsFromZero`: the work counts (stirring, sifting, mixing) start at 0 rather than at the
    /// unset tag, so that each step takes one move fewer.
    CakeKitchen(app::Context& ctx, kitchen::FrameValues values, bool countsFromZero = true)
        : Kitchen(ctx, std::move(values)), countsFromZero_(countsFromZero) {}

    /// Lays the equipment and takes the stove and the oven from it; `steam` names the bursts over
    /// what the oven bakes.
    void buildEquipmentFrom(std::span<const kitchen::Piece> rows,
                            std::initializer_list<std::string_view> steam = {"ovenGas"});
    /// Steps 0 to 9: the chocolate melted and the batter mixed in the flour bowl.
    std::vector<std::unique_ptr<kitchen::Step>> mixSteps(const RecipeValues& values);
    /// Steps 0 to 17; `tinIsOut` runs when the baked tin has been put down on the table.
    std::vector<std::unique_ptr<kitchen::Step>> bakeSteps(const RecipeValues& values, std::function<void()> tinIsOut);

    /// A decoration close-up's camera, given for the 1136 x 640 frame, on the frame the game runs
    /// in: moved across by the play area's offset times the zoom, so that a wider frame shows the
    /// product as far from the panels as that frame does, as the stations do. (The decoration
    /// panels raise every close-up on a taller frame themselves: `DecorationPanels::framed`.)
    eng::Vec2 closeUp(eng::Vec2 camera, float zoom) const;

    kitchen::Layout layout_;
    std::unique_ptr<kitchen::Stove> stove_;
    kitchen::Oven oven_;

private:
    bool countsFromZero_ = true;
};

}  // namespace cake
