// The contest in the headless game: finding the scene's layer, the judging opened as a kitchen
// hands back, and the votes cast by touch.

#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "contest/contest_view.h"
#include "engine/label.h"
#include "hud/shop_view.h"
#include "support/headless_game.h"

namespace contest_test {

using eng::Vec2;
using support::HeadlessGame;
using support::NodeView;

inline HeadlessGame::Options returning(std::string saveDir = {}, std::int64_t now = HeadlessGame::kDefaultNow,
                                       eng::Size frame = {1136, 640}) {
    HeadlessGame::Options o;
    o.returning = true;
    o.saveDir = std::move(saveDir);
    o.nowMs = now;
    o.frame = frame;
    o.standIns = true;
    return o;
}

template <class T>
T* layerOf(HeadlessGame& game) {
    eng::Scene* scene = game.engine().scene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* v = dynamic_cast<T*>(child.get())) return v;
    return nullptr;
}
inline contest::ContestView* view(HeadlessGame& game) { return layerOf<contest::ContestView>(game); }
inline hud::ShopView* hudOf(HeadlessGame& game) {
    contest::ContestView* v = view(game);
    if (!v) return nullptr;
    for (const auto& child : v->children())
        if (auto* h = dynamic_cast<hud::ShopView*>(child.get())) return h;
    return nullptr;
}

inline std::string sceneName(HeadlessGame& game) { return game.engine().scene() ? game.engine().scene()->name() : ""; }

/// What a person sees with that picture or text: shown, not transparent, with a size, on screen.
inline std::optional<NodeView> find(HeadlessGame& game, std::string_view content) {
    const eng::Size v = game.engine().visibleSize();
    for (const NodeView& n : game.visibleNodes())
        if (n.content == content && n.shown && n.opacity > 0 && n.box.w > 0 && n.box.h > 0 &&
            n.box.intersects({0, 0, v.w, v.h}))
            return n;
    return std::nullopt;
}

inline bool until(HeadlessGame& game, const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
        if (done()) return true;
        game.frames(1);
    }
    return done();
}

/// A contest kitchen hands back to the contest with the player's choices in `rank`.
inline void openJudging(HeadlessGame& game, int kitchen, int slot, const std::array<int, 100>& rank) {
    app::GameState& s = game.game().state();
    s.ContestViewSelect = kitchen;
    s.ContestViewInt = slot;
    s.RankItem = rank;
    ASSERT_TRUE(game.context().open("ContestView"));
    game.frames(1);
}

/// A complete cake: all six categories decorated.
inline std::array<int, 100> cakeOf(int categories) {
    std::array<int, 100> rank{};
    for (int c = 1; c <= categories; ++c) rank[static_cast<std::size_t>(10 + c)] = c;
    return rank;
}

/// Casts the five votes by touch on the like buttons. `pickRight` tells, for each round, whether
/// to pick the side with the larger share (a tie counts either way).
inline void voteFive(HeadlessGame& game, const std::function<bool(int round)>& pickRight) {
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        contest::ContestView* v = view(game);
        ASSERT_TRUE(v);
        ASSERT_TRUE(until(
            game, [&] { return v->voteRound() == round && find(game, "ContestLikeButton.png").has_value(); }, 20));
        // The buttons pulse in; the last vote's lock lasts 3.8 s.
        game.seconds(1.3);
        const auto [left, right] = v->shares();
        EXPECT_EQ(left + right, 100);
        EXPECT_GE(left, 10);
        EXPECT_LE(left, 90);
        const int larger = left >= right ? 1 : 2;
        const int side = pickRight(round) ? larger : 3 - larger;
        std::vector<NodeView> buttons;
        for (const NodeView& n : game.visibleNodes())
            if (n.content == "ContestLikeButton.png" && n.box.w > 0) buttons.push_back(n);
        ASSERT_EQ(buttons.size(), 2u);
        if (buttons[0].box.x > buttons[1].box.x) std::swap(buttons[0], buttons[1]);
        const int before = v->rightPicks();
        game.tap(buttons[static_cast<std::size_t>(side - 1)].box.centre());
        game.seconds(0.4);
        const bool counts = left == right || side == larger;
        EXPECT_EQ(v->rightPicks(), before + (counts ? 1 : 0));
    }
}

inline bool hasText(HeadlessGame& game, std::string_view text) {
    for (const NodeView& n : game.visibleNodes())
        if (n.isText && n.content == text && n.shown) return true;
    return false;
}

}  // namespace contest_test
