// The walk-in draw, the map's generator and the tutorial's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "orders/draw.h"

namespace {

using orders::Order;

// What each kitchen may be asked for: categories, and the top of each extra (0: none).
struct Kitchen {
    int scene;
    int categories;
    int extra1Max;
    int extra2Max;
};
constexpr Kitchen kKitchens[] = {
    {2, 6, 0, 0}, {3, 5, 6, 3}, {4, 4, 5, 0}, {5, 5, 0, 0},  {6, 5, 5, 10},
    {7, 6, 0, 0}, {8, 5, 0, 0}, {9, 5, 0, 0}, {10, 8, 0, 0},
};

std::set<int> range(int lo, int hi) {
    std::set<int> s;
    for (int v = lo; v <= hi; ++v) s.insert(v);
    return s;
}

// The contents drawn for a kitchen in the game's order: the count, each category pick from what is
// left, the items, then the first and the second extra.
Order expectedContents(eng::Random& r, const Kitchen& k, Order o) {
    std::vector<int> pool;
    for (int c = 1; c <= k.categories; ++c) pool.push_back(c);
    const int count = r.uniform(1, 3);
    for (int i = 0; i < count; ++i) {
        const int at = r.uniform(0, static_cast<int>(pool.size()) - 1);
        o.OrderCategory[i] = pool[at];
        pool.erase(pool.begin() + at);
    }
    for (int i = 0; i < count; ++i) o.OrderCategoryItem[i] = r.uniform(1, 10);
    if (k.extra1Max) o.OrderExtra1 = r.uniform(1, k.extra1Max);
    if (k.extra2Max) o.OrderExtra2 = r.uniform(1, k.extra2Max);
    return o;
}

// Over many seeds every kitchen's walk-in order takes its draws in the game's order, stays in
// range with distinct categories, and reaches every category and every extra value.
TEST(Draw, WalkInOrdersFollowTheDrawOrderAndStayInRange) {
    for (const Kitchen& k : kKitchens) {
        SCOPED_TRACE(k.scene);
        EXPECT_EQ(orders::categoryCount(k.scene), k.categories);
        std::set<int> categories, extra1, extra2, counts;
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            eng::Random random(seed), replay(seed);
            Order o = orders::drawWalkIn(random, k.scene);
            EXPECT_EQ(o, expectedContents(replay, k, Order{.OrderScene = k.scene}));
            EXPECT_EQ(random.uniform(0, 1000000), replay.uniform(0, 1000000));  // no extra draw

            EXPECT_EQ(o.OrderCustomer, 0);
            const int n = orders::requiredCount(o);
            counts.insert(n);
            for (int i = 0; i < 3; ++i) {
                if (i >= n) {
                    EXPECT_EQ(o.OrderCategory[i], 0);
                    EXPECT_EQ(o.OrderCategoryItem[i], 0);
                    continue;
                }
                EXPECT_GE(o.OrderCategory[i], 1);
                EXPECT_LE(o.OrderCategory[i], k.categories);
                EXPECT_GE(o.OrderCategoryItem[i], 1);
                EXPECT_LE(o.OrderCategoryItem[i], 10);
                for (int j = 0; j < i; ++j) EXPECT_NE(o.OrderCategory[i], o.OrderCategory[j]);
                categories.insert(o.OrderCategory[i]);
            }
            extra1.insert(o.OrderExtra1);
            extra2.insert(o.OrderExtra2);
            o.OrderCustomer = 1;
            EXPECT_TRUE(orders::isWellFormed(o));
        }
        EXPECT_EQ(counts, range(1, 3));
        EXPECT_EQ(categories, range(1, k.categories));
        EXPECT_EQ(extra1, k.extra1Max ? range(1, k.extra1Max) : std::set<int>{0});
        EXPECT_EQ(extra2, k.extra2Max ? range(1, k.extra2Max) : std::set<int>{0});
    }
    eng::Random random(7);
    const Order none = orders::drawWalkIn(random, 11);
    EXPECT_EQ(none, Order{.OrderScene = 11});
}

// The map draws a customer no pending order has, then the kitchen among the open bakeries, then
// the contents; with one bakery open past the first the kitchen is always the cake.
TEST(Draw, MapOrderCustomerAndKitchenRange) {
    orders::OrderTable pending{};
    pending[1][0] = 2;
    pending[2][0] = 4;
    const std::vector<int> free{1, 3, 5};
    struct Case {
        int levelComplate;
        std::set<int> kitchens;
    };
    const Case cases[] = {{0, {2}}, {1, {2}}, {3, range(2, 4)}, {9, range(2, 10)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelComplate);
        std::set<int> kitchens, customers;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            eng::Random random(seed), replay(seed);
            const Order o = orders::drawMapOrder(random, pending, c.levelComplate);
            const int customer = free[replay.uniform(0, 2)];
            const int scene = replay.uniform(2, c.levelComplate + 1);
            Order expected = orders::drawWalkIn(replay, scene);
            expected.OrderCustomer = customer;
            EXPECT_EQ(o, expected);
            EXPECT_TRUE(orders::isWellFormed(o));
            kitchens.insert(o.OrderScene);
            customers.insert(o.OrderCustomer);
        }
        EXPECT_EQ(kitchens, c.kitchens);
        EXPECT_EQ(customers, (std::set<int>{1, 3, 5}));
    }
}

TEST(Draw, TutorialOrder) {
    const Order o = orders::tutorialOrder(4);
    const orders::Row row = orders::toRow(o);
    EXPECT_EQ(std::vector<int>(row.begin(), row.begin() + 10), (std::vector<int>{4, 3, 2, 0, 0, 2, 0, 0, 1, 1}));
    EXPECT_TRUE(orders::isWellFormed(o));
    EXPECT_EQ(orders::requiredCount(o), 1);
    EXPECT_EQ(orders::fromRow(row), o);
}

}  // namespace
