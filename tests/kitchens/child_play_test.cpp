// The game played by a child who follows only what is drawn (the hint hand, the arrows, the one
// pulsing or lit button), at the frame sizes of a wide phone and a long phone: a new player's whole
// first play, and a returning player's walk-in of each kitchen to its payout. Where the child gets
// stuck the failure says where: the scene, the step, the hint it followed and how far its lift was
// from the arrow's box.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "app/scenes.h"
#include "support/child_player.h"
#include "support/driver.h"
#include "support/headless_game.h"

namespace {

using support::ChildPlayer;
using support::HeadlessGame;

constexpr eng::Size kFrames[] = {{1136, 640}, {2400, 1080}};

std::string frameName(const eng::Size& f) { return fmt::format("{}x{}", f.w, f.h); }

HeadlessGame::Options options(eng::Size frame, bool returning) {
    HeadlessGame::Options o;
    o.frame = frame;
    o.returning = returning;
    return o;
}

std::string told(const ChildPlayer::Outcome& o) {
    return fmt::format("{}\nwhat it did last:\n{}", o.where, fmt::join(o.did, "\n"));
}

class ChildFirstPlay : public testing::TestWithParam<eng::Size> {};

TEST_P(ChildFirstPlay, FollowingOnlyWhatIsDrawnOpensEveryBakery) {
    HeadlessGame game(options(GetParam(), false));
    ASSERT_TRUE(game.started()) << game.error();
    const app::GameState& s = game.game().state();
    ChildPlayer child(game);
    const auto done = [&] {
        const eng::Scene* scene = game.engine().scene();
        return s.FirstTimeStart == 15 && s.LevelComplate == 9 && scene && scene->name() == "LevelScreen";
    };
    const ChildPlayer::Outcome o = child.play(done, 1800);
    ASSERT_EQ(o.end, ChildPlayer::End::stopped)
        << "at first-play stage " << s.FirstTimeStart << ", " << s.LevelComplate + 1 << " bakeries open: " << told(o);
    EXPECT_EQ(s.FirstTimeStart, 15);
    EXPECT_EQ(s.LevelComplate, 9);
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, ChildFirstPlay, testing::ValuesIn(kFrames),
                         [](const testing::TestParamInfo<eng::Size>& f) { return frameName(f.param); });

struct WalkIn {
    int code;
    std::string kitchen;
    eng::Size frame;
};

std::vector<WalkIn> walkIns() {
    const std::pair<int, std::string> kitchens[] = {{app::kCake, "CakeMakingView"},
                                                    {app::kJuice, "JuiceMakingView"},
                                                    {app::kCookie, "CookiMakingView"},
                                                    {app::kSandwich, "SendwichMakingView"},
                                                    {app::kIceGola, "IceGolaMakerView"},
                                                    {app::kCupcake, "CupCakeMakingView"},
                                                    {app::kDonut, "DonetMakingView"},
                                                    {app::kDollCake, "DollCakeMakingView"},
                                                    {app::kWeddingCake, "WeddingCakeMakingView"}};
    std::vector<WalkIn> out;
    for (const auto& [code, name] : kitchens)
        for (const eng::Size f : kFrames) out.push_back({code, name, f});
    return out;
}

void PrintTo(const WalkIn& w, std::ostream* os) { *os << w.kitchen << " at " << frameName(w.frame); }

class ChildWalkIn : public testing::TestWithParam<WalkIn> {};

TEST_P(ChildWalkIn, FollowingOnlyWhatIsDrawnCooksToThePayout) {
    const WalkIn& w = GetParam();
    HeadlessGame game(options(w.frame, true));
    ASSERT_TRUE(game.started()) << game.error();
    support::Driver driver(game);
    ASSERT_TRUE(driver.execute(fmt::format("open {} walk-in", w.code))["ok"].get<bool>());
    const eng::Scene* scene = game.engine().scene();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->name(), w.kitchen);
    const app::GameState& s = game.game().state();
    const int coins = s.TotalCoin;
    ChildPlayer child(game);
    // To the payout: the customer pays for what the child made.
    const ChildPlayer::Outcome o = child.play([&] { return s.TotalCoin > coins; }, 900);
    ASSERT_EQ(o.end, ChildPlayer::End::stopped) << told(o);
    EXPECT_EQ(game.engine().scene(), scene) << "paid in the kitchen";
}

INSTANTIATE_TEST_SUITE_P(Kitchens, ChildWalkIn, testing::ValuesIn(walkIns()),
                         [](const testing::TestParamInfo<WalkIn>& w) {
                             return fmt::format("{}_{}", w.param.kitchen, frameName(w.param.frame));
                         });

}  // namespace
