// A kitchen played by touch in the headless game: the game, the kitchen's opener and the
// touches a test makes, for the kitchens' tests.

#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "orders/storage.h"
#include "support/headless_game.h"
#include "support/touch_bot.h"

namespace kitchens_test {

using eng::Vec2;
using support::HeadlessGame;
using support::NodeView;
using support::TouchBot;

inline constexpr double kFrame = 1.0 / 60;

enum class Play { walkIn, order, contest, none };

/// What tells one kitchen's decoration from another's.
struct KitchenNames {
    int code = app::kCake;
    std::string className = "CakeMakingView";
    std::string icon = "CackDecoIcon_{}.png";
    std::string thumb = "CakeDecoSubThmb_{}_{}.png";
    std::string item = "CackDecorationItem_{}_{}.png";
    /// Categories that show another kitchen's thumbnails: category, pattern.
    std::vector<std::pair<int, std::string>> borrowedThumbs{};
    /// Categories that show another kitchen's icon: category, picture.
    std::vector<std::pair<int, std::string>> borrowedIcons{};

    std::string thumbOf(int c, int n) const {
        for (const auto& [category, pattern] : borrowedThumbs)
            if (category == c) return fmt::format(fmt::runtime(pattern), c, n);
        return fmt::format(fmt::runtime(thumb), c, n);
    }
    std::string iconOf(int c) const {
        for (const auto& [category, picture] : borrowedIcons)
            if (category == c) return picture;
        return fmt::format(fmt::runtime(icon), c);
    }
};

inline const KitchenNames kCakeNames{};
inline const KitchenNames kDollNames{app::kDollCake, "DollCakeMakingView", "DollCackDecoIcon_{}.png",
                                     "DollCakeDecoSubThmb_{}_{}.png", "DollCackDecorationItem_{}_{}.png"};
inline const KitchenNames kWeddingNames{app::kWeddingCake,
                                        "WeddingCakeMakingView",
                                        "WeddingCackDecoIcon_{}.png",
                                        "WeddingCakeDecoSubThmb_{}_{}.png",
                                        "WeddingCackDecorationItem_{}_{}.png",
                                        {{4, "CakeDecoSubThmb_{}_{}.png"}}};
inline const KitchenNames kJuiceNames{app::kJuice,
                                      "JuiceMakingView",
                                      "JuceDecoIcon_{}.png",
                                      "JuiceDecoSubThmb_{}_{}.png",
                                      "JM_Deco_Itms_{}_{}.png",
                                      {{2, "CakeDecoSubThmb_4_{1}.png"}}};
inline const KitchenNames kGolaNames{app::kIceGola,
                                     "IceGolaMakerView",
                                     "IceGolaDecoIcon_{}.png",
                                     "IceGolaDecoSubThmb_{}_{}.png",
                                     "IceGola_Deco_UseItm_{}_{}.png",
                                     {{2, "SendWhichDecoSubThmb_3_{1}.png"}, {3, "CakeDecoSubThmb_4_{1}.png"}}};
inline const KitchenNames kDonutNames{
    app::kDonut,
    "DonetMakingView",
    "DonetDecoIcon_{}.png",
    "DonetDecoSubThmb_{}_{}.png",
    "DonetDecorationItem_{}_{}.png",
    {{2, "CookiDecoSubThmb_3_{1}.png"}, {3, "CakeDecoSubThmb_4_{1}.png"}, {4, "CupCakeDecoSubThmb_6_{1}.png"}},
    {{2, "CookiDecoIcon_3.png"}, {3, "SendWichDecoIcon_5.png"}, {4, "CupCakeDecoIcon_6.png"}}};

inline const KitchenNames kSandwichNames{app::kSandwich,
                                         "SendwichMakingView",
                                         "SendWichDecoIcon_{}.png",
                                         "SendWhichDecoSubThmb_{}_{}.png",
                                         "SandWDcoration_{}_{}.png",
                                         {{4, "CookiDecoSubThmb_3_{1}.png"}, {5, "CakeDecoSubThmb_4_{1}.png"}}};
inline const KitchenNames kCupcakeNames{app::kCupcake,
                                        "CupCakeMakingView",
                                        "CupCakeDecoIcon_{}.png",
                                        "CupCakeDecoSubThmb_{}_{}.png",
                                        "CupCake_Deco_UseItms_{}_{}.png",
                                        {{3, "CookiDecoSubThmb_3_{1}.png"}, {5, "CakeDecoSubThmb_4_{1}.png"}}};

using Scenes = std::vector<std::pair<std::string, app::SceneTable::Factory>>;

/// A returning player's game with one kitchen to play; pictures still being drawn stand in.
struct Game {
    explicit Game(Scenes scenes = {}, const KitchenNames& kitchen = kCakeNames, eng::Size frame = {1136, 640})
        : names(kitchen), game(options(std::move(scenes), frame)) {
        EXPECT_TRUE(game.started()) << game.error();
    }
    explicit Game(const KitchenNames& kitchen, eng::Size frame = {1136, 640}) : Game(Scenes{}, kitchen, frame) {}
    /// A new player's game, from launch, with nothing standing in.
    struct NewPlayer {};
    explicit Game(NewPlayer, eng::Size frame = {1136, 640}) : names(kCakeNames), game(options({}, frame, false)) {
        EXPECT_TRUE(game.started()) << game.error();
    }
    static HeadlessGame::Options options(Scenes scenes, eng::Size frame, bool returning = true) {
        HeadlessGame::Options o;
        o.returning = returning;
        o.standIns = returning;
        o.extraScenes = std::move(scenes);
        o.frame = frame;
        return o;
    }

    /// Opens the kitchen as its openers do: the level popup (a walk-in), the order book's Play
    /// (row 1), the contest's slot, or none of them.
    void openKitchen(Play play) {
        app::GameState& s = state();
        for (int i = 10; i <= 89; ++i) s.RankItem[static_cast<std::size_t>(i)] = 0;
        s.DirectTapLevel = play == Play::walkIn;
        s.OrderPelay = play == Play::order ? 1 : 0;
        // An order-book play needs an order in the book.
        if (play == Play::order && s.OrderItem[1][0] == 0) {
            // The juice's glass and fruit, the ice gola's shape and colour: the first of each.
            const int extra = names.code == app::kJuice || names.code == app::kIceGola ? 1 : 0;
            s.OrderItem[1] = orders::toRow({.OrderCustomer = 4,
                                            .OrderScene = names.code,
                                            .OrderCategory = {1},
                                            .OrderCategoryItem = {1},
                                            .OrderExtra1 = extra,
                                            .OrderExtra2 = extra});
        }
        s.ContestViewSelect = play == Play::contest ? names.code : 0;
        ASSERT_TRUE(game.context().open(names.code));
        game.frames(1);
        opened = time();
    }

    app::GameState& state() { return game.game().state(); }
    double time() { return game.engine().time(); }
    std::string scene() { return game.engine().scene() ? game.engine().scene()->name() : ""; }
    int step() { return game.sceneState().value("toolStep", -1); }
    int station() { return game.sceneState().value("stationIndex", -1); }
    bool decorating() { return game.sceneState().value("decorating", false); }
    /// The world layer's placement on screen: origin and scale.
    std::array<float, 3> world() {
        const auto w = game.sceneState()["world"];
        return {w[0].get<float>(), w[1].get<float>(), w[2].get<float>()};
    }
    Vec2 screen(Vec2 p) {
        const auto w = world();
        return {w[0] + w[2] * p.x, w[1] + w[2] * p.y};
    }

    /// What a person sees with that picture: shown, with a size, not transparent, on screen.
    std::optional<NodeView> find(std::string_view image) {
        const eng::Size v = game.engine().visibleSize();
        for (const NodeView& n : game.visibleNodes())
            if (n.content == image && n.shown && n.opacity > 0 && n.box.intersects({0, 0, v.w, v.h})) return n;
        return std::nullopt;
    }
    bool shown(std::string_view image) {
        for (const NodeView& n : game.visibleNodes())
            if (n.content == image && n.shown) return true;
        return false;
    }
    std::optional<NodeView> startingWith(std::string_view prefix) {
        for (const NodeView& n : game.visibleNodes())
            if (n.content.starts_with(prefix) && n.shown) return n;
        return std::nullopt;
    }
    bool tap(std::string_view image) {
        auto n = find(image);
        if (!n) return false;
        game.tap(n->box.centre());
        return true;
    }
    /// Plays frames until `done` holds; false after `seconds`.
    bool until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
            if (done()) return true;
            game.frames(1);
        }
        return done();
    }
    void cook(std::optional<int> untilStep = std::nullopt) {
        const TouchBot::Outcome o = bot.cook(untilStep);
        ASSERT_TRUE(o.reached) << o.why;
    }
    /// Waits until the camera has stood still for a few frames.
    void settle() {
        auto last = world();
        int still = 0;
        for (int i = 0; i < 300 && still < 5; ++i) {
            game.frames(1);
            const auto now = world();
            still = now == last ? still + 1 : 0;
            last = now;
        }
    }
    /// Where the hint hand's drag starts and where it stops, on screen, as a child sees it: its
    /// fingertip, the picture's centre, watched until it has jumped back to its start once.
    std::optional<std::pair<Vec2, Vec2>> handDrag(double seconds = 6) {
        std::vector<Vec2> seen;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i, game.frames(1)) {
            std::optional<NodeView> hand;
            for (const NodeView& n : game.visibleNodes())
                if (n.shown && n.opacity > 0 && (n.content == "head_click1.png" || n.content == "head_click2.png") &&
                    n.box.intersects({0, 0, game.engine().visibleSize().w, game.engine().visibleSize().h}))
                    hand = n;
            if (!hand) continue;
            const Vec2 at = hand->box.centre();
            // A jump back: what came before it was the drag's end, what follows its start.
            if (!seen.empty() && (at - seen.back()).length() > 40) {
                const Vec2 end = seen.back();
                return std::pair{at, end};
            }
            seen.push_back(at);
        }
        return std::nullopt;
    }
    /// A finger that presses where the hand starts, follows its path and lifts where it stops.
    bool followHand() {
        const auto path = handDrag();
        if (!path) return false;
        const auto [from, to] = *path;
        game.down(from);
        game.frames(1);
        const int steps = std::max(1, static_cast<int>((to - from).length() / 8));
        for (int i = 1; i <= steps; ++i) {
            game.move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            game.frames(1);
        }
        game.up(to);
        game.frames(1);
        return true;
    }
    int saved(const std::string& key) {
        auto all = game.saved();
        return all.count(key) ? std::stoi(all[key]) : 0;
    }

    KitchenNames names;
    HeadlessGame game;
    TouchBot bot{game};
    double opened = 0;
};

/// The way the drag hint's hand goes on screen, a frame apart, read off one whole run of it: the
/// hand is drawn with its fingertip at the centre of its picture, and jumps back to its start
/// after each run.
inline std::vector<Vec2> handWay(Game& g) {
    std::vector<Vec2> way;
    std::optional<Vec2> last;
    bool started = false;
    for (int i = 0; i < 6 * 60; ++i) {
        g.game.frames(1);
        const auto hand = g.find("head_click1.png");
        if (!hand) continue;
        const Vec2 tip = hand->box.centre();
        const bool jumped = last && eng::distance(tip, *last) > 30;
        last = tip;
        if (jumped && started) return way;
        if (jumped) started = true;
        if (started) way.push_back(tip);
    }
    return {};
}

/// A finger that presses where the hand starts, goes its way at its pace, rests a moment and
/// lifts where it stops.
inline void followHand(Game& g) {
    const std::vector<Vec2> way = handWay(g);
    ASSERT_GE(way.size(), 2u) << "a drag hint is shown";
    g.game.down(way.front());
    g.game.frames(1);
    for (const Vec2 p : way) {
        g.game.move(p);
        g.game.frames(1);
    }
    g.game.frames(10);
    g.game.up(way.back());
    g.game.frames(1);
}

/// A thumbnail of an item strip, where a person sees it now; the order shows thumbnails too.
inline std::optional<NodeView> stripThumb(Game& g, const std::string& image) {
    for (const NodeView& v : g.game.visibleNodes()) {
        if (v.content != image || !v.shown) continue;
        for (const eng::Node* up = v.node; up; up = up->parent())
            if (dynamic_cast<const eng::ScrollView*>(up)) return v;
    }
    return std::nullopt;
}

/// A picture in a scrolling list, once a person has dragged the list on `panel` until it is in
/// the list's window.
inline std::optional<NodeView> scrolledIntoView(Game& g, const std::string& image, const std::string& panelImage) {
    auto inView = [&] {
        auto t = stripThumb(g, image);
        const eng::Size v = g.game.engine().visibleSize();
        return t && t->box.intersects({0, 0, v.w, v.h}) && eng::withinClipping(*t->node, t->box.centre())
                   ? t
                   : std::nullopt;
    };
    for (int drag = 0; drag < 8 && !inView(); ++drag) {
        auto panel = g.find(panelImage);
        auto t = stripThumb(g, image);
        if (!panel || !t) return std::nullopt;
        const Vec2 from = panel->box.centre();
        const float by = (t->box.centre().y > from.y ? -1.0f : 1.0f) * panel->box.h / 4;
        g.game.down(from);
        for (int i = 1; i <= 10; ++i) {
            g.game.frames(1);
            g.game.move(from + Vec2{0, by * static_cast<float>(i) / 10});
        }
        g.game.frames(1);
        g.game.up(from + Vec2{0, by});
        g.game.seconds(1);
    }
    return inView();
}

/// Taps the icon of category `c`, scrolling the icons first where they stand in a list.
inline void openCategory(Game& g, int c) {
    const std::string icon = g.names.iconOf(c);
    if (stripThumb(g, icon)) {
        auto seen = scrolledIntoView(g, icon, "Decoration_MainPenal.png");
        ASSERT_TRUE(seen) << icon << " is in view";
        g.game.tap(seen->box.centre());
    } else {
        ASSERT_TRUE(g.tap(icon)) << c;
    }
    g.game.seconds(2.6);
}

/// Applies item `n` of the open strip of category `c`, dragging the strip until the thumbnail is
/// in its window.
inline void applyItem(Game& g, int c, int n) {
    const std::string thumb = g.names.thumbOf(c, n);
    auto t = scrolledIntoView(g, thumb, "Decoration_SubPenal.png");
    ASSERT_TRUE(t) << thumb << " is in view";
    g.game.tap(t->box.centre());
    g.game.seconds(1.9);
}

/// Opens category `c` and applies item `n` of its strip, as a player taps them.
inline void decorate(Game& g, int c, int n) {
    openCategory(g, c);
    applyItem(g, c, n);
}

/// What the customer asks for, as her order shows it: (category, item) of the thumbnails in view
/// outside the strips, by the kitchen's names.
inline std::vector<std::pair<int, int>> thumbsAsked(Game& g, int categories) {
    std::vector<std::pair<int, int>> out;
    for (const NodeView& n : g.game.visibleNodes()) {
        if (!n.shown || n.box.w <= 0 || n.box.h <= 0) continue;
        for (int c = 1; c <= categories; ++c)
            for (int item = 1; item <= 10; ++item)
                if (n.content == g.names.thumbOf(c, item)) out.emplace_back(c, item);
    }
    return out;
}

/// Writes pending orders into the save, rows 1, 2..., as the map would have.
inline void saveOrder(HeadlessGame& game, const orders::Order& order) {
    app::GameState scratch;
    scratch.OrderItem[1] = orders::toRow(order);
    orders::saveRow(scratch, game.context().store, 1);
}

// The sandwich kitchen ---------------------------------------------------------------------------

/// Done is in view and the kitchen is at its step.
inline bool doneAt(Game& g, int step) { return g.step() == step && g.find("CommonDoneButton.png").has_value(); }

/// The ice cream of flavour `n` on the lower layer: the flavour chosen, three scoops taken and
/// dropped and smoothed by the bot, until Done is back.
inline void iceCream(Game& g, int n) {
    if (g.state().RankItem[11] == 0) decorate(g, 1, 1);
    if (g.state().RankItem[12] == 0) decorate(g, 2, 1);
    decorate(g, 3, n);
    g.cook();
    ASSERT_TRUE(g.until([&] { return doneAt(g, 30); }, 5)) << "Done is back";
    g.game.seconds(0.5);
}

/// The lower layer finished (with the ice cream if it has none) and the upper layer laid on by
/// the bot, until the second stage's panel is in.
inline void finishLowerLayer(Game& g) {
    if (g.step() >= 32) return;
    if (g.step() == 29) iceCream(g, 1);
    ASSERT_TRUE(g.tap("CommonDoneButton.png"));
    g.game.seconds(2);
    g.cook();
    ASSERT_EQ(g.step(), 32);
    // The panel comes in over 1.5 s, and its two icons pop in a second after.
    g.game.seconds(2.6);
}

/// An item of the sandwich as a player puts it on: the lower layer's categories in their order,
/// the upper layer's once the lower layer is done.
inline void sandwichItem(Game& g, int c, int n) {
    if (c >= 4) {
        finishLowerLayer(g);
        decorate(g, c, n);
        return;
    }
    ASSERT_LT(g.step(), 31) << "the lower layer is still open";
    if (c == 3) return iceCream(g, n);
    if (c == 2 && g.state().RankItem[11] == 0) decorate(g, 1, 1);
    decorate(g, c, n);
}

// The cookie kitchen -------------------------------------------------------------------------------

/// Its strips borrow pictures of other kitchens, so its names go by category; each name takes the
/// category and the item as unused or positional arguments, as `decorate` formats them.
inline const std::array<std::string, 4> kCookieIcons{
    {"CookiDecoIcon_1.png", "JuceDecoIcon_2.png", "CookiDecoIcon_3.png", "JuceDecoIcon_3.png"}};
inline const std::array<std::string, 4> kCookieThumbs{{"CookiDecoSubThmb_1_{1}.png", "CakeDecoSubThmb_4_{1}.png",
                                                       "CookiDecoSubThmb_3_{1}.png", "JuiceDecoSubThmb_3_{1}.png"}};
inline const KitchenNames kCookieNames{app::kCookie, "CookiMakingView", kCookieIcons[0], kCookieThumbs[0],
                                       "CookiDecorationItem_{}_{}.png"};

/// Decoration cookie `k` (1 to 5) as it is seen. Cookie k stands at z k, and at z 6 while it is in
/// focus.
inline std::optional<NodeView> decorationCookie(Game& g, int k) {
    const eng::Node* world = g.game.kitchenWorld();
    if (!world) return std::nullopt;
    std::array<const eng::Node*, 7> byZ{};
    for (const auto& child : world->children()) {
        const auto* s = dynamic_cast<const eng::Sprite*>(child.get());
        if (s && s->image().starts_with("DecorationCooki_") && s->z() >= 1 && s->z() <= 6)
            byZ[static_cast<std::size_t>(s->z())] = s;
    }
    const eng::Node* wanted = byZ[static_cast<std::size_t>(k)];
    if (!wanted && k >= 1 && k <= 5) wanted = byZ[6];
    for (const NodeView& n : g.game.visibleNodes())
        if (n.node == wanted) return n;
    return std::nullopt;
}

/// Taps decoration cookie `k`: into focus, or back out of it. Its panel is in 2.2 s after the tap,
/// and the last of its icons has popped in 1.1 s later.
inline void tapCookie(Game& g, int k, double then = 3.4) {
    auto c = decorationCookie(g, k);
    ASSERT_TRUE(c) << "cookie " << k;
    g.game.tap(c->box.centre());
    g.game.seconds(then);
}

/// Applies item `n` of category `c` to the cookie in focus.
inline void decorateCookie(Game& g, int c, int n) {
    g.names.icon = kCookieIcons[static_cast<std::size_t>(c - 1)];
    g.names.thumb = kCookieThumbs[static_cast<std::size_t>(c - 1)];
    decorate(g, c, n);
}

/// What the customer asks of the cookies, as her order shows it: (category, item) of the strip
/// thumbnails in view outside the strips.
inline std::vector<std::pair<int, int>> cookieAsked(Game& g) {
    std::vector<std::pair<int, int>> out;
    for (const NodeView& n : g.game.visibleNodes()) {
        if (!n.shown || n.box.w <= 0 || n.box.h <= 0) continue;
        for (int c = 1; c <= 4; ++c)
            for (int item = 1; item <= 10; ++item)
                if (n.content == fmt::format(fmt::runtime(kCookieThumbs[static_cast<std::size_t>(c - 1)]), c, item))
                    out.emplace_back(c, item);
    }
    return out;
}

}  // namespace kitchens_test
