#pragma once

#include <string>
#include <vector>

#include "engine/images.h"

namespace support {

/// Adds, for each kitchen picture that the baked art does not have yet, a stand-in of the size
/// the kitchen was laid out for, drawn as a pale translucent box. Returns the names it added;
/// they stay missing in every report.
std::vector<std::string> addStandIns(eng::Images& images);

}  // namespace support
