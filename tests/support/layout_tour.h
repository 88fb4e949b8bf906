#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace support {

class HeadlessGame;

/// A walk through one part of the game that stops at each of its stages once it has settled, for
/// the layout check and the contact sheets. The parts: "map" (with the order book and a bakery's
/// popup), "dressup" (the wide view and each category's close-up), each kitchen by its class name
/// (walk-in, every station, decoration with an item of each category, boxing, payout), and
/// "contest" (the hall, the judging and the podium), and "tutorial" (a new player's first play,
/// played by what is drawn, with a stage at each line of the girl's).
std::vector<std::string> tourParts();

/// Whether the part is played from a new player's save rather than a returning player's.
bool tourNeedsNewPlayer(const std::string& part);

/// Called at each stage with the stage's name ("station 2", "decoration, category 3") and, for a
/// close-up that shows part of the customer on purpose, the pictures it is about (see
/// `checkLayout`).
using TourStop = std::function<void(const std::string& stage, const std::vector<std::string>& focus)>;

/// Plays `part` in `game`, a returning player's (a new player's where `tourNeedsNewPlayer`), calling `at` at each
/// stage. Returns an empty string, or what kept the walk from its end (the stages before it have been visited).
std::string tour(HeadlessGame& game, const std::string& part, const TourStop& at);

}  // namespace support
