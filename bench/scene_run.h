#pragma once
// The scene benchmark's run of the real game, in parts, for the benchmark and for the test that
// checks each of its frames: opening a scene as the driver's `open` does, cooking a kitchen by
// touch to its decoration, applying what the decoration offers, and judging a cake in the contest
// up to the podium.

#include <string>
#include <vector>

#include "app/scenes.h"
#include "contest/contest_view.h"
#include "support/headless_game.h"
#include "support/touch_bot.h"

namespace scene_run {

struct Kitchen {
    const char* name;
    int code;
};

inline const std::vector<Kitchen>& kitchens() {
    static const std::vector<Kitchen> all{
        {"cake", app::kCake},     {"doll_cake", app::kDollCake}, {"wedding_cake", app::kWeddingCake},
        {"juice", app::kJuice},   {"cupcake", app::kCupcake},    {"ice_gola", app::kIceGola},
        {"cookie", app::kCookie}, {"donut", app::kDonut}};
    return all;
}

/// Opens a scene as the driver's `open` does: a walk-in, or a contest slot. Plays no frame.
inline void openScene(support::HeadlessGame& game, int code, int contestSlot = 0) {
    app::GameState& s = game.game().state();
    for (int i = 10; i <= 89; ++i) s.RankItem[static_cast<std::size_t>(i)] = 0;
    s.OrderPelay = 0;
    if (contestSlot) {
        s.ContestViewInt = contestSlot;
        s.DirectTapLevel = false;
        s.LastTapLevelInt = 0;
    } else {
        s.DirectTapLevel = true;
    }
    game.context().open(code);
}

/// Items applied from each category's strip: enough for the busiest frames, few enough for a run
/// of a few minutes on software GL.
constexpr std::size_t kItemsACategory = 3;

/// Taps what the decoration offers: each category's icon, then the first items of its strip that
/// are in view, so that the creation carries much.
inline void decorateAll(support::HeadlessGame& game) {
    auto visible = [&](const std::string& part) {
        std::vector<eng::Vec2> at;
        const eng::Size v = game.engine().visibleSize();
        for (const support::NodeView& n : game.visibleNodes())
            if (!n.isText && n.shown && n.opacity > 0 && n.box.w > 0 && n.content.find(part) != std::string::npos &&
                n.box.intersects({0, 0, v.w, v.h}))
                at.push_back(n.box.centre());
        return at;
    };
    const std::vector<eng::Vec2> icons = visible("DecoIcon_");
    for (const eng::Vec2 icon : icons) {
        game.tap(icon);
        game.seconds(2.6);
        const std::vector<eng::Vec2> thumbs = visible("DecoSubThmb_");
        for (std::size_t i = 0; i < thumbs.size() && i < kItemsACategory; ++i) {
            game.tap(thumbs[i]);
            game.seconds(1.9);
        }
    }
}

/// The contest: a cake of six categories handed in for judging and opened, its first frame played.
inline const contest::ContestView* openContest(support::HeadlessGame& game) {
    app::GameState& s = game.game().state();
    s.ContestViewSelect = app::kCake;
    s.ContestViewInt = 1;
    s.RankItem = {};
    for (int c = 1; c <= 6; ++c) s.RankItem[static_cast<std::size_t>(10 + c)] = c;
    game.context().open("ContestView");
    game.frames(1);
    for (const auto& child : game.engine().scene()->children())
        if (auto* v = dynamic_cast<const contest::ContestView*>(child.get())) return v;
    return nullptr;
}

/// Votes by touch, the left like button whenever two are seen, until the podium; true when it
/// was reached.
inline bool judgeToThePodium(support::HeadlessGame& game, const contest::ContestView* view) {
    for (int i = 0; view && view->playerPlace() == 0 && i < 60 * 90; ++i) {
        std::vector<eng::Vec2> likes;
        for (const support::NodeView& n : game.visibleNodes())
            if (n.content == "ContestLikeButton.png" && n.shown && n.opacity > 0 && n.box.w > 0)
                likes.push_back(n.box.centre());
        if (likes.size() == 2) {
            game.seconds(1.3);
            game.tap(likes[0].x < likes[1].x ? likes[0] : likes[1]);
            game.seconds(0.4);
        } else {
            game.frames(1);
        }
    }
    game.seconds(2);
    return view && view->playerPlace() != 0;
}

}  // namespace scene_run
