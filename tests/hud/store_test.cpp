/*
 * Plays the coin store by touch: opening it from the coin panel's plus button, earning free coins
 * with a rewarded video, and the day-long cooldown that follows. A video needs loadAds first, and
 * openStore needs the coin panel on screen. The cooldown is checked in the running store, after
 * reopening it, and in a second Game that reads the same save directory.
 */
#include <gtest/gtest.h>

#include <regex>

#include "app/host.h"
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

/// The host has been asked to load its ads: from then on a rewarded video counts as loaded.
void loadAds(Game& game) { game.ctx().host.call(app::kHostActivity, "LoadAllAds", "()V"); }

/// "+" and the store's entrance: scale-in, the scroll down and the scroll back to the top.
void openStore(Game& game) {
    ASSERT_TRUE(game.tapOn("CoinPenalBuyBtn.png"));
    game.seconds(3.2);
}

/// The free-coins row's countdown while the cooldown runs: " HH:MM:SS".
std::string countdownText(Game& game) {
    // The leading space belongs to the text, and regex_match needs the whole text to fit, so other
    // labels with digits are not taken for the countdown. Without a match the result is empty.
    static const std::regex shape(R"( \d\d:\d\d:\d\d)");
    for (const std::string& t : game.texts())
        if (std::regex_match(t, shape)) return t;
    return "";
}

TEST(Store, FreeCoinsVideoPaysFiftyAndCoolsDownForADayAlsoAfterReopeningAndRestarting) {
    TempDir dir;
    {
        Game game(returning(dir.path));
        TestHost& host = game.openHost();
        loadAds(game);
        host.shop->ShowCoinPenal();
        game.seconds(1);
        openStore(game);
        ASSERT_TRUE(host.shop->storeOpen());
        EXPECT_EQ(host.calls.front(), "strips off");

        ASSERT_TRUE(game.tapOn("WatchVideoBtn.png"));
        game.seconds(1);
        ASSERT_TRUE(game.tapOn("SubpoupWatchVideoBtn.png"));
        game.seconds(1.5);
        EXPECT_EQ(game.state().TotalCoin, 500) << "the reward card is still counting";
        // By now 3.7 s have passed since the tap, just over the 3 s card plus the 0.5 s poll; the
        // check before it came at 1.5 s.
        game.seconds(2.2);  // the rest of the card's 3 s and the half-second poll
        EXPECT_EQ(game.state().TotalCoin, 550);
        EXPECT_EQ(game.saved("TotalCoin"), "550");
        EXPECT_FALSE(game.state().CoinRewardEnable);
        EXPECT_EQ(game.saved("CoinRewardEnable"), "false");
        EXPECT_EQ(game.find("WatchVideoBtn.png")->opacity, 150);
        // Compares hours and minutes only, because the seconds have already begun to run down.
        EXPECT_EQ(countdownText(game).substr(0, 7), " 23:59:");

        // The dimmed button answers no tap.
        ASSERT_TRUE(game.tapOn("WatchVideoBtn.png"));
        game.seconds(1);
        EXPECT_FALSE(game.find("ShopSubPopup_2.png"));

        ASSERT_TRUE(game.tapOn("ClosePopupButton.png"));
        game.seconds(1);
        EXPECT_FALSE(host.shop->storeOpen());
        // The plus button carries tag 10 while it can open the store and 0 while the store is
        // open.
        EXPECT_EQ(host.shop->plusButtonTag(), 10);
        EXPECT_EQ(host.calls.back(), "strips on");

        // Reopened: dimmed from its first frame, before the countdown has ticked.
        ASSERT_TRUE(game.tapOn("CoinPenalBuyBtn.png"));
        game.seconds(0.75);
        auto button = game.find("WatchVideoBtn.png");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->opacity, 150);
        game.tap(button->box.centre());
        game.seconds(1);
        EXPECT_FALSE(game.find("ShopSubPopup_2.png"));
        EXPECT_EQ(game.state().TotalCoin, 550);
    }
    // The first Game has ended with its block, so the cooldown seen here can come only from the
    // saved files.
    Game again(returning(dir.path));
    TestHost& host = again.openHost();
    EXPECT_FALSE(again.state().CoinRewardEnable);
    host.shop->ShowCoinPenal();
    again.seconds(1);
    ASSERT_TRUE(again.tapOn("CoinPenalBuyBtn.png"));
    again.seconds(0.5);
    EXPECT_EQ(again.find("WatchVideoBtn.png")->opacity, 150);
    again.seconds(2.5);
    EXPECT_NE(countdownText(again), "") << "the countdown goes on from the saved end";
}

// loadAds is left out on purpose of the case: no video is requested, no coins are paid, and
// CoinRewardEnable stays true, so the failed try does not start the cooldown.
TEST(Store, WithoutALoadedVideoTheOfferClosesAndPaysNothing) {
    Game game(returning());
    TestHost& host = game.openHost();
    host.shop->ShowCoinPenal();
    game.seconds(1);
    openStore(game);
    ASSERT_TRUE(game.tapOn("WatchVideoBtn.png"));
    game.seconds(1);
    game.journal("host");
    ASSERT_TRUE(game.tapOn("SubpoupWatchVideoBtn.png"));
    game.seconds(5);
    EXPECT_EQ(count(game.journal("host"), "RewardVideoAD"), 0);
    EXPECT_EQ(game.state().TotalCoin, 500);
    EXPECT_TRUE(game.state().CoinRewardEnable);
    EXPECT_TRUE(host.shop->storeOpen()) << "the store is usable again";
    EXPECT_TRUE(game.find("WatchVideoBtn.png"));
}

TEST(Store, PlusIsIgnoredWhileAnotherPopupCoversThePlayArea) {
    Game game(returning());
    TestHost& host = game.openHost();
    host.shop->ShowCoinPenal();
    game.seconds(1);
    // Set by hand to stand for another open popup. The tap must leave the tag at 10, or the plus
    // button would stay dead once the flag is cleared.
    game.state().isPlayAreaPopupOpen = true;
    ASSERT_TRUE(game.tapOn("CoinPenalBuyBtn.png"));
    game.seconds(1);
    EXPECT_FALSE(host.shop->storeOpen());
    EXPECT_EQ(host.shop->plusButtonTag(), 10);

    game.state().isPlayAreaPopupOpen = false;
    ASSERT_TRUE(game.tapOn("CoinPenalBuyBtn.png"));
    game.seconds(1);
    EXPECT_TRUE(host.shop->storeOpen());
    EXPECT_EQ(host.shop->plusButtonTag(), 0);
}

}  // namespace
}  // namespace hudtest
