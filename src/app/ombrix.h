#pragma once

#include "app/game_state.h"
#include "app/host.h"
#include "app/screen_metrics.h"

namespace app {

class Ombrix;

/// Hears the outcome of a cross-promotion rewarded video. A listener that goes away while
/// registered unregisters itself, so the callbacks never reach a layer that is gone.
class OmbrixRewardListener {
public:
    virtual ~OmbrixRewardListener();
    virtual void onRewardAdLoaded() = 0;
    virtual void onRewardAdFailedToLoad() = 0;
    virtual void onUserEarnedReward() = 0;

private:
    friend class Ombrix;
    Ombrix* registry_ = nullptr;
};

/// The game's side of the cross-promotion ad service: banners, interstitials, an overlay ad,
/// icon ads, a rectangle banner, more-apps and rewarded videos, all asked of the host by name.
class Ombrix {
public:
    Ombrix(GameState& state, Host& host, const ScreenMetrics& metrics)
        : state_(state), host_(host), metrics_(metrics) {}
    ~Ombrix();

    void showBannerAdsTop() { call("bannerAdTop"); }
    void hideBannerAds() { call("hideBanner"); }
    void showInterstitialAds() { call("interstitialAd"); }
    void ShowOverlayAD() { call("ShowAlertAD"); }
    bool isIconADLoaded();
    /// An icon ad centred at (x, y), w x h design units.
    void showIconAd(float x, float y, float w, float h);
    void hideIconAd() { showIconAd(0, 0, 0, 0); }
    void showRectangleBanner(int position);
    void hideRectangleBanner() { call("rectangleBannerHide"); }
    void showMoreApps() { call("moreApps"); }
    void showRewardAds() { call("RewardVideoAD"); }

    static constexpr int rectangleBannerPostion = 4;

    void setOmbrixRewardListener(OmbrixRewardListener* listener);
    void removeOmbrixRewardListener();
    OmbrixRewardListener* rewardListener() const { return listener_; }

    GameState& state() { return state_; }

private:
    void call(std::string_view method) { host_.call(kOmbrixBridge, method, "()V"); }

    GameState& state_;
    Host& host_;
    const ScreenMetrics& metrics_;
    OmbrixRewardListener* listener_ = nullptr;
};

// The service's reward callbacks, forwarded to the registered listener.
void OmbrixOnRewardADLoaded(Ombrix& ombrix);
void OmbrixOnRewardAdFailedToLoad(Ombrix& ombrix);
void OmbrixOnUserEarnedReward(Ombrix& ombrix);

/// Sponsor ads, asked of the host.
struct AdSponsor {
    static void showVideoSponsorAds(Host& host) { host.call(kHostActivity, "showVideoSponsorAdsMethod", "()V"); }
};

}  // namespace app
