// Back from an order's kitchen: the book opens on the order, judges the creation, marks each
// requirement, stamps the order, flies stars and coins to the HUD's panels while paying, and
// then closes and removes the order.

#include "frontend/level_screen.h"

#include <spdlog/spdlog.h>

#include "app/native_bridge.h"
#include "app/scene_kit.h"
#include "orders/judge.h"
#include "orders/storage.h"

namespace frontend {

using namespace eng;

namespace {

constexpr int kHudAboveBook = 200;
// Marks, stamp and tokens are all children of the book's popup: the stamp lies over the marks, and
// the flying tokens lie over both.
constexpr int kMarkZ = 5;
constexpr int kStampZ = 6;
constexpr int kFlightZ = 10;
constexpr int kReviewedStage = 7;
constexpr Vec2 kStampAt{590, 195};
/// The book closes this long after the stamp has settled: long enough for the flights when
/// the kitchen reached decoration, briefly otherwise.
constexpr double kCloseAfterDecorated = 8;
constexpr double kCloseAfterUndecorated = 1;
constexpr double kTicksAgainAfter = 2;

/// A flight's way: out of the order to a spot on the counter, a hop, a wait, then to its panel.
struct FlightPlan {
    const char* image;
    Vec2 fromFirstFive, fromLastFive;
    Vec2 panel;
};
constexpr FlightPlan kStarFlight{"ContestWinStar.png", {365, 212}, {660, 155}, {560, 630}};
constexpr FlightPlan kCoinFlight{"ContestWinCoin.png", {365, 212}, {660, 220}, {230, 630}};
// flyRewards draws this many spots per kind and reads them with k - 1, so book_.pairs must not
// exceed it.
constexpr int kFlightsPerKind = 10;
constexpr float kSpotY = 75;

}  // namespace

// Judges the row in OrderPelay and leaves the verdict in book_, where showMarks, stampOrder and
// flyRewards read it. A row outside 1 to kMaxPending returns before anything is written, so the
// previous verdict stays.
void LevelScreen::ChackOrderIsComplate() {
    app::GameState& s = ctx_.state;
    const int row = s.OrderPelay;
    if (row < 1 || row > orders::kMaxPending) return;
    const auto r = static_cast<std::size_t>(row);
    const orders::MapVerdict v = orders::judgeMap(orders::fromRow(s.OrderItem[r]), s.RankItem, s.OrderItemComplate);
    book_.orderBaseOk = v.baseOk;
    book_.orderItemOk = v.itemOk;
    book_.orderAllOk = v.allOk;
    book_.pairs = v.pairs;
    book_.orderRewardCoins[r] = v.amounts.coins;
    book_.orderRewardStars[r] = v.amounts.stars;
    if (v.allOk) ctx_.analytics.logEvent("OrderSuscces");
}

// The order of calls matters. showMarks needs the product and thumbnails in place and the verdict
// stored, stampOrder needs orderAllOk, and flyRewards needs the pairs and amounts. The save comes
// last because it counts the shares that flyRewards has just entered in the ledger.
void LevelScreen::judgeAndPay() {
    app::GameState& s = ctx_.state;
    const int row = s.OrderPelay;
    book_.judging = true;
    book_.play->setVisible(false);
    book_.close->setVisible(false);
    // The tokens end at the HUD's panels, so the HUD has to stay in view over the open book.
    hud_->setZ(kHudAboveBook);

    OrderItemCreate(row);
    book_.selectedOrderRow = row;
    layOutRows(row);
    ChackOrderIsComplate();
    showMarks();
    stampOrder();
    // The girl comes at 11 s, just after a decorated order's book has closed at 10.5 s. The wait
    // runs on mapLayer_, so busy() holds and the screen ignores taps until then.
    if (s.FirstTimeStart == kReviewedStage && tutorialRuns())
        mapLayer_->run(sequence(delay(11), call([this] {
                                    hud_->DressupgirlSet();
                                    hud_->ShowDressupGirl(13);
                                })));
    flyRewards();
    saveSettledPayout();
}

// Mark 0 judges the base and sits on the product; mark j judges requirement j - 1 and sits on its
// thumbnail. An order with 3 requirements gets 4 marks. Marks from an earlier judging are removed
// first.
void LevelScreen::showMarks() {
    Layer& popup = *book_.popup;
    for (Sprite*& mark : book_.marks) {
        if (mark) mark->removeFromParent();
        mark = nullptr;
    }
    for (int j = 0; j <= book_.requiredItemCount && j < static_cast<int>(book_.marks.size()); ++j) {
        const bool passed = j == 0 ? book_.orderBaseOk : book_.orderItemOk[static_cast<std::size_t>(j - 1)];
        const Node* on =
            j == 0 ? static_cast<const Node*>(book_.product) : book_.thumbs[static_cast<std::size_t>(j - 1)];
        Sprite& mark =
            app::addSprite(popup, ctx_, passed ? "OrderRightBtn.png" : "OrderWrongBtn.png", on->position(), 0, kMarkZ);
        // The marks pop up one after another, each with its sound: mark 0 after 0.7 s, mark 3
        // after 1.3 s.
        mark.run(sequence(delay(0.7 + 0.2 * j), together(scaleTo(0.3, U_), call([this, passed] {
                                                             ctx_.play(passed ? "VoteSoundis.mp3" : "VoteIsClose.mp3");
                                                         }))));
        book_.marks[static_cast<std::size_t>(j)] = &mark;
    }
}

void LevelScreen::stampOrder() {
    if (book_.stamp) book_.stamp->removeFromParent();
    Sprite& stamp = app::addSprite(*book_.popup, ctx_, book_.orderAllOk ? "SusccesStump_1.png" : "SusccesStump_2.png",
                                   kStampAt, 0, kStampZ);
    book_.stamp = &stamp;
    // The stamp settles 2.5 s after it is created (1.5 waiting, 0.5 shrinking, 0.5 springing
    // back), so the book closes at 10.5 s for a decorated order and at 3.5 s otherwise.
    const double linger = ctx_.state.OrderItemComplate ? kCloseAfterDecorated : kCloseAfterUndecorated;
    stamp.run(
        sequence(delay(1.5), scaleTo(0, 1.5f * U_), scaleTo(0.5, 0.9f * U_),
                 together(scaleTo(0.5, U_), call([this] { ctx_.play("StampSound.mp3"); })), delay(linger), call([this] {
                     closeOrderBook();
                     RemoveOrder();
                     scheduleOnce(
                         "IsChackLevelUnlock", [this] { IsChackLevelUnlock(); }, static_cast<float>(kTicksAgainAfter));
                 })));
}

// Splits the reward into one share per pair and sends a star and a coin out for each share. Both
// follow the same timetable, but the star alone carries the payment and the sounds, so a share is
// not paid or heard twice.
void LevelScreen::flyRewards() {
    const auto r = static_cast<std::size_t>(ctx_.state.OrderPelay);
    // The landing spots are drawn whether or not anything flies, stars first.
    std::array<std::array<Vec2, kFlightsPerKind>, 2> spots{};
    for (auto& kind : spots)
        for (int k = 1; k <= kFlightsPerKind; ++k) {
            // The first five spots lie left of the gap between 560 and 610, the last five right of
            // it, matching the two starting points in FlightPlan.
            const float x = static_cast<float>(k <= 5 ? ctx_.random.uniform(320, 560) : ctx_.random.uniform(610, 800));
            kind[static_cast<std::size_t>(k - 1)] = {x, kSpotY};
        }

    const int n = book_.pairs;
    if (n <= 0) return;
    const orders::Reward share = orders::perPair({book_.orderRewardCoins[r], book_.orderRewardStars[r]}, n);
    Layer& popup = *book_.popup;
    for (int k = 1; k <= n; ++k) {
        // The share is entered as owed before its star sets off, so a save or settlement during
        // the flight still counts it.
        const int owed = book_.ledger.owe(share.coins, share.stars);
        for (const FlightPlan* plan : {&kStarFlight, &kCoinFlight}) {
            const bool star = plan == &kStarFlight;
            Sprite& token = app::addSprite(popup, ctx_, plan->image, k <= 5 ? plan->fromFirstFive : plan->fromLastFive,
                                           0, kFlightZ);
            auto burst = ctx_.particleSystem("CoinUpPartical.plist");
            burst->setPosition(token.size().w / 2, token.size().h / 2);
            // The token owns the particles and also runs the action that starts them, so this
            // pointer is not used after they are gone.
            ParticleSystem* sparks = &token.add(std::move(burst));
            const Vec2 spot = spots[star ? 0 : 1][static_cast<std::size_t>(k - 1)];
            const auto angle = static_cast<float>(ctx_.random.uniform(-30, 30));
            auto sound = [this, star](const char* name) {
                return call([this, star, name] {
                    if (star) ctx_.play(name);
                });
            };
            std::vector<ActionPtr> steps;
            // Token k reaches its panel after 6.6 + 0.25 * k seconds: 6.85 s for the first and 9.1
            // s for the tenth, both ahead of the 10.5 s closing of a decorated order.
            steps.push_back(delay(3 + 0.2 * k));
            steps.push_back(together(moveTo(0.3, spot), rotateTo(0.3, angle), scaleTo(0.3, 0.8f * U_),
                                     sound("coin_drop_sound.mp3")));
            steps.push_back(together(jumpBy(0.2, {0, 0}, 10, 2), call([sparks] { sparks->start(); })));
            steps.push_back(delay(3));
            steps.push_back(delay(0.05 * k));
            steps.push_back(
                together(moveTo(0.1, plan->panel), rotateTo(0.1, 0), scaleTo(0.1, 0.6f * U_), sound("Star_Sound.mp3")));
            if (star) steps.push_back(call([this, owed] { landShare(owed); }));
            steps.push_back(removeSelf());
            token.run(sequence(std::move(steps)));
        }
    }
}

// Runs when a star reaches its panel. The HUD is credited only if the ledger accepts the share as
// landed; the save is rewritten either way.
void LevelScreen::landShare(int share) {
    hud::PayoutLedger::Share s;
    if (book_.ledger.land(share, s)) hud_->CoinAddEffect(s.coins, s.stars);
    saveSettledPayout();
}

void LevelScreen::saveSettledPayout() {
    // Works on a copy: the save gets the totals with the unpaid shares added, while the live state
    // waits for the stars to land. Quitting in mid-flight therefore does not lose the reward.
    app::GameState settled = ctx_.state;
    hud::saveTotals(ctx_.bridge, hud::withShares(settled, book_.ledger.unpaid()));
    // Only the save's rows: the book shows the order until it closes.
    orders::removeOrder(settled, ctx_.store);
}

// Pays at once whatever is still in flight. The shares are taken out of the ledger first; with
// none left the call does nothing, so it can be repeated.
void LevelScreen::settlePayout() {
    const auto unpaid = book_.ledger.takeUnpaid();
    if (unpaid.empty()) return;
    // The HUD may already be gone when the map closes, hence the handle; without it the shares are
    // credited directly.
    if (hud::ShopView* view = hudHandle_.get()) {
        for (const auto& share : unpaid) view->CoinAddEffect(share.coins, share.stars);
    } else {
        hud::creditNow(ctx_, unpaid);
    }
    spdlog::debug("the map credited {} shares of a payout on its way out", unpaid.size());
}

}  // namespace frontend
