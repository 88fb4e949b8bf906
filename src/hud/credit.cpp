#include "hud/credit.h"

namespace hud {

namespace {
constexpr int kAllBakeriesOpen = 9;
}

Totals credited(Totals before, int coins, int stars, int levelComplate, int starTarget) {
    Totals after = before;
    after.coins += coins;
    if (stars <= 0) return after;
    if (levelComplate == kAllBakeriesOpen || before.stars < starTarget)
        after.stars += stars;
    else
        after.stars = starTarget;
    return after;
}

int PayoutLedger::owe(int coins, int stars) {
    entries_.push_back({{coins, stars}, false});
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
        e.paid = true;
        out.push_back(e.share);
    }
    return out;
}

}  // namespace hud
