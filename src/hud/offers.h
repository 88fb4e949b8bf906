#pragma once

#include "engine/sprite.h"
#include "hud/popup_frame.h"

namespace hud {

struct HudParts;

/// The two offers that follow a play: the double-coins video after a walk-in customer's payout,
/// which pays the order's coins again as five flying coins, and the rate-us popup after a
/// contest.
class Offers {
public:
    explicit Offers(HudParts& hud) : hud_(hud) {}

    /// `DubbleCoinPopupCrate`.
    void openDoubleCoins();
    void doubleCoinsTap(eng::Vec2 world);
    /// `CheckVideoCompleteFun2`: closes the offer if it is still open, flies the coins, and
    /// leaves for the transition screen 8 s later.
    void payDoubleCoins();

    /// `RateUsPopupCrate`.
    void openRateUs();
    void rateUsTap(eng::Vec2 world);

private:
    void closeDoubleCoins();
    void closeRateUs();
    /// After a contest the rate-us popup leaves for the transition screen that much later.
    void leaveAfterContest(double seconds);

    HudParts& hud_;
    PopupFrame doubleCoins_;
    eng::Handle<eng::Sprite> doubleWatch_;
    eng::Handle<eng::Sprite> doubleClose_;
    PopupFrame rateUs_;
    eng::Handle<eng::Sprite> rateLater_;
    eng::Handle<eng::Sprite> ratePlay_;
    eng::Handle<eng::Sprite> rateDone_;
};

}  // namespace hud
