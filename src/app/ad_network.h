#pragma once

#include <string>
#include <string_view>

#include "app/game_state.h"
#include "app/host.h"
#include "app/native_bridge.h"
#include "app/screen_metrics.h"

namespace app {

/// The game's side of the outside ad networks, which the host runs: it asks the host to start
/// and load them once, and answers their events: a banner squeezes the scene, every third
/// banner opening pauses banners for three minutes, an interstitial mutes the sound until it
/// closes, a finished rewarded video is noted for the HUD's poll.
class AdNetwork {
public:
    AdNetwork(GameState& state, NativeBridge& bridge, Host& host, eng::Store& store, const ScreenMetrics& metrics)
        : state_(state), bridge_(bridge), host_(host), store_(store), metrics_(metrics) {}

    void InitAllAdSdk() { host_.call(kHostActivity, "IntAllAds", "()V"); }
    void IntloadSDKBox() { host_.call(kHostActivity, "LoadAllAds", "()V"); }

    void AdmobAdReceiveAd(std::string_view kind);
    void AdmobadViewWillPresentScreen(std::string_view kind);
    void AdmobadViewDidDismissScreen(std::string_view) {}
    void FullAdComplateTapCloseBtn() { bridge_.SoundOn(); }
    void ShowOpenAd() { state_.IsAdsPlay = false; }
    void OpenadComplateTapCloseBtn() {}

    float reportedBannerHeight = 0;

    GameState& state() { return state_; }
    NativeBridge& bridge() { return bridge_; }
    eng::Store& store() { return store_; }
    const ScreenMetrics& metrics() const { return metrics_; }

private:
    void pauseBanners();

    GameState& state_;
    NativeBridge& bridge_;
    Host& host_;
    eng::Store& store_;
    const ScreenMetrics& metrics_;
};

/// The ad kind of a host's code: "Benner", "interstitial", "rewarded", or empty for others.
std::string_view adKind(float code);

/// Build settings handed to the host; empty unless the build sets them.
struct AdKeys {
    std::string applovin;
    std::string ironSource;
};

// The host's ad callbacks.
void bannerAdScaleGet(AdNetwork& ads, int type, float height);
void admobAdReceive(AdNetwork& ads, float code);
void adViewWillPresentScreen(AdNetwork& ads, float code);
void adViewDidDismissScreen(AdNetwork& ads, float code);
void bannerAdScaleFaild(AdNetwork& ads);
std::string applovinIdSet(const AdKeys& keys);
std::string ironSourceIdSet(const AdKeys& keys);
std::string firebaseid();
std::string firebasename();
std::string firebasetype();
void rewardAdShowDone(eng::Store& store);
void rewardAdShowFailed();
void applovinBannerClick(GameState& state);
void fulladCloseAnroid(AdNetwork& ads);
void oppenAdAnroid(AdNetwork& ads);
void openadCloseAnroid(AdNetwork& ads);

}  // namespace app
