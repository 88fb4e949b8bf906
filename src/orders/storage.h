#pragma once

#include <string>

#include "app/game_state.h"
#include "engine/services.h"
#include "orders/order.h"

namespace orders {

// The pending orders in the saved store: one int per cell under "OrderItem_<slot>_<column>",
// slots 1 to 4 and columns 0 to 9; a slot is in use when its column 0 is not 0. After every load
// and every change slot s holds row s, so the saved slots are packed like the rows.

std::string orderKey(int slot, int col);

/// Loads the pending orders into rows 1 to MaxOrder of `OrderItem`, packed in slot order, and
/// sets `MaxOrder`. A slot that is not well formed, or whose customer an earlier order already
/// has, is left out. The saved slots are then rewritten packed where they differ, so that the
/// next new order (saved in slot MaxOrder + 1) cannot land on an old one.
void loadPending(app::GameState& state, eng::Store& store);

/// Saves columns 0 to 9 of a row (1 to 4) in the slot of the same number.
void saveRow(const app::GameState& state, eng::Store& store, int row);

/// The map's new-order tick: puts a new order in row MaxOrder + 1 and saves it; the tutorial's
/// fixed order (with a drawn customer) while `tutorial` is set. With four orders pending it only
/// saves row 4 again. Returns the new order's row, or 0 when none was added.
int addOrder(app::GameState& state, eng::Store& store, eng::Random& random, bool tutorial);

/// Ends an order-book play: removes row `OrderPelay`, packs the remaining rows into the saved
/// slots and reloads them, sets `OrderPelay` to 0 and `OrderItemComplate` to false, and clears the
/// `RankItem` entries 11, 22, ... 88 (the kitchens clear the rest when they are entered).
void removeOrder(app::GameState& state, eng::Store& store);

}  // namespace orders
