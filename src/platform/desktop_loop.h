#pragma once

#include <functional>

#include "engine/engine.h"
#include "gl_renderer.h"
#include "window.h"

namespace desktop {

/// What the loop tells the game, and asks it. Each may be empty.
struct LoopHooks {
    std::function<void()> background;     ///< minimised or hidden: mute, save
    std::function<void()> foreground;     ///< shown again
    std::function<void()> quit;           ///< window closed, SIGINT or SIGTERM, before `run` returns
    std::function<bool()> stopRequested;  ///< the game itself wants to end (its exit popup)
    /// The drawable changed size (also once at the start): text wants the new pixel density.
    std::function<void(const ViewMapping&)> resized;
};

/// Runs the game in `window` until it is closed or the game asks to stop: pointer and back key
/// to the engine, game time in fixed frames of 1/60 s, then one draw a loop and a swap when the
/// frame changed, paced by vsync or by sleeping. While minimised it blocks on the event queue and counts no time.
/// Returns the process's exit code; the caller then flushes the save.
int run(Window& window, GlRenderer& renderer, eng::Engine& engine, const LoopHooks& hooks);

}  // namespace desktop
