/*
 * Translates orders between the integer rows of the game state and the `Order` struct, and keeps
 * the table of limits an order has to respect in each kitchen. `fromRow` and `toRow` copy values
 * without checking them; `isWellFormed` is the separate step that compares an order with its
 * kitchen's entry in the table.
 */
#include "orders/order.h"

#include <algorithm>

namespace orders {

namespace {

// The kitchens by scene code: decoration categories, then the ranges of the juice's glass and
// fruit, the cookie's cutter shape and the ice gola's shape and colour.
constexpr std::array<KitchenRules, 9> kKitchens{{
    {.scene = 2, .categories = 6},                                   // cake
    {.scene = 3, .categories = 5, .extra1Max = 6, .extra2Max = 3},   // juice: glass, fruit
    {.scene = 4, .categories = 4, .extra1Max = 5},                   // cookie: cutter shape
    {.scene = 5, .categories = 5},                                   // sandwich cake
    {.scene = 6, .categories = 5, .extra1Max = 5, .extra2Max = 10},  // ice gola: shape, colour
    {.scene = 7, .categories = 6},                                   // cupcake
    {.scene = 8, .categories = 5},                                   // donut
    {.scene = 9, .categories = 5},                                   // doll cake
    {.scene = 10, .categories = 8},                                  // wedding cake
}};

// A `max` of 0 means the kitchen lacks this choice, so the value has to be 0. Otherwise 0 is
// refused too: with the juice's fruit limit of 3, values 1 to 3 pass, 0 and 4 fail.
bool extraFits(int value, int max) { return max == 0 ? value == 0 : value >= 1 && value <= max; }

}  // namespace

Order fromRow(const Row& row) {
    Order o;
    o.OrderCustomer = row[column::OrderCustomer];
    o.OrderScene = row[column::OrderScene];
    for (int i = 0; i < kMaxRequired; ++i) {
        // Relies on each group of three columns being consecutive: for i = 2 the category comes
        // from column 4 and the item from column 7.
        o.OrderCategory[i] = row[column::OrderCategory1 + i];
        o.OrderCategoryItem[i] = row[column::OrderCategoryItem1 + i];
    }
    o.OrderExtra1 = row[column::OrderExtra1];
    o.OrderExtra2 = row[column::OrderExtra2];
    return o;
}

Row toRow(const Order& o) {
    Row row{};
    row[column::OrderCustomer] = o.OrderCustomer;
    row[column::OrderScene] = o.OrderScene;
    for (int i = 0; i < kMaxRequired; ++i) {
        row[column::OrderCategory1 + i] = o.OrderCategory[i];
        row[column::OrderCategoryItem1 + i] = o.OrderCategoryItem[i];
    }
    row[column::OrderExtra1] = o.OrderExtra1;
    row[column::OrderExtra2] = o.OrderExtra2;
    return row;
}

int requiredCount(const Order& o) {
    return static_cast<int>(
        std::count_if(o.OrderCategory.begin(), o.OrderCategory.end(), [](int c) { return c != 0; }));
}

const KitchenRules* kitchenRules(int scene) {
    // The pointer leads into the constant table, so it stays valid and the caller frees nothing.
    for (const auto& k : kKitchens)
        if (k.scene == scene) return &k;
    return nullptr;
}

int categoryCount(int scene) {
    const KitchenRules* k = kitchenRules(scene);
    return k ? k->categories : 0;
}

bool isWellFormed(const Order& o) {
    if (o.OrderCustomer < 1 || o.OrderCustomer > kCustomers) return false;
    const KitchenRules* k = kitchenRules(o.OrderScene);
    if (!k) return false;
    int count = 0;
    for (int i = 0; i < kMaxRequired; ++i) {
        const int cat = o.OrderCategory[i];
        const int item = o.OrderCategoryItem[i];
        if (cat == 0) {
            if (item != 0) return false;
            continue;
        }
        // `count` equals `i` only while no empty place has been skipped. Categories 4, 0, 2 fail
        // here at i = 2, where `count` is still 1.
        if (count != i) return false;  // a gap before this category
        if (cat < 1 || cat > k->categories) return false;
        for (int j = 0; j < i; ++j)
            if (o.OrderCategory[j] == cat) return false;
        if (item < 1 || item > kItemsPerCategory) return false;
        ++count;
    }
    // Three empty places get through the loop, so the order without items is refused here.
    return count >= 1 && extraFits(o.OrderExtra1, k->extra1Max) && extraFits(o.OrderExtra2, k->extra2Max);
}

}  // namespace orders
