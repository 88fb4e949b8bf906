/*
 * Judges the walk-in order once and pays for it. check() stores the verdict, puts a right or wrong
 * mark on the bubble for the product and each item, and passes the pair count to payout(), which
 * launches the star-and-coin flights and enters their shares in the HUD's ledger. The flights stop
 * midway at spots drawn in check(), so check() has to run before payout(). After the flights the
 * scene either moves on to the offer or, in the tutorial, is left.
 */
#include "hud/order_check.h"

#include <algorithm>

#include "hud/hud_parts.h"
#include "hud/shop_view.h"

namespace hud {

using namespace eng;

namespace {
/// The line the girl says over the tutorial's first customer.
constexpr int kPraiseLine = 5;
}  // namespace

void OrderCheck::check() {
    if (started_) return;
    started_ = true;
    app::Context& ctx = hud_.ctx;
    hud_.panels.setVisible(true);
    // Set before order.show() below, because the bubble picks its shifted place by this flag.
    hud_.order.checkStarted = true;

    const bool tutorial = hud_.tutorialRuns();
    if (tutorial) {
        hud_.girl.showLine(kPraiseLine);
        verdict_ = orders::tutorialWalkIn();
    } else {
        verdict_ = orders::judgeWalkIn(hud_.order.order(), ctx.state.RankItem, ctx.state.OrderItemComplate);
        hud_.order.show();
        showMarks();
    }

    // All ten spots of both kinds are drawn whatever the verdict, so a later payout() of any
    // clamped size finds its spots ready.
    for (auto* spots : {&starSpots_, &coinSpots_})
        for (Vec2& p : *spots) p = {static_cast<float>(ctx.random.uniform(510, 800)), 150};

    if (!tutorial) payout(verdict_.pairs, 5);
}

void OrderCheck::showMarks() {
    Sprite* bubble = hud_.order.bubble();
    if (!bubble) return;
    for (int i = 0; i <= hud_.order.requiredCount(); ++i) {
        // Mark 0 judges the product, so item marks run one ahead of itemOk: mark 3 reads
        // itemOk[2].
        const bool passed = i == 0 ? verdict_.baseOk : verdict_.itemOk[static_cast<std::size_t>(i - 1)];
        Sprite& mark = app::addSprite(*bubble, hud_.ctx, passed ? "OrderRightBtn.png" : "OrderWrongBtn.png",
                                      hud_.order.markSpot(i), 0);
        const std::string_view sound = passed ? "VoteSoundis.mp3" : "VoteIsClose.mp3";
        // The marks pop in one by one: the product's after 1 s, item 3's after 1.6 s.
        mark.run(sequence(delay(1 + 0.2 * i),
                          together(scaleTo(0.3, hud_.U), call([this, sound] { hud_.ctx.play(sound); }))));
    }
}

void OrderCheck::payout(int pairs, float delay) {
    app::Context& ctx = hud_.ctx;
    // Each pair indexes the spot arrays, so the count may not pass their size.
    pairs = std::clamp(pairs, 0, kMaxPairs);
    const orders::Reward share = orders::perPair(verdict_.reward, pairs);
    const Vec2 start = hud_.customerStart();
    for (int k = 1; k <= pairs; ++k) {
        const auto slot = static_cast<std::size_t>(k - 1);
        RewardFlight star;
        star.image = "ContestWinStar.png";
        star.from = start;
        star.wait = 0.2 * k + delay;
        star.waypoint = starSpots_[slot];
        star.angle = static_cast<float>(ctx.random.uniform(-30, 30));
        star.linger = 0.05 * k;
        star.to = kStarPanelSpot;
        star.sounds = true;
        star.share = hud_.ledger.owe(share.coins, share.stars);
        hud_.fly(star);

        RewardFlight coin = star;
        coin.image = "ContestWinCoin.png";
        coin.waypoint = coinSpots_[slot];
        coin.angle = static_cast<float>(ctx.random.uniform(-30, 30));
        coin.to = kCoinPanelSpot;
        coin.sounds = false;
        coin.share = -1;  // the star carries the pair's credit
        hud_.fly(coin);
    }

    if (hud_.tutorialRuns()) {
        ctx.state.FirstTimeStart = 3;
        hud_.content->run(sequence(eng::delay(8), call([this] { hud_.leaveForTransition(); })));
        return;
    }
    // The parameter hides the action of the same name, hence eng::delay. The offer comes after 3 +
    // 8 = 11 s; with a 5 s delay even the tenth star has landed by then, at 7 + 0.3 + 3.5 + 0.1 =
    // 10.9 s.
    hud_.content->run(sequence(eng::delay(3), call([this] {
                                   hud_.order.hide();
                                   hud_.order.handOver();
                               }),
                               eng::delay(8), call([this] { hud_.offers.openDoubleCoins(); })));
}

}  // namespace hud
