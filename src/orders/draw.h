#pragma once

#include "engine/services.h"
#include "orders/order.h"

namespace orders {

// Drawing orders. Every draw comes from the game's one shared random source, one uniform integer
// at a time, in a fixed order: customer (map only), kitchen (map only), the number of items, the
// category picks, the items, then the extras (first, second). Keeping that order keeps a seeded
// game the same from run to run.

/// A walk-in customer's order for the kitchen being played: no customer is drawn (the kitchen
/// has chosen one), the kitchen is given. A code that is no kitchen draws nothing and gives an
/// order with only its `OrderScene` set.
Order drawWalkIn(eng::Random& random, int scene);

/// A customer for a new order: one of 1 to 5 that no pending order of rows 1 to 4 has, drawn
/// from those in increasing order; 0 (and no draw) if none is free.
int drawCustomer(eng::Random& random, const OrderTable& pending);

/// The level map's new order: a free customer, a kitchen among the open bakeries (2 to
/// `levelComplate` + 1) and its contents.
Order drawMapOrder(eng::Random& random, const OrderTable& pending, int levelComplate);

/// The first-play tutorial's order for a customer: the juice kitchen, item 2 of category 2,
/// glass 1 and fruit 1.
Order tutorialOrder(int customer);

}  // namespace orders
