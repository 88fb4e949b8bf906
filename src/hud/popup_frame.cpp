/*
 * Opens and closes a popup's pair of layers. Callers fill the layer that open() returns, then call
 * scaleIn().
 */
#include "hud/popup_frame.h"

#include "hud/hud_parts.h"
#include "hud/shop_view.h"

namespace hud {

using namespace eng;

eng::Layer& PopupFrame::open(HudParts& hud) {
    if (Layer* old = layer_.get()) old->removeFromParent();
    hud.playLater(kPopupOpenSound, 0.3);
    auto& dim = hud.view.add(make<ColorLayer>(hud.view.size(), kDimColour), kPopupZ);
    dim.setScale(1.2f * hud.U);
    dim_ = dim.handle<ColorLayer>();
    auto& layer = hud.view.add(make<Layer>(hud.view.size()), kPopupZ);
    layer.setPosition(hud.offX, hud.offY);
    layer.setScale(0);
    layer_ = layer.handle<Layer>();
    return layer;
}

void PopupFrame::scaleIn(HudParts& hud) {
    if (Layer* layer = layer_.get()) layer->run(elasticInOut(scaleTo(0.5, hud.U), kElasticPeriod));
}

// The popup layer is only shrunk to 0 and stays attached until the next open() removes it; the dim
// layer removes itself once the shrink has ended.
void PopupFrame::close(HudParts& hud) {
    hud.ctx.play(kPopupCloseSound);
    if (Layer* layer = layer_.get()) layer->run(elasticInOut(scaleTo(0.3, 0), kElasticPeriod));
    if (ColorLayer* dim = dim_.get()) dim->run(sequence(delay(0.3), removeSelf()));
}

}  // namespace hud
