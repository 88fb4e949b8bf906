#pragma once

#include <vector>

#include "draw_list.h"
#include "geometry.h"

namespace eng {

/// What a node draws into during a frame's visit: the list, the clip in force and the global z
/// of the subtree being visited.
struct DrawContext {
    explicit DrawContext(DrawList& out) : list(out) {}

    DrawList& list;
    std::uint16_t clip = 0;
    float globalZ = 0;
    std::vector<float> zOfRecord;  ///< filled only once a non-zero global z has been seen
    bool anyGlobalZ = false;

    void add(const DrawRecord& r);
    /// A textured quad: `local` is a rectangle of the node's own space, `uv` the matching
    /// rectangle of the texture (x, y of its top-left corner, then width and height).
    void quad(TextureId texture, const Affine& world, const Rect& local, const Rect& uv, Color4 premultiplied,
              bool flipX = false, bool flipY = false);
    /// Brings records of non-zero global z to their place once the visit is over.
    void finish();

    static Color4 premultiply(Color3 c, std::uint8_t opacity) {
        auto m = [opacity](std::uint8_t v) {
            return static_cast<std::uint8_t>((static_cast<unsigned>(v) * opacity + 127) / 255);
        };
        return {m(c.r), m(c.g), m(c.b), opacity};
    }
};

}  // namespace eng
