/*
 * Passes ad requests to the host by method name and hands the service's reward callbacks to at
 * most one listener. Listener and Ombrix point at each other, and whichever is destroyed first
 * clears the other's pointer, so they may go in either order.
 */
#include "app/ombrix.h"

namespace app {

OmbrixRewardListener::~OmbrixRewardListener() {
    if (registry_ && registry_->rewardListener() == this) registry_->removeOmbrixRewardListener();
}

Ombrix::~Ombrix() { removeOmbrixRewardListener(); }

bool Ombrix::isIconADLoaded() {
    auto answer = host_.call(kOmbrixBridge, "isIconLoaded", "()Ljava/lang/String;");
    // No answer counts as not loaded, as does any text but exactly "YES".
    return answer && *answer == "YES";
}

// Turns a centre in design units, y upwards, into a top-left corner in pixels, y downwards. With a
// 2272 x 1280 frame over 1136 x 640 units, a 100 x 100 icon at (568, 320) becomes left 1036, top
// 540, size 200 x 200.
void Ombrix::showIconAd(float x, float y, float w, float h) {
    const eng::Size frame = metrics_.CurscreenSize;
    const eng::Size window = metrics_.ViewResolutionSize;
    const float sx = frame.w / window.w;
    const float sy = frame.h / window.h;
    const int left = static_cast<int>(frame.w / 2 + (x - w / 2 - window.w / 2) * sx);
    const int top = static_cast<int>(frame.h / 2 - (y + h / 2 - window.h / 2) * sy);
    const int width = static_cast<int>(w * sx);
    const int height = static_cast<int>(h * sy);
    host_.call(kOmbrixBridge, "showIconAd", "(IIII)V", {left, top, width, height});
}

void Ombrix::showRectangleBanner(int position) { host_.call(kOmbrixBridge, "showRectangleBanner", "(I)V", {position}); }

void Ombrix::setOmbrixRewardListener(OmbrixRewardListener* listener) {
    // Unlinks the previous listener first, or its destructor would still see itself as linked
    // here. Passing null just unregisters.
    removeOmbrixRewardListener();
    listener_ = listener;
    if (listener_) listener_->registry_ = this;
}

void Ombrix::removeOmbrixRewardListener() {
    if (listener_) listener_->registry_ = nullptr;
    listener_ = nullptr;
}

void OmbrixOnRewardADLoaded(Ombrix& ombrix) {
    // Set even when no listener is registered.
    ombrix.state().LockManage = true;
    if (auto* l = ombrix.rewardListener()) l->onRewardAdLoaded();
}

void OmbrixOnRewardAdFailedToLoad(Ombrix& ombrix) {
    if (auto* l = ombrix.rewardListener()) l->onRewardAdFailedToLoad();
}

void OmbrixOnUserEarnedReward(Ombrix& ombrix) {
    if (auto* l = ombrix.rewardListener()) l->onUserEarnedReward();
}

}  // namespace app
