#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/context.h"
#include "engine/geometry.h"
#include "engine/sprite.h"

namespace contest {

/// A creation's choices, laid out as `RankItem` is: index 10 · row + column. One-row kitchens use
/// row 1 (column c at 10 + c); the cookie's row k is cookie k, the wedding cake's row c its
/// category c with the tiers in the columns.
using Cells = std::array<int, 100>;

/// Where a creation is drawn: on the contest table (a side's z for some pieces) or on a podium
/// panel (the entry's number for those pieces, and the podium's few differences).
struct DrawAt {
    bool podium = false;
    int sideZ = 1;  ///< 1 or 2 for the table's left and right; 1 to 3, the entry, on the podium
};

/// What a kitchen's creation is made of and where it stands in the contest: the rival draw, the
/// count of filled categories, the cells the podium copies, the table's two resting places and
/// the base with its pieces. One row per kitchen; `kitchenPlan` finds it.
struct KitchenPlan {
    struct Draw {
        int cell;
        int lo, hi;
    };
    int code = 0;
    std::vector<Draw> rivalDraws;                ///< in the order they are drawn
    std::vector<std::vector<int>> filledGroups;  ///< a group counts once when all its cells are set
    std::vector<int> podiumCells;                ///< the cells an entry takes to the podium
    std::array<eng::Vec2, 2> tableTargets{};     ///< left, right (design)
    float tableBaseScale = 0.8f;                 ///< times U
    eng::Vec2 podiumBaseAt{};                    ///< on the panel
    float podiumBaseScale = 0.5f;                ///< absolute
};

/// The plan of a kitchen code 2 to 10, or nullptr.
const KitchenPlan* kitchenPlan(int code);

/// The number of filled decoration categories of `cells` by the kitchen's rule.
int filledCategories(int code, const Cells& cells);

/// Draws the creation of kitchen `code` from `cells`: its base sprite (scaled and placed by the
/// caller) with every piece as a child, in the kitchen's layer order. A piece whose choice is 0 and
/// that has no picture for item 0 is left out. nullptr for a code without a plan.
std::unique_ptr<eng::Sprite> drawCreation(app::Context& ctx, int code, const Cells& cells, DrawAt at, float U);

}  // namespace contest
