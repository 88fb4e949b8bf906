#pragma once

#include "engine/node.h"

namespace hud {

struct HudParts;

/// The two layers of one HUD popup: the dim layer that covers the play area and the popup layer
/// above it, both at z 100 on the HUD, the popup placed on the play area and grown from nothing.
class PopupFrame {
public:
    /// Takes away the layer of an earlier opening, plays the opening sound 0.3 s later and builds
    /// both layers, the popup at scale 0. Returns the popup layer to fill.
    eng::Layer& open(HudParts& hud);
    /// The 0.5 s elastic scale-in to U.
    void scaleIn(HudParts& hud);
    /// The closing sound, a 0.3 s elastic scale-out, and the dim layer gone 0.3 s later.
    void close(HudParts& hud);
    eng::Layer* layer() const { return layer_.get(); }

private:
    eng::Handle<eng::Layer> layer_;
    eng::Handle<eng::ColorLayer> dim_;
};

}  // namespace hud
