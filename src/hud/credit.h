#pragma once

#include <vector>

namespace app {
struct Context;
struct GameState;
class NativeBridge;
}  // namespace app

namespace hud {

/// The player's two counters as a pair.
struct Totals {
    int coins = 0;
    int stars = 0;
    friend bool operator==(const Totals&, const Totals&) = default;
};

/// The totals after one credit. Coins are added whole. Stars count toward the next bakery, so
/// below all ten bakeries (`levelComplate` under 9) a credit that starts below the target
/// `starTarget` is added whole, even past the target, and one that starts at or above it sets
/// the total to the target; with every bakery open they are added whole. A credit of no stars
/// leaves them alone.
Totals credited(Totals before, int coins, int stars, int levelComplate, int starTarget);

/// The shares of a payout that fly to the panels as sprites: each is credited exactly once,
/// when its sprite lands, or with the rest of what is still in the air when the HUD goes away,
/// so that leaving or quitting mid-flight loses nothing.
class PayoutLedger {
public:
    struct Share {
        int coins = 0;
        int stars = 0;
    };

    /// A share that is owed from now on; returns its number.
    int owe(int coins, int stars);
    /// The share as it lands; false, and nothing to credit, when it was paid already.
    bool land(int id, Share& out);
    /// Every share still owed, in the order they were owed; afterwards nothing is owed.
    std::vector<Share> takeUnpaid();
    /// Every share still owed, left owed.
    std::vector<Share> unpaid() const;

private:
    struct Entry {
        Share share;
        bool paid = false;
    };
    std::vector<Entry> entries_;
};

/// The stars that open the next bakery after `levelComplate` (0 past the last).
int starTarget(int levelComplate);
/// The game's totals with every one of `shares` credited, one after another.
Totals withShares(const app::GameState& state, const std::vector<PayoutLedger::Share>& shares);
/// Writes the totals to the save.
void saveTotals(app::NativeBridge& bridge, Totals totals);
/// Credits the shares to the game's totals at once, with no flight, and saves them.
void creditNow(app::Context& ctx, const std::vector<PayoutLedger::Share>& shares);

}  // namespace hud
