#pragma once

#include <array>

#include "engine/geometry.h"
#include "orders/judge.h"

namespace hud {

struct HudParts;

/// The walk-in customer's verdict in the kitchen and its payout: marks on the order bubble,
/// star-and-coin pairs that fly from the customer to the panels (each star credits its share as
/// it lands), the product handed over, and then the double-coins offer. In the tutorial's first
/// kitchen the check only sets the fixed reward, which the tutorial script pays.
class OrderCheck {
public:
    static constexpr int kMaxPairs = 10;

    explicit OrderCheck(HudParts& hud) : hud_(hud) {}

    /// `ChackOrderIsComplate`; it runs once per HUD.
    void check();
    /// `StarAndCoinCustomereffect`.
    void payout(int pairs, float delay);

    const orders::WalkInVerdict& verdict() const { return verdict_; }

private:
    void showMarks();

    HudParts& hud_;
    bool started_ = false;
    orders::WalkInVerdict verdict_;
    std::array<eng::Vec2, kMaxPairs> starSpots_{};
    std::array<eng::Vec2, kMaxPairs> coinSpots_{};
};

}  // namespace hud
