#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sprite.h"
#include "kitchens/frame/kitchen.h"

namespace kitchen {

/// A tool that slides in (or out) by `dx` as a step begins.
struct Slide {
    eng::Node* tool = nullptr;
    double wait = 0;
    float dx = 1000;
    double seconds = 0.3;
    std::string_view sound = kToolSound;
    bool in = true;
};

/// The hand dragging from one world point to another, over and over.
struct DragHint {
    eng::Vec2 from;
    eng::Vec2 to;
    double seconds = 1;
    float rotation = 0;
    std::optional<eng::Vec2> back{};  ///< where each loop jumps back to; `from` if none
};

/// The hand tapping in place after a wait.
struct TapHint {
    eng::Vec2 at;
    double wait = 0.2;
};

/// A work object's picture by its move count: one picture up to `upTo`, or, with a `pairTag`, two
/// pictures played once whenever none of that kind plays (the probe's tag says which plays).
struct WorkStage {
    int upTo = 0;
    std::vector<std::string> frames;
    int pairTag = 0;
};

/// Runs the slides of a step's start; `armed` runs `settle` seconds after the last one has ended.
void runSlides(Kitchen& k, const std::vector<Slide>& slides, std::function<void()> armed, double settle = 0);
void showHint(Kitchen& k, const DragHint& hint);
void showHint(Kitchen& k, const TapHint& hint, std::function<void()> shown = {});
/// Shows the stage of `count` on the work object.
void showStage(Kitchen& k, eng::Sprite& work, const std::vector<WorkStage>& stages, int count);
/// A design rectangle on this screen.
eng::Rect onScreen(const Kitchen& k, eng::Rect design);
/// Holds a point to at least `y` (design units).
eng::Vec2 atLeastY(const Kitchen& k, eng::Vec2 p, float y);
/// Picture names from `pattern` with {} for the number, counting from `from` to `to`, down if `to` is smaller.
std::vector<std::string> frames(std::string_view pattern, int from, int to);

}  // namespace kitchen
