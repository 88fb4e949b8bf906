#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bake {

/// One picture of a sheet, ready to render: a standalone SVG document holding the sheet's styles,
/// just the defs (the sheet's and the common ones) that the picture refers to, and the picture's
/// own drawing, sized to the pixels it bakes at.
struct SheetImage {
    std::string id;
    double designWidth = 0;
    double designHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::string document;
};

struct BakeSizes {
    double scale = 2;    ///< pixels per design unit unless a sheet or picture sets data-bake-scale
    int maxSide = 4096;  ///< a longer side is scaled down to this
};

/// Reads `sheet` with the defs of `commonFiles` available to it. Every problem found is appended to
/// `problems` as "file: id: message"; the pictures returned are only meaningful when there are none.
std::vector<SheetImage> readSheet(const std::filesystem::path& sheet,
                                  const std::vector<std::filesystem::path>& commonFiles, const BakeSizes& sizes,
                                  std::vector<std::string>& problems);

/// The design size as the index writes it: the shortest text that reads back to the same number.
std::string formatNumber(double value);

}  // namespace bake
