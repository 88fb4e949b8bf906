#pragma once

#include "app/game_state.h"
#include "app/native_bridge.h"

namespace app {

/// Start-up loading, run once before the first scene: on the very first launch it writes a new
/// player's defaults; on every launch it loads the saved state into `state` and ends each
/// countdown that ran out while the game was closed. Saved values that would be used as table
/// indices or in picture names are checked: one out of range reads as a new player's.
void LoadGameData(GameState& state, NativeBridge& bridge, eng::Store& store);

/// The outfit a new player wears, by category 1 to 6.
inline constexpr std::array<int, 7> kFirstOutfit{0, 1, 1, 0, 0, 0, 0};
/// The saved outfit item of a category, or the new player's when it is out of range.
int savedOutfitItem(const eng::Store& store, int category);
/// A contest slot's saved kitchen (a scene code 2 to 10), item name (1 to 5) and icon (1 to 5);
/// 0 when not set or out of range.
int savedContestKitchen(const eng::Store& store, int slot);
int savedContestIcon(const eng::Store& store, int slot);

}  // namespace app
