#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace support {

/// One stage of a part of the game as each shape of screen showed it.
struct SheetRow {
    std::string stage;
    std::vector<std::string> shots;  ///< one PNG a shape, empty where that shape did not reach the stage
    std::vector<int> faults;         ///< what the layout check found there, a count a shape
};

/// The shapes of screen a contact sheet shows side by side: 4:3, 16:9 and 20:9.
const std::vector<eng::Size>& sheetShapes();

/// Plays `part` (see `tourParts`) once at each shape, a returning player's fresh game each, and
/// writes one picture of every stage at every shape to `file`, with the stages' names and the
/// layout check's count of faults. Returns the rows, or sets `error`.
std::vector<SheetRow> contactSheet(const std::string& part, const std::string& file, std::string* error);

}  // namespace support
