#pragma once

#include "engine/bar.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace hud {

struct HudParts;

/// The coin panel, with the coin total and the "+" button that opens the store, and the star
/// panel, with the star total against the next bakery's target and its bar. Every credit of coins
/// or stars goes through here (`credit`), which updates and saves the totals, refreshes both
/// panels and floats the amounts under them.
class Panels {
public:
    /// The "+" button's tag: armed, a tap opens the store; 0 while the store it opened is up.
    static constexpr int kPlusArmed = 10;

    explicit Panels(HudParts& hud) : hud_(hud) {}
    void build();

    void setVisible(bool on);
    /// The coin label from `TotalCoin`.
    void showCoins();
    /// The star label and bar from `TotalStar` and the current target.
    void showStars();
    /// Adds coins and stars by the star cap rule, saves them, refreshes and floats them.
    void credit(int coins, int stars);
    /// A label's beat: to 0.9 U and back in 0.1 s each.
    void pulse(eng::Node& label);

    void armPlus();
    void disarmPlus();
    /// Whether a touch at that scene point hits the armed "+" button (visible or not).
    bool plusHit(eng::Vec2 world) const;

    eng::Sprite* coinPanel = nullptr;
    eng::Sprite* starPanel = nullptr;
    eng::Label* coinLabel = nullptr;
    eng::Label* starLabel = nullptr;
    eng::Bar* starBar = nullptr;
    eng::Sprite* plusButton = nullptr;

private:
    void floatAmount(eng::Sprite& panel, int amount);

    HudParts& hud_;
};

}  // namespace hud
