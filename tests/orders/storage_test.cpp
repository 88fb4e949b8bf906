// The pending orders in the saved store: loading packs them, adding and removing keep the saved
// slots packed, and a saved row that no generator could have written is left out.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/memory_store.h"
#include "orders/storage.h"

namespace {

using orders::Row;

Row row(std::array<int, 10> columns) {
    Row r{};
    std::copy(columns.begin(), columns.end(), r.begin());
    return r;
}

// Three well-formed orders of customers 1, 2 and 3.
const Row kCake = row({1, 2, 1, 4, 0, 3, 9, 0, 0, 0});
const Row kJuice = row({2, 3, 2, 5, 1, 4, 1, 10, 6, 3});
const Row kGola = row({3, 6, 3, 0, 0, 7, 0, 0, 5, 10});

void saveSlot(eng::Store& store, int slot, const Row& r) {
    for (int col = 0; col < 10; ++col) store.setInt(orders::orderKey(slot, col), r[col]);
}
Row savedSlot(const eng::Store& store, int slot) {
    Row r{};
    for (int col = 0; col < 10; ++col) r[col] = store.getInt(orders::orderKey(slot, col));
    return r;
}

TEST(Storage, SlotsOneAndThreeLoadAsRowsOneAndTwoAndAreSavedPacked) {
    eng::MemoryStore store;
    saveSlot(store, 1, kCake);
    saveSlot(store, 3, kJuice);
    app::GameState state;
    state.OrderItem[4][0] = 5;  // stale memory is cleared
    orders::loadPending(state, store);
    EXPECT_EQ(state.MaxOrder, 2);
    EXPECT_EQ(state.OrderItem[1], kCake);
    EXPECT_EQ(state.OrderItem[2], kJuice);
    EXPECT_EQ(state.OrderItem[3], Row{});
    EXPECT_EQ(state.OrderItem[4], Row{});
    EXPECT_EQ(savedSlot(store, 2), kJuice);
    EXPECT_EQ(savedSlot(store, 3), Row{});

    // The next order goes into row and slot 3 and both old ones survive a reload.
    eng::Random random(3);
    state.LevelComplate = 9;
    EXPECT_EQ(orders::addOrder(state, store, random, false), 3);
    const Row added = state.OrderItem[3];
    EXPECT_TRUE(orders::isWellFormed(orders::fromRow(added)));
    app::GameState reloaded;
    orders::loadPending(reloaded, store);
    EXPECT_EQ(reloaded.MaxOrder, 3);
    EXPECT_EQ(reloaded.OrderItem, state.OrderItem);
}

TEST(Storage, RemovingRowTwoOfThree) {
    eng::MemoryStore store;
    saveSlot(store, 1, kCake);
    saveSlot(store, 2, kJuice);
    saveSlot(store, 3, kGola);
    app::GameState state;
    orders::loadPending(state, store);
    ASSERT_EQ(state.MaxOrder, 3);
    state.OrderPelay = 2;
    state.OrderItemComplate = true;
    state.RankItem[11] = 4;
    state.RankItem[22] = 4;
    state.RankItem[88] = 4;
    state.RankItem[12] = 7;

    orders::removeOrder(state, store);
    EXPECT_EQ(state.MaxOrder, 2);
    EXPECT_EQ(state.OrderItem[1], kCake);
    EXPECT_EQ(state.OrderItem[2], kGola);
    EXPECT_EQ(state.OrderItem[3], Row{});
    EXPECT_EQ(savedSlot(store, 1), kCake);
    EXPECT_EQ(savedSlot(store, 2), kGola);
    EXPECT_EQ(savedSlot(store, 3), Row{});
    EXPECT_EQ(state.OrderPelay, 0);
    EXPECT_FALSE(state.OrderItemComplate);
    EXPECT_EQ(state.RankItem[11], 0);
    EXPECT_EQ(state.RankItem[22], 0);
    EXPECT_EQ(state.RankItem[88], 0);
    EXPECT_EQ(state.RankItem[12], 7);  // the kitchen clears the rest when it is entered
}

// New orders get a customer no pending order has; the tutorial's is fixed; with four pending
// nothing is added and row 4 is saved again.
TEST(Storage, AddingOrders) {
    eng::MemoryStore store;
    app::GameState state;
    eng::Random random(11);
    std::vector<int> customers;
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(orders::addOrder(state, store, random, true), row);
        const Row r = state.OrderItem[row];
        EXPECT_EQ(std::vector<int>(r.begin() + 1, r.begin() + 10), (std::vector<int>{3, 2, 0, 0, 2, 0, 0, 1, 1}));
        EXPECT_EQ(savedSlot(store, row), r);
        EXPECT_EQ(std::count(customers.begin(), customers.end(), r[0]), 0);
        customers.push_back(r[0]);
    }
    EXPECT_EQ(state.MaxOrder, 4);

    const auto before = state.OrderItem;
    store.erase(orders::orderKey(4, 0));
    EXPECT_EQ(orders::addOrder(state, store, random, false), 0);
    EXPECT_EQ(state.MaxOrder, 4);
    EXPECT_EQ(state.OrderItem, before);
    EXPECT_EQ(savedSlot(store, 4), before[4]);
}

// A saved row that is out of range is dropped and the slots behind it move up; slot 2 holds a
// juice order of customer 2, changed by each case, between two good orders.
TEST(Storage, BadSavedRowsAreDropped) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> changes;  // column, value
        bool kept;
    };
    const Case cases[] = {
        {"well formed", {}, true},
        {"customer 6", {{0, 6}}, false},
        {"customer of an earlier order", {{0, 1}}, false},
        {"customer of a later order", {{0, 3}}, true},  // the later one is dropped instead
        {"kitchen 1", {{1, 1}}, false},
        {"kitchen 11", {{1, 11}}, false},
        {"category past the kitchen's", {{3, 6}}, false},
        {"category twice", {{3, 2}}, false},
        {"a gap before a category", {{2, 0}, {5, 0}}, false},
        {"no category", {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}, false},
        {"third category in range", {{4, 4}, {7, 10}}, true},
        {"item 0", {{6, 0}}, false},
        {"item 11", {{5, 11}}, false},
        {"item without a category", {{4, 0}, {7, 3}}, false},
        {"two categories", {{4, 0}, {7, 0}}, true},
        {"glass 7", {{8, 7}}, false},
        {"no glass", {{8, 0}}, false},
        {"fruit 4", {{9, 4}}, false},
        {"a cake with an extra", {{1, 2}, {8, 0}, {9, 1}}, false},
        {"a cake without extras", {{1, 2}, {8, 0}, {9, 0}}, true},
        {"a cookie with a second extra", {{1, 4}, {3, 3}, {8, 2}, {9, 1}}, false},
        {"a cookie with its shape only", {{1, 4}, {3, 3}, {8, 5}, {9, 0}}, true},
        {"an ice gola with colour 11", {{1, 6}, {8, 5}, {9, 11}}, false},
        {"a wedding cake asking for category 8", {{1, 10}, {2, 8}, {8, 0}, {9, 0}}, true},
        {"a cookie asking for category 5", {{1, 4}, {2, 5}, {3, 3}, {8, 1}, {9, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row middle = kJuice;
        for (auto [col, value] : c.changes) middle[col] = value;
        eng::MemoryStore store;
        saveSlot(store, 1, kCake);
        saveSlot(store, 2, middle);
        saveSlot(store, 3, kGola);
        app::GameState state;
        orders::loadPending(state, store);

        const std::vector<Row> expected = c.kept && middle[0] == 3 ? std::vector<Row>{kCake, middle}
                                          : c.kept                 ? std::vector<Row>{kCake, middle, kGola}
                                                                   : std::vector<Row>{kCake, kGola};
        ASSERT_EQ(state.MaxOrder, static_cast<int>(expected.size()));
        for (int r = 1; r <= 4; ++r) {
            const Row want = r <= state.MaxOrder ? expected[r - 1] : Row{};
            EXPECT_EQ(state.OrderItem[r], want) << "row " << r;
            EXPECT_EQ(savedSlot(store, r), want) << "slot " << r;
        }
    }
}

}  // namespace
