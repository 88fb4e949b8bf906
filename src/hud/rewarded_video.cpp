/*
 * Carries a rewarded video from request to payout through a saved flag: request() clears it,
 * earned() sets it and starts the poll, and poll() pays by videoKind, which has to be set
 * beforehand.
 */
#include "hud/rewarded_video.h"

#include "app/ombrix.h"
#include "hud/hud_parts.h"
#include "hud/shop_view.h"

namespace hud {

namespace {
constexpr const char* kPollKey = "CheckVideoComplete";
constexpr const char* kWatchedKey = "IsVideoComplated";
}  // namespace

void RewardedVideo::request() {
    app::Context& ctx = hud_.ctx;
    if (!ctx.state.LockManage) {
        if (ctx.devices.messageBox) ctx.devices.messageBox("", "Not Connected to the Internet");
        return;
    }
    ctx.ombrix.setOmbrixRewardListener(&hud_.view);
    ctx.ombrix.showRewardAds();
    ctx.state.IsAdsPlay = true;
    // Cleared so that an earlier video's result cannot pay for this one.
    ctx.bridge.SetUserDefaultBool(kWatchedKey, false);
}

void RewardedVideo::earned() {
    hud_.ctx.bridge.SetUserDefaultBool(kWatchedKey, true);
    hud_.view.schedule(
        kPollKey, [this] { poll(); }, 0.5f);
    hud_.ctx.ombrix.removeOmbrixRewardListener();
}

// This does not end its own schedule; stopPoll() does.
void RewardedVideo::poll() {
    if (!hud_.ctx.bridge.GetUserDefaultBool(kWatchedKey)) return;
    if (videoKind == kFreeCoins)
        hud_.store.payFreeCoins();
    else if (videoKind == kDoubleCoins)
        hud_.offers.payDoubleCoins();
}

void RewardedVideo::stopPoll() { hud_.view.unschedule(kPollKey); }

}  // namespace hud
