#include "kitchens/station/station_step.h"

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

ActionPtr squash() { return sequence(scaleTo(0.15, 0.98f, 1.05f), scaleTo(0.15, 1.05f, 0.98f), scaleTo(0.15, 1, 1)); }

}  // namespace station
