#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry.h"

namespace eng {

/// Names a picture that the renderer can draw from. 0 is a plain white texel, used for colour
/// layers; the others are handed out by `Textures`.
using TextureId = std::uint32_t;
inline constexpr TextureId kWhiteTexture = 0;

/// One textured quad of a frame. Corners run bottom-left, bottom-right, top-right, top-left, in
/// design units of the visible area (origin bottom left); `uv` gives the same corners in texture
/// space (v grows downwards, as images are stored). The colour is premultiplied by its alpha.
struct DrawRecord {
    TextureId texture = kWhiteTexture;
    std::array<Vec2, 4> corners{};
    std::array<Vec2, 4> uv{};
    Color4 color{};
    std::uint16_t clip = 0;  ///< index into DrawList::clips; 0 draws unclipped
};

/// A frame as plain data: what a renderer draws and what a test reads.
struct DrawList {
    std::vector<DrawRecord> records;
    /// Clip rectangles in design units of the visible area; entry 0 is "no clip".
    std::vector<Rect> clips{Rect{}};

    void clear() {
        records.clear();
        clips.resize(1);
    }
};

}  // namespace eng
