#pragma once

#include "engine/geometry.h"

namespace hud {

struct HudParts;

/// The HUD's part of the first-play tutorial: what a tap on the girl's armed dialog bubble does
/// at each step (its tag, 10 to 110), and the review of the juice order at stage 6.
class TutorialSteps {
public:
    explicit TutorialSteps(HudParts& hud) : hud_(hud) {}

    /// Touch-began, last of all: true when the armed bubble took the tap.
    bool bubbleTap(eng::Vec2 world);
    /// The order-book icon's tap at stage 6 in the juice kitchen.
    void reviewJuiceOrder();

private:
    void firstEffect(int step);
    void secondEffect(int step);
    void openThirdBakery();

    HudParts& hud_;
};

}  // namespace hud
