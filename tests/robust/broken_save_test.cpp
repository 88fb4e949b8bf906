// Broken saves start a playable game: the file cut short, random bytes, values out of range.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "platform/sqlite_store.h"
#include "support/monkey.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using support::HeadlessGame;
using support::TempDir;

// Both the game that writes a save and the one that later starts on it get their options here, so
// they work on the same folder.
HeadlessGame::Options inFolder(const std::string& dir) {
    HeadlessGame::Options o;
    o.saveDir = dir;
    o.standIns = true;
    return o;
}

/// A returning player's save, with coins and orders of its own.
void writeSave(const TempDir& f, const std::function<void(eng::Store&)>& change = {}) {
    {
        // The inner block destroys this game before the store is opened below, so the change is
        // made to a save that this game no longer uses.
        HeadlessGame::Options o = inFolder(f.path);
        o.returning = true;
        HeadlessGame game(o);
        // A failed ASSERT here returns from this helper only; the calling test carries on with
        // whatever the folder holds.
        ASSERT_TRUE(game.started()) << game.error();
        game.context().open("LevelScreen");
        game.seconds(40);  // orders arrive
    }
    if (!change) return;
    std::string error;
    auto store = desktop::SqliteStore::open(f.path, &error);
    ASSERT_TRUE(store) << error;
    // The change goes through the store itself, so the file stays a valid database and only the
    // chosen value is wrong.
    change(*store);
    ASSERT_TRUE(store->commit());
}

// Reads byte for byte, without skipping whitespace; a file that can't be opened gives an empty
// vector, not an error.
std::vector<char> bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Creates the file or replaces all of it; empty data leaves a file of zero bytes, which the cut to
// 0 relies on.
void put(const std::string& file, const std::vector<char>& data) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

/// The game starts on what is in the folder, its state is in range, and a player can go on:
/// the map runs under the monkey, which checks the purse, and a kitchen opens.
void expectPlayable(const TempDir& f) {
    HeadlessGame game(inFolder(f.path));
    ASSERT_TRUE(game.started()) << game.error();
    game.seconds(3);
    ASSERT_TRUE(game.running());
    const app::GameState& s = game.game().state();
    EXPECT_GE(s.TotalCoin, 0);
    EXPECT_GE(s.TotalStar, 0);
    EXPECT_GE(s.LevelComplate, 0);
    EXPECT_LE(s.LevelComplate, 9);
    // A stored 1e30 is finite, so it is the upper bound that would catch it; NaN fails the finite
    // test.
    EXPECT_TRUE(std::isfinite(s.MusicSound) && s.MusicSound >= 0 && s.MusicSound <= 1) << s.MusicSound;
    EXPECT_TRUE(std::isfinite(s.SFXSound) && s.SFXSound >= 0 && s.SFXSound <= 1) << s.SFXSound;
    // The items are counted from 1, so slot 0 is not checked.
    for (int c = 1; c <= 6; ++c) {
        EXPECT_GE(s.CharcterDressupItem[static_cast<std::size_t>(c)], 0);
        EXPECT_LE(s.CharcterDressupItem[static_cast<std::size_t>(c)], 10);
    }
    ASSERT_TRUE(game.context().open("LevelScreen"));
    game.frames(1);
    // Read only once the level screen has run a frame, so the limit holds for the state the player
    // meets there.
    EXPECT_GE(s.MaxOrder, 0);
    EXPECT_LE(s.MaxOrder, 4);
    support::Monkey monkey(game, 1);
    monkey.burst(20);
    monkey.calm();
    EXPECT_TRUE(monkey.faults().empty()) << monkey.story();
    // The kitchen opens in the same game the monkey has just played, so damage that shows only
    // after play is caught too.
    ASSERT_TRUE(game.context().open(app::kCake));
    game.seconds(5);
    EXPECT_TRUE(game.running());
    EXPECT_EQ(game.engine().scene()->name(), "CakeMakingView");
}

TEST(BrokenSave, AFileCutShortStartsAPlayableGame) {
    TempDir f;
    writeSave(f);
    const std::vector<char> whole = bytes(f.saveFile());
    // Above 2048 bytes, every length below is a real cut and half the file is at least 1024. A
    // save of 4096 bytes is cut to 0, 16, 100, 1024, 2048 and 4095.
    ASSERT_GT(whole.size(), 2048u);
    for (std::size_t keep :
         {std::size_t{0}, std::size_t{16}, std::size_t{100}, std::size_t{1024}, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(fmt::format("{} of {} bytes", keep, whole.size()));
        // Each length gets a folder of its own, so nothing one game writes there reaches the next
        // case.
        TempDir cut;
        put(cut.saveFile(), std::vector<char>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep)));
        expectPlayable(cut);
    }
}

TEST(BrokenSave, RandomBytesStartAPlayableGame) {
    TempDir f;
    writeSave(f);
    const std::vector<char> whole = bytes(f.saveFile());
    // The fixed seed gives the same noise on each run. The cases share this generator and draw
    // from it as the loop reaches them, so adding or moving a noisy case changes the bytes of
    // those after it.
    std::mt19937 random(3);
    struct Case {
        const char* what;
        std::function<std::vector<char>()> make;
    };
    const std::vector<Case> cases{{"all noise",
                                   [&] {
                                       std::vector<char> v(8192);
                                       for (char& c : v) c = static_cast<char>(random());
                                       return v;
                                   }},
                                  {"noise after a good header",
                                   [&] {
                                       std::vector<char> v = whole;
                                       // The first 100 bytes, SQLite's file header, stay intact,
                                       // so the file still looks like a database until its
                                       // contents are read.
                                       for (std::size_t i = 100; i < v.size(); ++i) v[i] = static_cast<char>(random());
                                       return v;
                                   }},
                                  {"a page of noise in the middle",
                                   [&] {
                                       std::vector<char> v = whole;
                                       // In a file of 12288 bytes this spoils 6144 to 7167; the
                                       // min keeps the loop inside a file shorter than 2048.
                                       for (std::size_t i = v.size() / 2; i < std::min(v.size(), v.size() / 2 + 1024);
                                            ++i)
                                           v[i] = static_cast<char>(random());
                                       return v;
                                   }},
                                  {"text", [] {
                                       const std::string t = "TotalCoin=999999\n";
                                       return std::vector<char>(t.begin(), t.end());
                                   }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir broken;
        put(broken.saveFile(), c.make());
        // A failed ASSERT inside ends this case only; the loop goes on, and the trace names the
        // case.
        expectPlayable(broken);
    }
}

TEST(BrokenSave, ValuesOutOfRangeStartAPlayableGame) {
    struct Case {
        const char* key;
        const char* value;
    };
    // Values are given as text, so a case can hold a word, or a number such as 99999999999999 that
    // is too large for 32 bits.
    const std::vector<Case> cases{{"TotalCoin", "-50"},
                                  {"TotalCoin", "many"},
                                  {"TotalCoin", "99999999999999"},
                                  {"TotalStar", "-1"},
                                  {"LevelComplate_3", "7"},
                                  {"OrderItem_1_0", "999"},
                                  {"OrderItem_1_1", "-3"},
                                  {"OrderItem_2_2", "77"},
                                  {"CharcterDressupItem_2", "0"},
                                  {"MusicSound", "nan"},
                                  {"SFXSound", "1e30"},
                                  {"isMusicOn", "maybe"},
                                  {"nextCoinRewardTime", "-9999999999999"},
                                  {"ContestRewardTime_1", "later"},
                                  {"ContestItemView_1", "11"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} = {}", c.key, c.value));
        TempDir f;
        // One key is changed in a newly written save each time, so a failure points to that key
        // alone; writeSave commits it.
        writeSave(f, [&](eng::Store& store) { store.set(c.key, c.value); });
        expectPlayable(f);
    }
}

}  // namespace
