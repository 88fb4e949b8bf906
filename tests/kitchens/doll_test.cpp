// The doll-cake kitchen played by touch: its start, the turn-out onto the turntable, and the
// decoration whose crown and trim wait for the doll's bodice.

#include "kitchen_game.h"

namespace {

using namespace kitchens_test;
using eng::Vec2;
using support::NodeView;

// The tin wears this picture while it rests. Held it shows DollOvenBowal_1.png, and turned over
// DollOvenBowal_5.png, so finding this one also tells that the finger doesn't have it.
constexpr const char* kRestingTin = "DollOvenBowal_2.png";

// Constructing it opens no kitchen: each test calls openKitchen() first, with the play it needs.
struct Doll : Game {
    Doll() : Game(kDollNames) {}
    /// The item layer of a category on the cake: the one picture of it that stands on the plate.
    std::optional<NodeView> item(int c) {
        // The figure's picture, 3_11, shares the prefix of category 3, so without the exclusion
        // item(3) could return the figure in place of the bodice.
        for (const NodeView& n : game.visibleNodes())
            if (n.content.starts_with(fmt::format("DollCackDecorationItem_{}_", c)) &&
                n.content != "DollCackDecorationItem_3_11.png")
                return n;
        return std::nullopt;
    }
    // Gives 0 both for an icon that is fully transparent and for one that isn't there, so a
    // missing icon fails the checks for 150 and 255 alike.
    std::uint8_t iconOpacity(int c) {
        for (const NodeView& n : game.visibleNodes())
            if (n.content == fmt::format("DollCackDecoIcon_{}.png", c)) return n.opacity;
        return 0;
    }
    bool figureShown() { return find("DollCackDecorationItem_3_11.png").has_value(); }
};

TEST(DollCakeKitchen, StartsSixSecondsInWithoutACustomerAndGreetsAnyCustomerPlainlyOnADirectPlay) {
    {
        Doll g;
        g.openKitchen(Play::none);
        EXPECT_FALSE(g.startingWith("PlayAreaCharacter_"));
        // Waits are counted from g.opened, so the time that opening has already used is taken off.
        // This stops two frames short of 6.2 s, and the four frames after it end two frames past,
        // which pins the moment to within two frames either way.
        g.game.seconds(6.2 - 2 * kFrame - (g.time() - g.opened));
        EXPECT_FALSE(g.shown("MakingPanBack.png"));
        g.game.seconds(4 * kFrame);
        EXPECT_TRUE(g.shown("MakingPanBack.png")) << "step 0 began at 6 s";
        EXPECT_EQ(g.state().WhichLevel, app::kDollCake);
        EXPECT_EQ(g.state().exitName, "DollCakeMakingViewExit");
    }
    // Even while the saved first-play flag stands, the customer is anyone and no tutorial shows.
    std::set<int> customers;
    // Each seed gets a kitchen of its own. Three or more different customers in eight runs show
    // that the choice isn't fixed, and as the set is sorted its two ends check the range 1 to 5.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        HeadlessGame::Options o = Game::options({}, {1136, 640});
        o.seed = seed;
        HeadlessGame game(o);
        game.context().bridge.SetUserDefaultBool("isGamePlayFirstTime", true);
        game.game().state().DirectTapLevel = true;
        game.game().state().OrderPelay = 0;
        ASSERT_TRUE(game.context().open(app::kDollCake));
        game.seconds(10);
        customers.insert(game.game().state().LevelOrderCharcter);
        for (const NodeView& n : game.visibleNodes())
            EXPECT_NE(n.content, "LevelPopupTranstar_2.png") << "no tutorial overlay";
    }
    EXPECT_GT(customers.size(), 2u);
    EXPECT_GE(*customers.begin(), 1);
    EXPECT_LE(*customers.rbegin(), 5);
}

TEST(DollCakeKitchen, TheTinIsTurnedOutOntoTheTurntableAndComesBackWhenLetGoShort) {
    Doll g;
    g.openKitchen(Play::none);
    g.cook(18);
    ASSERT_TRUE(g.until([&] { return g.find("head_click1.png").has_value(); }, 4)) << "the tin is offered";
    g.settle();
    auto tin = g.find(kRestingTin);
    ASSERT_TRUE(tin);
    const Vec2 home = tin->box.centre();
    const eng::Size size = tin->box.size();

    // Held, it cannot go below the turntable's counter; let go short, it comes back as it was.
    g.game.down(home);
    g.game.frames(1);
    // The finger goes far below the limit, so the height read next comes from the limit and not
    // from the finger. At x 700 it also stays short of the arrow at x 890.
    g.game.move(g.screen({700, -2000}));
    g.game.frames(1);
    auto held = g.find("DollOvenBowal_1.png");
    ASSERT_TRUE(held);
    EXPECT_NEAR(held->box.centre().y, g.screen({0, -808}).y, 1) << "held no lower than y -808";
    g.game.up(held->box.centre());
    g.game.seconds(1);
    tin = g.find(kRestingTin);
    ASSERT_TRUE(tin);
    EXPECT_EQ(tin->box.centre(), home);
    EXPECT_EQ(tin->box.size(), size) << "back at 0.8 U";
    EXPECT_TRUE(g.find("DollOvenBowal_3.png")) << "its front shows";
    EXPECT_TRUE(g.find("DollOvenBowal_Cack_1.png")) << "the cake is in it";
    EXPECT_FALSE(g.find("DollCakeRotat.png"));

    // On the arrow it is turned over, set down and lifted off; the turn-out takes 1.7 s, with the
    // finger still down, and the step ends with it.
    g.game.seconds(0.2);
    g.game.down(home);
    g.game.frames(1);
    g.game.move(g.screen({890, -552}));
    // Taken before the frame that handles the move, so the 1.7 s include that frame.
    const double dropped = g.time();
    g.game.frames(1);
    EXPECT_TRUE(g.find("DollOvenBowal_5.png")) << "turned over";
    g.game.seconds(1.7 - 2 * kFrame - (g.time() - dropped));
    EXPECT_EQ(g.step(), 18);
    EXPECT_TRUE(g.find("DollCakeRotat.png")) << "the cake stands on the turntable";
    // Still step 18 two frames before 1.7 s and step 19 within the next four frames. The finger is
    // lifted only afterwards, so the release can't be what ends the step.
    EXPECT_TRUE(g.until([&] { return g.step() == 19; }, 4 * kFrame));
    g.game.up(g.screen({890, -552}));
    g.cook();
    EXPECT_TRUE(g.decorating());
    auto turntable = g.startingWith("DollCakeRotat.png");
    ASSERT_TRUE(turntable);
    EXPECT_EQ(turntable->opacity, 255) << "to the end";
}

TEST(DollCakeKitchen, TheTinGoesNoLowerThanItsStepAllows) {
    struct Case {
        int step;
        float x, lowest;  // where the finger pulls it, and how low it may go
    };
    // The limit belongs to the step: -630 at step 12 and -650 at step 17, against -808 at step 18
    // in the test above.
    for (const Case& c : {Case{12, 650, -630}, Case{17, 850, -650}}) {
        SCOPED_TRACE(c.step);
        Doll g;
        g.openKitchen(Play::none);
        g.cook(c.step);
        ASSERT_TRUE(g.until(
            [&] {
                // Seeing the tin isn't enough: the press waits until its tag is no longer 0 as
                // well.
                auto tin = g.find(kRestingTin);
                return tin && tin->tag != 0;
            },
            4));
        g.settle();
        g.game.seconds(0.6);
        g.game.down(g.find(kRestingTin)->box.centre());
        g.game.frames(1);
        g.game.move(g.screen({c.x, -2000}));
        g.game.frames(1);
        auto held = g.find("DollOvenBowal_1.png");
        ASSERT_TRUE(held);
        EXPECT_NEAR(held->box.centre().y, g.screen({0, c.lowest}).y, 1);
    }
}

TEST(DollCakeKitchen, TheCrownAndTheTrimWaitForABodiceAndTheFigureStandsInForACrown) {
    Doll g;
    g.openKitchen(Play::order);
    g.cook();
    g.game.seconds(1.6);
    EXPECT_EQ(g.iconOpacity(4), 150);
    EXPECT_EQ(g.iconOpacity(5), 150);
    for (int c : {4, 5}) {
        ASSERT_TRUE(g.tap(fmt::format("DollCackDecoIcon_{}.png", c)));
        // The same wait brings up the skirt's thumbnails further down, so finding none here
        // doesn't come from looking too early.
        g.game.seconds(2.6);
        EXPECT_FALSE(g.find(fmt::format("DollCakeDecoSubThmb_{}_1.png", c))) << "a dimmed icon opens nothing";
    }
    EXPECT_FALSE(g.figureShown());

    // Category 3 is the bodice and 2 the item picked. This one pick lights both waiting icons and
    // brings the figure, which goes once a crown is on.
    decorate(g, 3, 2);
    EXPECT_EQ(g.iconOpacity(4), 255);
    EXPECT_EQ(g.iconOpacity(5), 255);
    EXPECT_TRUE(g.figureShown()) << "no crown yet";
    decorate(g, 4, 3);
    EXPECT_FALSE(g.figureShown());
    decorate(g, 3, 1);
    EXPECT_FALSE(g.figureShown()) << "the crown stays";
    EXPECT_TRUE(g.find("DollCackDecorationItem_4_3.png")) << "and comes down onto the new bodice";

    // The trim cannot be seen while the skirt is wiped on.
    decorate(g, 5, 2);
    ASSERT_TRUE(g.tap("DollCackDecoIcon_1.png"));
    g.game.seconds(2.6);
    auto thumb = g.find("DollCakeDecoSubThmb_1_1.png");
    ASSERT_TRUE(thumb);
    g.game.tap(thumb->box.centre());
    // 0.9 s after the tap the wipe is still running; the 0.7 s below make it 1.6 s, when the trim
    // is back at full opacity.
    g.game.seconds(0.4 + 0.5);
    // The trim is hidden by opacity and not removed: item(5) still finds it among the nodes.
    EXPECT_EQ(g.item(5)->opacity, 0) << "mid-wipe";
    g.game.seconds(0.7);
    EXPECT_EQ(g.item(5)->opacity, 255);

    // A second thumbnail takes a tap 1.2 s after the first.
    auto second = g.find("DollCakeDecoSubThmb_1_2.png");
    ASSERT_TRUE(second);
    g.game.tap(second->box.centre());
    g.game.seconds(0.5);
    EXPECT_EQ(g.state().RankItem[11], 2);

    EXPECT_EQ(g.state().RankItem[12], 0);
    // The pick of category c is kept in slot 10 + c, and a later pick replaces the earlier one:
    // the bodice was 2, then 1, so slot 13 holds 1. Slots 12 and 16 stay 0, as nothing was picked
    // for them.
    EXPECT_EQ(g.state().RankItem[13], 1);
    EXPECT_EQ(g.state().RankItem[14], 3);
    EXPECT_EQ(g.state().RankItem[15], 2);
    EXPECT_EQ(g.state().RankItem[16], 0);
}

TEST(DollCakeKitchen, ADropMissedAtAStepOrHomeThenNoLetsTheRecipeFinish) {
    for (int step : {0, 5, 10, 17, 18}) {
        SCOPED_TRACE(step);
        Doll g;
        g.openKitchen(Play::none);
        g.bot.slipAt(step);
        const support::TouchBot::Outcome o = g.bot.cook();
        ASSERT_TRUE(o.reached) << o.why;
        // Exactly one slip proves that the bot did miss its drop at this step; without it a run
        // with no miss would pass too.
        EXPECT_EQ(o.slips, 1);
        EXPECT_TRUE(g.decorating());
    }
    Doll g;
    g.openKitchen(Play::none);
    // The way home is asked for and refused while step 18 is still to be played, so cook() has to
    // carry on from there to the decoration.
    g.cook(18);
    ASSERT_TRUE(g.tap("SettingItem1.png"));
    g.game.seconds(0.7);
    ASSERT_TRUE(g.tap("SettingItem2.png"));
    g.game.seconds(3);
    ASSERT_TRUE(g.tap("No_Button.png"));
    g.game.seconds(0.5);
    g.cook();
    EXPECT_TRUE(g.decorating());
}

}  // namespace
