// Both order checks, the kitchen's and the order book's, on one table of cases.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orders/judge.h"

namespace {

using orders::Order;

// The customer is fixed at 1. Short category and item lists are padded with zeros, so {3} becomes
// {3, 0, 0} and the order asks for one item.
Order order(int scene, std::array<int, 3> categories, std::array<int, 3> items, int extra1 = 0, int extra2 = 0) {
    return {.OrderCustomer = 1,
            .OrderScene = scene,
            .OrderCategory = categories,
            .OrderCategoryItem = items,
            .OrderExtra1 = extra1,
            .OrderExtra2 = extra2};
}

// One verdict: the product mark, a Y or N mark per required item, the coins and stars (what the
// book pays, for the map), and the star-and-coin pairs.
struct Verdict {
    bool base;
    // One character per required item, so the string's length is also the expected count: "YYN"
    // for three items, empty when none is asked.
    std::string_view items;
    // For the map this is compared with paid(), not with amounts, so an undecorated order expects
    // 0 here.
    int coins;
    int stars;
    // 10 when everything judged is right, 5 when something misses but the order is still paid, and
    // 0 when the map rejects the product.
    int pairs;
};

struct Case {
    const char* what;
    Order order;
    // What an index means depends on the kitchen. Index 16 is the glass for juice, the colour for
    // ice gola and the second ice cream spot for a sandwich. For cookies the tens digit is the
    // cookie and the ones digit the category: {42, 6} puts item 6 of category 2 on the fourth
    // cookie.
    std::vector<std::pair<int, int>> rank;  // RankItem index, value
    bool decorated;                         // OrderItemComplate
    Verdict walkIn;
    Verdict map;
};

// Only the first n flags are read, so whatever a judge leaves in the entries past the required
// count is not tested.
std::string marks(const std::array<bool, 3>& ok, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += ok[i] ? 'Y' : 'N';
    return s;
}

// Each case feeds the same order and grid to both judges, so the places where their rules part
// stand side by side. With everything right, one, two or three items pay 100/50, 80/40 or 70/30
// coins and stars in the kitchen, but 200/100, 300/150 or 400/200 on the map. Any miss drops the
// kitchen to 50/20. The map pays 100/50 for a wrong item and nothing for a wrong product.
TEST(Checks, WalkInAndMapOnEveryKitchen) {
    // Kitchens: 2 cake, 3 juice (glass, fruit), 4 cookie (shape), 5 sandwich, 6 ice gola (shape,
    // colour), 7 cupcake, 8 donut, 9 doll cake, 10 wedding.
    const Case cases[] = {
        {"cake, one item right",
         order(2, {3}, {7}),
         {{13, 7}},
         true,
         {true, "Y", 100, 50, 10},
         {true, "Y", 200, 100, 10}},
        {"cake, two of three right",
         order(2, {1, 2, 3}, {1, 2, 3}),
         {{11, 1}, {12, 2}, {13, 9}},
         true,
         {true, "YYN", 50, 20, 5},
         {true, "YYN", 100, 50, 5}},
        {"cake, never decorated or abandoned: the map judges nothing and pays nothing",
         order(2, {3}, {7}),
         {{13, 7}},
         false,
         {false, "Y", 50, 20, 5},
         {false, "N", 0, 0, 0}},
        {"cake, no item asked", order(2, {}, {}), {}, true, {true, "", 50, 20, 10}, {true, "", 100, 50, 10}},
        {"juice, other glass: the kitchen takes it, the map does not",
         order(3, {1}, {4}, 2, 1),
         {{10, 1}, {16, 5}, {11, 4}},
         true,
         {true, "Y", 100, 50, 10},
         {false, "Y", 0, 0, 0}},
        {"juice, other fruit",
         order(3, {1}, {4}, 2, 1),
         {{10, 2}, {16, 2}, {11, 4}},
         true,
         {false, "Y", 50, 20, 5},
         {false, "Y", 0, 0, 0}},
        {"juice, all right with two items",
         order(3, {2, 5}, {3, 9}, 6, 3),
         {{10, 3}, {16, 6}, {12, 3}, {15, 9}},
         true,
         {true, "YY", 80, 40, 10},
         {true, "YY", 300, 150, 10}},
        {"juice, undecorated: the right glass sets the kitchen's base",
         order(3, {1}, {4}, 2, 1),
         {{10, 1}, {16, 2}, {11, 4}},
         false,
         {true, "Y", 100, 50, 10},
         {false, "N", 0, 0, 0}},
        {"juice, undecorated with another glass",
         order(3, {1}, {4}, 2, 1),
         {{10, 1}, {16, 3}, {11, 4}},
         false,
         {false, "Y", 50, 20, 5},
         {false, "N", 0, 0, 0}},
        {"cookie, other shapes, the item on the fourth cookie",
         order(4, {2}, {6}, 2),
         {{10, 1}, {20, 3}, {42, 6}},
         true,
         {true, "Y", 100, 50, 10},
         {true, "Y", 200, 100, 10}},
        {"cookie, undecorated, the shape on the third cookie",
         order(4, {2}, {6}, 2),
         {{30, 2}, {42, 6}},
         false,
         {true, "Y", 100, 50, 10},
         {false, "N", 0, 0, 0}},
        {"cookie, the item only in another category",
         order(4, {2}, {6}, 2),
         {{13, 6}},
         true,
         {true, "N", 50, 20, 5},
         {true, "N", 100, 50, 5}},
        {"sandwich, ice cream on its third spot",
         order(5, {3, 1}, {4, 2}),
         {{13, 1}, {16, 5}, {17, 4}, {11, 2}},
         true,
         {true, "YY", 80, 40, 10},
         {true, "YY", 300, 150, 10}},
        {"sandwich, ice cream on its second spot",
         order(5, {3}, {5}),
         {{16, 5}},
         true,
         {true, "Y", 100, 50, 10},
         {true, "Y", 200, 100, 10}},
        {"sandwich, ice cream on no spot",
         order(5, {3}, {4}),
         {{13, 1}, {16, 2}, {17, 3}, {14, 4}},
         true,
         {true, "N", 50, 20, 5},
         {true, "N", 100, 50, 5}},
        {"ice gola, other shape, right colour",
         order(6, {1}, {2}, 3, 7),
         {{10, 1}, {16, 7}, {11, 2}},
         true,
         {true, "Y", 100, 50, 10},
         {true, "Y", 200, 100, 10}},
        {"ice gola, other colour",
         order(6, {1}, {2}, 3, 7),
         {{10, 3}, {16, 8}, {11, 2}},
         true,
         {false, "Y", 50, 20, 5},
         {false, "Y", 0, 0, 0}},
        {"cupcake, sixth category",
         order(7, {6}, {3}),
         {{16, 3}},
         true,
         {true, "Y", 100, 50, 10},
         {true, "Y", 200, 100, 10}},
        {"donut, three items",
         order(8, {5, 1, 4}, {2, 8, 10}),
         {{15, 2}, {11, 8}, {14, 10}},
         true,
         {true, "YYY", 70, 30, 10},
         {true, "YYY", 400, 200, 10}},
        {"doll cake, wrong item", order(9, {2}, {5}), {{12, 4}}, true, {true, "N", 50, 20, 5}, {true, "N", 100, 50, 5}},
        {"wedding, a tiered category on the third tier, category 7 once",
         order(10, {2, 7}, {5, 1}),
         {{23, 5}, {71, 1}},
         true,
         {true, "YY", 80, 40, 10},
         {true, "YY", 300, 150, 10}},
        {"wedding, category 5 counts at its first place only",
         order(10, {5}, {4}),
         {{52, 4}},
         true,
         {true, "N", 50, 20, 5},
         {true, "N", 100, 50, 5}},
        {"no kitchen: every item misses",
         order(11, {1}, {1}),
         {{11, 1}},
         true,
         {true, "N", 50, 20, 5},
         {true, "N", 100, 50, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The grid starts at zero, so a place the case doesn't list can't match an asked item,
        // which is at least 1 in this table.
        orders::RankGrid rank{};
        for (auto [index, value] : c.rank) rank[index] = value;
        // The count comes from the order and not from the expected strings, so a wrong count also
        // shows up as a mark string of the wrong length.
        const int n = orders::requiredCount(c.order);

        const orders::WalkInVerdict w = orders::judgeWalkIn(c.order, rank, c.decorated);
        EXPECT_EQ(w.baseOk, c.walkIn.base);
        EXPECT_EQ(marks(w.itemOk, n), c.walkIn.items);
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the comma inside the braces.
        EXPECT_EQ(w.reward, (orders::Reward{c.walkIn.coins, c.walkIn.stars}));
        EXPECT_EQ(w.pairs, c.walkIn.pairs);
        // Each star credits an equal share: the rewards divide evenly.
        EXPECT_EQ(orders::perPair(w.reward, w.pairs).coins * w.pairs, w.reward.coins);
        // A share that lost a remainder would not multiply back to the total. For three right
        // items, 30 stars over 10 pairs give 3 each, and 3 * 10 is 30 again.
        EXPECT_EQ(orders::perPair(w.reward, w.pairs).stars * w.pairs, w.reward.stars);

        const orders::MapVerdict m = orders::judgeMap(c.order, rank, c.decorated);
        EXPECT_EQ(m.baseOk, c.map.base);
        EXPECT_EQ(marks(m.itemOk, n), c.map.items);
        // The table has no column for allOk, since the map gives 10 pairs exactly when product and
        // items are all right. An order asking for no item counts as all right too.
        EXPECT_EQ(m.allOk, c.map.pairs == 10);
        EXPECT_EQ(m.paid(), (orders::Reward{c.map.coins, c.map.stars}));
        EXPECT_EQ(m.pairs, c.map.pairs);
        // A rejected order has zero pairs, and there is no share to work out by dividing by zero.
        if (m.pairs > 0) {
            EXPECT_EQ(orders::perPair(m.paid(), m.pairs).coins * m.pairs, m.paid().coins);
            EXPECT_EQ(orders::perPair(m.paid(), m.pairs).stars * m.pairs, m.paid().stars);
        }
        // An order that was never decorated still shows its full reward in the book.
        if (!c.decorated) {
            // In the undecorated cake case amounts must equal fullMapReward(1) while paid() stays
            // at {0, 0}, so the two must not be used in place of each other.
            EXPECT_EQ(m.amounts, orders::fullMapReward(n));
        }
    }
}

// The tutorial's first kitchen judges nothing and pays a fixed reward in five pairs.
TEST(Checks, TutorialWalkIn) {
    // The call takes no order, grid or decorated flag, so nothing the player did can change the
    // result.
    const orders::WalkInVerdict v = orders::tutorialWalkIn();
    EXPECT_TRUE(v.baseOk);
    EXPECT_EQ(v.reward, (orders::Reward{100, 50}));
    EXPECT_EQ(v.pairs, 5);
    // The total equals that of one right item in the table above, but in 5 pairs instead of 10, so
    // each pair carries twice as much: 100 / 5 = 20 coins and 50 / 5 = 10 stars.
    EXPECT_EQ(orders::perPair(v.reward, v.pairs), (orders::Reward{20, 10}));
}

}  // namespace
