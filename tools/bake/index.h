#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sheet.h"

namespace bake {

/// What one sheet baked: its pictures lie in `picturesDir(fragment)` and the fragment lists them,
/// so the final step can merge all sheets without opening a single picture.
///
///     sheet <TAB> /abs/path/of/sheet.svg
///     Cake_1.png <TAB> 380 <TAB> 312 <TAB> 760 <TAB> 624
std::filesystem::path picturesDir(const std::filesystem::path& fragment);
void writeFragment(const std::filesystem::path& fragment, const std::filesystem::path& sheet,
                   const std::vector<SheetImage>& images);

/// Merges `fragments` into `index`, placing every picture
/// under `images/` beside it, and removes pictures no sheet bakes any more. A name baked by two
/// sheets fails, naming both. Throws Failure with one line per problem.
void mergeIndex(const std::vector<std::filesystem::path>& fragments, const std::filesystem::path& index);

}  // namespace bake
