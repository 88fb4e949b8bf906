#include "kitchens/station/station_step.h"

#include <algorithm>

namespace station {

using namespace eng;
using kitchen::Kind;
using kitchen::Look;
using kitchen::Piece;

namespace {

constexpr Piece kOvenCorner[] = {
    {"spoon", "MakingSpoonPenal.png", {}, {849, 252}},
    {"spoonStand", "SpoonStand.png", {}, {705, 256}},
    {"ovenFan", "OvenFan.png", {}, {910, -283}},
    {"ovenFanCover", "OvenFanCover.png", {}, {910, -283}},
    {"ovenTray", "OvenTray.png", {}, {903, -338}},
    {"ovenButton", "OvenBtn.png", {}, {1247, -493}},
    {"ovenBar", "OvenProgressBar.png", {}, {1247, -315}, 0, Look::shown, 0, Kind::bar, false, 0, {1, 0}, {0, 1}},
    {"ovenDoor", "OvenDoor_1.png", {}, {926, -334}},
};

}  // namespace

std::span<const Piece> ovenCorner() { return kOvenCorner; }

Rect StationStep::arrowDrop(Vec2 arrowAt) {
    Size arrow{150, 380};
    if (const eng::Images::Image* picture = ctx().images.find("common_ArrowIndication.png")) arrow = picture->size;
    // Arrow 1 at its smallest pulse.
    constexpr float kSmallestPulse = 0.45f;
    const Size box{arrow.w * kSmallestPulse * k.U(), arrow.h * kSmallestPulse * k.U()};
    return {arrowAt.x - box.w / 2, arrowAt.y - box.h / 2, box.w, box.h};
}

Vec2 StationStep::endForCloseUp(Vec2 aim, Rect over, Vec2 by, float zoom) {
    const Node& world = k.gameLayer();
    const Vec2 a{world.anchor().x * world.size().w, world.anchor().y * world.size().h};
    const float now = k.U(), then = zoom * k.U();
    // A world point p is on screen at position + a + scale·(p − a), before and after.
    const Vec2 from = k.camera().target() + a * (1 - now), to = k.camera().target() + by + a * (1 - then);
    // The point the finger is over after the close-up when it stops where the hand stops at
    // `aim`, kept a margin inside `over`.
    const Vec2 under = (from + aim * now - to) * (1 / then);
    constexpr float kMargin = 8;
    const float mx = std::min(kMargin, over.w / 2), my = std::min(kMargin, over.h / 2);
    const Vec2 target{std::clamp(under.x, over.minX() + mx, over.maxX() - mx),
                      std::clamp(under.y, over.minY() + my, over.maxY() - my)};
    return (to + target * then - from) * (1 / now);
}

ActionPtr squash() { return sequence(scaleTo(0.15, 0.98f, 1.05f), scaleTo(0.15, 1.05f, 0.98f), scaleTo(0.15, 1, 1)); }

}  // namespace station
