// The cupcake kitchen played by touch: the counted strokes of the sifter, the whisk and the piping
// bag, each kept over a let-go; the camera that comes back exactly after a close-up cut short; the
// cupcake's six categories; and the two ways out after Done.

#include "kitchen_game.h"

namespace {

using namespace kitchens_test;
using eng::Vec2;
using support::NodeView;

constexpr int kUsable = 255;
constexpr int kArmed = 10;

app::SceneTable::Factory standIn() {
    return [](app::Context& ctx) { return std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize); };
}

struct Cup : Game {
    Cup() : Game({{"ContestView", standIn()}}, kCupcakeNames) {}
    explicit Cup(eng::Size frame) : Game({{"ContestView", standIn()}}, kCupcakeNames, frame) {}
    /// A node of the world by its picture's name and, if asked, its tag.
    std::optional<NodeView> node(std::string_view prefix, std::optional<int> tag = std::nullopt) {
        for (const NodeView& n : game.visibleNodes())
            if (n.content.starts_with(prefix) && n.shown && (!tag || n.tag == *tag)) return n;
        return std::nullopt;
    }
    int rank(int slot) { return state().RankItem[static_cast<std::size_t>(slot)]; }
    /// The finger down on a node, then one frame.
    void press(const NodeView& n) {
        game.down(n.box.centre());
        game.frames(1);
    }
    /// One move a frame between two world points, `count` times, the finger still down.
    /// `count` moves back and forth between a and b; each one goes somewhere, so the first goes
    /// to b when the finger already stands on a.
    void strokes(Vec2 a, Vec2 b, int count) {
        const int first = last_ && *last_ == a ? 1 : 0;
        for (int i = first; i < first + count; ++i) {
            last_ = i % 2 == 0 ? a : b;
            game.move(screen(*last_));
            game.frames(1);
        }
    }
    std::optional<Vec2> last_;
    void lift(Vec2 world) {
        game.up(screen(world));
        game.frames(1);
    }
    /// Cooks until the tool with that picture and tag stands still and ready.
    void cookUntilReady(std::string_view prefix, std::optional<int> tag, int opacity = kUsable) {
        const auto o = bot.cookUntil([&] {
            auto n = node(prefix, tag);
            return n && n->opacity == opacity;
        });
        ASSERT_TRUE(o.reached) << o.why;
        settle();
        // Out of whatever lock the bot's last touch started.
        game.seconds(2);
    }
};

TEST(CupcakeKitchen, SiftingTakes213MovesAndKeepsItsCountOverALetGo) {
    Cup g;
    g.openKitchen(Play::order);
    g.cook(3);
    g.cookUntilReady("FlowerCharni_", kArmed);
    ASSERT_EQ(g.node("FlowerCharni_3.png")->opacity, 255) << "the sifter is full, nothing sifted yet";
    const Vec2 a{760, -464}, b{770, -464};
    // 123 moves empty the sifter into the bowl, 90 more finish it: 212 over two holds are not enough.
    g.press(*g.node("FlowerCharni_", kArmed));
    g.strokes(a, b, 150);
    g.lift(b);
    g.game.seconds(1);
    EXPECT_EQ(g.step(), 3);
    ASSERT_TRUE(g.node("FlowerCharni_", kArmed)) << "the sifter is back, still armed";
    g.press(*g.node("FlowerCharni_", kArmed));
    g.strokes(a, b, 62);
    g.game.seconds(2);
    EXPECT_EQ(g.step(), 3) << "a finger held still sifts nothing";
    g.strokes(a, b, 1);
    g.lift(b);
    EXPECT_TRUE(g.until([&] { return g.step() == 4; }, 2)) << "the 213th move finishes the sifting";
}

TEST(CupcakeKitchen, Whisking201CountedMovesInTheBowlKeptOverALetGo) {
    Cup g;
    g.openKitchen(Play::order);
    g.cook(5);
    g.cookUntilReady("ChoclateMixer_1.png", kArmed);
    // The count is the batter's tag; the bot may have made a few strokes already.
    auto count = [&] { return g.node("CupCake_BowlMixing_Animation_")->tag; };
    const int before = count();
    ASSERT_LT(before, 100);
    const Vec2 a{800, -490}, b{806, -490};
    g.game.down(g.node("ChoclateMixer_1.png", kArmed)->box.centre());
    g.game.seconds(1.2);
    // At x 711 the whisk is in the bowl and beats, but the move is not counted.
    g.strokes({711, -490}, {711, -490}, 1);
    EXPECT_TRUE(g.node("ChoclateMixer_2.png") || g.node("ChoclateMixer_3.png")) << "it beats";
    EXPECT_EQ(count(), before);
    g.strokes(a, b, 100);
    EXPECT_EQ(count(), before + 100);
    // Out of the bowl it stops, and counts nothing.
    g.strokes({1000, -300}, {1010, -300}, 20);
    EXPECT_TRUE(g.node("ChoclateMixer_1.png"));
    EXPECT_EQ(count(), before + 100);
    g.lift({1010, -300});
    g.game.seconds(2.5);
    ASSERT_TRUE(g.node("ChoclateMixer_1.png", kArmed)) << "back home, still armed";
    EXPECT_EQ(count(), before + 100) << "the count stays over a let-go";
    g.press(*g.node("ChoclateMixer_1.png", kArmed));
    g.strokes(a, b, 200 - count());
    g.game.seconds(2);
    EXPECT_EQ(g.station(), 0) << "200 counted moves are not enough";
    g.strokes(a, b, 1);
    EXPECT_TRUE(g.until([&] { return g.station() == 1; }, 3)) << "the 201st finishes the batter";
    EXPECT_TRUE(g.node("CupCake_BowlMixing_Animation_8.png"));
}

TEST(CupcakeKitchen, Piping123MovesOverTheLinersKeptOverALetGo) {
    Cup g;
    g.openKitchen(Play::order);
    const auto o = g.bot.cookUntil([&] {
        auto panel = g.node("CupCake_Pnl_Liq_Bag_");
        return g.station() == 2 && panel && panel->opacity == kUsable;
    });
    ASSERT_TRUE(o.reached) << o.why;
    g.settle();
    g.game.seconds(2);
    // The finger 135 above the nozzle's probe: over the liners.
    const Vec2 a{600, -560}, b{604, -560};
    g.press(*g.node("CupCake_Pnl_Liq_Bag_"));
    g.strokes(a, b, 122);
    g.lift(b);
    g.game.seconds(1.5);
    EXPECT_FALSE(g.node("OvenDoor_1.png", kArmed)) << "122 moves do not fill the liners";
    ASSERT_TRUE(g.node("CupCake_Pnl_Liq_Bag_", std::nullopt)) << "the bag is back on its panel";
    g.press(*g.node("CupCake_Pnl_Liq_Bag_"));
    g.strokes(a, b, 1);
    EXPECT_TRUE(g.until([&] { return g.node("OvenDoor_1.png", kArmed).has_value(); }, 2))
        << "the 123rd move fills them, and the oven door takes a tap";
}

TEST(CupcakeKitchen, TheIcingColourIsTappedFromItsListAndColoursTheBagAtTheOven) {
    Cup g;
    g.openKitchen(Play::order);
    const auto o = g.bot.cookUntil([&] {
        auto first = g.find("CupCake_Pnl_Bag_Color_1.png");
        return first && first->box.w > 0;
    });
    ASSERT_TRUE(o.reached) << o.why;
    g.game.seconds(3);
    EXPECT_FALSE(g.shown("CommonDoneButton.png")) << "no Done before a colour";
    // A drag on the list scrolls it and chooses nothing.
    const Vec2 third = g.find("CupCake_Pnl_Bag_Color_3.png")->box.centre();
    g.game.down(third);
    for (int i = 1; i <= 6; ++i) {
        g.game.move(third + Vec2{0, 3.0f * static_cast<float>(i)});
        g.game.frames(1);
    }
    g.game.up(third + Vec2{0, 18});
    g.game.seconds(1.5);
    EXPECT_FALSE(g.shown("CommonDoneButton.png"));
    EXPECT_TRUE(g.node("CupCake_Liq_Bag.png")) << "the bag as it was closed";
    ASSERT_TRUE(g.tap("CupCake_Pnl_Bag_Color_3.png"));
    g.game.seconds(1.5);
    EXPECT_TRUE(g.node("CupCake_Liq_Bag_3.png"));
    // Another colour may still be chosen; the last one counts.
    ASSERT_TRUE(g.tap("CupCake_Pnl_Bag_Color_2.png"));
    g.game.seconds(1.5);
    EXPECT_TRUE(g.node("CupCake_Liq_Bag_2.png"));
    ASSERT_TRUE(g.tap("CommonDoneButton.png"));
    ASSERT_TRUE(g.until([&] { return g.station() == 2; }, 6));
    EXPECT_TRUE(g.until([&] { return g.find("CupCake_Pnl_Liq_Bag_2.png").has_value(); }, 4))
        << "the bag at the oven has the colour chosen last";
}

TEST(CupcakeKitchen, AToolLetGoShortGoesBackArmedAndTheBatterIsStillMade) {
    // The board, an egg, the flour spoon, the sugar spoon and the fruit plate, each let go once
    // on its way.
    for (int step : {0, 1, 2, 4, 5}) {
        SCOPED_TRACE(step);
        Cup g;
        g.openKitchen(Play::none);
        g.bot.slipAt(step);
        const TouchBot::Outcome o = g.bot.cook();
        ASSERT_TRUE(o.reached) << o.why;
        EXPECT_EQ(o.slips, 1);
    }
}

TEST(CupcakeKitchen, AFruitPlateLetGoDuringItsCloseUpBringsTheCameraBackExactly) {
    Cup g;
    g.openKitchen(Play::order);
    g.cook(5);
    g.cookUntilReady("JM_CutFruit_Plat.png", std::nullopt);
    const auto before = g.world();
    for (double after : {0.1, 0.5, 0.9}) {
        SCOPED_TRACE(after);
        const Vec2 at = g.node("JM_CutFruit_Plat.png")->box.centre();
        g.game.down(at);
        g.game.frames(1);
        g.game.seconds(after);
        g.game.up(at);
        g.game.frames(1);
        g.game.seconds(2);
        EXPECT_EQ(g.world(), before) << "the camera stands where it stood before the pick";
    }
}

TEST(CupcakeKitchen, AFingerThatFollowsTheHandDropsThePlateAndPipesThoughTheCameraClosesInAtEveryShape) {
    for (const eng::Size frame : {eng::Size{1136, 640}, eng::Size{2400, 1080}, eng::Size{2048, 1536}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        Cup g(frame);
        g.openKitchen(Play::none);
        g.cook(5);
        g.cookUntilReady("JM_CutFruit_Plat.png", std::nullopt);
        followHand(g);
        EXPECT_EQ(g.node("JM_CutFruit_Plat.png")->opacity, 254) << "the plate is tipped over the bowl";
        g.cookUntilReady("CupCake_Pnl_Liq_Bag_", std::nullopt);
        followHand(g);
        const auto batter = g.node("CupCake_Plat_Cupcake_1.png");
        ASSERT_TRUE(batter);
        EXPECT_GT(batter->box.h, 0) << "the nozzle was over the liners, piping";
    }
}

TEST(CupcakeKitchen, EachCategoryShowsOnTheCupcakeAndIsRecordedAndReplaced) {
    Cup g;
    g.openKitchen(Play::order);
    g.cook();
    g.game.seconds(3);
    EXPECT_FALSE(g.shown("CommonDoneButton.png")) << "no Done before an item";
    openCategory(g, 2);
    // Done stands hidden beside the strip: a tap there does nothing yet.
    for (const NodeView& n : g.game.visibleNodes())
        if (n.content == "CommonDoneButton.png") g.game.tap(n.box.centre());
    g.game.seconds(8);
    EXPECT_EQ(g.station(), 3) << "still decorating";
    ASSERT_TRUE(g.tap(g.names.thumbOf(2, 4)));
    g.game.seconds(0.7);
    EXPECT_FALSE(g.shown("CommonDoneButton.png")) << "the cream's Done waits for its reveal";
    g.game.seconds(1.2);
    EXPECT_TRUE(g.shown("CommonDoneButton.png"));
    const std::pair<int, int> items[] = {{1, 3}, {3, 5}, {4, 2}, {5, 7}, {6, 9}};
    for (auto [c, n] : items) decorate(g, c, n);
    g.game.seconds(1);
    EXPECT_TRUE(g.node("CupCake_Deco_UseItms_1_3.png"));
    EXPECT_TRUE(g.node("CupCake_Deco_Cup_Front_3.png"));
    for (auto [c, n] : std::vector<std::pair<int, int>>{{2, 4}, {3, 5}, {4, 2}, {5, 7}, {6, 9}})
        EXPECT_TRUE(g.node(fmt::format("CupCake_Deco_UseItms_{}_{}.png", c, n))) << c;
    EXPECT_EQ(g.rank(11), 3);
    EXPECT_EQ(g.rank(12), 4);
    EXPECT_EQ(g.rank(16), 9);
    // Another item of a category replaces its own, and nothing else.
    decorate(g, 4, 6);
    g.game.seconds(1);
    EXPECT_EQ(g.rank(14), 6);
    EXPECT_TRUE(g.node("CupCake_Deco_UseItms_4_6.png"));
    EXPECT_FALSE(g.node("CupCake_Deco_UseItms_4_2.png"));
    EXPECT_EQ(g.rank(13), 5);
    EXPECT_EQ(g.rank(15), 7);
}

TEST(CupcakeKitchen, DoneBoxesTheCupcakeOrHandsAContestEntryOver) {
    for (Play play : {Play::order, Play::contest}) {
        SCOPED_TRACE(play == Play::order ? "order" : "contest");
        Cup g;
        g.openKitchen(play);
        g.cook();
        g.game.seconds(3);
        decorate(g, 1, 2);
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        const double done = g.time();
        if (play == Play::contest) {
            ASSERT_TRUE(g.until([&] { return g.scene() == "ContestView"; }, 8));
            EXPECT_NEAR(g.time() - done, 6.3, 0.1);
            continue;
        }
        ASSERT_TRUE(g.until([&] { return g.station() == 4; }, 8));
        EXPECT_NEAR(g.time() - done, 6.3, 0.1);
        EXPECT_TRUE(g.until([&] { return g.find("PakingPart_Up_4.png").has_value(); }, 3)) << "the box closes";
        EXPECT_TRUE(g.until([&] { return g.scene() == "Loding_Screen"; }, 5));
        EXPECT_EQ(g.state().WhichFullAdDisplay, 2);
    }
}

}  // namespace
