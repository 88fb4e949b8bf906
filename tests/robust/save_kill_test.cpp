// Nothing is lost: the game killed at random moments of a first launch, of orders arriving and of
// payouts always leaves a save that opens and holds a whole player, and a payout is in the save
// whole from the frame it is owed. tools/sh/robust.sh kills runs the kills many times:
//
//   VQ_KILLS=200 build/vq_robust_tests --gtest_filter='SaveKill.AnyMoment*'

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "kitchens/kitchen_game.h"
#include "orders/storage.h"
#include "platform/sqlite_store.h"
#include "support/monkey.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using support::HeadlessGame;
using support::TempDir;

HeadlessGame::Options inFolder(const std::string& dir, bool returning) {
    HeadlessGame::Options o;
    o.saveDir = dir;
    o.returning = returning;
    o.standIns = true;
    return o;
}

/// An order of the book, as the map test writes it: a cake with one item, paid 200 coins and
/// 100 stars in ten pairs when matched.
orders::Order cakeOrder() {
    orders::Order o{.OrderCustomer = 2, .OrderScene = app::kCake};
    o.OrderCategory[0] = 3;
    o.OrderCategoryItem[0] = 4;
    return o;
}
constexpr int kOrderCoins = 200, kOrderStars = 100;
constexpr int kNewPlayersCoins = 500;

enum class Moment { firstLaunch, ordersArrive, walkInPayout, bookPayout };
constexpr std::array kMoments{Moment::firstLaunch, Moment::ordersArrive, Moment::walkInPayout, Moment::bookPayout};
const char* nameOf(Moment m) {
    switch (m) {
        case Moment::firstLaunch:
            return "first launch";
        case Moment::ordersArrive:
            return "orders arriving";
        case Moment::walkInPayout:
            return "a kitchen's payout";
        case Moment::bookPayout:
            return "the order book's payout";
    }
    return "";
}

/// Plays `moment` in a child's game on `dir`. Frames of the moment that matters are slowed to a
/// millisecond each, so that a kill lands anywhere in it; `ready` hears a byte when it starts.
void play(Moment moment, const std::string& dir, int ready) {
    auto signal = [ready] {
        const char b = 1;
        (void)!write(ready, &b, 1);
    };
    auto slowly = [](HeadlessGame& game, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            game.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    if (moment == Moment::firstLaunch) {
        signal();
        HeadlessGame game(inFolder(dir, false));
        slowly(game, 5);
        return;
    }
    HeadlessGame game(inFolder(dir, true));
    app::GameState& s = game.game().state();
    if (moment == Moment::ordersArrive) {
        game.context().open("LevelScreen");
        signal();
        slowly(game, 60);
    } else if (moment == Moment::walkInPayout) {
        s.DirectTapLevel = true;
        s.OrderPelay = 0;
        game.context().open(app::kCake);
        game.frames(1);
        support::TouchBot bot(game);
        if (!bot.cook().reached) return;
        game.seconds(3);
        for (const auto& n : game.visibleNodes())
            if (n.content == "CommonDoneButton.png" && n.shown) {
                signal();
                game.tap(n.box.centre());
                break;
            }
        slowly(game, 30);
    } else {
        app::GameState scratch;
        scratch.OrderItem[1] = orders::toRow(cakeOrder());
        orders::saveRow(scratch, game.context().store, 1);
        game.context().store.commit();
        s.OrderPelay = 1;
        s.OrderItemComplate = true;
        s.DirectTapLevel = false;
        s.RankItem = {};
        s.RankItem[13] = 4;
        game.context().open("LevelScreen");
        signal();
        slowly(game, 16);
    }
}

/// What a killed game left: the save opens, holds a whole player or none, and the purse holds
/// only what was paid; an order of the book is either unpaid and pending or paid and gone.
void expectWhole(Moment moment, const std::string& dir, int walkInPaid = -1) {
    std::map<std::string, std::string> saved;
    {
        std::string error;
        auto store = desktop::SqliteStore::open(dir, &error);
        ASSERT_TRUE(store) << error;
        for (const auto& [k, v] : store->values()) saved.emplace(k, v);
    }
    auto num = [&](const std::string& key) { return saved.count(key) ? std::atoi(saved[key].c_str()) : -1; };
    if (!saved.empty()) {
        ASSERT_EQ(saved.count("isGameLaunchFirstTime"), 1u) << "a save without its player";
        for (const char* key : {"TotalCoin", "TotalStar", "CharcterDressupItem_6", "LevelComplate_10", "OrderItem_4_9",
                                "ContestItemViewIcon_4", "isMusicOn"})
            EXPECT_EQ(saved.count(key), 1u) << "half a new player: no " << key;
    }
    if (moment != Moment::firstLaunch) {
        const int coins = num("TotalCoin"), stars = num("TotalStar");
        EXPECT_GE(coins, kNewPlayersCoins);
        EXPECT_GE(stars, 0);
        EXPECT_TRUE(support::PurseWatch::coinChangeAllowed(kNewPlayersCoins, coins)) << coins;
        if (moment == Moment::walkInPayout && walkInPaid >= 0) {
            EXPECT_TRUE(coins == kNewPlayersCoins || coins == walkInPaid)
                << coins << ": neither before the payout nor all of it (" << walkInPaid << ")";
        }
        if (moment == Moment::bookPayout) {
            const bool pending = num(orders::orderKey(1, 0)) == cakeOrder().OrderCustomer;
            if (pending) {
                EXPECT_EQ(coins, kNewPlayersCoins) << "the order is still in the book, yet paid";
                EXPECT_EQ(stars, 0);
            } else {
                EXPECT_EQ(coins, kNewPlayersCoins + kOrderCoins) << "the order is gone, not wholly paid";
                EXPECT_EQ(stars, kOrderStars);
            }
        }
    }
    // And the game starts on it and runs.
    HeadlessGame game(inFolder(dir, false));
    ASSERT_TRUE(game.started()) << game.error();
    game.seconds(2);
    EXPECT_TRUE(game.running());
    EXPECT_GE(game.game().state().TotalCoin, 0);
}

/// Runs `moment` in a child process and kills it `afterMs` after the moment began (never, if
/// negative); false if the child could not be run.
bool killDuring(Moment moment, const std::string& dir, int afterMs) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(pipeFds[0]);
        play(moment, dir, pipeFds[1]);
        _exit(0);  // the kill, not an orderly end, is what is tried
    }
    close(pipeFds[1]);
    char b = 0;
    const bool began = read(pipeFds[0], &b, 1) == 1;
    close(pipeFds[0]);
    if (began && afterMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return began;
}

/// How long each moment lasts in the child, in wall milliseconds (frames slowed to 1 ms and more).
int lengthOf(Moment m) {
    switch (m) {
        case Moment::firstLaunch:
            return 600;
        case Moment::ordersArrive:
            return 3000;
        case Moment::walkInPayout:
            return 1800;
        case Moment::bookPayout:
            return 1000;
    }
    return 0;
}

TEST(SaveKill, AnyMomentOfLaunchOrdersOrPayoutsLeavesAWholeSave) {
    const char* env = std::getenv("VQ_KILLS");
    const int kills = env ? std::atoi(env) : 8;
    std::mt19937_64 random(env ? static_cast<std::uint64_t>(std::time(nullptr)) : 7);
    // What the kitchen pays, played to the end: the same touches pay the same.
    int walkInPaid = 0;
    {
        TempDir folder;
        ASSERT_TRUE(killDuring(Moment::walkInPayout, folder.path, -1));
        std::string error;
        walkInPaid = desktop::SqliteStore::open(folder.path, &error)->getInt("TotalCoin");
        ASSERT_GT(walkInPaid, kNewPlayersCoins);
    }
    for (int i = 0; i < kills; ++i) {
        const Moment moment = kMoments[static_cast<std::size_t>(i) % kMoments.size()];
        const int after = static_cast<int>(random() % static_cast<std::uint64_t>(lengthOf(moment)));
        SCOPED_TRACE(fmt::format("kill {}: {} ms into {}", i, after, nameOf(moment)));
        TempDir folder;
        ASSERT_TRUE(killDuring(moment, folder.path, after));
        expectWhole(moment, folder.path, walkInPaid);
        if (testing::Test::HasFailure()) break;
    }
}

TEST(SaveKill, UnkilledTheMomentsEndAsTheyShould) {
    // The same moments played to their end: the kills above are checked against these.
    for (Moment moment : kMoments) {
        SCOPED_TRACE(nameOf(moment));
        TempDir folder;
        ASSERT_TRUE(killDuring(moment, folder.path, -1));
        expectWhole(moment, folder.path);
        std::string error;
        auto store = desktop::SqliteStore::open(folder.path, &error);
        ASSERT_TRUE(store);
        if (moment == Moment::bookPayout) {
            EXPECT_EQ(store->getInt("TotalCoin"), kNewPlayersCoins + kOrderCoins);
        }
        if (moment == Moment::walkInPayout) {
            EXPECT_GT(store->getInt("TotalCoin"), kNewPlayersCoins);
        }
    }
}

}  // namespace

namespace {

/// The book's payout at any frame: the save holds the order paid and gone from the frame it is
/// judged, while the book and the panels still count the stars in.
TEST(SaveKill, MidPayoutTheSaveAlreadyHoldsTheOrderPaidAndGone) {
    TempDir folder;
    HeadlessGame game(inFolder(folder.path, true));
    app::GameState scratch;
    scratch.OrderItem[1] = orders::toRow(cakeOrder());
    orders::saveRow(scratch, game.context().store, 1);
    app::GameState& s = game.game().state();
    s.OrderPelay = 1;
    s.OrderItemComplate = true;
    s.DirectTapLevel = false;
    s.RankItem = {};
    s.RankItem[13] = 4;
    game.context().open("LevelScreen");
    int midway = 0;
    for (int frame = 0; frame < 16 * 60; ++frame) {
        game.frames(1);
        const auto saved = game.saved();
        const bool landing = s.TotalCoin > kNewPlayersCoins && s.TotalCoin < kNewPlayersCoins + kOrderCoins;
        if (!landing) continue;
        ++midway;
        ASSERT_EQ(saved.at("TotalCoin"), std::to_string(kNewPlayersCoins + kOrderCoins)) << "frame " << frame;
        ASSERT_EQ(saved.at("TotalStar"), std::to_string(kOrderStars));
        ASSERT_EQ(saved.at(orders::orderKey(1, 0)), "0") << "the paid order is still in the saved book";
        ASSERT_EQ(s.OrderItem[1][0], cakeOrder().OrderCustomer) << "the book still shows it";
    }
    EXPECT_GT(midway, 0) << "the payout was seen landing";
    EXPECT_EQ(s.TotalCoin, kNewPlayersCoins + kOrderCoins);
}

/// The same in a kitchen: its payout is in the save from the frame the first star is owed.
TEST(SaveKill, MidKitchenPayoutTheSaveAlreadyHoldsAllOfIt) {
    TempDir folder;
    HeadlessGame game(inFolder(folder.path, true));
    app::GameState& s = game.game().state();
    s.DirectTapLevel = true;
    game.context().open(app::kCake);
    game.frames(1);
    support::TouchBot bot(game);
    ASSERT_TRUE(bot.cook().reached);
    game.seconds(3);
    bool tapped = false;
    for (const auto& n : game.visibleNodes())
        if (n.content == "CommonDoneButton.png" && n.shown && !tapped) {
            game.tap(n.box.centre());
            tapped = true;
        }
    ASSERT_TRUE(tapped);
    std::vector<std::string> savedWhileLanding;
    int last = s.TotalCoin;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        game.frames(1);
        if (s.TotalCoin != last) savedWhileLanding.push_back(game.saved().at("TotalCoin"));
        last = s.TotalCoin;
    }
    ASSERT_GT(savedWhileLanding.size(), 1u) << "the payout lands in several shares";
    for (const std::string& saved : savedWhileLanding) EXPECT_EQ(saved, std::to_string(s.TotalCoin));
}

}  // namespace
