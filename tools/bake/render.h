#pragma once

#include <filesystem>

#include "sheet.h"

namespace bake {

/// Renders a picture's document with librsvg onto a transparent canvas of its pixel size and writes
/// it as an 8-bit straight-alpha RGBA PNG (through a temporary file). Relative hrefs (an embedded
/// photo, say) resolve against `sheet`. Throws Failure naming the sheet and the id.
void renderPng(const SheetImage& image, const std::filesystem::path& sheet, const std::filesystem::path& png);

}  // namespace bake
