#pragma once

#include <array>

#include "app/game_state.h"

namespace orders {

/// The pending orders as the game keeps them: `GameState::OrderItem`, rows 1 to 4 in use from
/// row 1 (rows 1..MaxOrder), columns 0 to 9.
using OrderTable = decltype(app::GameState::OrderItem);
using Row = OrderTable::value_type;
/// The choices the last kitchen recorded (`GameState::RankItem`, index 10 · row + column).
using RankGrid = decltype(app::GameState::RankItem);

/// Columns of an `OrderItem` row.
namespace column {
inline constexpr int OrderCustomer = 0;
inline constexpr int OrderScene = 1;
inline constexpr int OrderCategory1 = 2;      ///< 3 and 4 are the second and third category
inline constexpr int OrderCategoryItem1 = 5;  ///< 6 and 7 are the second and third item
inline constexpr int OrderExtra1 = 8;
inline constexpr int OrderExtra2 = 9;
inline constexpr int count = 10;  ///< the columns an order uses and saves
}  // namespace column

inline constexpr int kFirstRow = 1;
inline constexpr int kMaxPending = 4;
inline constexpr int kCustomers = 5;
inline constexpr int kMaxRequired = 3;
inline constexpr int kItemsPerCategory = 10;

/// One customer order: who ordered, the kitchen (a scene code) to cook it in, up to three
/// decoration items that must be on the product (category and item, filled from the first) and
/// the extra choices of the juice (glass, fruit), cookie (cutter shape) and ice-gola kitchens
/// (shape, colour). Customer 0 is a walk-in order or an empty row.
struct Order {
    int OrderCustomer = 0;
    int OrderScene = 0;
    std::array<int, kMaxRequired> OrderCategory{};
    std::array<int, kMaxRequired> OrderCategoryItem{};
    int OrderExtra1 = 0;
    int OrderExtra2 = 0;

    friend bool operator==(const Order&, const Order&) = default;
};

Order fromRow(const Row& row);
/// The row of an order; the columns past the tenth are 0.
Row toRow(const Order& order);
/// The number of non-zero categories: the items the customer asks for.
int requiredCount(const Order& order);

/// What an order may ask of a kitchen: its number of decoration categories and the largest value
/// of each extra choice (0: the kitchen has none, and the column holds 0).
struct KitchenRules {
    int scene = 0;
    int categories = 0;
    int extra1Max = 0;
    int extra2Max = 0;
};

/// The rules of a kitchen by scene code (2 to 10); nullptr for any other code.
const KitchenRules* kitchenRules(int scene);
/// The number of decoration categories of a kitchen; 0 for a code that is no kitchen.
int categoryCount(int scene);

/// Whether an order could have come from the map's generator: a customer 1 to 5, a kitchen,
/// 1 to 3 distinct categories of that kitchen filled from the first, an item 1 to 10 for each
/// (0 where no category) and each extra in its kitchen's range (0 where it has none).
bool isWellFormed(const Order& order);

}  // namespace orders
