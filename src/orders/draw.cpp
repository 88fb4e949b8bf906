/*
 * Draws orders from a shared random source. Map orders and walk-ins differ only in how the
 * customer and the kitchen are set; both then go through the same contents draw, which depends on
 * the kitchen being set first. Adding, removing or moving a draw changes all that a given seed
 * produces afterwards.
 */
#include "orders/draw.h"

#include <algorithm>
#include <vector>

namespace orders {

namespace {

// The kitchen codes the map can send a customer to: the first bakery is the cake.
constexpr int kFirstKitchen = 2;
constexpr int kLastKitchen = 10;

// Everything after the customer and the kitchen, the same for the map and for a walk-in.
void drawContents(eng::Random& random, Order& order) {
    const KitchenRules* k = kitchenRules(order.OrderScene);
    if (!k) return;
    std::vector<int> pool;
    for (int c = 1; c <= k->categories; ++c) pool.push_back(c);
    const int count = random.uniform(1, kMaxRequired);
    for (int i = 0; i < count; ++i) {
        // Picks without repeats: from 1 2 3 4, index 1 takes 2 and leaves 1 3 4, where index 1
        // then takes 3. The kitchen needs at least `kMaxRequired` categories, or the pool could
        // run empty.
        const int at = random.uniform(0, static_cast<int>(pool.size()) - 1);
        order.OrderCategory[i] = pool[at];
        pool.erase(pool.begin() + at);
    }
    for (int i = 0; i < count; ++i) order.OrderCategoryItem[i] = random.uniform(1, kItemsPerCategory);
    // A maximum of 0 makes no draw at all, so the random source does not advance.
    if (k->extra1Max > 0) order.OrderExtra1 = random.uniform(1, k->extra1Max);
    if (k->extra2Max > 0) order.OrderExtra2 = random.uniform(1, k->extra2Max);
}

}  // namespace

Order drawWalkIn(eng::Random& random, int scene) {
    Order order;
    order.OrderScene = scene;
    drawContents(random, order);
    return order;
}

int drawCustomer(eng::Random& random, const OrderTable& pending) {
    std::vector<int> free;
    for (int c = 1; c <= kCustomers; ++c) {
        const bool taken = std::any_of(pending.begin() + kFirstRow, pending.begin() + kFirstRow + kMaxPending,
                                       [c](const Row& row) { return row[column::OrderCustomer] == c; });
        if (!taken) free.push_back(c);
    }
    if (free.empty()) return 0;
    return free[random.uniform(0, static_cast<int>(free.size()) - 1)];
}

Order drawMapOrder(eng::Random& random, const OrderTable& pending, int levelComplate) {
    Order order;
    order.OrderCustomer = drawCustomer(random, pending);
    // With `levelComplate` 0 the upper end is raised from 1 to 2, leaving only kitchen 2; from 9
    // upwards it stays at 10.
    order.OrderScene = random.uniform(kFirstKitchen, std::clamp(levelComplate + 1, kFirstKitchen, kLastKitchen));
    drawContents(random, order);
    return order;
}

Order tutorialOrder(int customer) {
    return {.OrderCustomer = customer,
            .OrderScene = 3,
            .OrderCategory = {2, 0, 0},
            .OrderCategoryItem = {2, 0, 0},
            .OrderExtra1 = 1,
            .OrderExtra2 = 1};
}

}  // namespace orders
