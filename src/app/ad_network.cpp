/*
 * Turns numeric ad callbacks into kind names and lets AdNetwork react through its game state,
 * store, host and bridge. Banner handling shares a height and an enable flag: a type 1 height
 * report is only stored, and a later banner-received event scales the game by it, or hides the
 * banner while the flag is off.
 */
#include "app/ad_network.h"

namespace app {

// An unknown code gives an empty view, which the callers below take as "ignore". The handlers
// compare these exact strings, so a changed spelling must change there too.
std::string_view adKind(float code) {
    if (code == 1) return "Benner";
    if (code == 2) return "interstitial";
    if (code == 3) return "rewarded";
    return {};
}

void AdNetwork::AdmobAdReceiveAd(std::string_view kind) {
    if (kind != "Benner") return;
    if (state_.isAdmobEnable) {
        bridge_.GameAdsScaleSet(1 - reportedBannerHeight / metrics_.CurscreenSize.h, 1);
    } else {
        host_.call(kHostActivity, "hideBannerAd", "()V");
        bridge_.restoreFullHeight();
    }
}

void AdNetwork::AdmobadViewWillPresentScreen(std::string_view kind) {
    if (kind == "interstitial") {
        bridge_.SoundOff();
    } else if (kind == "Benner") {
        state_.IsAdsPlay = true;
        // The third opening pauses banners, and pauseBanners zeroes the count.
        if (++state_.TapBannerAds >= 3) pauseBanners();
    }
}

void AdNetwork::pauseBanners() {
    state_.TapBannerAds = 0;
    bridge_.startSpinTimer(0.05f);
    state_.isAdmobEnable = false;
    // Saved as well as cleared in the state, which is the copy AdmobAdReceiveAd checks.
    store_.setBool("isAdmobEnable", false);
    host_.call(kHostActivity, "hideBannerAd", "()V");
    bridge_.restoreFullHeight();
}

void bannerAdScaleGet(AdNetwork& ads, int type, float height) {
    if (type == 1) {
        ads.reportedBannerHeight = height;
    } else {
        // Other types scale at once: a height of 64 on a 640 screen gives 0.9.
        ads.bridge().GameAdsScaleSet(1 - height / ads.metrics().CurscreenSize.h, 2);
    }
}

void admobAdReceive(AdNetwork& ads, float code) {
    if (auto kind = adKind(code); !kind.empty()) ads.AdmobAdReceiveAd(kind);
}
void adViewWillPresentScreen(AdNetwork& ads, float code) {
    if (auto kind = adKind(code); !kind.empty()) ads.AdmobadViewWillPresentScreen(kind);
}
void adViewDidDismissScreen(AdNetwork& ads, float code) {
    if (auto kind = adKind(code); !kind.empty()) ads.AdmobadViewDidDismissScreen(kind);
}

void bannerAdScaleFaild(AdNetwork& ads) {
    // Skips the write and the reset when the saved scale is already full.
    if (ads.store().getFloat("AdScale") != 1.0f) {
        ads.store().setFloat("AdScale", 1.0f);
        ads.bridge().resetGameAdsScale();
    }
}

std::string applovinIdSet(const AdKeys& keys) { return keys.applovin; }
std::string ironSourceIdSet(const AdKeys& keys) { return keys.ironSource; }
std::string firebaseid() { return {}; }
std::string firebasename() { return {}; }
std::string firebasetype() { return {}; }
void rewardAdShowDone(eng::Store& store) { store.setBool("IsVideoComplated", true); }
void rewardAdShowFailed() {}
void applovinBannerClick(GameState& state) { state.IsAdsPlay = true; }
void fulladCloseAnroid(AdNetwork& ads) { ads.FullAdComplateTapCloseBtn(); }
void oppenAdAnroid(AdNetwork& ads) { ads.ShowOpenAd(); }
void openadCloseAnroid(AdNetwork& ads) { ads.OpenadComplateTapCloseBtn(); }

}  // namespace app
