// The child player on a small stage of its own: a tool to take to a bowl, a hint hand that shows
// it, an arrow over the bowl, a button. An honest hint is followed to the end; one that starts
// beside the tool or ends short of the bowl leaves the child stuck, and says so with the distance.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "app/context.h"
#include "app/scene_kit.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "support/child_player.h"
#include "support/headless_game.h"

namespace {

using eng::Vec2;
using support::ChildPlayer;

constexpr Vec2 kTool{300, 200};
constexpr Vec2 kBowl{800, 300};

/// What the stage shows and how far the hand's path is off the truth.
struct Stage {
    bool hand = true;      ///< a drag hint shows, from the tool to the bowl
    Vec2 startOff{};       ///< where the hint starts, from the tool's middle
    Vec2 endOff{};         ///< where it ends, from the bowl's middle
    bool arrow = false;    ///< an arrow points down at the bowl
    bool second = false;   ///< a second tool like the first waits beside it, unhinted
    bool tapHint = false;  ///< a hand that taps the button in place instead
    bool pulsing = false;  ///< the button pulses, with no hand
    bool popup = false;    ///< a popup's close button shows, and the popup takes every touch
    /// Each tool taken into the bowl leaves one like it there and comes back for the next, the
    /// hand going on: this many, each drawn as the last.
    int copies = 0;
    bool stamps = false;  ///< the bowl takes the tool as it comes over it, and stamps it twice by itself
    int dropped = 0;      ///< tools taken into the bowl
    int tapped = 0;       ///< taps on the button
    int closed = 0;       ///< taps on the popup's close button
};

Stage* stage = nullptr;

class StageLayer : public eng::Layer {
public:
    explicit StageLayer(app::Context& ctx) : Layer(ctx.metrics.ViewResolutionSize) {
        Stage& s = *stage;
        ctx_ = &ctx;
        bowl_ = &app::addSprite(*this, ctx, "ContestWinStar.png", kBowl, 2);
        for (int i = 0; i < (s.second ? 2 : 1); ++i)
            tools_.push_back(&app::addSprite(*this, ctx, fmt::format("CakeDecoSubThmb_1_{}.png", i + 1),
                                             kTool - Vec2{120.0f * static_cast<float>(i), 0}));
        button_ = &app::addSprite(*this, ctx, "ContestWinCoin.png", {560, 520}, 1.5f);
        if (s.pulsing) button_->run(app::pulseForever(1.7f, 1.5f, 0.5));
        if (s.arrow) {
            auto& arrow = app::addSprite(*this, ctx, "common_ArrowIndication.png", kBowl + Vec2{0, 140}, 0.5f);
            arrow.setRotation(180);
        }
        if (s.popup) close_ = &app::addSprite(*this, ctx, "ClosePopupButton.png", {1000, 560}, 0.7f, 10);
        auto& hand = app::addSprite(*this, ctx, "head_click1.png", kTool + s.startOff, 1, 5);
        hand_ = &hand;
        if (s.tapHint) {
            hand.setPosition(button_->position());
            hand.run(eng::repeatForever(eng::animate({"head_click1.png", "head_click2.png"}, 0.5)));
        } else if (s.hand) {
            hand.run(
                eng::repeatForever(eng::sequence(eng::moveTo(1.5, kBowl + s.endOff), eng::place(kTool + s.startOff))));
        } else {
            hand.setVisible(false);
        }
        eng::TouchListener touch;
        touch.began = [this](const eng::Touch& t) {
            if (close_ && close_->visible()) {
                // Nothing under an open popup answers.
                if (close_->boundingBox().contains(t.location)) {
                    ++stage->closed;
                    close_->setVisible(false);
                }
                return true;
            }
            if (button_->boundingBox().contains(t.location)) ++stage->tapped;
            for (eng::Sprite* tool : tools_)
                if (tool->visible() && tool->boundingBox().contains(t.location)) held_ = tool;
            return true;
        };
        touch.moved = [this](const eng::Touch& t) {
            if (!held_) return;
            held_->setPosition(t.location);
            if (!stage->stamps || !bowl_->boundingBox().contains(t.location)) return;
            // Taken on the way, beside the finger: pressed down twice, then in.
            const auto press = [] {
                return eng::sequence(eng::moveTo(0.2, kBowl + Vec2{0, 20}), eng::moveTo(0.2, kBowl));
            };
            eng::Sprite* tool = held_;
            held_ = nullptr;
            tool->run(eng::sequence(press(), press(), eng::call([this, tool] { drop(*tool); })));
        };
        touch.ended = [this](const eng::Touch& t) {
            if (!held_) return;
            if (bowl_->boundingBox().contains(t.location)) {
                drop(*held_);
            } else {
                held_->setPosition(kTool);
            }
            held_ = nullptr;
        };
        setTouchListener(std::move(touch));
        ctx.engine.setInputEnabled(true);
    }

private:
    void drop(eng::Sprite& tool) {
        ++stage->dropped;
        if (stage->copies > 0) {
            app::addSprite(*this, *ctx_, tool.image(),
                           kBowl + Vec2{40.0f * static_cast<float>(stage->dropped) - 140, 60});
            tool.setPosition(kTool);
            return;
        }
        tool.setVisible(false);
        hand_->stopAllActions();
        hand_->setVisible(false);
    }

    app::Context* ctx_ = nullptr;
    eng::Sprite* bowl_ = nullptr;
    eng::Sprite* button_ = nullptr;
    eng::Sprite* hand_ = nullptr;
    eng::Sprite* close_ = nullptr;
    std::vector<eng::Sprite*> tools_;
    eng::Sprite* held_ = nullptr;
};

struct Case {
    const char* name;
    Stage stage;
    bool done;              ///< the child gets there
    const char* saying;     ///< what a stuck child's report says
    const char* deed = "";  ///< what the child says of one of its deeds
};

const Case kCases[] = {
    {"HonestDrag", {.hand = true}, true, ""},
    {"SecondToolAfterTheFirst", {.hand = true, .second = true}, true, ""},
    {"HintStartsBesideTheTool", {.hand = true, .startOff = {0, -60}}, false, "nothing followed the finger"},
    {"HintEndsShortOfTheBowl", {.hand = true, .endOff = {-200, 0}, .arrow = true}, false, "the nearest arrow box"},
    {"TapHint", {.hand = false, .tapHint = true}, true, ""},
    {"PulsingButton", {.hand = false, .pulsing = true}, true, ""},
    // The arrow under an open popup is not there for a child: it closes the popup first.
    {"PopupClosedBeforeTheArrowUnderIt", {.hand = false, .arrow = true, .popup = true}, true, ""},
    {"NothingToDo", {.hand = false}, false, "found nothing to do"},
    // Each drop shows one more of a picture already seen: something new all the same, however long it takes.
    {"ManyLikeTheLast", {.hand = true, .copies = 6}, true, ""},
    // Taken from the finger on the way and pressed down beside it: not told as still held.
    {"TakenOnTheWay", {.hand = true, .stamps = true}, true, "", "which left the finger on the way"},
};

class ChildPlayerOnAStage : public testing::TestWithParam<Case> {};

TEST_P(ChildPlayerOnAStage, FollowsWhatIsDrawnOrSaysWhereItStuck) {
    const Case& c = GetParam();
    Stage s = c.stage;
    stage = &s;
    support::HeadlessGame::Options o;
    o.returning = true;
    o.extraScenes.emplace_back("ChildStage", [](app::Context& ctx) {
        auto scene = std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize);
        scene->add(std::make_unique<StageLayer>(ctx));
        return scene;
    });
    support::HeadlessGame game(o);
    ASSERT_TRUE(game.started()) << game.error();
    ASSERT_TRUE(game.context().open("ChildStage"));
    game.frames(2);
    ChildPlayer child(game);
    child.setOptions({.giveUp = 8, .sameTries = 3});
    const int want = c.stage.copies > 0 ? c.stage.copies : c.stage.second ? 2 : 1;
    const bool taps = c.stage.tapHint || c.stage.pulsing;
    const ChildPlayer::Outcome out =
        child.play([&] { return c.stage.popup ? s.closed > 0
                                : taps        ? s.tapped > 0
                                              : s.dropped >= want; }, 120);
    const std::string told = fmt::format("{}\n{}", out.where, fmt::join(out.did, "\n"));
    const std::string deeds = fmt::format("{}", fmt::join(out.did, "\n"));
    EXPECT_NE(deeds.find(c.deed), std::string::npos) << told;
    if (c.stage.stamps) {
        EXPECT_EQ(deeds.find("still held"), std::string::npos) << told;
    }
    if (c.done) {
        EXPECT_EQ(out.end, ChildPlayer::End::stopped) << told;
    } else {
        EXPECT_EQ(out.end, ChildPlayer::End::stuck) << told;
        EXPECT_NE(out.where.find(c.saying), std::string::npos) << told;
        EXPECT_EQ(s.dropped, 0);
    }
    stage = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Cases, ChildPlayerOnAStage, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

}  // namespace
