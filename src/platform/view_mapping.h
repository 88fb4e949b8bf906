#pragma once

#include "engine/geometry.h"

namespace desktop {

/// Where the visible area lands on the drawable: scaled to fit with its shape kept, centred,
/// with black bars on the two sides (or top and bottom) that it does not fill. The viewport is
/// whole pixels so that sprites are not smeared across a half pixel; its two scales may differ by
/// a hair, and the conversions below use each as it is.
struct ViewMapping {
    eng::Size visible{1, 1};  ///< design units
    int drawableWidth = 1;    ///< pixels
    int drawableHeight = 1;
    // The viewport in pixels, origin at the bottom left of the drawable (as GL counts).
    int viewX = 0;
    int viewY = 0;
    int viewWidth = 1;
    int viewHeight = 1;

    static ViewMapping fit(eng::Size visible, int drawableWidth, int drawableHeight);

    float pixelsPerUnitX() const { return static_cast<float>(viewWidth) / visible.w; }
    float pixelsPerUnitY() const { return static_cast<float>(viewHeight) / visible.h; }

    /// A pixel position with its origin at the top left of the drawable (as windows count) to
    /// design units. Points on the bars map outside the visible area.
    eng::Vec2 toDesign(float pixelX, float pixelY) const;
    /// The inverse of `toDesign`.
    eng::Vec2 toPixels(eng::Vec2 design) const;

    /// A rectangle in design units to the whole pixels it covers, origin bottom left, clamped to
    /// the viewport: what a scissor box wants.
    struct PixelBox {
        int x = 0, y = 0, w = 0, h = 0;
    };
    PixelBox toPixelBox(const eng::Rect& design) const;
};

}  // namespace desktop
