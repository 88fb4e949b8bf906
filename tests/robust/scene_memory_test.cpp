// A hundred scene changes leave memory flat: the resident size, the textures and the pictures
// that the game holds stop growing once each scene has been seen.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <functional>

#include "app/scenes.h"
#include "support/headless_game.h"

namespace {

using support::HeadlessGame;

// Drives one headless game through ten scenes in a fixed rotation, a hundred opens in all, and
// records a Sample after each. Nothing is compared until the run is over; the samples are then
// matched by their place in the rotation, so each scene is held against itself. The first ten only
// warm things up and are not judged. Counts of textures, images and nodes are checked per scene,
// while resident memory, a noisier figure for the whole process, gets one check with slack.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first field, the total program size, is read only to reach the second; both count pages.
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::size_t nodesUnder(const eng::Node& n) {
    // Starts at 1 for the node itself, so a root with two leaves gives 3.
    std::size_t count = 1;
    for (const auto& child : n.children()) count += nodesUnder(*child);
    return count;
}

struct Sample {
    long residentKb;
    std::size_t textures, images, nodes;
};

TEST(SceneMemory, AHundredSceneChangesLeaveMemoryFlat) {
    HeadlessGame::Options o;
    o.returning = true;
    o.standIns = true;
    HeadlessGame game(o);
    ASSERT_TRUE(game.started()) << game.error();
    const std::vector<std::function<void()>> opens{
        [&] { game.context().open("LevelScreen"); },   [&] { game.context().open(app::kCake); },
        [&] { game.context().open("Loding_Screen"); }, [&] { game.context().open(app::kDressup); },
        [&] { game.context().open(app::kJuice); },     [&] { game.context().open(app::kCookie); },
        [&] { game.context().open("MainScreen"); },    [&] { game.context().open(app::kContest); },
        [&] { game.context().open(app::kIceGola); },   [&] { game.context().open(app::kDonut); }};
    std::vector<Sample> samples;
    for (int i = 0; i < 100; ++i) {
        opens[static_cast<std::size_t>(i) % opens.size()]();
        game.seconds(1.5);
        // Ends the test before the scene is dereferenced below.
        ASSERT_TRUE(game.running());
        samples.push_back({residentKb(), game.game().textures().size(), game.game().images().count(),
                           nodesUnder(*game.engine().scene())});
    }
    // Round 2 (opens 10 to 19) against the last round: the same scenes in the same order.
    const std::size_t rounds = samples.size() / opens.size();
    for (std::size_t k = 0; k < opens.size(); ++k) {
        const Sample& early = samples[opens.size() + k];
        // With 100 samples and ten scenes, k = 3 compares sample 13 with sample 93.
        const Sample& late = samples[(rounds - 1) * opens.size() + k];
        SCOPED_TRACE(fmt::format("scene {} of the round", k));
        EXPECT_LE(late.textures, early.textures) << "textures grow with each visit";
        EXPECT_LE(late.images, early.images);
        // Integer division sets the slack: 57 nodes may become 62, but fewer than 10 may not grow.
        EXPECT_LE(late.nodes, early.nodes + early.nodes / 10) << "the scene's tree grows with each visit";
    }
    const long growth = samples.back().residentKb - samples[opens.size()].residentKb;
    fmt::print("resident: {} kB after the first round, {} kB after 100 opens ({:+} kB); textures {} -> {}\n",
               samples[opens.size()].residentKb, samples.back().residentKb, growth, samples[opens.size()].textures,
               samples.back().textures);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory in quarantine: the resident size says nothing there.
    (void)growth;
#else
    // The limit is in kB, so 8 MB.
    EXPECT_LT(growth, 8 * 1024) << "resident memory grows over 90 scene changes";
#endif
}

}  // namespace
