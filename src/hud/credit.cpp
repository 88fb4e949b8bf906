/*
 * Works out, records and saves what a payout adds to the player's totals. The arithmetic is kept
 * apart from the game state: credited() handles one share, withShares() folds it over a list, and
 * creditNow() writes the result back to both state and save. The ledger only tracks which shares
 * are still owed; its caller does the crediting.
 */
#include "hud/credit.h"

#include "app/context.h"
#include "app/game_state.h"
#include "app/native_bridge.h"

namespace hud {

namespace {
constexpr int kAllBakeriesOpen = 9;
}

Totals credited(Totals before, int coins, int stars, int levelComplate, int starTarget) {
    Totals after = before;
    after.coins += coins;
    if (stars <= 0) return after;
    // With a target of 50, 48 stars plus 5 give 53, while 50 plus 5 stay at 50.
    if (levelComplate == kAllBakeriesOpen || before.stars < starTarget)
        after.stars += stars;
    else
        after.stars = starTarget;
    return after;
}

int PayoutLedger::owe(int coins, int stars) {
    entries_.push_back({{coins, stars}, false});
    // The number is the entry's index. It stays valid because entries are marked paid but not
    // removed.
    return static_cast<int>(entries_.size()) - 1;
}

bool PayoutLedger::land(int id, Share& out) {
    if (id < 0 || id >= static_cast<int>(entries_.size())) return false;
    Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.paid) return false;
    e.paid = true;
    out = e.share;
    return true;
}

std::vector<PayoutLedger::Share> PayoutLedger::unpaid() const {
    std::vector<Share> out;
    for (const Entry& e : entries_)
        if (!e.paid) out.push_back(e.share);
    return out;
}

std::vector<PayoutLedger::Share> PayoutLedger::takeUnpaid() {
    std::vector<Share> out;
    for (Entry& e : entries_) {
        if (e.paid) continue;
        // Marked here, so a sprite that lands later gets false from land() and is not credited
        // twice.
        e.paid = true;
        out.push_back(e.share);
    }
    return out;
}

int starTarget(int levelComplate) {
    return levelComplate >= 0 && levelComplate < static_cast<int>(app::TotalStarlevel.size())
               ? app::TotalStarlevel[static_cast<std::size_t>(levelComplate)]
               : 0;
}

Totals withShares(const app::GameState& s, const std::vector<PayoutLedger::Share>& shares) {
    const int target = starTarget(s.LevelComplate);
    Totals t{s.TotalCoin, s.TotalStar};
    // Order matters: with target 50 and 48 stars, two shares of 5 give 53, then 50.
    for (const auto& share : shares) t = credited(t, share.coins, share.stars, s.LevelComplate, target);
    return t;
}

void saveTotals(app::NativeBridge& bridge, Totals totals) {
    bridge.SetUserDefaultInt("TotalCoin", totals.coins);
    bridge.SetUserDefaultInt("TotalStar", totals.stars);
}

void creditNow(app::Context& ctx, const std::vector<PayoutLedger::Share>& shares) {
    const Totals t = withShares(ctx.state, shares);
    ctx.state.TotalCoin = t.coins;
    ctx.state.TotalStar = t.stars;
    saveTotals(ctx.bridge, t);
}

}  // namespace hud
