/*
 * Fits the visible area into the drawable once, in `fit`, then converts points and rectangles
 * through the whole-pixel viewport stored there; point conversions flip y between top-left and
 * bottom-left origins, boxes stay bottom-left.
 */
#include "view_mapping.h"

#include <algorithm>
#include <cmath>

namespace desktop {

ViewMapping ViewMapping::fit(eng::Size visible, int drawableWidth, int drawableHeight) {
    ViewMapping m;
    // Zero or negative sizes become 1, which keeps the divisions by `visible` finite.
    m.visible = {visible.w > 0 ? visible.w : 1, visible.h > 0 ? visible.h : 1};
    m.drawableWidth = std::max(drawableWidth, 1);
    m.drawableHeight = std::max(drawableHeight, 1);
    // The tighter axis decides: 100 x 50 units on 400 x 300 pixels give min(4, 6) = 4, so a 400 x
    // 200 viewport with viewY 50.
    const float scale = std::min(m.drawableWidth / m.visible.w, m.drawableHeight / m.visible.h);
    // At least one pixel remains even for a very thin shape, so `toDesign` never divides by a zero
    // scale.
    m.viewWidth = std::clamp(static_cast<int>(std::lround(m.visible.w * scale)), 1, m.drawableWidth);
    m.viewHeight = std::clamp(static_cast<int>(std::lround(m.visible.h * scale)), 1, m.drawableHeight);
    m.viewX = (m.drawableWidth - m.viewWidth) / 2;
    m.viewY = (m.drawableHeight - m.viewHeight) / 2;
    return m;
}

eng::Vec2 ViewMapping::toDesign(float pixelX, float pixelY) const {
    const float fromBottom = static_cast<float>(drawableHeight) - pixelY;
    return {(pixelX - static_cast<float>(viewX)) / pixelsPerUnitX(),
            (fromBottom - static_cast<float>(viewY)) / pixelsPerUnitY()};
}

eng::Vec2 ViewMapping::toPixels(eng::Vec2 design) const {
    const float x = static_cast<float>(viewX) + design.x * pixelsPerUnitX();
    const float fromBottom = static_cast<float>(viewY) + design.y * pixelsPerUnitY();
    return {x, static_cast<float>(drawableHeight) - fromBottom};
}

ViewMapping::PixelBox ViewMapping::toPixelBox(const eng::Rect& design) const {
    // Round the edges, not the size, so that two clips that share an edge share a pixel column.
    auto edgeX = [&](float u) {
        return std::clamp(static_cast<int>(std::lround(viewX + u * pixelsPerUnitX())), viewX, viewX + viewWidth);
    };
    auto edgeY = [&](float u) {
        return std::clamp(static_cast<int>(std::lround(viewY + u * pixelsPerUnitY())), viewY, viewY + viewHeight);
    };
    PixelBox box;
    box.x = edgeX(design.minX());
    box.y = edgeY(design.minY());
    // A rectangle wholly beyond one side has both edges clamped to the same column, giving width
    // 0.
    box.w = std::max(edgeX(design.maxX()) - box.x, 0);
    box.h = std::max(edgeY(design.maxY()) - box.y, 0);
    return box;
}

}  // namespace desktop
