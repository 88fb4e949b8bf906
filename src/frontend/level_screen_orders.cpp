// The pending orders as the map keeps them, and the new-order tick that rings every 10 s.

#include "frontend/level_screen.h"

#include "orders/storage.h"

namespace frontend {

using namespace eng;

namespace {

constexpr float kTickEvery = 10;
constexpr float kFirstTick = 6;
constexpr double kRock = 0.3;
constexpr float kRockAngle = 20;
constexpr unsigned kRocks = 4;

}  // namespace

// Must run before the constructor compares OrderPelay with MaxOrder and before the book is built.
void LevelScreen::CalculatePandingOrder() { orders::loadPending(ctx_.state, ctx_.store); }

void LevelScreen::OrderSet() { orders::addOrder(ctx_.state, ctx_.store, ctx_.random, tutorialRuns()); }

void LevelScreen::RemoveOrder() {
    orders::removeOrder(ctx_.state, ctx_.store);
    // Stops the destructor from removing a second order.
    book_.judging = false;
}

// Adds an order per tick. The tick that finds four pending adds none and ends the schedule.
void LevelScreen::OrderBookEffect() {
    if (ctx_.state.MaxOrder >= orders::kMaxPending) {
        unschedule("OrderBookEffect");
        return;
    }
    newOrderBubble_->run(sequence(scaleTo(0.3, 0.8f * U_), delay(2), scaleTo(0.3, 0)));
    // The call runs beside the rocking, so the order is added at once, not after the four rocks of
    // 0.6 s.
    orderButton_->run(together(repeat(sequence(rotateTo(kRock, kRockAngle), rotateTo(kRock, 0)), kRocks), call([this] {
                                   OrderSet();
                                   ctx_.play("call_ring_1.mp3");
                               })));
}

void LevelScreen::IsChackLevelUnlock() {
    // The tutorial gets a single order, not a repeating tick.
    if (tutorialRuns()) {
        scheduleOnce(
            "OrderBookEffect", [this] { OrderBookEffect(); }, kFirstTick);
        return;
    }
    startOrderTicks();
}

// Ticks come at 6, 16, 26 s and so on, under the name that OrderBookEffect unschedules.
void LevelScreen::startOrderTicks() {
    schedule(
        "OrderBookEffect", [this] { OrderBookEffect(); }, kTickEvery, kForever, kFirstTick);
}

}  // namespace frontend
