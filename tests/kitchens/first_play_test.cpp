// A new player's whole first play, by touches alone: from launch through the story, the first
// customer in the cake kitchen, the dress-up room, the third bakery, the order book and the juice
// order, to the contest button. Wherever the game points a hand, the finger goes where it points; the
// kitchens' recipes are played by the touch bot, which follows their own hands.

#include <cstdio>
#include <cstdlib>
#include "kitchen_game.h"

namespace {

using namespace kitchens_test;
using eng::Vec2;
using support::NodeView;

constexpr std::string_view kHand = "head_click1.png";
constexpr std::string_view kHandDown = "head_click2.png";
/// The hand's fingertip from the centre of its picture (164 x 176), at its own scale.
constexpr Vec2 kFingertip{-27, 15};
constexpr float kHandHeight = 176;

bool isHand(const std::string& image) { return image == kHand || image == kHandDown; }

bool under(const eng::Node* node, const eng::Node* root) {
    for (const eng::Node* n = node; n; n = n->parent())
        if (n == root) return true;
    return false;
}

struct Tour {
    explicit Tour(Game& game) : g(game) {}

    /// `FirstTimeStart` each time it changes.
    void note() {
        const int s = g.state().FirstTimeStart;
        if (stages.empty() || stages.back() != s) {
            stages.push_back(s);
            say(fmt::format("stage {}", s));
        }
        const std::string scene = g.scene();
        if (scene != lastScene) {
            lastScene = scene;
            say(fmt::format("scene {}", scene));
        }
    }
    /// What the tour did, shown when it goes wrong.
    void say(const std::string& what) { log.push_back(fmt::format("{:8.2f} {}", g.time(), what)); }
    void play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            g.game.frames(1);
            note();
        }
    }

    /// A hand that the game shows outside a kitchen's recipe (the map's, the HUD's, a kitchen's
    /// tutorial hand over its HUD): where its fingertip is, on screen.
    struct Seen {
        Vec2 tip;
        bool pressed = false;
    };
    std::optional<Seen> hand() {
        const eng::Node* world = g.decorating() ? nullptr : g.game.kitchenWorld();
        const eng::Size v = g.game.engine().visibleSize();
        for (const NodeView& n : g.game.visibleNodes()) {
            if (!isHand(n.content) || !n.shown || n.opacity == 0 || n.box.empty()) continue;
            if (world && under(n.node, world)) continue;
            const Vec2 c = n.box.centre();
            if (c.x < 0 || c.y < 0 || c.x > v.w || c.y > v.h) continue;
            const float own = std::min(n.box.w, n.box.h) / kHandHeight;
            return Seen{c + kFingertip * std::min(own, 1.0f), n.content == kHandDown};
        }
        return std::nullopt;
    }

    /// Watches the hand until it presses (or stands a while), and taps where it pressed.
    bool followHand() {
        auto seen = hand();
        if (!seen) return false;
        Vec2 last = seen->tip;
        int still = 0;
        for (int i = 0; i < 240; ++i) {
            play(1.0 / 60);
            seen = hand();
            if (!seen) return true;  // it went away by itself
            if (seen->pressed) break;
            still = eng::distance(seen->tip, last) < 1 ? still + 1 : 0;
            last = seen->tip;
            if (still > 75) break;
        }
        say(fmt::format("tap hand at {:.0f},{:.0f}", seen->tip.x, seen->tip.y));
        const Vec2 tapped = seen->tip;
        if (const char* dir = std::getenv("TOUR_SHOTS"))
            g.game.shot(fmt::format("{}/{:03d}_{}.png", dir, taps, static_cast<int>(g.time())), nullptr);
        g.game.tap(tapped);
        ++taps;
        // The hand goes away, or on to the next thing to tap, once its tap has been taken.
        for (int i = 0; i < 150; ++i) {
            play(1.0 / 60);
            seen = hand();
            if (!seen || eng::distance(seen->tip, tapped) > 30) break;
        }
        return true;
    }

    bool inKitchen() { return g.game.sceneState().contains("toolStep"); }

    /// What a player does unasked in the decoration: something from the first category, then Done.
    void decorateAndFinish() {
        const std::string scene = g.scene();
        if (scene == "CakeMakingView") g.names = kCakeNames;
        if (scene == "JuiceMakingView") g.names = kJuiceNames;
        say("decorating");
        play(2);
        openCategory(g, 1);
        applyItem(g, 1, 1);
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        play(1);
    }

    void dressUp() {
        say("dressing up");
        play(2);
        ASSERT_TRUE(g.tap("DressypMainIcon_1.png"));
        play(2.6);
        auto thumb = g.find("DressupThumb_1_2.png");
        ASSERT_TRUE(thumb);
        g.game.tap(thumb->box.centre());
        play(2);
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        play(1);
    }

    Game& g;
    std::vector<int> stages;
    std::string lastScene;
    int taps = 0;
    std::vector<std::string> log;
};

TEST(FirstPlay, ANewPlayerIsLedByTheHandFromLaunchToTheContest) {
    const char* fs = std::getenv("TOUR_FRAME");
    eng::Size frame{1136, 640};
    if (fs) std::sscanf(fs, "%fx%f", &frame.w, &frame.h);
    Game g(Game::NewPlayer{}, frame);
    Tour tour(g);
    std::string decorated;  // the kitchen last decorated, once per visit
    int stalls = 0;
    const double start = g.time();
    while (g.time() - start < 1500 && !HasFatalFailure()) {
        tour.note();
        if (g.state().RedrctLevel == app::kContest) break;  // the contest is asked for
        // The two Play buttons before the story, which nothing needs to point at.
        if (g.scene() != "LevelScreen" && (g.tap("Tev_play_button_kelvaro.png") || g.tap("MainScreenPlayBtn.png"))) {
            tour.say("play");
            tour.play(2);
            continue;
        }
        if (tour.followHand()) continue;
        // What a popup itself asks for: the new bakery's Open, the order book's Play.
        if (g.scene() == "LevelScreen" && (g.tap("LockLevelOpenBtn.png") || g.tap("OrderBookBtn.png"))) {
            tour.say("popup button");
            tour.play(3);
            continue;
        }
        if (tour.inKitchen()) {
            // The order popup is read and closed.
            if (g.find("ClosePopupButton.png")) {
                tour.play(2);
                tour.say("close the order");
                g.tap("ClosePopupButton.png");
                tour.play(1.5);
                continue;
            }
            if (g.decorating()) {
                if (decorated != g.scene()) {
                    decorated = g.scene();
                    tour.decorateAndFinish();
                } else {
                    tour.play(0.25);
                }
                continue;
            }
            decorated.clear();
            // Looking for a hand is slow: once every few frames is enough.
            double looked = g.time();
            const auto o = g.bot.cookUntil(
                [&] {
                    if (g.time() - looked < 0.15) return false;
                    looked = g.time();
                    return tour.hand().has_value() || g.find("ClosePopupButton.png").has_value();
                },
                300);
            tour.say(
                fmt::format("cooked to step {} station {}{}", o.toolStep, g.station(), o.reached ? "" : ": " + o.why));
            // The bot gives up where the recipe waits for the tour (the girl has a line to say).
            if (!o.reached) {
                ASSERT_LT(++stalls, 30) << o.why << " at step " << o.toolStep;
                tour.play(1);
            } else {
                stalls = 0;
                tour.play(0.25);  // decoration is about to start
            }
            continue;
        }
        if (g.scene() == "DressupView" && g.find("DressypMainIcon_1.png")) {
            tour.dressUp();
            tour.play(3);
            continue;
        }
        tour.play(0.25);
    }
    EXPECT_EQ(g.state().RedrctLevel, app::kContest);
    EXPECT_EQ(tour.stages, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(g.game.saved()["LevelComplate_3"], "1") << "the third bakery is open";
    EXPECT_NE(g.game.saved()["LevelComplate_4"], "1") << "and no other";
    if (HasFailure()) ADD_FAILURE() << "the tour:\n" << fmt::format("{}", fmt::join(tour.log, "\n"));
}

}  // namespace
