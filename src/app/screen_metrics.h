#pragma once

#include "engine/geometry.h"

namespace app {

/// How the 1136 x 640 play area sits in the window: fixed once at launch from the frame's size
/// and read by every scene to place its content and pin elements to the visible edges.
struct ScreenMetrics {
    eng::Size CurscreenSize{0, 0};            ///< the frame in pixels
    eng::Size ViewResolutionSize{1136, 640};  ///< the visible design area
    eng::Size screenSize{0, 0};               ///< the design size in the frame's orientation
    float GameLayerPositionX = 0;             ///< play area's x offset in the visible area
    float GameLayerPositionY = 0;             ///< play area's y offset in the visible area
    float LongdeviceScaleXDiff = 0;           ///< inward pull of edge buttons on wide frames
    float LongdeviceScaleYDiff = 0;           ///< inward pull of edge buttons on tall frames

    /// The metrics of a frame of fw x fh pixels.
    static ScreenMetrics forFrame(float fw, float fh);

    /// Per-axis factors of design placement and their mean, U.
    float sx() const { return screenSize.w / 1136.0f; }
    float sy() const { return screenSize.h / 640.0f; }
    float U() const { return (sx() + sy()) / 2; }

    /// What a panel that stands against the play area's right edge, in a layer placed at the play
    /// area's offset, adds to its x to stand as far from the visible area's right edge as it does
    /// on a 1136 x 640 screen, pulled inward on long screens. (The HUD keeps its panels as far from
    /// the top edge by adding the vertical offset the same way.)
    float rightEdgeX() const { return GameLayerPositionX - LongdeviceScaleXDiff; }
};

inline constexpr eng::Size kDesignSize{1136, 640};

}  // namespace app
