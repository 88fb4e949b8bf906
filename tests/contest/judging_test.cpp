// A contest from the slot to the prize: the kitchen cooked and decorated by touch, the votes, the
// podium, the result popup with its payout, the slot's cooldown and the way out.

#include "contest_game.h"
#include "kitchens/kitchen_game.h"

namespace {

using namespace contest_test;

// Must be called before the hall opens. Element 0 of the array goes to slot 1. Icon 1 in every
// slot fixes the panels' pictures: kitchen 2 is shown by ContestPopupItem_2_1.png, the pattern by
// which the kitchen test below finds its slot.
void saveSlots(HeadlessGame& game, std::array<int, 4> kitchens) {
    eng::Store& store = game.context().store;
    for (int slot = 1; slot <= 4; ++slot) {
        store.setInt(fmt::format("ContestItemView_{}", slot), kitchens[static_cast<std::size_t>(slot - 1)]);
        store.setInt(fmt::format("ContestItemViewName_{}", slot), 1);
        store.setInt(fmt::format("ContestItemViewIcon_{}", slot), 1);
    }
}

struct KitchenCase {
    kitchens_test::KitchenNames names;
    std::function<void(kitchens_test::Game&)> decorate;
};
// GoogleTest finds this by the parameter's type when it prints a case; without it a failing case
// would be shown as raw bytes.
void PrintTo(const KitchenCase& k, std::ostream* os) { *os << k.names.className; }

/// Four categories of the cake kitchens' decoration, one item each.
void decorateFour(kitchens_test::Game& g) {
    for (int c = 1; c <= 4; ++c) kitchens_test::decorate(g, c, c);
}

/// The nine kitchens, each decorated in four categories or more.
const std::vector<KitchenCase> kCases{
    {kitchens_test::kCakeNames, decorateFour},
    {kitchens_test::kDollNames, decorateFour},
    {kitchens_test::kJuiceNames, decorateFour},
    {kitchens_test::kGolaNames, decorateFour},
    {kitchens_test::kCupcakeNames, decorateFour},
    {kitchens_test::kDonutNames, decorateFour},
    {kitchens_test::kSandwichNames,
     [](kitchens_test::Game& g) {
         // The lower layer's three categories, the ice cream among them, and one of the upper's.
         for (int c : {1, 2, 3, 4}) kitchens_test::sandwichItem(g, c, c + 1);
     }},
    {kitchens_test::kWeddingNames,
     [](kitchens_test::Game& g) {
         // The whole-cake categories, one each.
         for (int c = 4; c <= 7; ++c) kitchens_test::decorate(g, c, c == 7 ? 11 : c);
     }},
    {kitchens_test::kCookieNames,
     [](kitchens_test::Game& g) {
         // Four cookies decorated in all four categories; Done stands by the last.
         for (int k = 1; k <= 4; ++k) {
             kitchens_test::tapCookie(g, k);
             for (int c = 1; c <= 4; ++c) kitchens_test::decorateCookie(g, c, c + 1);
             if (k < 4) kitchens_test::tapCookie(g, k, 2.5);
         }
     }},
};

class ContestSlot : public testing::TestWithParam<KitchenCase> {};

TEST_P(ContestSlot, PlayedInTheKitchenByTouchIsJudgedPlacedAndPaidAndCoolsDown) {
    const KitchenCase& c = GetParam();
    SCOPED_TRACE(c.names.className);
    kitchens_test::Game g(c.names);
    HeadlessGame& game = g.game;
    app::GameState& s = g.state();
    s.LevelComplate = 9;  // every bakery open: stars are added without a cap
    // With this flag unset, leaving can stop at the rate-us popup instead of going to
    // Loding_Screen, and the last steps of the test would fail.
    game.context().store.setBool("IsRivewDone", true);
    // The kitchen under test takes slot 1, and the two choices keep slots 2 and 3 different from
    // it: the cake gives 2, 3, 4, 8 and kitchen 4 gives 4, 2, 5, 8.
    saveSlots(game, {c.names.code, c.names.code == app::kCake ? 3 : 2, c.names.code == 4 ? 5 : 4, 8});
    ASSERT_TRUE(game.context().open("ContestView"));
    game.seconds(3.5);
    ASSERT_TRUE(g.tap(fmt::format("ContestPopupItem_{}_1.png", c.names.code)));
    game.seconds(0.5);
    ASSERT_EQ(g.scene(), c.names.className);
    EXPECT_EQ(s.ContestViewSelect, c.names.code);
    EXPECT_EQ(s.ContestViewInt, 1);
    EXPECT_FALSE(s.DirectTapLevel);
    EXPECT_EQ(s.OrderPelay, 0);

    g.cook();
    game.seconds(1.6);
    c.decorate(g);
    ASSERT_TRUE(g.tap("CommonDoneButton.png"));
    ASSERT_TRUE(until(
        game, [&] { return sceneName(game) == "ContestView"; }, 8));
    // The pointer belongs to the scene now showing, so it is fetched after the kitchen has been
    // left and must not be used once Loding_Screen has replaced that scene.
    contest::ContestView* v = view(game);
    ASSERT_TRUE(v);
    // The hall and the judging share one scene name, ContestView, so the name alone does not tell
    // which came up; a panel of the hall's list does.
    EXPECT_FALSE(find(game, "ContestPopupPenal_1.png")) << "judging, not the hall";

    voteFive(game, [](int) { return true; });
    // Five rounds within 20 to 180 that add up to 500 average 100 a round; 20, 180, 100, 100, 100
    // would pass.
    int sum = 0;
    for (int r = 1; r <= 5; ++r) {
        EXPECT_GE(v->rivalScore(r), 20);
        EXPECT_LE(v->rivalScore(r), 180);
        sum += v->rivalScore(r);
    }
    EXPECT_EQ(sum, 500);
    ASSERT_TRUE(until(
        game, [&] { return v->resultOpen(); }, 45));
    game.seconds(0.6);  // the popup pops in
    EXPECT_EQ(v->filledCount(), 4);
    EXPECT_EQ(v->playerPlace(), 1);
    EXPECT_TRUE(find(game, "ContestWinTrofy_1.png"));
    EXPECT_TRUE(hasText(game, "+1000"));
    EXPECT_TRUE(hasText(game, "+500"));

    // Read with the popup open but before the prize is added. Reading them further down, after the
    // close button has come, could take in part of the payout and make the totals below wrong.
    const int coins = s.TotalCoin, stars = s.TotalStar;
    ASSERT_TRUE(until(
        game, [&] { return find(game, "ClosePopupButton.png").has_value(); }, 7));
    game.seconds(0.3);
    // By now the contest is cleared and the cooldown set, while the coins may still be on their
    // way, so neither depends on the prize having landed or on the popup being closed.
    EXPECT_EQ(s.ContestViewSelect, 0);
    EXPECT_EQ(s.ContestViewInt, 0);
    EXPECT_FALSE(s.ContestRewardEnable[1]);
    EXPECT_GT(game.context().bridge.GetUserDefaultMillis("ContestRewardTime_1"), 0) << "the slot cools down";
    EXPECT_EQ(s.RankItem[11], 0);
    ASSERT_TRUE(until(
        game, [&] { return s.TotalCoin == coins + 1000; }, 4));
    EXPECT_EQ(s.TotalStar, stars + 500);
    EXPECT_EQ(g.saved("TotalCoin"), s.TotalCoin);

    ASSERT_TRUE(g.tap("ClosePopupButton.png"));
    ASSERT_TRUE(until(
        game, [&] { return sceneName(game) == "Loding_Screen"; }, 2));
    EXPECT_EQ(s.WhichFullAdDisplay, 2);
    EXPECT_EQ(s.TotalCoin, coins + 1000) << "paid once";
    EXPECT_TRUE(game.missingAssets().empty()) << fmt::format("{}", fmt::join(game.missingAssets(), ", "));
}

// The lambda names each test after its scene, so the class names must differ among the cases and
// hold only what GoogleTest accepts in a name: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kitchens, ContestSlot, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<KitchenCase>& k) { return k.param.names.className; });

TEST(Contest, SlotOnePaysByPlaceEvenWhenTheResultIsClosedBeforeThePrizeHasLanded) {
    struct Case {
        int rightPicks;  // aimed at: 5 is first place, 2 second, 0 third
        int place;
        int coins, stars;
        bool closeEarly;
    };
    for (const Case& c : {Case{5, 1, 1000, 500, true}, Case{2, 2, 500, 250, true}, Case{0, 3, 250, 125, true},
                          Case{2, 2, 500, 250, false}}) {
        SCOPED_TRACE(testing::Message() << "place " << c.place << (c.closeEarly ? " closed early" : ""));
        HeadlessGame game(returning());
        app::GameState& s = game.game().state();
        s.LevelComplate = 9;
        game.context().store.setBool("IsRivewDone", true);
        const int coins = s.TotalCoin, stars = s.TotalStar;
        openJudging(game, app::kCake, 1, cakeOf(6));
        contest::ContestView* v = view(game);
        // Picks right until the wanted count is reached and wrong from then on: with 2, rounds one
        // and two are right and rounds three to five wrong.
        voteFive(game, [&](int) { return v->rightPicks() < c.rightPicks; });
        ASSERT_TRUE(until(
            game, [&] { return v->resultOpen(); }, 45));
        ASSERT_EQ(v->playerPlace(), c.place);
        EXPECT_TRUE(hasText(game, fmt::format("+{}", c.coins)));
        EXPECT_TRUE(hasText(game, fmt::format("+{}", c.stars)));
        ASSERT_TRUE(until(
            game, [&] { return find(game, "ClosePopupButton.png").has_value(); }, 7));
        if (!c.closeEarly) game.seconds(3);
        // An early close comes 0.25 s after the button shows, a late one 3.25 s after. The check
        // below makes sure the early one really falls before the whole prize is added.
        game.seconds(0.25);
        if (c.closeEarly) {
            EXPECT_LT(s.TotalCoin, coins + c.coins) << "the prize is still on its way";
        }
        ASSERT_TRUE(find(game, "ClosePopupButton.png"));
        game.tap(find(game, "ClosePopupButton.png")->box.centre());
        ASSERT_TRUE(until(
            game, [&] { return sceneName(game) == "Loding_Screen"; }, 2));
        game.frames(2);
        // The same totals are expected either way: closing early must add what is still due, and
        // closing late must not add it a second time. Both the state in memory and the store have
        // to agree.
        EXPECT_EQ(s.TotalCoin, coins + c.coins);
        EXPECT_EQ(s.TotalStar, stars + c.stars);
        EXPECT_EQ(game.context().store.getInt("TotalCoin"), coins + c.coins);
        EXPECT_EQ(game.context().store.getInt("TotalStar"), stars + c.stars);
    }
}

TEST(Contest, ACreationOfFewerThanFourCategoriesWinsNothingAndTheSlotStillCoolsDown) {
    HeadlessGame game(returning());
    app::GameState& s = game.game().state();
    s.LevelComplate = 9;
    game.context().store.setBool("IsRivewDone", true);
    const int coins = s.TotalCoin, stars = s.TotalStar;
    // Three categories against the four that are needed, with every vote right below, so the empty
    // prize comes from the decoration and not from the votes.
    openJudging(game, app::kCake, 2, cakeOf(3));
    contest::ContestView* v = view(game);
    voteFive(game, [](int) { return true; });
    ASSERT_TRUE(until(
        game, [&] { return v->resultOpen(); }, 45));
    EXPECT_EQ(v->filledCount(), 3);
    EXPECT_TRUE(hasText(game, "Opps!!!"));
    EXPECT_TRUE(hasText(game, "better luck next time"));
    EXPECT_TRUE(hasText(game, "+0"));
    EXPECT_FALSE(find(game, "ContestWinTrofy_1.png"));
    ASSERT_TRUE(until(
        game, [&] { return find(game, "ClosePopupButton.png").has_value(); }, 1.2));
    game.seconds(0.2);
    EXPECT_GT(game.context().bridge.GetUserDefaultMillis("ContestRewardTime_2"), 0);
    EXPECT_EQ(s.ContestViewSelect, 0);
    game.tap(find(game, "ClosePopupButton.png")->box.centre());
    ASSERT_TRUE(until(
        game, [&] { return sceneName(game) == "Loding_Screen"; }, 2));
    EXPECT_EQ(s.TotalCoin, coins);
    EXPECT_EQ(s.TotalStar, stars);
}

// SettingItem1.png must be on screen. Its tap brings up SettingItem2.png, the home button, whose
// tap brings up the popup with Yes and No; each wait lets the next picture appear. A failed ASSERT
// leaves only this function, so the calling test goes on.
void pressHome(HeadlessGame& game) {
    game.tap(find(game, "SettingItem1.png")->box.centre());
    game.seconds(0.7);
    ASSERT_TRUE(find(game, "SettingItem2.png"));
    game.tap(find(game, "SettingItem2.png")->box.centre());
    game.seconds(0.6);
    ASSERT_TRUE(find(game, "Yes_Button.png"));
}

TEST(Contest, HomeThenNoDuringTheJudgingGoesOnAndHomeThenYesLeavesNoContestArmed) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        HeadlessGame game(returning());
        app::GameState& s = game.game().state();
        openJudging(game, app::kCake, 1, cakeOf(6));
        game.seconds(2.5);  // the camera is on its way to the judges
        pressHome(game);
        // 2.5, 0.7, 0.6 and 3 make 6.8 s since the judging opened, past the 5.5 s that an
        // undisturbed judging needs to reach its first vote.
        game.seconds(3);
        EXPECT_EQ(view(game)->judgeStage(), 0) << "the scene stands still under the popup";
        game.tap(find(game, yes ? "Yes_Button.png" : "No_Button.png")->box.centre());
        game.frames(2);
        if (!yes) {
            contest::ContestView* v = view(game);
            ASSERT_TRUE(v);
            ASSERT_TRUE(until(
                game, [&] { return v->voteRound() == 1; }, 6));
            voteFive(game, [](int) { return true; });
            EXPECT_TRUE(until(
                game, [&] { return v->resultOpen(); }, 45));
            continue;
        }
        ASSERT_TRUE(until(
            game, [&] { return sceneName(game) == "LevelScreen"; }, 1));
        // Were these still set, the next ContestView could open as a judging again; with both at 0
        // it opens as the hall.
        EXPECT_EQ(s.ContestViewSelect, 0);
        EXPECT_EQ(s.ContestViewInt, 0);
        ASSERT_TRUE(game.context().open("ContestView"));
        game.seconds(3.5);
        EXPECT_TRUE(find(game, "ContestPopupPenal_1.png")) << "the hall, with its slots";
        // 3.5 and 5 seconds make 8.5, well past the 5.5 at which a judging asks for its first
        // vote, so round 0 means that none is under way.
        game.seconds(5);
        EXPECT_EQ(view(game)->voteRound(), 0) << "no judging";
    }
}

}  // namespace

namespace {

using namespace contest_test;

TEST(Contest, LeavingOffersTheRateUsPopupEveryThirdContestAndEndsTheTutorialsVisit) {
    struct Case {
        int contestsBefore;
        bool reviewed;
        bool tutorial;
        bool rateUs;  // else the transition screen
    };
    // The popup is due when the number of contests before this one divides by three: 0 and 3 bring
    // it, 1 does not, and a review already done holds it back even at 3.
    for (const Case& c : {Case{0, false, false, true}, Case{1, false, false, false}, Case{3, false, true, true},
                          Case{3, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.contestsBefore << (c.reviewed ? " reviewed" : "")
                                        << (c.tutorial ? " tutorial" : ""));
        HeadlessGame game(returning());
        app::GameState& s = game.game().state();
        s.IsContestInt = c.contestsBefore;
        game.context().store.setBool("IsRivewDone", c.reviewed);
        if (c.tutorial) {
            game.context().store.setBool("isGamePlayFirstTime", true);
            s.FirstTimeStart = 8;
        }
        openJudging(game, app::kCake, 1, cakeOf(2));
        contest::ContestView* v = view(game);
        voteFive(game, [](int) { return true; });
        ASSERT_TRUE(until(
            game, [&] { return v->resultOpen(); }, 45));
        ASSERT_TRUE(until(
            game, [&] { return find(game, "ClosePopupButton.png").has_value(); }, 1.2));
        game.seconds(0.3);
        game.tap(find(game, "ClosePopupButton.png")->box.centre());
        game.seconds(0.3);
        EXPECT_FALSE(v->resultOpen());
        if (c.tutorial) {
            EXPECT_EQ(s.FirstTimeStart, 15);
        }
        EXPECT_FALSE(game.context().store.getBool("isGamePlayFirstTime"));
        game.seconds(0.6);
        EXPECT_EQ(s.IsContestInt, c.contestsBefore + 1);
        if (c.rateUs) {
            EXPECT_EQ(sceneName(game), "ContestView");
            EXPECT_TRUE(find(game, "RateUsCBtn.png")) << "the rate-us popup";
            EXPECT_TRUE(s.IsContest);
        } else {
            EXPECT_EQ(sceneName(game), "Loding_Screen");
            EXPECT_EQ(s.WhichFullAdDisplay, 2);
        }
    }
}

}  // namespace

namespace {

using namespace contest_test;

TEST(Contest, TheJudgingKeepsItsTimeline) {
    HeadlessGame game(returning());
    openJudging(game, app::kCake, 1, cakeOf(6));
    contest::ContestView* v = view(game);
    const double opened = game.engine().time();
    ASSERT_TRUE(until(
        game, [&] { return v->voteRound() == 1; }, 7));
    // The slack is two and a half frames at 60 a second, about 0.04 s, because the game's time
    // moves on in whole frames.
    EXPECT_NEAR(game.engine().time() - opened, 1.5 + 4, 2.5 / 60) << "the speech, then the table";
    voteFive(game, [](int) { return true; });
    // Each mark after the one before: stage 2 starts 1 s after the voting ends and stage 3 2 s
    // after stage 2; the announcement lasts 4 s, the pull-back 1 s, the podium 23 s.
    struct Mark {
        const char* what;
        std::function<bool()> reached;
        double after;
    };
    // The steps after the voting take 2.5, 4, 1.5 and 23 s, 31 in all, so the 45 s that other
    // tests allow for the result popup is enough.
    const std::vector<Mark> marks{
        {"the voting ends", [&] { return v->judgeStage() == 2; }, 0},
        {"back by the judges", [&] { return v->judgeStage() == 3; }, 1 + 1.5},
        {"the results are announced", [&] { return v->judgeStage() == 4; }, 0.5 + 3.5},
        {"the podium", [&] { return v->playerPlace() != 0; }, 0.5 + 1},
        {"the result popup", [&] { return v->resultOpen(); }, 23},
    };
    // 0 stands for no mark yet: the end of the voting is only the starting point, and its own time
    // is not compared. Each later mark is measured from the moment the one before was reached, so
    // small delays do not add up.
    double last = 0;
    for (const Mark& m : marks) {
        ASSERT_TRUE(until(game, m.reached, 40)) << m.what;
        const double now = game.engine().time();
        if (last > 0) {
            EXPECT_NEAR(now - last, m.after, 2.5 / 60) << m.what;
        }
        last = now;
    }
}

}  // namespace
