// The wedding-cake kitchen played by touch: the batter poured into three tins in any order, the
// tins in and out of the oven, the counts of its working steps, and the decoration of a cake of
// three tiers.

#include "kitchen_game.h"

namespace {

using namespace kitchens_test;
using eng::Vec2;
using support::NodeView;

constexpr const char* kFlourBowl = "FloarBowal_Back_1.png";
/// A tool's tag: idle, armed for its first use, armed for its second.
constexpr int kIdle = 0;
constexpr int kArmed = 10;
constexpr int kArmedAgain = 20;
/// Where each tin's arrow stands while the batter is poured, in the world.
constexpr Vec2 kPourArrow[] = {{1194, -610}, {989, -590}, {732, -552}};
/// A height in the world above the top of every tin's arrow.
constexpr float kOverTheArrows = -380;

struct Wedding : Game {
    Wedding() : Game(kWeddingNames) {}
    std::uint8_t batter(int tin) {
        for (const NodeView& n : game.visibleNodes())
            if (n.content == fmt::format("WeddingOvenBowal_Cack_{}.png", tin)) return n.opacity;
        return 0;
    }
    /// Shown or not (a tool that has slid away is hidden).
    int opacityOf(std::string_view prefix) {
        for (const NodeView& n : game.visibleNodes())
            if (n.content.starts_with(prefix)) return n.opacity;
        return -1;
    }
    int arrowsInView() {
        int n = 0;
        const eng::Size v = game.engine().visibleSize();
        for (const NodeView& a : game.visibleNodes())
            if (a.content == "common_ArrowIndication.png" && a.box.intersects({0, 0, v.w, v.h})) ++n;
        return n;
    }
    /// The picture on a tier sprite or a whole-cake sprite of the plate, with its tag.
    std::optional<NodeView> onCake(const std::string& image) { return find(image); }
    int rank(int slot) { return state().RankItem[static_cast<std::size_t>(slot)]; }

    void tapTier(int tier) {
        auto icon = startingWith(fmt::format("CakeSelectedIcon_{}_", tier));
        ASSERT_TRUE(icon);
        game.tap(icon->box.centre());
        game.seconds(2.6);
    }
};

TEST(WeddingCakeKitchen, TheBatterGoesIntoTheTinsInAnyOrderAndOnlyEmptyTinsShowArrows) {
    Wedding g;
    g.openKitchen(Play::none);
    g.cook(10);
    ASSERT_TRUE(g.until([&] { return g.find(kFlourBowl) && g.find(kFlourBowl)->tag == kArmed; }, 6));
    g.settle();
    int poured = 0;
    for (int tin : {2, 3, 1}) {
        SCOPED_TRACE(tin);
        auto bowl = g.find(kFlourBowl);
        ASSERT_TRUE(bowl);
        const Vec2 from = bowl->box.centre();
        g.game.down(from);
        g.game.frames(1);
        EXPECT_EQ(g.arrowsInView(), 3 - poured) << "an arrow over each empty tin";
        // A player who wants a far tin first lifts the bowl over the nearer ones: carried straight
        // along the row, the bowl passes over the nearer tin's rim and pours there.
        const Vec2 to = g.screen(kPourArrow[tin - 1]);
        const Vec2 lifted = g.screen({0, kOverTheArrows});
        const Vec2 path[] = {{from.x, lifted.y}, {to.x, lifted.y}, to};
        Vec2 at = from;
        for (const Vec2 next : path) {
            for (int i = 1; i <= 10; ++i) {
                g.game.move(at + (next - at) * (static_cast<float>(i) / 10));
                g.game.frames(1);
            }
            at = next;
        }
        g.game.up(to);
        g.game.seconds(7.5);
        ++poured;
        EXPECT_EQ(g.batter(tin), 255);
        EXPECT_EQ(g.arrowsInView(), 3 - poured) << "the other empty tins keep their arrows";
        EXPECT_EQ(g.step(), poured == 3 ? 11 : 10);
    }
    for (int tin = 1; tin <= 3; ++tin) EXPECT_EQ(g.batter(tin), 255);
    EXPECT_EQ(g.opacityOf("Flor_BowlMixing_Animation_"), 0) << "the bowl is empty, and gone";
}

TEST(WeddingCakeKitchen, TheMixedBowlCannotBeTakenBeforeItsPourIsArmed) {
    Wedding g;
    g.openKitchen(Play::none);
    g.cook(10);
    // The mixer is home; the drill's mark on the bowl is gone with it.
    auto bowl = g.find(kFlourBowl);
    ASSERT_TRUE(bowl);
    EXPECT_EQ(bowl->tag, kIdle);
    g.settle();
    bowl = g.find(kFlourBowl);
    g.game.down(bowl->box.centre());
    g.game.frames(1);
    EXPECT_EQ(g.arrowsInView(), 0) << "a taken bowl would show the tins' arrows";
    g.game.move(bowl->box.centre() + Vec2{40, 20});
    g.game.frames(1);
    g.game.up(bowl->box.centre() + Vec2{40, 20});
    EXPECT_EQ(g.find(kFlourBowl)->tag, kIdle);
    // Once its step arms it, it pours as usual.
    g.cook(11);
}

TEST(WeddingCakeKitchen, StirringAndMixingCountFromTheUnsetTagAndSiftingEndsOnItsTwoHundredAndFourteenthMove) {
    struct Case {
        int step;
        const char* tool;
        const char* work;  // the layer whose tag holds the count
        Vec2 zone;         // a world point inside the work zone
        int moves;         // the move that ends the step
    };
    for (const Case& c : {Case{2, "MakingSpoonPenal.png", "PanInChoclate_Anim_", {850, 200}, 202},
                          Case{7, "FlowerCharni_4.png", "FlowerCharni_3.png", {515, -480}, 214},
                          Case{9, "ChoclateMixer_1.png", "Flor_BowlMixing_Animation_", {560, -480}, 202}}) {
        SCOPED_TRACE(c.step);
        Wedding g;
        g.openKitchen(Play::none);
        g.cook(c.step);
        g.game.seconds(2.5);
        g.settle();
        EXPECT_EQ(g.startingWith(c.work)->tag, -1) << "nothing counted yet";
        auto tool = g.find(c.tool);
        ASSERT_TRUE(tool);
        g.game.down(tool->box.centre());
        g.game.frames(1);
        int side = 1;
        for (int i = 0; i < c.moves - 1; ++i) {
            side = -side;
            g.game.move(g.screen(c.zone + Vec2{15.0f * side, 0}));
            g.game.frames(1);
        }
        g.game.seconds(0.3);
        EXPECT_EQ(g.step(), c.step) << "one move short";
        g.game.move(g.screen(c.zone));
        EXPECT_TRUE(g.until([&] { return g.step() == c.step + 1; }, 0.4)) << "the last move ends it";
        g.game.up(g.screen(c.zone));
    }
}

TEST(WeddingCakeKitchen, AToolLetGoShortOfItsTargetGoesBackAndTheCakeStillBakes) {
    for (int step : {10, 12, 17}) {
        SCOPED_TRACE(step);
        Wedding g;
        g.openKitchen(Play::none);
        g.bot.slipAt(step);
        const TouchBot::Outcome o = g.bot.cook();
        ASSERT_TRUE(o.reached) << o.why;
        EXPECT_EQ(o.slips, 1);
        EXPECT_TRUE(g.decorating());
    }
}

TEST(WeddingCakeKitchen, TheTinsGoInOneByOneFromTinThreeAndComeOutFromTinOne) {
    Wedding g;
    g.openKitchen(Play::none);
    auto armedTin = [&]() -> int {
        for (int k = 1; k <= 3; ++k) {
            auto tin = g.find(fmt::format("WeddingOvenBowal_{}_1.png", k));
            if (tin && (tin->tag == kArmed || tin->tag == kArmedAgain)) return k;
        }
        return 0;
    };
    std::vector<int> moved;
    for (int step : {12, 17}) {
        g.cook(step);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(g.until([&] { return armedTin() != 0; }, 5));
            const int k = armedTin();
            moved.push_back(k);
            g.game.seconds(0.6);  // the last put-down's lock
            const Vec2 from = g.find(fmt::format("WeddingOvenBowal_{}_1.png", k))->box.centre();
            g.game.down(from);
            g.game.frames(1);
            auto arrow = g.find("common_ArrowIndication.png");
            ASSERT_TRUE(arrow);
            const Vec2 to = arrow->box.centre();
            for (int f = 1; f <= 15; ++f) {
                g.game.move(from + (to - from) * (static_cast<float>(f) / 15));
                g.game.frames(1);
            }
            g.game.up(to);
            ASSERT_TRUE(g.until([&] { return armedTin() != k; }, 3)) << "tin " << k << " put down";
        }
        EXPECT_TRUE(g.until([&] { return g.step() == step + 1; }, 3));
    }
    EXPECT_EQ(moved, (std::vector<int>{3, 2, 1, 1, 2, 3}));
}

TEST(WeddingCakeKitchen, TheHandTapsOnAtTheSwitchedOffOvenUntilTheDoorsHintTakesIt) {
    Wedding g;
    g.openKitchen(Play::none);
    g.cook(15);
    ASSERT_TRUE(g.until([&] { return g.find("OvenBtn.png") && g.find("OvenBtn.png")->tag == kArmedAgain; }, 3));
    g.settle();
    g.game.seconds(0.6);  // the hand shows
    const eng::Rect button = g.find("OvenBtn.png")->box;
    auto hand = [&] { return g.startingWith("head_click"); };
    ASSERT_TRUE(hand());
    const Vec2 atButton = hand()->box.centre();
    g.game.tap(button.centre());
    g.game.seconds(0.4);
    ASSERT_TRUE(hand()) << "still tapping the button while the next step waits";
    EXPECT_EQ(hand()->box.centre(), atButton);
    g.game.seconds(0.6);
    ASSERT_TRUE(hand());
    EXPECT_GT(eng::distance(hand()->box.centre(), atButton), 50) << "on to the door";
}

TEST(WeddingCakeKitchen, TieredItemsGoOnTheChosenTierAndEveryCategoryIsRecordedInItsSlot) {
    Wedding g;
    g.openKitchen(Play::order);
    g.cook();
    g.game.seconds(1.6);
    // Opening a category always starts on the bottom tier.
    decorate(g, 3, 5);
    EXPECT_EQ(g.rank(31), 5);
    g.tapTier(2);
    applyItem(g, 3, 12);
    EXPECT_EQ(g.rank(32), 12) << "the middle tier";
    EXPECT_EQ(g.rank(31), 5);
    g.tapTier(3);
    applyItem(g, 3, 11);
    EXPECT_EQ(g.rank(33), 11);
    EXPECT_TRUE(g.onCake("WeddingCackDecorationItem_3_12.png"));
    EXPECT_TRUE(g.onCake("WeddingCackDecorationItem_3_11.png"));
    // A tier chosen in one category does not carry over to the next.
    decorate(g, 1, 4);
    EXPECT_EQ(g.rank(11), 4);
    EXPECT_EQ(g.rank(12), 0);
    // The whole-cake categories, the last ones scrolled into view.
    for (int c = 4; c <= 8; ++c) {
        SCOPED_TRACE(c);
        decorate(g, c, c == 7 ? 11 : c);
        EXPECT_EQ(g.rank(10 * c + 1), c == 7 ? 11 : c);
        EXPECT_TRUE(g.onCake(fmt::format("WeddingCackDecorationItem_{}_{}.png", c, c == 7 ? 11 : c)));
    }
    decorate(g, 2, 9);
    EXPECT_EQ(g.rank(21), 9);
    EXPECT_TRUE(g.state().OrderItemComplate);
}

}  // namespace
