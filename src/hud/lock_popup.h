#pragma once

#include <array>

#include "engine/sprite.h"
#include "hud/popup_frame.h"

namespace hud {

struct HudParts;

/// The lock popup in its two kinds: the contest hall's "Sorry!!!" for a slot whose bakery is not
/// open yet (kind 1), and the level map's offer to open the next bakery for coins and stars
/// (kind 4), with the payment that its button makes.
class LockPopup {
public:
    static constexpr int kContestSlot = 1;
    static constexpr int kOpenBakery = 4;
    /// The coin cost of the next bakery by open bakeries.
    static constexpr std::array<int, 12> TotalCoinlevel{0, 100, 350, 500, 600, 850, 1000, 1200, 1500, 1800, 2000, 0};

    explicit LockPopup(HudParts& hud) : hud_(hud) {}

    /// `LockPopupOpen`.
    void open(int kind);
    void tap(eng::Vec2 world);
    /// `CoinAndStarMinusEffect`: the bakery-open payment.
    void pay();

private:
    void close();

    HudParts& hud_;
    int lockKind_ = 0;
    PopupFrame frame_;
    eng::Handle<eng::Sprite> button_;
};

}  // namespace hud
