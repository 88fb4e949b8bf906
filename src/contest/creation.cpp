/*
 * Holds the picture recipes of nine kitchens and draws a creation from one of them. A creation is
 * a Cells grid of numbers in which index 10 * row + column holds the chosen item and 0 means none.
 * Each builder pairs a KitchenPlan with a list of pieces, and recipes() builds them together on
 * first use. kitchenPlan() hands out the plan, filledCategories() counts its complete groups, and
 * drawCreation() turns cells into image names and stacks the sprites on a base. Plan, pieces and
 * image patterns rely on the same cell indices, so they have to change together.
 */
#include "contest/creation.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <string>

#include "app/scenes.h"

namespace contest {

using eng::Vec2;

namespace {

/// One value of an image name: a cell of the creation, or a fixed number.
struct Arg {
    // -1 marks a fixed number. valueOf() and anyZero() test for a negative index, so 0 would count
    // as a real cell.
    int cell = -1;
    int value = 0;
};
// The index is 10 * row + column: C(13) is row 1, column 3, read only when the image name is
// built.
constexpr Arg C(int cell) { return {cell, 0}; }
constexpr Arg N(int value) { return {-1, value}; }

// The marker has to stay outside the z values in use. 0 would not do, because the sandwich's lid
// toppings and the ice gola's second category ask for a podium z of 0.
constexpr int kTableZ = -1000;  ///< a piece's podium z that is its table z
enum class Where { both, table, podium };

/// One picture of a creation, on the base or on an earlier piece.
struct Piece {
    // The recipes set these fields with designated initialisers, which C++ accepts only in
    // declaration order, so moving a field breaks them.
    std::string pattern{};
    std::vector<Arg> args{};
    Vec2 at{};
    bool centred = false;  ///< `at` is an offset from the parent's centre
    int z = 0;
    bool sideZ = false;     ///< the table side's z, the entry's number on the podium
    int podiumZ = kTableZ;  ///< a z of its own on the podium
    Vec2 scale{1, 1};
    bool timesU = false;  ///< the scale is a multiple of U
    // An index into Recipe::pieces that must be lower than the piece's own. drawCreation() runs
    // through the list once, so a parent further down is still null and the piece would be
    // dropped.
    int parent = -1;      ///< an earlier piece of the list, or the base
    Where where = Where::both;
    // ifZero and ifSet decide whether the sprite is made at all, while shownIfZero makes it and
    // only hides it. -1 switches a condition off.
    int ifZero = -1;       ///< drawn only when that cell is 0
    int ifSet = -1;        ///< drawn only when that cell is set
    int shownIfZero = -1;  ///< visible only when that cell is 0
};

// The base name gets no check for zero cells, unlike the pieces, so a cell in baseArgs needs a
// value that has a picture.
struct Recipe {
    KitchenPlan plan;
    std::string base;
    std::vector<Arg> baseArgs;
    std::vector<Piece> pieces;
};

// Both ends are included: cellsOf(2, 1, 3) gives 21, 22, 23. A column above 9 would run into the
// next row, and from > to gives an empty list.
std::vector<int> cellsOf(int row, int from, int to) {
    std::vector<int> out;
    for (int c = from; c <= to; ++c) out.push_back(10 * row + c);
    return out;
}
// Uses the same indices as cellsOf(), with one pair of bounds shared by the whole run.
std::vector<KitchenPlan::Draw> draws(int row, int from, int to, int lo, int hi) {
    std::vector<KitchenPlan::Draw> out;
    for (int c = from; c <= to; ++c) out.push_back({10 * row + c, lo, hi});
    return out;
}
// Takes a by value, so a list can be joined onto itself and assigned back. One argument may be a
// bare braced list, since T is then deduced from the other; two braced lists would not compile.
template <class T>
std::vector<T> join(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
/// One group per cell: each set cell is one filled category.
std::vector<std::vector<int>> each(const std::vector<int>& cells) {
    std::vector<std::vector<int>> out;
    for (int c : cells) out.push_back({c});
    return out;
}

Recipe cake() {
    Recipe r{.plan = {.code = app::kCake,
                      .rivalDraws = draws(1, 1, 6, 1, 10),
                      .filledGroups = each(cellsOf(1, 1, 6)),
                      .podiumCells = cellsOf(1, 1, 6),
                      .tableTargets = {{{1634, -916}, {2317, -919}}},
                      .tableBaseScale = 0.8f,
                      .podiumBaseAt = {105, 555},
                      .podiumBaseScale = 0.5f},
             .base = "CackDecorationPlate_1.png",
             .baseArgs = {},
             .pieces = {}};
    const Vec2 at[6] = {{207, 194}, {207, 143}, {207, 238}, {207, 260}, {207, 261}, {214, 317}};
    // Category c reads cell 10 + c: with 7 in cell 13, category 3 draws CackDecorationItem_3_7.png
    // at {207, 238}.
    for (int c = 1; c <= 6; ++c)
        r.pieces.push_back(
            {.pattern = "CackDecorationItem_{}_{}.png", .args = {N(c), C(10 + c)}, .at = at[c - 1], .sideZ = true});
    return r;
}

Recipe juice() {
    // Cell 10 selects the juice and cell 16 the glass. Rivals draw both and the podium list
    // includes both, but filledGroups leaves them out, so a juice has at most five filled
    // categories.
    Recipe r{.plan = {.code = app::kJuice,
                      .rivalDraws = join(join({{10, 1, 3}}, draws(1, 1, 5, 1, 10)), {{16, 1, 6}}),
                      .filledGroups = each(cellsOf(1, 1, 5)),
                      .podiumCells = cellsOf(1, 0, 6),
                      .tableTargets = {{{1645, -770}, {2334, -770}}},
                      .tableBaseScale = 0.9f,
                      // The glass's foot on the column's top face (at 630 it stood 30 above it,
                      // and its fruit rose over the head judge's face).
                      .podiumBaseAt = {105, 598},
                      .podiumBaseScale = 0.5f},
             .base = "JM_UseGlass_{}_1.png",
             .baseArgs = {C(16)},
             .pieces = {}};
    // The juice picture depends on the glass too: 2 in cell 10 and 5 in cell 16 give
    // JM_UseGlass_Juice_Conterst_2_5.png.
    r.pieces.push_back({.pattern = "JM_UseGlass_Juice_Conterst_{}_{}.png", .args = {C(10), C(16)}, .centred = true});
    const Vec2 at[5] = {{84, 327}, {85, 321}, {93, 361}, {149, 340}, {25, 327}};
    for (int c = 1; c <= 5; ++c)
        r.pieces.push_back({.pattern = "JM_Deco_Itms_{}_{}.png", .args = {N(c), C(10 + c)}, .at = at[c - 1]});
    // Reads the same cell as the base, so both parts belong to one glass.
    r.pieces.push_back({.pattern = "JM_UseGlass_{}_2.png", .args = {C(16)}, .centred = true});
    r.pieces.push_back({.pattern = "JM_UseGlass_Shadow.png", .centred = true, .z = -1});
    return r;
}

Recipe cookie() {
    Recipe r{.plan = {.code = app::kCookie,
                      .rivalDraws = {},
                      .filledGroups = {},
                      .podiumCells = {},
                      .tableTargets = {{{1637, -895}, {2321, -894}}},
                      .tableBaseScale = 0.9f,
                      .podiumBaseAt = {105, 568},
                      .podiumBaseScale = 0.5f},
             .base = "ShapeDish.png",
             .baseArgs = {},
             .pieces = {}};
    const Vec2 at[5] = {{162, 206}, {282, 203}, {96, 124}, {212, 96}, {334, 109}};
    // Row k is one cookie: cell 10 * k is its shape, and columns 1 to 4 are its decorations. The
    // plan's lists start empty and grow here row by row.
    for (int k = 1; k <= 5; ++k) {
        r.plan.rivalDraws.push_back({10 * k, 1, 5});
        r.plan.rivalDraws = join(r.plan.rivalDraws, draws(k, 1, 4, 1, 10));
        // A cookie counts as one category, and only with all four decorations set. Its shape cell
        // is not part of the group.
        r.plan.filledGroups.push_back(cellsOf(k, 1, 4));
        r.plan.podiumCells = join(r.plan.podiumCells, cellsOf(k, 0, 4));
        // Taken before the push, so it is the index the cookie is about to get: 0 for the first, 5
        // for the second, as each cookie adds five pieces. The decorations use it as their parent.
        const int cookieAt = static_cast<int>(r.pieces.size());
        r.pieces.push_back(
            {.pattern = "DecorationCooki_{}.png", .args = {C(10 * k)}, .at = at[k - 1], .scale = {0.4245f, 0.423f}});
        // These three decorations have a picture per cookie shape: shape 3 in cell 20 and item 7
        // in cell 22 give CookiDecorationItem_3_2_7.png. The fourth is the same for any shape.
        for (int c = 1; c <= 3; ++c)
            r.pieces.push_back({.pattern = "CookiDecorationItem_{}_{}_{}.png",
                                .args = {C(10 * k), N(c), C(10 * k + c)},
                                .centred = true,
                                .parent = cookieAt});
        r.pieces.push_back(
            {.pattern = "CookiDecorationItem_4_{}.png", .args = {C(10 * k + 4)}, .centred = true, .parent = cookieAt});
    }
    return r;
}

Recipe sandwich() {
    Recipe r{.plan = {.code = app::kSandwich,
                      .rivalDraws = draws(1, 1, 7, 1, 10),
                      .filledGroups = each(cellsOf(1, 1, 5)),
                      .podiumCells = cellsOf(1, 1, 7),
                      .tableTargets = {{{1635, -900}, {2320, -900}}},
                      .tableBaseScale = 0.9f,
                      .podiumBaseAt = {100, 555},
                      .podiumBaseScale = 0.5f},
             .base = "DecorationVBradDown.png",
             .baseArgs = {},
             .pieces = {}};
    // On the podium the toppings keep the kitchen's z, under the scoops, as the player laid them.
    r.pieces.push_back(
        {.pattern = "SandWDcoration_1_{}.png", .args = {C(11)}, .at = {250, 133}, .sideZ = true, .podiumZ = 1});
    r.pieces.push_back(
        {.pattern = "SandWDcoration_2_{}.png", .args = {C(12)}, .at = {250, 175}, .sideZ = true, .podiumZ = 2});
    // The third category is three separate pieces, from cells 13, 16 and 17, with z falling from 4
    // to 2. Only cell 13 counts towards the filled categories; 16 and 17 are still drawn and
    // listed for the podium.
    r.pieces.push_back({.pattern = "SandWDcoration_3_{}_1.png", .args = {C(13)}, .at = {251, 183}, .z = 4});
    r.pieces.push_back({.pattern = "SandWDcoration_3_{}_2.png", .args = {C(16)}, .at = {247, 182}, .z = 3});
    r.pieces.push_back({.pattern = "SandWDcoration_3_{}_3.png", .args = {C(17)}, .at = {247, 182}, .z = 2});
    // The index of the lid pushed next. The last two toppings hang on it, so their positions and z
    // values are relative to the lid and not to the lower slice.
    const int top = static_cast<int>(r.pieces.size());
    r.pieces.push_back({.pattern = "DecorationVBradUp.png", .at = {2, 95}, .centred = true, .z = 10});
    r.pieces.push_back({.pattern = "SandWDcoration_4_{}.png",
                        .args = {C(14)},
                        .at = {160, 52},
                        .sideZ = true,
                        .podiumZ = 0,
                        .parent = top});
    r.pieces.push_back({.pattern = "SandWDcoration_5_{}.png",
                        .args = {C(15)},
                        .at = {165, 70},
                        .sideZ = true,
                        .podiumZ = 0,
                        .parent = top});
    return r;
}

Recipe iceGola() {
    Recipe r{.plan = {.code = app::kIceGola,
                      .rivalDraws = join(join(draws(1, 1, 5, 1, 10), {{10, 1, 5}}), {{16, 1, 10}}),
                      .filledGroups = each(cellsOf(1, 1, 5)),
                      .podiumCells = cellsOf(1, 0, 6),
                      .tableTargets = {{{1635, -900}, {2320, -900}}},
                      .tableBaseScale = 0.7f,
                      .podiumBaseAt = {105, 560},
                      .podiumBaseScale = 0.35f},
             .base = "IceGola_Deco_Plat_1.png",
             .baseArgs = {},
             .pieces = {}};
    // Cell 11 is drawn twice, as this back picture and again as category 1 in the loop below.
    r.pieces.push_back({.pattern = "IceGola_Deco_UseItm_1_Back_{}.png", .args = {C(11)}, .at = {290, 184}});
    r.pieces.push_back({.pattern = "IceGola_Deco_Use_Color_{}_{}.png", .args = {C(10), C(16)}, .at = {291, 251}});
    r.pieces.push_back({.pattern = "IceGola_Deco_Plat_2.png", .centred = true, .z = 4});
    r.pieces.push_back({.pattern = "IceGola_Deco_Plat_Shadow.png", .at = {281, 157}, .z = -1});
    const Vec2 at[5] = {{286, 160}, {409, 120}, {291, 246}, {277, 145}, {268, 284}};
    for (int c = 1; c <= 5; ++c) {
        // The ifSet test is needed beside the usual zero check. With 0 in cell 13 and 1 in cell 10
        // the first pattern yields IceGola_Deco_UseItm_3_0_1.png, the very picture the second
        // piece uses, so it would appear on the table and twice on the podium.
        if (c == 3) {
            r.pieces.push_back(
                {.pattern = "IceGola_Deco_UseItm_3_{}_{}.png", .args = {C(13), C(10)}, .at = at[2], .ifSet = 13});
            r.pieces.push_back(
                {.pattern = "IceGola_Deco_UseItm_3_0_1.png", .at = at[2], .where = Where::podium, .ifZero = 13});
        } else {
            // The table moves the second category's piece up to z 2; the podium keeps it at 0.
            r.pieces.push_back({.pattern = "IceGola_Deco_UseItm_{}_{}.png",
                                .args = {N(c), C(10 + c)},
                                .at = at[c - 1],
                                .z = c == 2 ? 2 : 0,
                                .podiumZ = c == 2 ? 0 : kTableZ});
        }
    }
    return r;
}

Recipe cupcake() {
    Recipe r{.plan = {.code = app::kCupcake,
                      .rivalDraws = draws(1, 1, 6, 1, 10),
                      .filledGroups = each(cellsOf(1, 1, 6)),
                      .podiumCells = cellsOf(1, 1, 6),
                      .tableTargets = {{{1645, -875}, {2325, -875}}},
                      .tableBaseScale = 0.8f,
                      .podiumBaseAt = {113, 588},
                      .podiumBaseScale = 0.5f},
             .base = "CupCake_Deco_UseItms_1_{}.png",
             .baseArgs = {C(11)},
             .pieces = {}};
    const Vec2 at[5] = {{177, 315}, {184, 316}, {183, 420}, {180, 329}, {208, 307}};
    // Category 1 is the cup itself, used as the base, so the loop starts at 2 and the positions
    // are indexed by c - 2.
    for (int c = 2; c <= 6; ++c)
        r.pieces.push_back(
            {.pattern = "CupCake_Deco_UseItms_{}_{}.png", .args = {N(c), C(10 + c)}, .at = at[c - 2], .sideZ = true});
    r.pieces.push_back({.pattern = "CupCake_Decoration_Cake.png", .at = {181, 304}, .timesU = true});
    // The cup's front follows cell 11 like the base. Its z of 7 is above the decorations only
    // while the caller's sideZ stays below 7.
    r.pieces.push_back(
        {.pattern = "CupCake_Deco_Cup_Front_{}.png", .args = {C(11)}, .centred = true, .z = 7, .timesU = true});
    return r;
}

Recipe donut() {
    Recipe r{.plan = {.code = app::kDonut,
                      .rivalDraws = draws(1, 1, 5, 1, 10),
                      .filledGroups = each(cellsOf(1, 1, 5)),
                      .podiumCells = cellsOf(1, 1, 5),
                      .tableTargets = {{{1630, -890}, {2325, -890}}},
                      .tableBaseScale = 0.8f,
                      .podiumBaseAt = {105, 565},
                      .podiumBaseScale = 0.4f},
             .base = "DonetDecortionMain.png",
             .baseArgs = {},
             .pieces = {}};
    const Vec2 at[5] = {{215, 173}, {218, 180}, {213, 175}, {201, 188}, {198, 213}};
    for (int c = 1; c <= 5; ++c)
        r.pieces.push_back(
            {.pattern = "DonetDecorationItem_{}_{}.png", .args = {N(c), C(10 + c)}, .at = at[c - 1], .z = c});
    return r;
}

Recipe dollCake() {
    Recipe r{.plan = {.code = app::kDollCake,
                      .rivalDraws = draws(1, 1, 5, 1, 10),
                      .filledGroups = each(cellsOf(1, 1, 5)),
                      .podiumCells = cellsOf(1, 1, 5),
                      .tableTargets = {{{1645, -935}, {2325, -935}}},
                      .tableBaseScale = 0.8f,
                      .podiumBaseAt = {105, 550},
                      .podiumBaseScale = 0.4f},
             .base = "CackDecorationPlate_1.png",
             .baseArgs = {},
             .pieces = {}};
    const Vec2 at[5] = {{195, 209}, {182, 393}, {195, 483}, {195, 483}, {195, 209}};
    // z follows the category except for the fifth, which shares z 1 with the first.
    for (int c = 1; c <= 5; ++c) {
        r.pieces.push_back({.pattern = "DollCackDecorationItem_{}_{}.png",
                            .args = {N(c), C(10 + c)},
                            .at = at[c - 1],
                            .z = c == 5 ? 1 : c});
        // On the podium the doll's dress keeps its top until a fourth-category item covers it.
        if (c == 3)
            r.pieces.push_back({.pattern = "DollCackDecorationItem_3_11.png",
                                .centred = true,
                                .parent = static_cast<int>(r.pieces.size()) - 1,
                                .where = Where::podium,
                                .ifSet = 13,
                                .shownIfZero = 14});
    }
    return r;
}

Recipe weddingCake() {
    Recipe r{.plan = {.code = app::kWeddingCake,
                      .rivalDraws = {},
                      .filledGroups = {},
                      .podiumCells = {},
                      .tableTargets = {{{1630, -935}, {2320, -935}}},
                      .tableBaseScale = 0.8f,
                      .podiumBaseAt = {105, 540},
                      .podiumBaseScale = 0.4f},
             .base = "CackDecorationPlate_1.png",
             .baseArgs = {},
             .pieces = {}};
    r.pieces.push_back({.pattern = "WeddingCackDecorationItem_1_11.png", .at = {213, 119}});
    const Vec2 tierAt[3] = {{213, 182}, {212, 285}, {213, 376}};
    const Vec2 tierScale[3] = {{1, 1}, {0.8218f, 0.8251f}, {0.6157f, 0.6188f}};
    // Tiers overlap in z: tier 2 starts at 3, where tier 1 ends.
    const int tierZ[3][3] = {{1, 2, 3}, {3, 3, 4}, {5, 5, 6}};  // by tier, then category
    // In rows 1 to 3 the row is the category and the column the tier. A category counts as filled
    // only when all three tiers have an item.
    for (int c = 1; c <= 3; ++c) {
        r.plan.rivalDraws = join(r.plan.rivalDraws, draws(c, 1, 3, 1, 10));
        r.plan.filledGroups.push_back(cellsOf(c, 1, 3));
        r.plan.podiumCells = join(r.plan.podiumCells, cellsOf(c, 1, 3));
        for (int t = 1; t <= 3; ++t)
            r.pieces.push_back({.pattern = "WeddingCackDecorationItem_{}_{}.png",
                                .args = {N(c), C(10 * c + t)},
                                .at = tierAt[t - 1],
                                .z = tierZ[t - 1][c - 1],
                                .scale = tierScale[t - 1]});
    }
    const Vec2 at[5] = {{212, 260}, {212, 260}, {214, 425}, {215, 432}, {216, 492}};
    // Categories 4 to 8 have a single cell each, 41 to 81, so Cells must reach index 81. Their z
    // runs from 7 to 11, above the highest tier z of 6.
    for (int c = 4; c <= 8; ++c) {
        r.plan.rivalDraws.push_back({10 * c + 1, 1, 10});
        r.plan.filledGroups.push_back({10 * c + 1});
        r.plan.podiumCells.push_back(10 * c + 1);
        r.pieces.push_back({.pattern = "WeddingCackDecorationItem_{}_{}.png",
                            .args = {N(c), C(10 * c + 1)},
                            .at = at[c - 4],
                            .z = c + 3});
    }
    return r;
}

// Built once, on the first call, and never changed afterwards, so pointers into the list stay
// valid for as long as it exists.
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all{cake(),    juice(), cookie(),   sandwich(),   iceGola(),
                                         cupcake(), donut(), dollCake(), weddingCake()};
    return all;
}

const Recipe* recipe(int code) {
    for (const Recipe& r : recipes())
        if (r.plan.code == code) return &r;
    return nullptr;
}

int valueOf(const Arg& a, const Cells& cells) {
    return a.cell >= 0 ? cells[static_cast<std::size_t>(a.cell)] : a.value;
}

// Fixed numbers are ignored; only a cell holding 0 counts.
bool anyZero(const std::vector<Arg>& args, const Cells& cells) {
    for (const Arg& a : args)
        if (a.cell >= 0 && cells[static_cast<std::size_t>(a.cell)] == 0) return true;
    return false;
}

// The number of arguments varies by piece, hence the run-time store. A pattern with more
// placeholders than arguments makes fmt throw; surplus arguments are ignored.
std::string nameOf(const std::string& pattern, const std::vector<Arg>& args, const Cells& cells) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const Arg& a : args) store.push_back(valueOf(a, cells));
    return fmt::vformat(pattern, store);
}

int cell(const Cells& cells, int i) { return i >= 0 ? cells[static_cast<std::size_t>(i)] : 0; }

}  // namespace

// Null for a code without a recipe. The plan belongs to the static list, so callers must not free
// it.
const KitchenPlan* kitchenPlan(int code) {
    const Recipe* r = recipe(code);
    return r ? &r->plan : nullptr;
}

// Returns 0 for an unknown code. A sandwich with cells 11, 12, 14 and 16 set gives 3, because 16
// is in no group.
int filledCategories(int code, const Cells& cells) {
    const KitchenPlan* plan = kitchenPlan(code);
    if (!plan) return 0;
    int n = 0;
    for (const auto& group : plan->filledGroups) {
        // Starts true, so an empty group would count as filled.
        bool all = true;
        for (int c : group) all = all && cells[static_cast<std::size_t>(c)] != 0;
        if (all) ++n;
    }
    return n;
}

// The caller owns the returned base, and the pieces hang below it. The base's own position and
// scale are not set here; the plan carries those values for table and podium. An unknown code
// gives null.
std::unique_ptr<eng::Sprite> drawCreation(app::Context& ctx, int code, const Cells& cells, DrawAt at, float U) {
    const Recipe* r = recipe(code);
    if (!r) return nullptr;
    auto base = eng::make<eng::Sprite>(ctx.images, nameOf(r->base, r->baseArgs, cells));
    // One entry per recipe piece, left null when a piece is skipped, so parent indices keep
    // matching the recipe.
    std::vector<eng::Sprite*> drawn(r->pieces.size(), nullptr);
    for (std::size_t i = 0; i < r->pieces.size(); ++i) {
        const Piece& p = r->pieces[i];
        if ((p.where == Where::table && at.podium) || (p.where == Where::podium && !at.podium)) continue;
        if (p.ifZero >= 0 && cell(cells, p.ifZero) != 0) continue;
        if (p.ifSet >= 0 && cell(cells, p.ifSet) == 0) continue;
        const std::string image = nameOf(p.pattern, p.args, cells);
        // A category left unset shows nothing where the kitchen has no picture for item 0.
        if (anyZero(p.args, cells) && !ctx.images.contains(image)) continue;
        eng::Sprite* parent = base.get();
        if (p.parent >= 0) {
            // A null parent was skipped itself, and its children go with it: a cookie that is not
            // drawn takes its decorations along.
            parent = drawn[static_cast<std::size_t>(p.parent)];
            if (!parent) continue;
        }
        int z = p.z;
        // A podium z of its own wins over sideZ. The sandwich's first topping gets z 1 on the
        // podium whatever sideZ is, and sideZ on the table.
        if (at.podium && p.podiumZ != kTableZ) {
            z = p.podiumZ;
        } else if (p.sideZ) {
            z = at.sideZ;
        }
        auto& piece = parent->add(eng::make<eng::Sprite>(ctx.images, image), z);
        const eng::Size ps = parent->size();
        // A centred piece depends on its parent's size: on a base of 400 by 200, the sandwich
        // lid's offset {2, 95} lands at {202, 195}.
        piece.setPosition(p.centred ? Vec2{ps.w / 2 + p.at.x, ps.h / 2 + p.at.y} : p.at);
        const float k = p.timesU ? U : 1;
        piece.setScale(p.scale.x * k, p.scale.y * k);
        if (p.shownIfZero >= 0) piece.setVisible(cell(cells, p.shownIfZero) == 0);
        drawn[i] = &piece;
    }
    return base;
}

}  // namespace contest
