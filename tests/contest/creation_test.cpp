// Creations on the contest table and the podium, drawn from a set of choices for all nine
// kitchens with the baked pictures, and the count of filled categories that places the player.

#include <algorithm>

#include "contest/creation.h"
#include "contest_game.h"

namespace {

using namespace contest_test;
using contest::Cells;

/// Every cell a kitchen's rival can hold, set to `value` (and shapes, fruit and glasses to 1).
Cells full(int code, int value) {
    // Cells that no draw names stay 0, which means nothing chosen. The others get the value held
    // within their own range: with value 3, a range of 1 to 2 gives 2. The code must be one that
    // has a plan.
    Cells cells{};
    for (const auto& d : contest::kitchenPlan(code)->rivalDraws)
        cells[static_cast<std::size_t>(d.cell)] = std::min(std::max(value, d.lo), d.hi);
    return cells;
}

/// The pictures of a creation in drawing order, the base included.
std::vector<std::string> drawingOrder(eng::Sprite& base) {
    std::vector<std::string> out;
    // Nodes that are not sprites are passed over. Visibility is not looked at here, so a test that
    // cares about it has to ask the sprite itself.
    base.forEachInOrder([&](eng::Node& n) {
        if (auto* s = dynamic_cast<eng::Sprite*>(&n)) out.push_back(s->image());
    });
    return out;
}

std::ptrdiff_t indexOf(const std::vector<std::string>& v, const std::string& image) {
    // Gives the first match, or -1 if there is none, so that a result below 0 can serve as the
    // check that a picture is absent.
    auto it = std::find(v.begin(), v.end(), image);
    return it == v.end() ? -1 : it - v.begin();
}

TEST(Creation, EachKitchenDrawsItsBaseAndPiecesFromItsOwnPictures) {
    struct Case {
        int code;
        std::size_t pieces;  // pictures besides the base
        std::string base;
        std::string somePiece;
    };
    // The choices are drawn with value 3, which is why the sample pieces carry a 3 in their names.
    const std::vector<Case> cases{
        {app::kCake, 6, "CackDecorationPlate_1.png", "CackDecorationItem_6_3.png"},
        {app::kJuice, 8, "JM_UseGlass_3_1.png", "JM_UseGlass_Juice_Conterst_3_3.png"},
        {app::kCookie, 25, "ShapeDish.png", "CookiDecorationItem_3_2_3.png"},
        {app::kSandwich, 8, "DecorationVBradDown.png", "SandWDcoration_3_3_2.png"},
        {app::kIceGola, 9, "IceGola_Deco_Plat_1.png", "IceGola_Deco_UseItm_3_3_3.png"},
        {app::kCupcake, 7, "CupCake_Deco_UseItms_1_3.png", "CupCake_Deco_Cup_Front_3.png"},
        {app::kDonut, 5, "DonetDecortionMain.png", "DonetDecorationItem_5_3.png"},
        {app::kDollCake, 5, "CackDecorationPlate_1.png", "DollCackDecorationItem_2_3.png"},
        {app::kWeddingCake, 15, "CackDecorationPlate_1.png", "WeddingCackDecorationItem_8_3.png"},
    };
    HeadlessGame game(returning());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each kitchen is drawn twice, once for the table and once for the podium, with a
        // different sideZ. Base and pieces must be the same in both.
        for (bool podium : {false, true}) {
            auto base = contest::drawCreation(game.context(), c.code, full(c.code, 3), {podium, podium ? 3 : 2}, 1);
            ASSERT_TRUE(base);
            const auto order = drawingOrder(*base);
            EXPECT_EQ(base->image(), c.base);
            // The doll's dress top is the podium's own extra piece.
            const std::size_t extra = podium && c.code == app::kDollCake ? 1 : 0;
            // The order list includes the base, hence the 1: the doll cake has 5 + 1 = 6 pictures
            // on the table and 7 on the podium.
            EXPECT_EQ(order.size(), c.pieces + 1 + extra);
            EXPECT_GE(indexOf(order, c.somePiece), 0);
        }
    }
    // Checked once after all the drawings, so a picture name that was built wrongly for any
    // kitchen shows up here, listed in the message.
    EXPECT_TRUE(game.missingAssets().empty()) << fmt::format("{}", fmt::join(game.missingAssets(), ", "));
}

TEST(Creation, ThePlayersSandwichOnThePodiumKeepsItsToppingsUnderTheScoops) {
    HeadlessGame game(returning());
    Cells cells = full(app::kSandwich, 2);
    auto base = contest::drawCreation(game.context(), app::kSandwich, cells, {.podium = true, .sideZ = 3}, 1);
    const auto order = drawingOrder(*base);
    const auto scoop3 = indexOf(order, "SandWDcoration_3_2_3.png");
    // Has to hold before the comparisons: with -1 for a missing scoop, they would report a wrong
    // order instead of a missing picture.
    ASSERT_GE(scoop3, 0);
    EXPECT_LT(indexOf(order, "SandWDcoration_1_2.png"), scoop3);
    EXPECT_LT(indexOf(order, "SandWDcoration_2_2.png"), scoop3);
    EXPECT_LT(indexOf(order, "DecorationVBradDown.png"), indexOf(order, "SandWDcoration_1_2.png"));
}

TEST(Creation, PodiumDifferencesOfTheDollCakeAndTheIceGola) {
    HeadlessGame game(returning());
    // Draws the podium's doll cake with the given choice in cell 14 and tells whether the extra
    // top is visible. With 0 in that cell the top shows; with an item chosen, here 4, it does not.
    auto shownTop = [&](int fourth) {
        Cells cells = full(app::kDollCake, 2);
        cells[14] = fourth;
        auto base = contest::drawCreation(game.context(), app::kDollCake, cells, {.podium = true, .sideZ = 3}, 1);
        bool shown = false;
        base->forEachInOrder([&](eng::Node& n) {
            if (auto* s = dynamic_cast<eng::Sprite*>(&n); s && s->image() == "DollCackDecorationItem_3_11.png")
                shown = s->visible();
        });
        return shown;
    };
    EXPECT_TRUE(shownTop(0));
    EXPECT_FALSE(shownTop(4));

    Cells gola = full(app::kIceGola, 2);
    // Clearing one cell must leave its picture out altogether, so the search below gives -1, while
    // the rest of the creation is still drawn.
    gola[13] = 0;
    auto podium = contest::drawCreation(game.context(), app::kIceGola, gola, {.podium = true, .sideZ = 3}, 1);
    const auto order = drawingOrder(*podium);
    EXPECT_LT(indexOf(order, "IceGola_Deco_UseItm_3_2_2.png"), 0);
    EXPECT_TRUE(game.missingAssets().empty()) << fmt::format("{}", fmt::join(game.missingAssets(), ", "));
}

TEST(Creation, FilledCategoriesCountByEachKitchensRule) {
    struct Case {
        const char* what;
        int code;
        std::vector<int> set;
        int filled;
    };
    // The tens digit is the row. Rows 1 to 3 need all three tiers, and 33 is missing, so only two
    // of them count; rows 4 to 8 need a single cell each and add five, which makes 7.
    std::vector<int> wedding{11, 12, 13, 21, 22, 23, 31, 32, 41, 51, 61, 71, 81};
    // In the cookie case the tens digit is the cookie, which counts only with all four of its
    // items: 11 to 14 and 21 to 24 are complete, the other three stop at the third item, so the
    // result is 2.
    const std::vector<Case> cases{
        {"a cake of three categories", app::kCake, {11, 12, 13}, 3},
        {"a complete cupcake", app::kCupcake, {11, 12, 13, 14, 15, 16}, 6},
        {"a juice's fruit and glass are no category", app::kJuice, {10, 16, 11, 12, 13}, 3},
        {"a sandwich's scoops beyond the fifth column", app::kSandwich, {11, 12, 13, 14, 16, 17}, 4},
        {"two cookies complete, three short of one item",
         app::kCookie,
         {11, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33, 41, 42, 43, 51, 52, 53},
         2},
        {"a wedding cake with the third row short of a tier", app::kWeddingCake, wedding, 7},
        {"a code without a kitchen", 11, {11, 12, 13, 14}, 0},
    };
    for (const Case& c : cases) {
        Cells cells{};
        // Any choice will do, as the rules tested here ask which cells are filled; the rest stay
        // 0.
        for (int i : c.set) cells[static_cast<std::size_t>(i)] = 1;
        EXPECT_EQ(contest::filledCategories(c.code, cells), c.filled) << c.what;
    }
}

}  // namespace
