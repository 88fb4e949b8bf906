/*
 * Checks the path from window pixels and elapsed time to what a scene receives. A view mapping
 * turns pixels into design units and leaves bars where the shapes differ, a frame clock turns real
 * seconds into whole steps, and the pointer input feeds SDL mouse and finger events through such a
 * mapping into an engine. A Recorder's log then shows the touches that came out. The engine's
 * frame has to run between events for separate moves to show up separately.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/desktop_loop.h"
#include "platform/frame_clock.h"
#include "platform/pointer_input.h"
#include "platform/view_mapping.h"
#include "recorder.h"

namespace {

using desktop::FrameClock;
using desktop::PointerInput;
using desktop::ViewMapping;

TEST(ViewMapping, WindowPixelsAndDesignUnitsWithBars) {
    const struct {
        const char* what;
        eng::Size visible;
        int w, h;
        int viewX, viewY, viewW, viewH;
    } cases[] = {
        {"same shape", {1136, 640}, 1136, 640, 0, 0, 1136, 640},
        {"HiDPI, same shape", {1136, 640}, 2272, 1280, 0, 0, 2272, 1280},
        {"taller: bars above and below", {1136, 640}, 1136, 1000, 0, 180, 1136, 640},
        {"wider: bars left and right", {1136, 640}, 2000, 640, 432, 0, 1136, 640},
        {"4:3 picture, 16:9 window", {1024, 768}, 1920, 1080, 240, 0, 1440, 1080},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The smaller of the two ratios sets the scale and the rest is split into equal bars. For
        // 1024 x 768 in 1920 x 1080 the ratios are 1.875 and 1.40625, so the view is 1440 wide
        // with (1920 - 1440) / 2 = 240 on each side.
        const ViewMapping m = ViewMapping::fit(c.visible, c.w, c.h);
        EXPECT_EQ(m.viewX, c.viewX);
        EXPECT_EQ(m.viewY, c.viewY);
        EXPECT_EQ(m.viewWidth, c.viewW);
        EXPECT_EQ(m.viewHeight, c.viewH);
        // The viewport's top-left pixel is the design point (0, h); its bottom-right, (w, 0).
        const float top = static_cast<float>(c.h - c.viewY - c.viewH);
        const eng::Vec2 tl = m.toDesign(static_cast<float>(c.viewX), top);
        EXPECT_NEAR(tl.x, 0, 1e-3);
        EXPECT_NEAR(tl.y, c.visible.h, 1e-3);
        const eng::Vec2 br = m.toDesign(static_cast<float>(c.viewX + c.viewW), top + static_cast<float>(c.viewH));
        EXPECT_NEAR(br.x, c.visible.w, 1e-3);
        EXPECT_NEAR(br.y, 0, 1e-3);
        const eng::Vec2 back = m.toPixels(m.toDesign(123, 45));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 45, 1e-3);
    }
    // A clip box in pixels, GL's way up, and never past the viewport.
    const ViewMapping m = ViewMapping::fit({100, 50}, 200, 200);
    // Two pixels a unit with a bar of 50 below: x is 10 * 2 = 20 and y is 50 + 0 = 50. The width
    // would be 400 but is cut to the 200 - 20 = 180 that remain.
    const auto box = m.toPixelBox({10, 0, 200, 25});
    EXPECT_EQ(box.x, 20);
    EXPECT_EQ(box.y, 50);
    EXPECT_EQ(box.w, 180);
    EXPECT_EQ(box.h, 50);
}

TEST(FrameClock, WholeFramesOfASixtiethAndNoBurstAfterAStall) {
    // At 144 Hz each call adds about 6.9 ms towards a step of 16.7 ms. The third call reaches 20.8
    // and gives one frame, leaving 4.2; the fifth reaches 18.1 and gives the next. After a stall
    // the excess over kMaxSteps is dropped, and negative time is not owed later, so in both cases
    // the following call gives one frame.
    const struct {
        const char* what;
        std::vector<double> real;
        std::vector<int> frames;
    } cases[] = {
        {"a 60 Hz monitor", {1 / 60.0, 1 / 60.0, 1 / 60.0}, {1, 1, 1}},
        {"a 144 Hz monitor", {1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0}, {0, 0, 1, 0, 1}},
        {"a 30 Hz machine", {1 / 30.0, 1 / 30.0}, {2, 2}},
        {"a stall of two seconds", {2.0, 1 / 60.0}, {FrameClock::kMaxSteps, 1}},
        {"time going backwards", {-1.0, 1 / 60.0}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameClock clock;
        std::vector<int> got;
        for (double s : c.real) got.push_back(clock.advance(s));
        EXPECT_EQ(got, c.frames);
    }
    FrameClock minute;
    int frames = 0;
    for (int i = 0; i < 3600; ++i) frames += minute.advance(1 / 60.0);
    EXPECT_EQ(frames, 3600) << "no frame lost to rounding in a minute";
}

/// A scene that notes what its touch listener and back key receive.

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Finger positions are fractions of the window, not pixels: in a 200 x 200 window 0.1, 0.7 is
// pixel 20, 140, the same point as the mouse presses in the cases below.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(PointerInput, MouseAndTouchAsOnePointer) {
    // A 100 × 50 picture in a 200 × 200 window: two pixels a unit, bars of 50 above and below.
    const ViewMapping mapping = ViewMapping::fit({100, 50}, 200, 200);
    constexpr Uint32 kTouchMouse = SDL_TOUCH_MOUSEID;
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> want;
    } cases[] = {
        {"press, drag, release; a frame after each event",
         {mouse(SDL_MOUSEBUTTONDOWN, 20, 140), mouse(SDL_MOUSEMOTION, 30, 140), mouse(SDL_MOUSEMOTION, 40, 140),
          mouse(SDL_MOUSEBUTTONUP, 40, 130)},
         {"down 10,5", "move 15,5", "move 20,5", "up 20,10"}},
        {"a release outside the window ends at the last point",
         {mouse(SDL_MOUSEBUTTONDOWN, 20, 140), mouse(SDL_MOUSEMOTION, 60, 120), mouse(SDL_MOUSEBUTTONUP, 500, -40)},
         {"down 10,5", "move 30,15", "up 30,15"}},
        {"a press on a bar touches nothing",
         {mouse(SDL_MOUSEBUTTONDOWN, 20, 20), mouse(SDL_MOUSEMOTION, 30, 100), mouse(SDL_MOUSEBUTTONUP, 30, 100)},
         {}},
        {"moves onto a bar are held to the edge",
         {mouse(SDL_MOUSEBUTTONDOWN, 20, 140), mouse(SDL_MOUSEMOTION, 20, 190), mouse(SDL_MOUSEBUTTONUP, 20, 190)},
         {"down 10,5", "move 10,0", "up 10,0"}},
        {"a finger, with the mouse events made up from it ignored",
         {mouse(SDL_MOUSEBUTTONDOWN, 60, 120, kTouchMouse), finger(SDL_FINGERDOWN, 7, 0.1f, 0.7f),
          mouse(SDL_MOUSEMOTION, 90, 90, kTouchMouse), finger(SDL_FINGERMOTION, 7, 0.2f, 0.7f),
          mouse(SDL_MOUSEBUTTONUP, 90, 90, kTouchMouse), finger(SDL_FINGERUP, 7, 0.2f, 0.7f)},
         {"down 10,5", "move 20,5", "up 20,5"}},
        {"a second finger is ignored",
         {finger(SDL_FINGERDOWN, 1, 0.1f, 0.7f), finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
          finger(SDL_FINGERMOTION, 2, 0.6f, 0.5f), finger(SDL_FINGERUP, 2, 0.6f, 0.5f),
          finger(SDL_FINGERUP, 1, 0.1f, 0.7f)},
         {"down 10,5", "up 10,5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder r;
        PointerInput input(r.engine, [&](float x, float y) { return mapping.toDesign(x, y); });
        for (const SDL_Event& e : c.events) {
            input.handle(e, 200, 200);
            // Without a frame after each event, successive moves would merge and the log would be
            // shorter than the events suggest.
            r.engine.frame(FrameClock::kStep);
        }
        EXPECT_EQ(r.log, c.want);
        EXPECT_FALSE(input.touching());
    }

    // Many moves within one frame reach the game as one.
    Recorder r;
    PointerInput input(r.engine, [&](float x, float y) { return mapping.toDesign(x, y); });
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 20, 140), 200, 200);
    // Twenty moves, from x 22 to 60, with no frame between them: only the last is reported, as 60
    // / 2 = 30.
    for (int x = 22; x <= 60; x += 2) input.handle(mouse(SDL_MOUSEMOTION, x, 140), 200, 200);
    r.engine.frame(FrameClock::kStep);
    r.engine.frame(FrameClock::kStep);  // resting: no move
    // Focus lost, or the window left with the button up: the touch ends where it was.
    input.leftWindow(true);
    EXPECT_TRUE(input.touching());
    input.leftWindow(false);
    EXPECT_EQ(r.log, (std::vector<std::string>{"down 10,5", "move 30,5", "up 30,5"}));
}

}  // namespace
