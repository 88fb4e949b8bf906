#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "kitchens/frame/kitchen.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// A tool that comes in (or goes away) by any offset as a step begins: up from below the
/// counter, down out of sight, or sideways as a `Slide` does. It straightens as it moves unless
/// `turns` is false.
struct Glide {
    eng::Node* tool = nullptr;
    double wait = 0;
    eng::Vec2 by;
    double seconds = 0.3;
    std::string_view sound = kToolSound;
    bool in = true;  ///< shown before it moves; a tool that goes is hidden after
    bool turns = true;
};

/// Runs the glides of a step's start; `arrived` runs `settle` seconds after the last has ended.
void runGlides(Kitchen& k, const std::vector<Glide>& glides, std::function<void()> arrived = {}, double settle = 0);

/// The hand hidden at the drag's start, shown after `wait`, held still `loopAfter` more; then
/// `armed` runs and it drags over and over.
void delayedDragHint(Kitchen& k, const DragHint& hint, double wait, std::function<void()> armed, double loopAfter = 0);
/// The hand shown at `at` at once; after `wait`, `armed` runs and it sweeps between `a` and `b`.
void delayedSweepHint(Kitchen& k, eng::Vec2 at, eng::Vec2 a, eng::Vec2 b, double wait, std::function<void()> armed);

/// A tool pressed down twice on a spot, from `raise` above it, with a stamp as each press goes
/// down; `then` runs when it is down the second time.
eng::ActionPtr stampTwice(Kitchen& k, eng::Vec2 spot, float raise, std::function<void()> then);

}  // namespace kitchen
