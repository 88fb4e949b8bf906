/*
 * Checks what a reward adds to the coin and star totals, first through direct calls of
 * CoinAddEffect, then through the whole payout that follows a checked cake order. The tests put
 * GameState in place, open the host scene on it, call the shop, step game time and compare totals
 * in memory, saved values and the screen. cookAndCheck stages the order and starts its payout, so
 * payout timings count from its return.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/host.h"
#include "engine/bar.h"
#include "support/temp_dir.h"
#include "test_host.h"

namespace hudtest {

using support::TempDir;
namespace {

Game::Options returning(std::string saveDir = {}) {
    Game::Options o;
    o.game.returning = true;
    o.game.saveDir = std::move(saveDir);
    return o;
}

// Takes the percentage of the last bar met in scene order. Starting from -1 keeps a scene without
// a bar from passing for one with an empty bar, which reads 0.
float starBar(Game& game) {
    float pct = -1;
    game.headless().engine().scene()->forEachInOrder([&](eng::Node& n) {
        if (auto* bar = dynamic_cast<eng::Bar*>(&n)) pct = bar->percentage();
    });
    return pct;
}

bool hasText(Game& game, std::string_view text) {
    auto all = game.texts();
    return std::find(all.begin(), all.end(), text) != all.end();
}

// `level` and `before` go into the state before the host opens; `after`, `label` and `bar` must
// hold one frame after the reward. The bar stops at 100: 60 of 50 stars still reads 100, while 700
// of 3500 reads 20.
struct StarCapCase {
    int level;
    int before;
    int stars;
    int after;
    const char* label;
    float bar;
};

TEST(CoinAddEffect, StarsStopAtTheTargetOnlyOnceTheyHaveReachedIt) {
    const StarCapCase cases[] = {
        {1, 40, 20, 60, "60/50", 100},         // below the target: added whole, past it
        {1, 60, 10, 50, "50/50", 100},         // at or past it: set to the target
        {1, 50, 10, 50, "50/50", 100},         //
        {2, 990, 30, 1020, "1020/1000", 100},  //
        {9, 15000, 200, 15200, "15200", 0},    // every bakery open: no limit, no bar
        {3, 700, 0, 700, "700/3500", 20},      // no stars: the star panel is left alone
    };
    Game game(returning());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        game.state().LevelComplate = c.level;
        game.state().TotalStar = c.before;
        game.state().TotalCoin = 123;
        TestHost& host = game.openHost();
        // Read before the call, because a reward without stars must leave the saved star count as
        // it was.
        const std::string savedStars = game.saved("TotalStar");
        host.shop->CoinAddEffect(7, c.stars);
        game.frames(1);
        EXPECT_EQ(game.state().TotalCoin, 130);
        EXPECT_EQ(game.saved("TotalCoin"), "130");
        EXPECT_EQ(game.state().TotalStar, c.after);
        EXPECT_EQ(game.saved("TotalStar"), c.stars > 0 ? std::to_string(c.after) : savedStars);
        EXPECT_TRUE(hasText(game, c.label));
        EXPECT_FLOAT_EQ(starBar(game), c.bar);
        EXPECT_TRUE(hasText(game, "+7"));
        EXPECT_EQ(hasText(game, "+" + std::to_string(c.stars)), c.stars > 0);
    }
}

// The unsaved 321 shows that a reward of zero still goes through the save. A second "+0" would
// mean that the star panel had reacted as well.
TEST(CoinAddEffect, NothingCreditedStillSavesAndFloatsAZero) {
    Game game(returning());
    game.state().TotalCoin = 321;  // not saved yet
    TestHost& host = game.openHost();
    host.shop->CoinAddEffect(0, 0);
    game.frames(1);
    EXPECT_EQ(game.saved("TotalCoin"), "321");
    auto all = game.texts();
    EXPECT_EQ(std::count(all.begin(), all.end(), "+0"), 1) << "under the coin panel only";
}

/// A walk-in order of the cake kitchen, as the HUD holds it, and what the player put on the cake.
struct Order {
    std::array<int, 3> categories;
    std::array<int, 3> items;
    std::array<int, 3> made;  ///< `RankItem`[10 + category] for each category
};

void cookAndCheck(Game& game, const Order& o) {
    app::GameState& s = game.state();
    s.LevelOrderCharcter = 1;
    s.DirectTapLevel = false;
    s.OrderPelay = 1;
    s.OrderItem[1] = {
        1, app::kCake, o.categories[0], o.categories[1], o.categories[2], o.items[0], o.items[1], o.items[2], 0, 0};
    s.RankItem = {};
    // A category of 0 is an unused slot and is skipped, or it would write RankItem[10]. Categories
    // {1, 4, 0} with made {3, 8, 0} set RankItem[11] to 3 and RankItem[14] to 8.
    for (int i = 0; i < 3; ++i)
        if (o.categories[i]) s.RankItem[10 + o.categories[i]] = o.made[i];
    s.OrderItemComplate = true;
    TestHost& host = game.openHost();
    host.shop->OrderPopupSet();
    host.shop->ChackOrderIsComplate();
}

// A mark that is in the scene but hidden, or whose box is empty, does not count.
int shownCount(Game& game, std::string_view image) {
    int n = 0;
    for (const auto& v : game.headless().visibleNodes())
        if (v.content == image && v.shown && !v.box.empty()) ++n;
    return n;
}

// `coins` and `stars` are what the order adds to the starting totals. In the rows below
// `rightMarks` is one more than the items made as ordered: three correct items give 4.
struct PayoutCase {
    const char* name;
    Order order;
    int coins;
    int stars;
    int rightMarks;
    int wrongMarks;
};

TEST(InKitchenPayout, CreditsExactlyTheRewardOfTheVerdict) {
    const PayoutCase cases[] = {
        {"three items made", {{1, 2, 3}, {4, 5, 6}, {4, 5, 6}}, 70, 30, 4, 0},
        {"one item made", {{2, 0, 0}, {7, 0, 0}, {7, 0, 0}}, 100, 50, 2, 0},
        {"one of two missed", {{1, 4, 0}, {3, 9, 0}, {3, 8, 0}}, 50, 20, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(returning());
        cookAndCheck(game, c.order);
        game.seconds(2);
        EXPECT_EQ(shownCount(game, "OrderRightBtn.png"), c.rightMarks);
        EXPECT_EQ(shownCount(game, "OrderWrongBtn.png"), c.wrongMarks);
        game.seconds(6.5);
        EXPECT_EQ(game.state().TotalCoin, 500) << "no star has landed yet";
        game.seconds(3);  // the last star lands at 10.9 s, the offer opens at 11 s
        EXPECT_EQ(game.state().TotalCoin, 500 + c.coins);
        EXPECT_EQ(game.state().TotalStar, c.stars);
        EXPECT_EQ(game.saved("TotalCoin"), std::to_string(500 + c.coins));
        EXPECT_EQ(game.saved("TotalStar"), std::to_string(c.stars));
        EXPECT_EQ(game.host()->product->scale(), 0) << "handed to the customer";
        EXPECT_TRUE(game.find("DubbleCoinPopup.png"));
        EXPECT_TRUE(game.state().isPlayAreaPopupOpen);
    }
}

// At 9.5 s four of the ten stars have paid 4 x 7 = 28 coins and 4 x 3 = 12 stars. The six still
// flying owe 42 and 18, so both ways out must end at 570 and 30.
TEST(InKitchenPayout, LeavingOrQuittingMidFlightCreditsTheRestExactlyOnce) {
    const Order threeItems{{1, 2, 3}, {4, 5, 6}, {4, 5, 6}};  // 10 stars of 7 coins and 3 stars
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quitting" : "leaving the scene");
        TempDir dir;
        {
            Game game(returning(dir.path));
            cookAndCheck(game, threeItems);
            game.seconds(9.5);
            ASSERT_EQ(game.state().TotalCoin, 528) << "four stars have landed";
            ASSERT_EQ(game.state().TotalStar, 12);
            if (!quit) {
                game.ctx().open("MainScreen");
                game.frames(1);
                EXPECT_EQ(game.state().TotalCoin, 570);
                EXPECT_EQ(game.state().TotalStar, 30);
                game.seconds(5);
                EXPECT_EQ(game.state().TotalCoin, 570);
                EXPECT_EQ(game.saved("TotalCoin"), "570");
                EXPECT_EQ(game.saved("TotalStar"), "30");
            }
        }
        // The first Game is destroyed by now. In the quitting case that destruction has to credit
        // and save the rest, which shows in the totals read back from the same directory.
        Game again(returning(dir.path));
        EXPECT_EQ(again.state().TotalCoin, 570);
        EXPECT_EQ(again.state().TotalStar, 30);
    }
}

TEST(InKitchenPayout, TheDoubleCoinsVideoPaysTheOrdersCoinsAgainThenLeaves) {
    Game game(returning());
    game.ctx().host.call(app::kHostActivity, "LoadAllAds", "()V");
    cookAndCheck(game, {{1, 2, 3}, {4, 5, 6}, {4, 5, 6}});
    game.seconds(11.8);
    ASSERT_EQ(game.state().TotalCoin, 570);
    ASSERT_TRUE(game.tapOn("SubpoupWatchVideoBtn.png"));
    game.seconds(4);  // the press, the reward card and the poll
    EXPECT_FALSE(game.find("DubbleCoinPopup.png")) << "the payout closes the offer";
    EXPECT_FALSE(game.state().isPlayAreaPopupOpen);
    // Reading the journal empties it, so the check below sees just the scenes opened from here on.
    game.journal("scene");
    game.seconds(5.8);  // the five coins land between 4.45 and 5.45 s
    EXPECT_EQ(game.state().TotalCoin, 640) << "five times 14";
    EXPECT_EQ(game.sceneName(), kHostScene);
    game.seconds(2.5);
    EXPECT_EQ(game.journal("scene"), std::vector<std::string>{"Loding_Screen"});
    EXPECT_EQ(game.state().WhichFullAdDisplay, 2);
}

}  // namespace
}  // namespace hudtest
