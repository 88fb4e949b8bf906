/*
 * Keeps the pending orders in the game state and their copy in the store in step. Rows are packed
 * from row 1 and `MaxOrder` counts them, which is what lets `addOrder` append at the next row.
 * `removeOrder` packs and saves the rows, then goes through `loadPending`, which counts them anew.
 */
#include "orders/storage.h"

#include <fmt/format.h>

#include <array>

#include "orders/draw.h"

namespace orders {

namespace {

constexpr int kLastRow = kFirstRow + kMaxPending - 1;

bool inUse(const Row& row) { return row[column::OrderCustomer] != 0; }

// Writes every saved cell whose value differs from the rows: an unchanged save writes nothing.
void savePacked(const app::GameState& state, eng::Store& store) {
    for (int slot = kFirstRow; slot <= kLastRow; ++slot)
        for (int col = 0; col < column::count; ++col) {
            const std::string key = orderKey(slot, col);
            const int value = state.OrderItem[slot][col];
            // A missing key is written even when its value is 0, so afterwards each of the 40
            // cells exists.
            if (!store.has(key) || store.getInt(key) != value) store.setInt(key, value);
        }
}

// Looks at the first `MaxOrder` rows only, so that count has to be current when this is called.
bool customerTaken(const app::GameState& state, int customer) {
    for (int row = kFirstRow; row < kFirstRow + state.MaxOrder; ++row)
        if (state.OrderItem[row][column::OrderCustomer] == customer) return true;
    return false;
}

}  // namespace

std::string orderKey(int slot, int col) { return fmt::format("OrderItem_{}_{}", slot, col); }

void loadPending(app::GameState& state, eng::Store& store) {
    state.MaxOrder = 0;
    std::array<Row, kLastRow + 1> saved{};
    for (int slot = kFirstRow; slot <= kLastRow; ++slot) {
        for (int col = 0; col < column::count; ++col) saved[slot][col] = store.getInt(orderKey(slot, col));
        state.OrderItem[slot] = Row{};
    }
    for (int slot = kFirstRow; slot <= kLastRow; ++slot) {
        if (!inUse(saved[slot])) continue;
        const Order order = fromRow(saved[slot]);
        // Compares with the orders accepted so far, so of two orders by one customer the lower
        // slot wins.
        if (!isWellFormed(order) || customerTaken(state, order.OrderCustomer)) continue;
        // Counting first gives the row number, as rows start at 1: with slots 1 and 3 in use, slot
        // 3 lands in row 2.
        ++state.MaxOrder;
        state.OrderItem[state.MaxOrder] = toRow(order);
    }
    savePacked(state, store);
}

void saveRow(const app::GameState& state, eng::Store& store, int row) {
    if (row < kFirstRow || row > kLastRow) return;
    for (int col = 0; col < column::count; ++col) store.setInt(orderKey(row, col), state.OrderItem[row][col]);
}

int addOrder(app::GameState& state, eng::Store& store, eng::Random& random, bool tutorial) {
    if (state.MaxOrder >= kMaxPending) {
        saveRow(state, store, kLastRow);
        return 0;
    }
    const int row = ++state.MaxOrder;
    Order order;
    if (tutorial) {
        order = tutorialOrder(drawCustomer(random, state.OrderItem));
    } else {
        order = drawMapOrder(random, state.OrderItem, state.LevelComplate);
    }
    // Written only after the draw, which therefore sees the table without the new order.
    state.OrderItem[row] = toRow(order);
    saveRow(state, store, row);
    return row;
}

void removeOrder(app::GameState& state, eng::Store& store) {
    // With `OrderPelay` at 0 no row is removed, but the packing and resets below still run.
    if (state.OrderPelay >= kFirstRow && state.OrderPelay <= kLastRow) state.OrderItem[state.OrderPelay] = Row{};
    int packed = 0;
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        if (!inUse(state.OrderItem[row])) continue;
        // The target is never past the row being read, so no unread order is overwritten. With row
        // 2 removed from four, 3 moves to 2 and 4 to 3; the loop below clears the leftover copy in
        // row 4.
        state.OrderItem[kFirstRow + packed] = state.OrderItem[row];
        ++packed;
    }
    for (int row = kFirstRow + packed; row <= kLastRow; ++row) state.OrderItem[row] = Row{};
    // Must precede the reload, which reads the store and would bring the removed order back.
    savePacked(state, store);
    loadPending(state, store);

    state.OrderPelay = 0;
    // Only the diagonal 11, 22, ... 88: the kitchens clear the rest when they are entered.
    for (int i = 11; i <= 88; i += 11) state.RankItem[i] = 0;
    state.OrderItemComplate = false;
}

}  // namespace orders
