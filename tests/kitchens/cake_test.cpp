// The cake kitchen played by touch in the headless game: through the touch bot from the map and
// back, and by the finger where a test needs to count moves or time a step.

#include "kitchen_game.h"

#include <algorithm>
#include <set>

namespace {

using namespace kitchens_test;
using eng::Vec2;
using support::TouchBot;

TEST(CakeKitchen, AWalkInFromTheMapIsCookedDecoratedJudgedPaidAndLeadsBackToTheMap) {
    Game g;
    g.state().LastTapLevelInt = 0;
    g.game.context().open("LevelScreen");
    g.game.seconds(1.3);
    ASSERT_TRUE(g.tap("LevelScreen_Icon_2.png"));
    g.game.seconds(5);
    ASSERT_TRUE(g.tap("ContestPopupItem_2_1.png"));
    g.game.seconds(0.5);
    ASSERT_EQ(g.scene(), "CakeMakingView");
    EXPECT_TRUE(g.state().DirectTapLevel);
    // The name is built from the state once the kitchen is open, so the test holds for whichever
    // customer was chosen; 4 would give PlayAreaCharacter_4.png.
    const std::string customer = fmt::format("PlayAreaCharacter_{}.png", g.state().LevelOrderCharcter);
    // Half a second after the popup tap she must still be absent. Without this check, finding her
    // 3.5 s later would not show that she walked in.
    EXPECT_FALSE(g.find(customer));
    g.game.seconds(3.5);
    EXPECT_TRUE(g.find(customer)) << "she has walked in";

    g.cook();
    EXPECT_TRUE(g.decorating());
    g.game.seconds(1.6);
    decorate(g, 3, 2);
    // Read before Done is tapped, so that the payment shows as a gain over it. The amount is left
    // open here; the order-book test pins exact sums.
    const int coins = g.state().TotalCoin;
    ASSERT_TRUE(g.tap("CommonDoneButton.png"));
    // Either mark ends the wait: this test follows the course of the visit and does not depend on
    // the verdict.
    ASSERT_TRUE(g.until([&] { return g.find("OrderRightBtn.png") || g.find("OrderWrongBtn.png"); }, 12));
    ASSERT_TRUE(g.until([&] { return g.find("SubPopupCloseBtn.png").has_value(); }, 25)) << "the double-coins offer";
    EXPECT_GT(g.state().TotalCoin, coins) << "the customer paid";
    g.game.seconds(1);
    ASSERT_TRUE(g.tap("SubPopupCloseBtn.png"));
    ASSERT_TRUE(g.until([&] { return g.scene() == "LevelScreen"; }, 8));
}

TEST(CakeKitchen, AnOrderFromTheBookIsCookedAndDecoratedAndTheMapPaysForItOnTheWayBack) {
    Game g;
    // The saved order asks for item 2 of category 3, which is what decorate(g, 3, 2) later puts on
    // the cake; another item would not match the order the map judges.
    saveOrder(g.game, {.OrderCustomer = 4, .OrderScene = app::kCake, .OrderCategory = {3}, .OrderCategoryItem = {2}});
    g.state().LastTapLevelInt = 0;
    g.game.context().open("LevelScreen");
    g.game.seconds(1.3);
    ASSERT_TRUE(g.tap("LevelOrderBtn.png"));
    g.game.seconds(1);
    ASSERT_TRUE(g.tap("OrderBookBtn.png"));
    g.game.seconds(0.5);
    ASSERT_EQ(g.scene(), "CakeMakingView");
    EXPECT_EQ(g.state().OrderPelay, 1);
    EXPECT_EQ(g.state().LevelOrderCharcter, 4);
    EXPECT_FALSE(g.find("PlayAreaCharacter_4.png")) << "an order-book customer stays out of view";

    g.cook();
    g.game.seconds(1.6);
    decorate(g, 3, 2);
    const int coins = g.state().TotalCoin, stars = g.state().TotalStar;
    ASSERT_TRUE(g.tap("CommonDoneButton.png"));
    ASSERT_TRUE(g.until([&] { return g.scene() == "LevelScreen"; }, 16));
    EXPECT_TRUE(g.until([&] { return g.find("SusccesStump_1.png").has_value(); }, 5)) << "judged a success";
    // The totals are compared after MaxOrder has dropped to 0, not as soon as the success stamp
    // shows, so the check does not run while the order is still open.
    ASSERT_TRUE(g.until([&] { return g.state().MaxOrder == 0; }, 15));
    EXPECT_EQ(g.state().TotalCoin, coins + 200);
    EXPECT_EQ(g.state().TotalStar, stars + 100);
}

TEST(CakeKitchen, TheFirstStepComesAfterTheWalkInOrFourSecondsIn) {
    struct Case {
        Play play;
        double station;  // the camera leaves the wide view for the stove
        double firstStep;
    };
    // The walk-in moves the whole schedule back: its camera leaves at 21 s and its pan shows at
    // 22.5 + 0.2 = 22.7 s, against 1.5 s and 4.2 s for the other two kinds of play.
    for (const Case& c : {Case{Play::walkIn, 21, 22.5}, Case{Play::order, 1.5, 4}, Case{Play::none, 1.5, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.play));
        Game g;
        g.openKitchen(c.play);
        const auto wide = g.world();
        // The pan slides in 0.2 s into step 0.
        const double panShows = c.firstStep + 0.2;
        // A frame either way: what a timer starts takes its first step in the timer's frame.
        g.game.seconds(c.station - 2 * kFrame - (g.time() - g.opened));
        EXPECT_EQ(g.world(), wide) << "still the wide view";
        // The check before this ran two frames ahead of the due time, so four frames on is two
        // frames past it. The camera must have started inside that window, neither earlier nor
        // later.
        g.game.seconds(4 * kFrame);
        EXPECT_NE(g.world(), wide) << "on the way to the stove";
        // The time already spent since opening is subtracted, so the target stays fixed on the
        // kitchen's own clock and the earlier waits do not add up to a drift.
        g.game.seconds(panShows - 2 * kFrame - (g.time() - g.opened));
        EXPECT_FALSE(g.shown("MakingPanBack.png"));
        g.game.seconds(4 * kFrame);
        EXPECT_TRUE(g.shown("MakingPanBack.png"));
        EXPECT_EQ(g.step(), 0);
        EXPECT_EQ(g.state().WhichLevel, app::kCake);
        EXPECT_EQ(g.state().exitName, "CakeMakingViewExit");
        EXPECT_EQ(g.state().whichViewComplate, "CakeMakingViewComplate");
    }
}

TEST(CakeKitchen, StirringAndMixingEndOnTheTwoHundredAndFirstCountedMoveAndKeepTheirCountOverALift) {
    struct Case {
        int step;
        const char* tool;
        const char* work;  // the layer whose tag holds the count
        Vec2 zone;         // a world point inside the work zone
    };
    for (const Case& c : {Case{2, "MakingSpoonPenal.png", "PanInChoclate_Anim_", {850, 200}},
                          Case{9, "ChoclateMixer_1.png", "Flor_BowlMixing_Animation_", {560, -480}}}) {
        SCOPED_TRACE(c.step);
        Game g;
        g.openKitchen(Play::none);
        g.cook(c.step);
        g.game.seconds(2.5);
        g.settle();
        // The layer is looked up by the start of its name at each call, so the count is read from
        // whichever picture of the series it shows at that moment.
        auto count = [&] { return g.startingWith(c.work)->tag; };
        ASSERT_EQ(count(), 0);
        int side = 1;
        auto work = [&](int moves) {
            for (int i = 0; i < moves; ++i) {
                side = -side;
                // The finger swings between 15 units left and right of the zone's point, so each
                // move lands 30 units from the last and is a real movement. side lives outside the
                // lambda, so the swing carries on from one call to the next.
                g.game.move(g.screen(c.zone + Vec2{15.0f * side, 0}));
                g.game.frames(1);
            }
        };
        auto pickUp = [&] {
            auto tool = g.find(c.tool);
            ASSERT_TRUE(tool);
            g.game.down(tool->box.centre());
            g.game.frames(1);
        };
        pickUp();
        work(150);
        EXPECT_EQ(count(), 150);
        g.game.up(g.screen(c.zone));
        // The pause gives the tool time to return before it is looked up and picked up again. The
        // count must come through both the lift and this wait.
        g.game.seconds(2.5);
        EXPECT_EQ(count(), 150) << "a lift keeps the count";
        EXPECT_EQ(g.step(), c.step);

        g.settle();
        pickUp();
        work(50);
        EXPECT_EQ(count(), 200);
        // Half a second is longer than the 0.4 s allowed for the step to change after move 201, so
        // a step that ended at 200 would be caught here. The sum runs 150 + 50 = 200, then one
        // more.
        g.game.seconds(0.5);
        EXPECT_EQ(g.step(), c.step) << "200 is not yet done";
        work(1);
        EXPECT_EQ(count(), 201);
        EXPECT_TRUE(g.until([&] { return g.step() == c.step + 1; }, 0.4));
        g.game.up(g.screen(c.zone));
    }
}

TEST(CakeKitchen, TheBakeTakesSevenPointEightSecondsDuringWhichNoTouchBegins) {
    Game g;
    g.openKitchen(Play::none);
    g.cook(14);
    g.game.seconds(1.2);
    g.settle();
    auto button = g.find("OvenBtn.png");
    ASSERT_TRUE(button);
    g.game.down(button->box.centre());
    // The clock is read at the press, before any frame runs, so the two frames of the tap count
    // towards the 7.8 s.
    const double tapped = g.time();
    g.game.frames(1);
    g.game.up(button->box.centre());
    g.game.frames(1);
    // Stops three frames short of 7.8 s with the step still at 14. The four frames allowed next
    // reach one frame past it, so both an early and a late end fail.
    g.game.seconds(7.8 - 3 * kFrame - (g.time() - tapped));
    EXPECT_EQ(g.step(), 14);
    EXPECT_TRUE(g.until([&] { return g.step() == 15; }, 4 * kFrame));
}

TEST(CakeKitchen, EachAppliedItemIsShownOnTheCakeAndRecordedInItsCategorysSlot) {
    Game g;
    g.openKitchen(Play::order);
    g.cook();
    g.game.seconds(1.6);
    const std::vector<std::pair<int, int>> applied = {{1, 3}, {2, 1}, {3, 4}, {4, 2}, {5, 3}, {6, 1}};
    for (auto [c, n] : applied) {
        SCOPED_TRACE(c);
        decorate(g, c, n);
        // Category c is kept in slot 10 + c, so the six categories fill slots 11 to 16; the pair
        // {3, 4} puts 4 into RankItem[13].
        EXPECT_EQ(g.state().RankItem[static_cast<std::size_t>(10 + c)], n);
        EXPECT_TRUE(g.find(fmt::format("CackDecorationItem_{}_{}.png", c, n))) << "on the cake";
    }
    // Category 3 already holds item 4. The new item must overwrite the slot and also take the old
    // picture off the cake, which the next two checks test separately.
    decorate(g, 3, 1);
    EXPECT_EQ(g.state().RankItem[13], 1) << "a second item of a category replaces the first";
    EXPECT_FALSE(g.shown("CackDecorationItem_3_4.png"));
    // Every slot outside 11 to 16 must still be zero, which catches a write that lands on a wrong
    // index.
    for (int i = 0; i < 100; ++i)
        if (i < 11 || i > 16) {
            EXPECT_EQ(g.state().RankItem[static_cast<std::size_t>(i)], 0) << i;
        }
    EXPECT_TRUE(g.state().OrderItemComplate);
}

/// The pictures named by these texture ids.
std::set<std::string> picturesOf(Game& g, const std::vector<eng::TextureId>& ids) {
    std::set<std::string> names;
    // Goes from texture ids back to image names. Images that share a texture are all named, and an
    // id that no image uses adds nothing.
    g.game.game().images().forEach([&](const eng::Images::Image& image) {
        if (std::find(ids.begin(), ids.end(), image.texture) != ids.end()) names.insert(image.name);
    });
    return names;
}

// So that no frame waits for their reading: the stage's pictures are asked for as it comes in, a
// strip's thumbnails and items as it opens; those of the strip before that the cake does not
// show are let go.
TEST(CakeKitchen, TheDecorationsPicturesAreAskedForBeforeTheyShow) {
    Game g;
    g.openKitchen(Play::order);
    g.cook();
    eng::Textures& textures = g.game.game().textures();
    // Taken straight after cooking and before the 1.6 s wait, so the pictures must have been asked
    // for by the time the stage starts to come in.
    std::set<std::string> expected = picturesOf(g, textures.takeExpected());
    for (const char* p : {"Decoration_MainPenal.png", "Decoration_SubPenal.png", "CackDecoIcon_3.png",
                          "CackDecorationItem_4_0.png", "CakeDecoSubThmb_1_1.png"})
        EXPECT_TRUE(expected.count(p)) << p << " as the stage comes in";
    g.game.seconds(1.6);

    openCategory(g, 2);
    expected = picturesOf(g, textures.takeExpected());
    for (int n = 1; n <= 10; ++n) {
        EXPECT_TRUE(expected.count(fmt::format("CackDecorationItem_2_{}.png", n))) << n;
        EXPECT_TRUE(expected.count(fmt::format("CakeDecoSubThmb_2_{}.png", n))) << n;
    }
    applyItem(g, 2, 4);
    // The result is dropped on purpose: releases from before this point must not be mixed with
    // those caused by opening strip 3.
    textures.takeReleased();
    openCategory(g, 3);
    const std::set<std::string> released = picturesOf(g, textures.takeReleased());
    // Item 4 is on the cake, so its picture must be kept (0), while the other nine of strip 2 must
    // each have been let go (1).
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(released.count(fmt::format("CackDecorationItem_2_{}.png", n)), n == 4 ? 0u : 1u) << n;
    EXPECT_TRUE(picturesOf(g, textures.takeExpected()).count("CackDecorationItem_3_7.png"));
}

TEST(CakeKitchen, AfterDoneTheKitchenEndsOnTimeForEachKindOfPlay) {
    struct Case {
        Play play;
        double ends;
        std::string next;  // the scene that follows, or empty for the in-kitchen order check
    };
    // An empty scene is enough for the contest screen, since the test looks at nothing but the
    // name of the scene that follows.
    auto standIn = [](app::Context& ctx) { return std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize); };
    for (const Case& c : {Case{Play::order, 9.6, "Loding_Screen"}, Case{Play::contest, 6.3, "ContestView"},
                          Case{Play::walkIn, 9.6, ""}}) {
        SCOPED_TRACE(static_cast<int>(c.play));
        Game g({{"ContestView", standIn}});
        g.openKitchen(c.play);
        g.cook();
        g.game.seconds(1.6);
        auto done = g.find("CommonDoneButton.png");
        ASSERT_TRUE(done);
        g.game.down(done->box.centre());
        const double tapped = g.time();
        g.game.frames(1);
        g.game.up(done->box.centre());
        auto ended = [&] {
            // The walk-in's check shows its first mark a second after it starts.
            return c.next.empty() ? g.find("OrderRightBtn.png") || g.find("OrderWrongBtn.png") : g.scene() == c.next;
        };
        // A walk-in has no next scene to watch for, so its end is seen through the first mark: 9.6
        // + 1 = 10.6 s after the press. An order is seen at 9.6 s and a contest at 6.3 s.
        const double seen = c.ends + (c.next.empty() ? 1 : 0);
        g.game.seconds(seen - 2 * kFrame - (g.time() - tapped));
        EXPECT_FALSE(ended());
        // Together with the check just before, this allows two frames either side of the expected
        // moment.
        EXPECT_TRUE(g.until(ended, 4 * kFrame));
        if (c.play == Play::order) {
            EXPECT_EQ(g.state().WhichFullAdDisplay, 2);
        }
        if (c.play == Play::contest) {
            EXPECT_FALSE(g.shown("CackDecorationPlate_1.png")) << "no box in a contest";
        }
    }
}

TEST(CakeKitchen, DoneTappedAsItComesInEndsTheKitchenWithoutOfferingTheOrderBookAgain) {
    // The cake kitchens, each at its step that brings the decoration in.
    for (const auto& [names, step] : {std::pair{kCakeNames, 18}, {kDollNames, 19}, {kWeddingNames, 18}}) {
        SCOPED_TRACE(names.className);
        Game g(names);
        g.openKitchen(Play::order);
        g.cook(step);
        // Waits for the button to exist, not for the decoration to settle, because the tap has to
        // fall while the button is still moving.
        ASSERT_TRUE(g.until([&] { return g.find("CommonDoneButton.png").has_value(); }, 5));
        g.game.seconds(0.3);  // still sliding in, before the panel has arrived
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        g.game.seconds(1.5);
        // Nothing was put on the cake, yet the order must count as decorated, so that Done alone
        // is enough to finish it.
        EXPECT_TRUE(g.state().OrderItemComplate) << "the order counts as decorated";
        EXPECT_FALSE(g.find("OrderBookIcon.png")) << "Done took the order book away";
        // The kitchen must still leave for the loading scene; a tap during the slide must not
        // leave it hanging.
        EXPECT_TRUE(g.until([&] { return g.scene() == "Loding_Screen"; }, 10));
    }
}

TEST(CakeKitchen, ADropMissedAtAStepReturnsTheToolAndTheRecipeStillFinishes) {
    // Each step gets a fresh game, so one slip cannot affect the next case.
    for (int step : {0, 4, 5, 12}) {
        SCOPED_TRACE(step);
        Game g;
        g.openKitchen(Play::none);
        g.bot.slipAt(step);
        // The bot is called directly, because its outcome carries the slip count. Exactly one slip
        // proves that the miss took place and was not repeated.
        const TouchBot::Outcome o = g.bot.cook();
        ASSERT_TRUE(o.reached) << o.why;
        EXPECT_EQ(o.slips, 1);
        EXPECT_TRUE(g.decorating());
    }
}

TEST(CakeKitchen, HomeAndThenNoBetweenTwoStepsLetsTheRecipeGoOn) {
    Game g;
    g.openKitchen(Play::none);
    g.cook(1);
    ASSERT_TRUE(g.tap("SettingItem1.png"));
    g.game.seconds(0.7);
    ASSERT_TRUE(g.tap("SettingItem2.png"));
    g.game.seconds(0.6);
    ASSERT_TRUE(g.find("No_Button.png"));
    // Three seconds with the question open give the recipe the chance to go on by mistake; neither
    // the step nor the hint may move until No is tapped.
    g.game.seconds(3);
    EXPECT_EQ(g.step(), 1);
    // The hint hand is drawn with two pictures, so both have to be absent.
    EXPECT_FALSE(g.find("head_click1.png") || g.find("head_click2.png")) << "the stove's hint waits";
    ASSERT_TRUE(g.tap("No_Button.png"));
    g.game.seconds(0.5);
    g.cook();
    EXPECT_TRUE(g.decorating());
}

TEST(CakeKitchen, AShortClickOnTheSpoonLeavesTheCameraExactlyOnItsStation) {
    Game g;
    g.openKitchen(Play::none);
    g.cook(2);
    g.game.seconds(1.5);
    g.settle();
    const auto station = g.world();
    auto spoon = g.find("MakingSpoonPenal.png");
    ASSERT_TRUE(spoon);
    g.game.down(spoon->box.centre());
    g.game.frames(3);
    // Proves that the camera had left its station; otherwise the equality at the end would hold
    // even if the press had done nothing.
    EXPECT_NE(g.world(), station) << "the close-up has begun";
    g.game.up(spoon->box.centre());
    g.game.seconds(2.5);
    // The comparison is exact, so a camera that came back slightly off, having been turned round
    // in mid-move, would fail.
    EXPECT_EQ(g.world(), station);
    EXPECT_TRUE(g.find("head_click1.png")) << "the spoon is offered again";
}

TEST(CakeKitchen, WhereTwoPiecesSquaresOverlapATouchTakesOnePiece) {
    Game g;
    g.openKitchen(Play::none);
    ASSERT_TRUE(g.until([&] { return g.find("head_click1.png").has_value(); }, 8)) << "the pieces are offered";
    g.settle();
    auto piecesLeft = [&] {
        int n = 0;
        for (int k = 1; k <= 4; ++k) n += g.find(fmt::format("PanChoclatePanle_{}.png", k)) ? 1 : 0;
        return n;
    };
    // Where the squares of pieces 3 and 4 overlap, in the panel's own space.
    auto panel = g.find("PanChoclatePanle.png");
    ASSERT_TRUE(panel);
    const float s = g.world()[2];
    // The offset is in the panel's own units while the box is in screen units, so it is multiplied
    // by the world's scale: at 0.5 it would become {69, 103}.
    const Vec2 both = panel->box.origin() + Vec2{138, 206} * s;
    ASSERT_EQ(piecesLeft(), 4);
    g.game.down(both);
    g.game.frames(1);
    // A piece in the hand no longer counts under its panel name, so one taken leaves 3 and two
    // taken at once would leave 2.
    EXPECT_EQ(piecesLeft(), 3);
    g.game.up(both);
    g.game.seconds(1);
    EXPECT_EQ(piecesLeft(), 4) << "the piece flew back";
}

TEST(CakeKitchen, ATouchAfterALostLiftPutsTheHeldToolBackFirst) {
    Game g;
    g.openKitchen(Play::none);
    g.cook(2);
    g.game.seconds(1.5);
    g.settle();
    const auto station = g.world();
    auto spoon = g.find("MakingSpoonPenal.png");
    ASSERT_TRUE(spoon);
    // The spoon's place is noted before the press, to compare with where it ends up after the lost
    // lift.
    const Vec2 home = spoon->box.centre();
    g.game.down(home);
    g.game.seconds(1.2);
    ASSERT_TRUE(g.find("MakingSpoonMove.png")) << "held";
    // The lift comes while a popup shuts input, and is lost.
    g.state().isPlayAreaPopupOpen = true;
    g.game.up(home);
    g.game.frames(1);
    g.state().isPlayAreaPopupOpen = false;
    auto held = g.find("MakingSpoonMove.png");
    ASSERT_TRUE(held) << "still held";
    // The next touch lands on the spoon in the hand.
    g.game.tap(held->box.centre());
    // Time for the spoon to fly home and the camera to go back, both of which are then compared
    // exactly with the values noted before the press.
    g.game.seconds(1.6);
    EXPECT_EQ(g.world(), station) << "the close-up is undone";
    auto back = g.find("MakingSpoonPenal.png");
    ASSERT_TRUE(back) << "the spoon is home";
    EXPECT_EQ(back->box.centre(), home);
    // Cooking on to the end shows that no held tool is left behind to block the later steps.
    g.cook();
    EXPECT_TRUE(g.decorating());
}

}  // namespace
