#include "app/screen_metrics.h"

namespace app {

ScreenMetrics ScreenMetrics::forFrame(float fw, float fh) {
    ScreenMetrics m;
    m.CurscreenSize = {fw, fh};
    const float designRatio = kDesignSize.w / kDesignSize.h;
    const float frameRatio = fw / fh;
    const bool portrait = fw < fh;
    m.screenSize = portrait ? eng::Size{640, 1136} : kDesignSize;
    if (designRatio >= frameRatio) {
        // As wide as the design or narrower: 1136 units span the width, the height follows.
        float visibleHeight = (kDesignSize.w / fw) * fh;
        m.ViewResolutionSize = {kDesignSize.w, visibleHeight};
        m.GameLayerPositionY = (visibleHeight - kDesignSize.h) / 2;
        if (visibleHeight > 675) m.LongdeviceScaleYDiff = portrait ? 35 : 33;
    } else {
        // Wider: 640 units span the height, the width follows.
        float visibleWidth = (kDesignSize.h / fh) * fw;
        m.ViewResolutionSize = {visibleWidth, kDesignSize.h};
        m.GameLayerPositionX = (visibleWidth - kDesignSize.w) / 2;
        if (visibleWidth > 1171) m.LongdeviceScaleXDiff = 35;
    }
    return m;
}

}  // namespace app
