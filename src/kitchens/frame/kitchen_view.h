#pragma once

#include "engine/geometry.h"
#include "engine/node.h"

namespace kitchen {

/// What the outside may read of a running kitchen: the recipe's step, the camera's station,
/// where the world stands on screen and whether decoration has begun. The driver's `state` and
/// the touch bot read it; nothing writes through it.
class KitchenView {
public:
    /// The world layer's placement: its point p shows on screen at origin + scale · p.
    struct WorldPlacement {
        eng::Vec2 origin;
        float scale = 1;
    };

    virtual ~KitchenView() = default;
    virtual int toolStep() const = 0;
    virtual int stationIndex() const = 0;
    virtual WorldPlacement world() const = 0;
    /// The world layer, to tell the kitchen's own things from the HUD's.
    virtual const eng::Node& worldNode() const = 0;
    /// True from the start of decoration (the category icons pop in) to the end of the kitchen.
    virtual bool decorating() const = 0;
    /// The finger holds a tool, a piece or an egg.
    virtual bool holding() const = 0;
};

}  // namespace kitchen
