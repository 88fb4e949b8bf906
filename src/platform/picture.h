#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// An RGBA image in memory, row 0 at the top, four bytes a pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

/// Reads a picture file of any format SDL_image knows, as RGBA premultiplied by alpha. Returns
/// nullopt, with `error` set, when it cannot be read. Safe to call from several threads at once.
std::optional<Picture> decodePremultiplied(const std::string& path, std::string* error = nullptr);

/// Writes `picture` as a PNG file, its bytes as they are. Returns false, with `error` set, on failure.
bool savePng(const Picture& picture, const std::string& path, std::string* error = nullptr);

/// Multiplies colour by alpha in place, rounding to nearest.
void premultiply(std::vector<std::uint8_t>& rgba);

}  // namespace desktop
