#include "orders/judge.h"

#include <algorithm>

namespace orders {

namespace {

// Scene codes of the kitchens whose checks differ from the plain one.
constexpr int kJuice = 3;
constexpr int kCookie = 4;
constexpr int kSandwich = 5;
constexpr int kIceGola = 6;
constexpr int kWedding = 10;
constexpr int kFirstKitchen = 2;
constexpr int kLastKitchen = 10;

// Where the kitchens record their extra choices in `RankItem`.
constexpr int kJuiceFruitSlot = 10;
constexpr int kJuiceGlassSlot = 16;
constexpr int kGolaShapeSlot = 10;
constexpr int kGolaColourSlot = 16;
constexpr int kCookies = 5;  // cookie k's cutter shape is at 10 · k, its category c item at 10 · k + c
// The sandwich cake's ice cream (category 3) is spread on three spots, checked in this order.
constexpr std::array<int, 3> kSandwichIceCreamSlots{13, 17, 16};
constexpr int kSandwichIceCream = 3;
// The wedding cake records categories 1 to 3 per tier (10 · c + tier), the others once at 10 · c + 1.
constexpr int kWeddingTiers = 3;
constexpr int kWeddingLastTieredCategory = 3;

// In-kitchen rewards: a matched order by its number of items, any miss, and the tutorial's.
constexpr std::array<Reward, kMaxRequired + 1> kWalkInMatched{{{}, {100, 50}, {80, 40}, {70, 30}}};
constexpr Reward kWalkInMissed{50, 20};
constexpr Reward kWalkInTutorial{100, 50};
// The order book's: the full reward by number of items (0 items shows the missed amount).
constexpr std::array<Reward, kMaxRequired + 1> kMapFull{{{100, 50}, {200, 100}, {300, 150}, {400, 200}}};
constexpr Reward kMapMissed{100, 50};
// Star-and-coin pairs: a matched order, a miss in the kitchen or a passed product on the map,
// and the tutorial's payout.
constexpr int kPairsMatched = 10;
constexpr int kPairsPartly = 5;
constexpr int kPairsTutorial = 5;

// A recorded choice equals `value`; an index off the grid never does.
bool recorded(const RankGrid& rank, int index, int value) {
    return index >= 0 && index < static_cast<int>(rank.size()) && rank[index] == value;
}

bool onAnyCookie(const RankGrid& rank, int column, int value) {
    for (int k = 1; k <= kCookies; ++k)
        if (recorded(rank, 10 * k + column, value)) return true;
    return false;
}

// The item marks of the required items, slot by slot.
std::array<bool, kMaxRequired> judgeItems(const Order& order, const RankGrid& rank) {
    std::array<bool, kMaxRequired> ok{};
    const int n = requiredCount(order);
    for (int i = 0; i < n; ++i)
        ok[i] = itemPasses(order.OrderScene, order.OrderCategory[i], order.OrderCategoryItem[i], rank);
    return ok;
}

bool allItemsOk(const std::array<bool, kMaxRequired>& ok, int n) {
    return std::all_of(ok.begin(), ok.begin() + n, [](bool b) { return b; });
}

// The in-kitchen product test. The glass, the cookie shape and the ice-gola shape can only set
// the mark, which reaching decoration has usually set already; the fruit and the colour can
// clear it.
bool walkInProductOk(const Order& o, const RankGrid& rank, bool orderItemComplate) {
    bool base = orderItemComplate;
    switch (o.OrderScene) {
        case kJuice:
            base = base || recorded(rank, kJuiceGlassSlot, o.OrderExtra1);
            return base && recorded(rank, kJuiceFruitSlot, o.OrderExtra2);
        case kCookie:
            return base || onAnyCookie(rank, 0, o.OrderExtra1);
        case kIceGola:
            base = base || recorded(rank, kGolaShapeSlot, o.OrderExtra1);
            return base && recorded(rank, kGolaColourSlot, o.OrderExtra2);
        default:
            return base;
    }
}

// The map's product test, once decoration was reached: glass and fruit for the juice, the colour
// alone for the ice gola; shapes are not looked at.
bool mapProductOk(const Order& o, const RankGrid& rank) {
    switch (o.OrderScene) {
        case kJuice:
            return recorded(rank, kJuiceGlassSlot, o.OrderExtra1) && recorded(rank, kJuiceFruitSlot, o.OrderExtra2);
        case kIceGola:
            return recorded(rank, kGolaColourSlot, o.OrderExtra2);
        default:
            return true;
    }
}

}  // namespace

bool itemPasses(int scene, int category, int item, const RankGrid& rank) {
    if (scene < kFirstKitchen || scene > kLastKitchen || category < 1) return false;
    switch (scene) {
        case kCookie:
            return onAnyCookie(rank, category, item);
        case kSandwich:
            if (category == kSandwichIceCream) {
                return std::any_of(kSandwichIceCreamSlots.begin(), kSandwichIceCreamSlots.end(),
                                   [&](int i) { return recorded(rank, i, item); });
            }
            return recorded(rank, 10 + category, item);
        case kWedding:
            if (category <= kWeddingLastTieredCategory) {
                for (int tier = 1; tier <= kWeddingTiers; ++tier)
                    if (recorded(rank, 10 * category + tier, item)) return true;
                return false;
            }
            return recorded(rank, 10 * category + 1, item);
        default:
            return recorded(rank, 10 + category, item);
    }
}

Reward perPair(Reward reward, int pairs) {
    if (pairs <= 0) return {};
    return {reward.coins / pairs, reward.stars / pairs};
}

WalkInVerdict judgeWalkIn(const Order& order, const RankGrid& rank, bool orderItemComplate) {
    WalkInVerdict v;
    const int n = requiredCount(order);
    v.baseOk = walkInProductOk(order, rank, orderItemComplate);
    v.itemOk = judgeItems(order, rank);
    v.orderOk = v.baseOk && allItemsOk(v.itemOk, n);
    v.reward = v.orderOk && n >= 1 ? kWalkInMatched[n] : kWalkInMissed;
    v.pairs = v.orderOk ? kPairsMatched : kPairsPartly;
    return v;
}

WalkInVerdict tutorialWalkIn() {
    WalkInVerdict v;
    v.baseOk = true;
    v.reward = kWalkInTutorial;
    v.pairs = kPairsTutorial;
    return v;
}

Reward fullMapReward(int requiredCount) {
    return requiredCount >= 0 && requiredCount <= kMaxRequired ? kMapFull[requiredCount] : kMapFull[0];
}

MapVerdict judgeMap(const Order& order, const RankGrid& rank, bool orderItemComplate) {
    MapVerdict v;
    const int n = requiredCount(order);
    v.amounts = fullMapReward(n);
    if (!orderItemComplate) return v;
    v.baseOk = mapProductOk(order, rank);
    v.itemOk = judgeItems(order, rank);
    v.allOk = v.baseOk && allItemsOk(v.itemOk, n);
    v.amounts = v.allOk ? fullMapReward(n) : kMapMissed;
    v.pairs = v.allOk ? kPairsMatched : v.baseOk ? kPairsPartly : 0;
    return v;
}

}  // namespace orders
