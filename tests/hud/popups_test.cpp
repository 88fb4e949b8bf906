// The HUD's small popups played by touch: the rate-us popup after a contest, the contest's
// locked-slot popup and the bakery-open offer with its payment.

#include <gtest/gtest.h>

#include <algorithm>

#include "test_host.h"

namespace hudtest {
namespace {

Game::Options returning() {
    Game::Options o;
    o.game.returning = true;
    return o;
}

bool hasText(Game& game, std::string_view text) {
    auto all = game.texts();
    return std::find(all.begin(), all.end(), text) != all.end();
}

struct RateUsCase {
    const char* button;
    bool afterContest;
    bool reviewed;       ///< "IsRivewDone" saved
    bool leftForAd;      ///< `IsAdsPlay`
    double leavesAfter;  ///< seconds from the tap to the transition screen; 0: the scene stays
};

TEST(RateUs, EachButtonClosesThePopupAndAfterAContestLeavesForTheMap) {
    const RateUsCase cases[] = {
        {"RateUsCBtn.png", true, false, false, 0.7},  // later: nothing saved
        {"RateUsPBtn.png", true, true, true, 1.2},    // rate: the store page, then a longer wait
        {"RateUsDBtn.png", true, true, false, 0.7},   // done
        {"RateUsCBtn.png", false, false, false, 0},   // without a contest the popup only closes
        {"RateUsPBtn.png", false, true, true, 0},     //
        {"RateUsDBtn.png", false, true, false, 0},    //
    };
    for (const RateUsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << (c.afterContest ? " after a contest" : ""));
        Game game(returning());
        TestHost& host = game.openHost();
        game.seconds(1);
        game.state().IsContest = c.afterContest;
        host.shop->RateUsPopupCrate();
        EXPECT_TRUE(game.state().isPlayAreaPopupOpen);
        game.seconds(0.6);
        ASSERT_TRUE(game.tapOn(c.button));
        game.seconds(0.3);
        EXPECT_FALSE(host.shop->rateUsOpen());
        EXPECT_FALSE(game.state().isPlayAreaPopupOpen);
        EXPECT_FALSE(game.state().IsContest);
        EXPECT_EQ(game.saved("IsRivewDone") == "true", c.reviewed);
        EXPECT_EQ(game.state().IsAdsPlay, c.leftForAd);
        if (c.leavesAfter > 0) {
            game.seconds(c.leavesAfter - 0.35);
            EXPECT_EQ(game.sceneName(), kHostScene) << "not before its wait";
            game.seconds(0.1);
            EXPECT_EQ(game.sceneName(), "Loding_Screen");
            EXPECT_EQ(game.state().WhichFullAdDisplay, 2);
        } else {
            game.seconds(2);
            EXPECT_EQ(game.sceneName(), kHostScene);
        }
    }
}

TEST(LockPopup, TheLockedSlotPopupStopsTheHallsSlotsUntilItsButtonClosesIt) {
    Game game(returning());
    TestHost& host = game.openHost();
    game.seconds(1);
    host.calls.clear();
    host.shop->LockPopupOpen(1);
    EXPECT_EQ(host.calls, std::vector<std::string>{"slots off"});
    EXPECT_TRUE(host.shop->lockOpen());
    game.seconds(0.6);
    // What it says reads clear of its title and of its button, inside its picture.
    auto title = game.find("Sorry!!!");
    auto text = game.find("First you have to unlock this bakery and play this contest.");
    auto button = game.find("LockPopupBtn.png");
    auto picture = game.find("LockPopupSprite.png");
    ASSERT_TRUE(title && text && button && picture);
    EXPECT_FALSE(title->box.intersects(text->box));
    EXPECT_FALSE(button->box.intersects(text->box));
    EXPECT_FALSE(button->box.intersects(title->box));
    EXPECT_TRUE(picture->box.contains(text->box.centre()));
    EXPECT_GE(text->box.minX(), picture->box.minX());
    EXPECT_LE(text->box.maxX(), picture->box.maxX());
    ASSERT_TRUE(game.tapOn("LockPopupBtn.png"));
    game.seconds(0.5);
    EXPECT_FALSE(host.shop->lockOpen());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"slots off", "slots on"}));
}

TEST(LockPopup, TheBakeryOpenOfferTakesItsCostInTenFlightsAndStartsTheStarsAgain) {
    Game game(returning());
    app::GameState& s = game.state();
    s.LevelComplate = 1;  // the tutorial's second bakery: the third costs 100 coins and 50 stars
    s.TotalCoin = 600;
    s.TotalStar = 50;
    TestHost& host = game.openHost();
    host.shop->ShowCoinPenal();
    game.seconds(1);
    host.shop->LockPopupOpen(4);
    EXPECT_EQ(host.shop->z(), 200);
    game.seconds(0.6);
    EXPECT_TRUE(hasText(game, "+100"));
    EXPECT_TRUE(hasText(game, "+50"));
    ASSERT_TRUE(game.tapOn("LockLevelOpenBtn.png"));

    // After the press, a coin and a star token leave every 0.1 s and each takes its tenth as it
    // lands, 0.3 s later.
    game.seconds(0.2 + 0.1 * 3 + 0.3 + 0.05);
    EXPECT_EQ(s.TotalCoin, 570);
    EXPECT_EQ(s.TotalStar, 35);
    EXPECT_TRUE(hasText(game, "570"));
    EXPECT_TRUE(hasText(game, "35/50"));
    game.seconds(0.75);
    EXPECT_EQ(s.TotalCoin, 500);
    EXPECT_EQ(game.saved("TotalCoin"), "500");
    EXPECT_EQ(s.TotalStar, 0);
    EXPECT_TRUE(host.shop->lockOpen()) << "the offer stays until the payment has been seen";

    game.seconds(1.2);
    EXPECT_FALSE(host.shop->lockOpen());
    EXPECT_EQ(game.saved("TotalStar"), "0");
    EXPECT_TRUE(hasText(game, "0/1000")) << "the star panel counts toward the next bakery";
    EXPECT_EQ(s.LevelComplate, 1) << "the tutorial's next step opens the bakery";
}

}  // namespace
}  // namespace hudtest
