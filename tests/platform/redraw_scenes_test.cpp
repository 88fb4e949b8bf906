// Every frame of the scene benchmark's run, drawn as the window draws it (only what changed) and
// drawn whole, must be the same to the pixel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/draw_list.h"
#include "platform/gl_renderer.h"
#include "platform/picture.h"
#include "platform/window.h"
#include "scene_run.h"

namespace scene_run {
void PrintTo(const Kitchen& k, std::ostream* out) { *out << k.name; }
}  // namespace scene_run

namespace {

// Every frame is drawn as in play; one in kCompareEvery is also drawn whole and compared, which is
// what takes the time on software GL. A region left stale stays so until something is drawn over
// it, so that a frame left out is mostly caught at the next compared one.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCompareEvery = 24;
#else
constexpr int kCompareEvery = 6;
#endif
/// Half the game's default window either way: a quarter of the pixels to draw whole and read
/// back, and a scale at which most edges fall inside pixels.
constexpr int kWidth = 568, kHeight = 320;

using Kind = desktop::GlRenderer::FrameStats::Kind;

/// Draws each frame of the game as it ends, into an offscreen drawable, and compares it with the
/// same frame drawn whole.
class FrameCheck {
public:
    explicit FrameCheck(support::HeadlessGame& game) : game_(game) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window_ =
            desktop::Window::open({.width = kWidth, .height = kHeight, .offscreen = true, .vsync = false}, &error);
        if (!window_) return;
        renderer_ = std::make_unique<desktop::GlRenderer>(game.game().textures());
        // Kept in the drawable, as on a window that keeps its framebuffer (software GL under X).
        renderer_->drawInWindow(window_->keepsFramebuffer());
        std::weak_ptr<bool> alive = alive_;
        game.engine().addFrameEndHook([this, alive] {
            if (!alive.expired()) frame();
        });
    }
    bool ready() const { return renderer_ != nullptr; }

    int frames = 0, compared = 0, unchanged = 0, partial = 0, whole = 0;
    std::string firstFault;

private:
    void frame() {
        renderer_->resize(window_->drawableWidth(), window_->drawableHeight(), game_.engine().visibleSize());
        game_.engine().draw(list_);
        renderer_->draw(list_);
        ++frames;
        const Kind kind = renderer_->frameStats().kind;
        unchanged += kind == Kind::unchanged;
        partial += kind == Kind::partial;
        whole += kind == Kind::whole;
        if (!firstFault.empty() || frames % kCompareEvery != 0) return;
        ++compared;
        const desktop::Picture drawn = renderer_->readPixels(), redrawn = renderer_->readWholeRedraw();
        if (drawn.pixels == redrawn.pixels) return;
        std::size_t bad = 0;
        for (std::size_t i = 0; i < drawn.pixels.size(); i += 4)
            bad += !std::equal(drawn.pixels.begin() + static_cast<std::ptrdiff_t>(i),
                               drawn.pixels.begin() + static_cast<std::ptrdiff_t>(i + 4),
                               redrawn.pixels.begin() + static_cast<std::ptrdiff_t>(i));
        // Both kept for looking at.
        const std::string stem = (std::filesystem::temp_directory_path() /
                                  ("vq-redraw-" + std::to_string(getpid()) + "-frame" + std::to_string(frames)))
                                     .string();
        desktop::savePng(drawn, stem + "-drawn.png");
        desktop::savePng(redrawn, stem + "-whole.png");
        firstFault =
            "frame " + std::to_string(frames) + ": " + std::to_string(bad) + " pixels differ (" + stem + "-*.png)";
    }

    support::HeadlessGame& game_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<desktop::Window> window_;
    std::unique_ptr<desktop::GlRenderer> renderer_;
    eng::DrawList list_;
};

support::HeadlessGame::Options returning() {
    support::HeadlessGame::Options o;
    o.returning = true;
    return o;
}

#define CHECK_OR_SKIP(check) \
    if (!(check).ready()) GTEST_SKIP() << "no GL context can be made here"

void expectEveryFrameAsIfWhole(const FrameCheck& check) {
    EXPECT_EQ(check.firstFault, "");
    EXPECT_GT(check.compared, 0);
    // The run must have exercised the partial redraw, not only drawn whole.
    EXPECT_GT(check.partial, check.frames / 10) << check.unchanged << " unchanged, " << check.whole << " whole";
    std::printf("%d frames: %d unchanged, %d partial, %d whole; %d compared\n", check.frames, check.unchanged,
                check.partial, check.whole, check.compared);
}

TEST(RedrawnScenes, LaunchMapAndDressingRoom) {
    support::HeadlessGame game(returning());
    ASSERT_TRUE(game.started()) << game.error();
    FrameCheck check(game);
    CHECK_OR_SKIP(check);
    game.frames(241);
    scene_run::openScene(game, app::kMap);
    game.frames(241);
    scene_run::openScene(game, app::kDressup);
    game.frames(241);
    expectEveryFrameAsIfWhole(check);
}

class RedrawnKitchen : public testing::TestWithParam<scene_run::Kitchen> {};

TEST_P(RedrawnKitchen, CookedByTouchAndDecorated) {
    support::HeadlessGame game(returning());
    ASSERT_TRUE(game.started()) << game.error();
    FrameCheck check(game);
    CHECK_OR_SKIP(check);
    scene_run::openScene(game, GetParam().code);
    game.frames(61);
    const support::TouchBot::Outcome played = support::TouchBot(game).cook();
    ASSERT_TRUE(played.reached) << played.why;
    game.seconds(3);
    scene_run::decorateAll(game);
    game.frames(120);
    expectEveryFrameAsIfWhole(check);
}

INSTANTIATE_TEST_SUITE_P(EveryKitchen, RedrawnKitchen, testing::ValuesIn(scene_run::kitchens()),
                         [](const testing::TestParamInfo<scene_run::Kitchen>& kitchen) {
                             return std::string(kitchen.param.name);
                         });

TEST(RedrawnScenes, ContestToThePodium) {
    support::HeadlessGame game(returning());
    ASSERT_TRUE(game.started()) << game.error();
    FrameCheck check(game);
    CHECK_OR_SKIP(check);
    ASSERT_TRUE(scene_run::judgeToThePodium(game, scene_run::openContest(game)));
    game.frames(120);
    expectEveryFrameAsIfWhole(check);
}

}  // namespace
