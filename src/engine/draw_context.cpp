/*
 * Collects the quads of a frame in visit order, each stamped with the clip in force, and reorders
 * them by global z at the end. The z values stay in a parallel array that is used only when
 * anyGlobalZ is set.
 */
#include "draw_context.h"

#include <algorithm>
#include <numeric>

namespace eng {

void DrawContext::add(const DrawRecord& r) {
    // Records added before the flag was set get z 0: with three in the list and a fourth added at
    // z 5, the array becomes 0, 0, 0, 5.
    if (anyGlobalZ && zOfRecord.size() < list.records.size()) zOfRecord.resize(list.records.size(), 0);
    list.records.push_back(r);
    list.records.back().clip = clip;
    if (anyGlobalZ) zOfRecord.push_back(globalZ);
}

void DrawContext::quad(TextureId texture, const Affine& world, const Rect& local, const Rect& uv, Color4 color,
                       bool flipX, bool flipY) {
    DrawRecord r;
    r.texture = texture;
    r.corners = {world.apply({local.x, local.y}), world.apply({local.x + local.w, local.y}),
                 world.apply({local.x + local.w, local.y + local.h}), world.apply({local.x, local.y + local.h})};
    float u0 = uv.x, u1 = uv.x + uv.w, v0 = uv.y, v1 = uv.y + uv.h;  // v0 is the picture's top
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // v grows downwards, so the bottom corners take v1 and the top ones v0.
    r.uv = {Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u1, v0}, Vec2{u0, v0}};
    r.color = color;
    add(r);
}

void DrawContext::finish() {
    if (!anyGlobalZ) return;
    zOfRecord.resize(list.records.size(), 0);
    std::vector<std::size_t> idx(list.records.size());
    std::iota(idx.begin(), idx.end(), 0);
    // The sort must be stable: records of equal z keep their visit order, and a negative z goes
    // behind the plain ones.
    std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return zOfRecord[a] < zOfRecord[b]; });
    std::vector<DrawRecord> sorted;
    sorted.reserve(idx.size());
    for (std::size_t i : idx) sorted.push_back(list.records[i]);
    list.records = std::move(sorted);
}

}  // namespace eng
