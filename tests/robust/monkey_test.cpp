// The monkey in every scene: random touches, keys, the store, the exit popup and going to the
// background, with the checks that the game goes on running, that nothing stays locked and that
// the purse moves only as the game pays. A few fixed seeds a scene run here; the sweep runs more:
//
//   VQ_MONKEY_SEEDS=200 VQ_MONKEY_FIRST_SEED=1 build/vq_robust_tests --gtest_filter='*Monkey*'
//
// or tools/sh/robust.sh monkey. VQ_MONKEY_TRACE prints the kitchen's cycles, VQ_MONKEY_SHOT=FILE
// draws the kitchen where the bot lost its way.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "kitchens/kitchen_game.h"
#include "support/monkey.h"

namespace {

using eng::Vec2;
using kitchens_test::Game;
using kitchens_test::KitchenNames;
using kitchens_test::Play;
using support::HeadlessGame;
using support::Monkey;

std::uint64_t envOr(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

/// The seeds of this run: two fixed ones, or the sweep's.
std::vector<std::uint64_t> seeds() {
    const std::uint64_t first = envOr("VQ_MONKEY_FIRST_SEED", 1);
    const std::uint64_t count = envOr("VQ_MONKEY_SEEDS", 2);
    std::vector<std::uint64_t> out;
    for (std::uint64_t i = 0; i < count; ++i) out.push_back(first + i);
    return out;
}

std::string sceneOf(HeadlessGame& game) { return game.engine().scene() ? game.engine().scene()->name() : ""; }

bool until(HeadlessGame& game, const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
        if (done() || !game.running()) return done();
        game.frames(1);
    }
    return done();
}

/// After the monkey, the scene takes input again within a bound: dispatch on, not paused (a
/// popup that waits for an answer has been answered by `calm`).
void expectAlive(HeadlessGame& game, Monkey& monkey) {
    if (monkey.quit()) return;
    const bool alive = until(
        game, [&] { return game.engine().inputEnabled() && !game.engine().paused(); }, 30);
    if (!alive)
        monkey.fault(fmt::format("{} still takes no input 30 s after the monkey ({})", sceneOf(game),
                                 game.engine().paused() ? "paused" : "dispatch off"));
}

// Scenes outside the kitchens ---------------------------------------------------------------------

struct SceneCase {
    const char* name;
    bool newPlayer;
    std::function<void(HeadlessGame&)> open;  ///< empty: the first scene, as launched
};

void openJudging(HeadlessGame& game) {
    app::GameState& s = game.game().state();
    s.ContestViewSelect = app::kCake;
    s.ContestViewInt = 1;
    s.RankItem = {};
    for (int c = 1; c <= 6; ++c) s.RankItem[static_cast<std::size_t>(10 + c)] = c;
    game.context().open("ContestView");
}

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

const std::vector<SceneCase> kScenes{
    {"Studio", true, {}},
    {"MainMenu", true, [](HeadlessGame& g) { g.context().open("MainScreen"); }},
    {"Story", true, [](HeadlessGame& g) { g.context().open("StoryView"); }},
    {"Transition", false, [](HeadlessGame& g) { g.context().open("Loding_Screen"); }},
    {"Map", false, [](HeadlessGame& g) { g.context().open("LevelScreen"); }},
    {"FirstMap", true, [](HeadlessGame& g) { g.context().open("LevelScreen"); }},
    {"Dressup", false, [](HeadlessGame& g) { g.context().open(app::kDressup); }},
    {"ContestHall", false, [](HeadlessGame& g) { g.context().open("ContestView"); }},
    {"ContestJudging", false, openJudging},
};

class MonkeyInScene : public testing::TestWithParam<SceneCase> {};

TEST_P(MonkeyInScene, KeepsRunningTakesInputAgainAndPaysOnlyWhatTheGamePays) {
    const SceneCase& c = GetParam();
    for (std::uint64_t seed : seeds()) {
        SCOPED_TRACE(fmt::format("{} seed {}", c.name, seed));
        HeadlessGame::Options o;
        o.seed = seed;
        o.returning = !c.newPlayer;
        o.standIns = true;
        HeadlessGame game(o);
        ASSERT_TRUE(game.started()) << game.error();
        if (c.open) {
            c.open(game);
            game.frames(1);
        }
        Monkey monkey(game, seed);
        for (int round = 0; round < 3 && !monkey.quit(); ++round) {
            monkey.burst(15);
            monkey.calm();
            expectAlive(game, monkey);
        }
        EXPECT_TRUE(monkey.faults().empty()) << monkey.story();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, MonkeyInScene, testing::ValuesIn(kScenes),
                         [](const auto& p) { return std::string(p.param.name); });

// The kitchens --------------------------------------------------------------------------------------

/// Without a hint to go by: something of the kitchen still follows a finger. Each tool in view
/// is pressed and drawn aside a little; true as soon as the kitchen holds a tool or something
/// moves along near the finger.
bool kitchenResponds(Game& g) {
    const eng::Node* world = g.game.kitchenWorld();
    if (!world) return false;
    auto inWorld = [world](const eng::Node* n) {
        for (; n; n = n->parent())
            if (n == world) return true;
        return false;
    };
    const eng::Size v = g.game.engine().visibleSize();
    auto seen = [&] {
        std::map<const eng::Node*, Vec2> out;
        for (const auto& n : g.game.visibleNodes())
            if (!n.isText && n.shown && n.opacity > 0 && !n.box.empty() && n.box.w < 0.8f * v.w &&
                n.box.h < 0.8f * v.h && n.box.intersects({0, 0, v.w, v.h}) && inWorld(n.node))
                out[n.node] = n.box.centre();
        return out;
    };
    constexpr float kDraw = 40;
    // Up and to the right, then down and to the left: a tool that stands at the end of its way
    // goes back along it.
    for (const Vec2 way : {Vec2{kDraw, kDraw}, Vec2{-kDraw, -kDraw}})
        for (const auto& [node, from] : seen()) {
            g.game.down(from);
            g.game.frames(1);
            const auto before = seen();
            for (int i = 1; i <= 8; ++i) {
                g.game.move(from + way * (static_cast<float>(i) / 8));
                g.game.frames(1);
            }
            // The kitchen feels a tool in the finger (an egg goes as a copy outside the world).
            bool followed = g.game.sceneState().value("holding", false);
            for (const auto& [n, at] : seen()) {
                const auto was = before.find(n);
                const bool moved = was == before.end() || eng::distance(was->second, at) > kDraw / 2;
                if (moved && eng::distance(at, from + way) < 3 * kDraw) followed = true;
            }
            g.game.up(from + way);
            g.game.seconds(1.5);
            if (followed) return true;
        }
    return false;
}

/// What became of the touch bot in a monkey's kitchen: it finished the recipe, or it lost its way,
/// hinted or not: nothing it tried of the tools that were out moved the recipe on.
struct KitchenRun {
    bool lost = false;
    std::string why;
};

/// Bursts of the monkey between the touch bot's steps: after each burst the bot gets the recipe
/// on, and at the end it reaches decoration; then the monkey plays the decoration, the finish and
/// whatever follows. The game's faults are the monkey's; the bot's way is the run's.
KitchenRun monkeyInKitchen(const KitchenNames& names, std::uint64_t seed) {
    constexpr double kHintShown = 5;  // seconds into a step: its tools are in and its hint shown
    KitchenRun run;
    Game g(names);
    g.openKitchen(Play::walkIn);
    Monkey monkey(g.game, seed);
    monkey.avoid({"Yes_Button.png"});  // the exit popup's Yes gives the kitchen up
    std::mt19937_64 pace(seed);
    for (int cycle = 0; cycle < 40 && !g.decorating() && monkey.faults().empty() && !run.lost; ++cycle) {
        monkey.burst(1 + static_cast<double>(pace() % 700) / 100);
        monkey.calm();
        if (g.scene() != names.className) {
            monkey.fault("the monkey left the kitchen for " + g.scene());
            break;
        }
        // The bot plays until it has been a while in a later step: it has seen that step's
        // hint, which is shown once, before the monkey comes back.
        const std::pair<int, int> from{g.station(), g.step()};
        std::pair<int, int> seen{-1, -1};
        double since = 0;
        const auto o = g.bot.cookUntil(
            [&] {
                if (std::pair{g.station(), g.step()} != seen) {
                    seen = {g.station(), g.step()};
                    since = g.time();
                }
                return seen != from && g.time() - since >= kHintShown;
            },
            180);
        if (std::getenv("VQ_MONKEY_TRACE"))
            fmt::print("cycle {} t={:.1f} step {} -> {} {}\n", cycle, g.time(), from.second, g.step(), o.why);
        if (!o.reached) {
            run = {true, o.why};
            if (!kitchenResponds(g))
                monkey.fault(fmt::format("at step {} nothing of the kitchen follows a finger", g.step()));
            if (const char* shot = std::getenv("VQ_MONKEY_SHOT")) {
                std::string e;
                g.game.shot(shot, &e);
            }
        }
    }
    if (!run.lost && monkey.faults().empty() && !g.decorating()) {
        const auto o = g.bot.cook();
        if (!o.reached) {
            run = {true, o.why};
            if (!kitchenResponds(g))
                monkey.fault(fmt::format("at step {} nothing of the kitchen follows a finger", g.step()));
        }
    }
    // Where the bot was lost, the kitchen must still take input; either way the monkey plays on.
    expectAlive(g.game, monkey);
    if (monkey.faults().empty()) {
        monkey.avoid({});
        monkey.burst(40);
        monkey.calm();
        expectAlive(g.game, monkey);
    }
    EXPECT_TRUE(monkey.faults().empty()) << monkey.story();
    return run;
}

struct KitchenCase {
    const char* name;
    const KitchenNames* names;
    std::vector<std::uint64_t> seeds;  ///< of the fixed run
};

// The fixed seeds once found a fault: 114 and 121 pressed a hidden Done beside the screen, which
// no window delivers; 95 sent the bot's trying finger onto the home button; 1, 3 and 4 took away
// the hint of the rolling pin or of a spoon's second use.
const std::vector<KitchenCase> kKitchens{
    {"Cake", &kitchens_test::kCakeNames, {114, 1}},          {"DollCake", &kitchens_test::kDollNames, {114, 1}},
    {"WeddingCake", &kitchens_test::kWeddingNames, {95, 1}}, {"Cookie", &kitchens_test::kCookieNames, {1, 3}},
    {"Donut", &kitchens_test::kDonutNames, {121, 4}},        {"Sandwich", &kitchens_test::kSandwichNames, {1, 3}},
    {"Cupcake", &kitchens_test::kCupcakeNames, {1, 3}},      {"Juice", &kitchens_test::kJuiceNames, {1, 2}},
    {"IceGola", &kitchens_test::kGolaNames, {1, 2}},
};

void PrintTo(const KitchenCase& c, std::ostream* os) { *os << c.name; }

class MonkeyInKitchen : public testing::TestWithParam<KitchenCase> {};

TEST_P(MonkeyInKitchen, TheBotStillFinishesTheRecipeBetweenBursts) {
    const KitchenCase& c = GetParam();
    const bool sweep = std::getenv("VQ_MONKEY_SEEDS") != nullptr;
    int lost = 0, runs = 0;
    for (std::uint64_t seed : sweep ? seeds() : c.seeds) {
        SCOPED_TRACE(fmt::format("{} seed {}", c.name, seed));
        const KitchenRun run = monkeyInKitchen(*c.names, seed);
        ++runs;
        if (run.lost) {
            ++lost;
            if (sweep) fmt::print("{} seed {}: the bot lost its way: {}\n", c.name, seed, run.why);
        }
        EXPECT_FALSE(run.lost) << run.why;
    }
    if (sweep) fmt::print("{}: {} runs, the bot lost its way in {}\n", c.name, runs, lost);
}

INSTANTIATE_TEST_SUITE_P(Kitchens, MonkeyInKitchen, testing::ValuesIn(kKitchens),
                         [](const auto& p) { return std::string(p.param.name); });

// The purse's rule itself ------------------------------------------------------------------------

TEST(PurseWatch, KnowsWhatTheGamePaysAndChargesAndNothingElse) {
    struct Case {
        int before, after;
        bool coinsOk;
    };
    for (const Case& c : std::vector<Case>{{500, 510, true},   // a share of a matched order
                                           {500, 600, true},   // a whole order, settled at once
                                           {500, 1500, true},  // the contest's first prize settled
                                           {500, 465, true},   // a tenth of the third bakery's price
                                           {500, 499, false},  // a coin lost
                                           {500, 503, false},
                                           {500, 500 + 100000, false},
                                           {100, 100 - 77, false}}) {
        SCOPED_TRACE(fmt::format("{} -> {}", c.before, c.after));
        EXPECT_EQ(support::PurseWatch::coinChangeAllowed(c.before, c.after), c.coinsOk);
    }
    EXPECT_TRUE(support::PurseWatch::starChangeAllowed(40, 45, 1));
    EXPECT_TRUE(support::PurseWatch::starChangeAllowed(1234, 0, 2)) << "a bought bakery starts the stars again";
    EXPECT_TRUE(support::PurseWatch::starChangeAllowed(960, 1000, 2)) << "a credit stops at the target";
    EXPECT_FALSE(support::PurseWatch::starChangeAllowed(40, 41, 1));
}

}  // namespace
