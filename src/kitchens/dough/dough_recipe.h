#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kitchens/frame/kitchen.h"
#include "kitchens/frame/layout.h"
#include "kitchens/frame/step.h"
#include "kitchens/steps/oven.h"
#include "kitchens/steps/ring_cutter.h"
#include "kitchens/steps/scale.h"
#include "kitchens/steps/stove.h"

namespace dough {

/// What the dough kitchens' recipe does differently in each of them.
struct RecipeValues {
    /// The stirring, sieving, mixing and rolling counts before their first move.
    int counterStart = -1;
    /// As the butter board slides in; none by default.
    std::string_view boardSound{};
    /// The cutter's pictures: empty, held, loaded; the batch inside it and where it sits there.
    std::string cutterEmpty = "DonetBibu_1.png";
    std::string cutterHeld = "DonetBibu_2.png";
    std::string cutterLoaded = "DonetBibu_3.png";
    std::string batchImage = "DonetPenalAnimation_9.png";
    eng::Vec2 batchAt{109, 77};
    std::string holedSheet = "DonetPenalAnimation_8.png";
    eng::Vec2 cutArrow{1045, -604};
    eng::Vec2 cutPress{1065, -645};
    float cutRaise = 30;
    eng::Vec2 carryArrow{532, -570};
    eng::Vec2 carryPress{560, -623};
    float carryRaise = 23;
    eng::Vec2 carryAway{-440, -600};
    /// The step whose start brings the dish in beside the cutter: 18 or 19 plainly, or 20 with
    /// a sound, before the cutter is armed again.
    int dishStep = 19;
    /// What is on the dish: the batch once laid, and what it bakes into, with its steam.
    std::string raw = "raw";
    std::string baked = "baked";
    std::string steam = "steam";
    /// From the end of the bake to the next step.
    double bakeNextAfter = 0.6;
};

/// The dough kitchens' shared recipe, steps 0 to 27: butter melted in the pan and poured off,
/// sugar weighed, eggs, flour sifted, cocoa, salt, the sugar and the butter, vanilla and milk
/// into the bowl, the batter mixed, turned out, rolled, cut in one batch and baked on a dish.
/// It holds the stove, the scale, the oven and the cutter that those steps share; the kitchen
/// lays out its world with the names of the donut's table and builds the recipe once that is in.
class DoughRecipe {
public:
    /// The shared machines of a world laid out by `layout`.
    void equip(kitchen::Kitchen& k, const kitchen::Layout& layout, const RecipeValues& values);
    std::vector<std::unique_ptr<kitchen::Step>> steps(kitchen::Kitchen& k);

    kitchen::Oven& oven() { return oven_; }

private:
    const kitchen::Layout* layout_ = nullptr;
    RecipeValues v_;
    std::unique_ptr<kitchen::Stove> stove_;
    kitchen::Oven oven_;
    kitchen::Scale scale_;
    kitchen::BatchCutter cutter_;
};

}  // namespace dough
