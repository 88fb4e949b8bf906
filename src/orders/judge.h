#pragma once

#include <array>

#include "orders/order.h"

namespace orders {

// The two order checks. A walk-in customer is judged in the kitchen when the product is boxed; an
// order-book order is judged on the map when the player comes back. Both compare the order with
// the kitchen's record in `RankItem` through the same item test, but they judge the product
// itself differently and pay differently.

/// Does a required item (category, item) of an order for `scene` appear in the creation? A code
/// that is no kitchen never passes.
bool itemPasses(int scene, int category, int item, const RankGrid& rank);

/// Coins and stars.
struct Reward {
    int coins = 0;
    int stars = 0;
    friend bool operator==(const Reward&, const Reward&) = default;
};

/// The credit of one flying star when `reward` is paid in `pairs` star-and-coin pairs (integer
/// division, as each star credits its share); nothing for 0 pairs.
Reward perPair(Reward reward, int pairs);

/// The in-kitchen verdict: the product mark (`baseOk`), one mark per required item, whether the
/// whole order matched, the reward and the number of star-and-coin pairs that pay it.
struct WalkInVerdict {
    bool baseOk = false;
    std::array<bool, kMaxRequired> itemOk{};
    bool orderOk = false;
    Reward reward;
    int pairs = 0;
};

/// Judges a walk-in order. `orderItemComplate`: the kitchen reached its decoration stage.
WalkInVerdict judgeWalkIn(const Order& order, const RankGrid& rank, bool orderItemComplate);
/// The tutorial's first kitchen: nothing is judged, the product passes, and a fixed reward is
/// paid in five pairs by the tutorial script.
WalkInVerdict tutorialWalkIn();

/// The order book's verdict. `amounts` is what the book shows for the order once judged; it is
/// paid only when pairs fly (`paid`).
struct MapVerdict {
    bool baseOk = false;
    std::array<bool, kMaxRequired> itemOk{};
    bool allOk = false;
    Reward amounts;
    int pairs = 0;

    Reward paid() const { return pairs > 0 ? amounts : Reward{}; }
};

/// The full reward of an order with that many required items, as the book shows it while
/// browsing and pays on success.
Reward fullMapReward(int requiredCount);

/// Judges an order-book order. An order whose kitchen never reached decoration
/// (`orderItemComplate` false, also an abandoned one) is not judged and pays nothing.
MapVerdict judgeMap(const Order& order, const RankGrid& rank, bool orderItemComplate);

}  // namespace orders
