// A new player's whole first play, by touches alone, at three frame sizes: from launch through
// the story, the first customer in the cake kitchen, the dress-up room, the third bakery, the
// order book and the juice order, to the contest and the map with every bakery open. Wherever the
// game points a hand, the finger goes where it points; the kitchens' recipes are played by the
// touch bot, which follows their own hands.

#include "kitchen_game.h"

namespace {

using namespace kitchens_test;
using eng::Vec2;
using support::NodeView;

constexpr std::string_view kHand = "head_click1.png";
constexpr std::string_view kHandDown = "head_click2.png";
/// The hand's fingertip from the centre of its picture (216 x 204), at its own scale: the picture
/// is drawn with the tip at its centre.
constexpr Vec2 kFingertip{0, 0};
constexpr float kHandHeight = 204;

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

    /// What a player does unasked in the decoration: something from each of the first
    /// `categories`, then Done.
    void decorateAndFinish(int categories) {
        const std::string scene = g.scene();
        for (const KitchenNames* names :
             {&kCakeNames, &kDollNames, &kWeddingNames, &kJuiceNames, &kGolaNames, &kCupcakeNames, &kDonutNames})
            if (names->className == scene) g.names = *names;
        ASSERT_EQ(g.names.className, scene) << "a kitchen the tour knows";
        say("decorating");
        play(2);
        for (int c = 1; c <= categories; ++c) decorate(g, c, c);
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        play(1);
    }

    /// The contest hall, the judging and the result: a slot that opens is tapped, then a like
    /// button in each round of votes, then the result's close, and "later" to the rating.
    void contest() {
        if (g.find("ContestLikeButton.png")) {
            play(1.3);
            say("vote");
            g.tap("ContestLikeButton.png");
            for (int i = 0; i < 300 && g.find("ContestLikeButton.png"); ++i) play(1.0 / 60);
            return;
        }
        if (g.tap("RateUsCBtn.png")) {
            say("rate us later");
            play(1);
            return;
        }
        if (g.find("ContestWinPopupPenal.png") && g.find("ClosePopupButton.png")) {
            play(4);  // the prize lands
            say("close the result");
            g.tap("ClosePopupButton.png");
            play(1);
            return;
        }
        // A slot whose panel no lock veils, well inside the popup's frame; when none is, the list
        // is dragged on to show the next ones.
        const auto nodes = g.game.visibleNodes();
        const auto frame = std::find_if(nodes.begin(), nodes.end(), [](const NodeView& n) {
            return n.content == "ShopPopupPenal.png" && n.shown && !n.box.empty();
        });
        if (frame == nodes.end()) return play(0.25);
        const eng::Rect window = frame->box;
        for (const NodeView& panel : nodes) {
            if (panel.content != "ContestPopupPenal_1.png" || !panel.shown || panel.box.empty()) continue;
            const eng::Rect b = panel.box;
            const float middle = b.y + b.h / 2;
            if (middle < window.y + window.h * 0.15f || middle > window.y + window.h * 0.75f) continue;
            const bool locked = std::any_of(nodes.begin(), nodes.end(), [&](const NodeView& n) {
                return n.content == "ContestLockPenal.png" && n.shown && n.box == b;
            });
            if (locked) continue;
            say("slot");
            g.game.tap(b.centre());
            play(1);
            return;
        }
        say("scroll the slots");
        const Vec2 from = window.centre() - Vec2{0, window.h * 0.2f};
        g.game.down(from);
        for (int i = 1; i <= 20; ++i) {
            g.game.frames(1);
            g.game.move(from + Vec2{0, window.h * 0.02f * static_cast<float>(i)});
        }
        g.game.up(from + Vec2{0, window.h * 0.4f});
        play(1.5);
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

class FirstPlay : public testing::TestWithParam<eng::Size> {};

TEST_P(FirstPlay, ANewPlayerIsLedByTheHandFromLaunchThroughTheContest) {
    Game g(Game::NewPlayer{}, GetParam());
    Tour tour(g);
    std::string decorated;  // the kitchen last decorated, once per visit
    int stalls = 0;
    bool contest = false;
    const double start = g.time();
    while (g.time() - start < 1500 && !HasFatalFailure()) {
        tour.note();
        if (g.state().FirstTimeStart == 15 && g.scene() == "LevelScreen") break;
        if (g.scene() == "ContestView") {
            contest = true;
            tour.contest();
            continue;
        }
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
                    // In the contest's kitchen four categories, so that it can win a prize.
                    tour.decorateAndFinish(g.state().ContestViewSelect != 0 ? 4 : 1);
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
    EXPECT_TRUE(contest);
    EXPECT_EQ(tour.stages, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 15}));
    EXPECT_FALSE(g.game.context().bridge.GetUserDefaultBool("isGamePlayFirstTime"));
    g.game.seconds(2);
    EXPECT_EQ(g.scene(), "LevelScreen");
    for (int k = 1; k <= 10; ++k)
        EXPECT_TRUE(g.shown(fmt::format("LevelScreen_Icon_{}.png", k))) << "bakery " << k << " is open";
    if (HasFailure()) ADD_FAILURE() << "the tour:\n" << fmt::format("{}", fmt::join(tour.log, "\n"));
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, FirstPlay,
                         testing::Values(eng::Size{1136, 640}, eng::Size{2048, 1536}, eng::Size{2400, 1080}),
                         [](const testing::TestParamInfo<eng::Size>& frame) {
                             return fmt::format("{}x{}", frame.param.w, frame.param.h);
                         });

}  // namespace
