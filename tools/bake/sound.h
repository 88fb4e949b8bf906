#pragma once

#include <filesystem>

namespace bake {

struct SoundTools {
    std::filesystem::path work;       ///< scratch space for the tools' intermediate files
    std::filesystem::path soundFont;  ///< General MIDI bank for ABC tunes
};

/// Bakes one recipe (NAME.mp3.sox, NAME.mp3.abc or NAME.mp3.say; the format is described in
/// assets/sounds/README.md) into `out`: rendered, shaped, brought to the common level without
/// clipping, and encoded as 44.1 kHz MP3. Throws Failure naming the recipe.
void bakeSound(const std::filesystem::path& recipe, const std::filesystem::path& out, const SoundTools& tools);

}  // namespace bake
