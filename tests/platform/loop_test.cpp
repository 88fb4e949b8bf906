#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/desktop_loop.h"
#include "platform/frame_clock.h"
#include "platform/gl_renderer.h"
#include "platform/window.h"
#include "recorder.h"

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

TEST(DesktopLoop, FramesOfASixtiethPacedBySleepingAndOnlyTheBackKeyPassesOn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = desktop::Window::open({.width = 64, .height = 32, .offscreen = true}, &error);
    if (!window) GTEST_SKIP() << error;
    SDL_ShowWindow(window->sdl());  // an offscreen window starts hidden, which the loop takes for minimised
    eng::Textures textures;
    desktop::GlRenderer renderer(textures);
    Recorder r;

    // Thirty frames take half a second of wall time and far less of the processor.
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    desktop::LoopHooks hooks;
    hooks.stopRequested = [&] { return r.engine.frames() >= 30; };
    EXPECT_EQ(desktop::run(*window, renderer, r.engine, hooks), 0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = cpuSeconds() - cpuStart;
    // A wake-up that comes late catches up with a second step before the hook is asked again.
    EXPECT_GE(r.engine.frames(), 30u);
    EXPECT_LE(r.engine.frames(), 32u);
    EXPECT_DOUBLE_EQ(r.engine.time(), static_cast<double>(r.engine.frames()) * desktop::FrameClock::kStep);
    EXPECT_GT(wall, 0.4);
    EXPECT_LT(cpu, 0.5 * wall) << "the loop spins instead of sleeping";

    // Keys: only Escape and the back key, once a press; a quit event ends the loop after its hook.
    const auto key = [](SDL_Scancode code, Uint8 repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    };
    key(SDL_SCANCODE_A, 0);
    key(SDL_SCANCODE_ESCAPE, 0);
    key(SDL_SCANCODE_ESCAPE, 1);
    key(SDL_SCANCODE_AC_BACK, 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    bool quitCalled = false;
    hooks.stopRequested = nullptr;
    hooks.quit = [&] { quitCalled = true; };
    EXPECT_EQ(desktop::run(*window, renderer, r.engine, hooks), 0);
    EXPECT_TRUE(quitCalled);
    EXPECT_EQ(r.log, (std::vector<std::string>{"back", "back"}));
}

}  // namespace
