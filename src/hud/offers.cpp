/*
 * Runs the double-coins offer and the rate-us popup, from opening through the taps to leaving for
 * the transition screen. Opening either one sets its own HUD flag and the shared
 * isPlayAreaPopupOpen, and the matching close function clears both. Taps go through the button
 * handles, and the delayed exits run on the HUD's content layer, where they also hold input. A
 * finished video leads to payDoubleCoins(), which sends the coins out as ledger shares.
 */
#include "hud/offers.h"

#include "app/build_settings.h"
#include "hud/hud_parts.h"
#include "hud/shop_view.h"

namespace hud {

using namespace eng;

namespace {
constexpr int kDoubleCoinFlights = 5;
}

void Offers::openDoubleCoins() {
    const float U = hud_.U;
    hud_.ctx.state.isPlayAreaPopupOpen = true;
    hud_.doubleCoinOpen = true;
    Layer& layer = doubleCoins_.open(hud_);
    app::addSprite(layer, hud_.ctx, "DubbleCoinPopup.png", {548, 320}, U);
    doubleWatch_ = app::addSprite(layer, hud_.ctx, "SubpoupWatchVideoBtn.png", {445, 175}, U).handle<Sprite>();
    doubleClose_ = app::addSprite(layer, hud_.ctx, "SubPopupCloseBtn.png", {655, 175}, U).handle<Sprite>();
    doubleCoins_.scaleIn(hud_);
}

void Offers::doubleCoinsTap(Vec2 world) {
    if (Sprite* close = doubleClose_.get(); close && HudParts::hits(*close, world)) {
        hud_.panels.armPlus();
        hud_.ctx.play(kClickSound);
        // The hold itself ends the scene: the player leaves without the second payout.
        hud_.content->run(sequence(delay(kHoldPopupButton), call([this] { hud_.leaveForTransition(); })));
        // The press runs on the button itself, and the popup closes after it, while the longer
        // delay on the content layer leads to the exit.
        close->run(sequence(app::press(0.9f * hud_.U, hud_.U, 0.1), call([this] { closeDoubleCoins(); })));
        return;
    }
    if (Sprite* watch = doubleWatch_.get(); watch && HudParts::hits(*watch, world)) {
        // The kind is set before the press starts, so it is in place when request() runs at its
        // end.
        hud_.video.videoKind = RewardedVideo::kDoubleCoins;
        hud_.panels.armPlus();
        hud_.pressButton(*watch, kHoldPopupButton, 0.9f, 1, [this] { hud_.video.request(); });
    }
}

void Offers::closeDoubleCoins() {
    doubleCoins_.close(hud_);
    hud_.ctx.state.isPlayAreaPopupOpen = false;
    hud_.doubleCoinOpen = false;
}

void Offers::payDoubleCoins() {
    app::Context& ctx = hud_.ctx;
    ctx.bridge.SetUserDefaultBool("IsVideoComplated", false);
    hud_.video.stopPoll();
    // The wait leaves room for the coins: the fifth pops out after 1.8 s and rests 3.25 s at its
    // waypoint, 5.05 s before counting its moves. Touches are ignored meanwhile.
    hud_.content->run(sequence(delay(8), call([this] { hud_.leaveForTransition(); })));
    // An offer that is no longer open is left alone: closing it again would clear the popup
    // state that something else now holds.
    if (hud_.doubleCoinOpen) closeDoubleCoins();

    // Whole-number division: a reward of 50 coins sends five flights of 10.
    const int share = hud_.check.verdict().reward.coins / kDoubleCoinFlights;
    for (int n = 1; n <= kDoubleCoinFlights; ++n) {
        RewardFlight f;
        f.image = "ContestWinCoin.png";
        f.from = hud_.customerStart();
        // The coins pop out one after another, from 1.0 s for the first to 1.8 s for the fifth.
        f.wait = 0.8 + 0.2 * n;
        f.waypoint = {static_cast<float>(ctx.random.uniform(510, 800)), 150};
        f.angle = static_cast<float>(ctx.random.uniform(-30, 30));
        f.linger = 0.05 * n;
        f.to = kCoinPanelSpot;
        f.sounds = true;
        // The share is entered in the ledger before the flight starts, and the flight carries its
        // index so that the landing credits that entry.
        f.share = hud_.ledger.owe(share, 0);
        hud_.fly(f);
    }
}

void Offers::openRateUs() {
    const float U = hud_.U;
    hud_.ctx.state.isPlayAreaPopupOpen = true;
    hud_.rateUsOpen = true;
    Layer& layer = rateUs_.open(hud_);
    // Added from back to front, the panel first and its upper part last.
    for (const char* image : {"ShopPopupPenal.png", "RateUsPopup.png", "ShopPopupPenalUp.png"})
        app::addSprite(layer, hud_.ctx, image, {548, 320}, U);
    ratePlay_ = app::addSprite(layer, hud_.ctx, "RateUsPBtn.png", {445, 170}, U).handle<Sprite>();
    rateLater_ = app::addSprite(layer, hud_.ctx, "RateUsCBtn.png", {655, 170}, U).handle<Sprite>();
    rateDone_ = app::addSprite(layer, hud_.ctx, "RateUsDBtn.png", {557, 122}, U).handle<Sprite>();
    rateUs_.scaleIn(hud_);
}

void Offers::rateUsTap(Vec2 world) {
    // Gives the sprite if it still exists and the point lies on it, otherwise nullptr, so that the
    // branches below can test and bind in one step.
    auto tapped = [&](const Handle<Sprite>& h) {
        Sprite* b = h.get();
        return b && HudParts::hits(*b, world) ? b : nullptr;
    };
    if (Sprite* later = tapped(rateLater_)) {
        hud_.panels.armPlus();
        hud_.pressButton(*later, kHoldPopupButton, 0.9f, 1, [this] {
            closeRateUs();
            leaveAfterContest(0.5);
        });
    } else if (Sprite* rate = tapped(ratePlay_)) {
        hud_.panels.armPlus();
        // The store page opens only if the build names an address and the device can open one; the
        // review is marked done either way. The exit waits 1 s here, against 0.5 s for the other
        // two buttons.
        hud_.pressButton(*rate, kHoldPopupButton, 0.9f, 1, [this] {
            app::Context& ctx = hud_.ctx;
            ctx.state.IsAdsPlay = true;
            closeRateUs();
            const std::string_view url = app::build::kStoreUrl;
            if (!url.empty() && ctx.devices.openUrl) ctx.devices.openUrl(url);
            ctx.bridge.SetUserDefaultBool("IsRivewDone", true);
            leaveAfterContest(1);
        });
    } else if (Sprite* done = tapped(rateDone_)) {
        hud_.panels.armPlus();
        hud_.pressButton(*done, kHoldPopupButton, 0.9f, 1, [this] {
            app::Context& ctx = hud_.ctx;
            closeRateUs();
            ctx.bridge.SetUserDefaultBool("IsRivewDone", true);
            leaveAfterContest(0.5);
        });
    }
}

void Offers::closeRateUs() {
    rateUs_.close(hud_);
    hud_.ctx.state.isPlayAreaPopupOpen = false;
    hud_.rateUsOpen = false;
}

// Outside a contest the popup just closes and the player stays. IsContest is cleared before the
// delay starts, so a second call schedules nothing.
void Offers::leaveAfterContest(double seconds) {
    if (!hud_.ctx.state.IsContest) return;
    hud_.ctx.state.IsContest = false;
    hud_.content->run(sequence(delay(seconds), call([this] { hud_.leaveForTransition(); })));
}

}  // namespace hud
