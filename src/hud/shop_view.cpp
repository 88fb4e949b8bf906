/*
 * Joins the HUD's parts behind one layer and routes touches and calls from other scenes to them.
 * HudParts holds the shared state, the popup flags and the reward flights; ShopView owns it and
 * mostly forwards. A flight's share stays in the ledger from take-off to landing: the saved totals
 * already include it while the shown totals wait. When the layer is destroyed, settle() credits
 * whatever has not landed.
 */
#include "hud/shop_view.h"

#include <spdlog/spdlog.h>

#include "hud/hud_parts.h"

namespace hud {

using namespace eng;

// The parts -------------------------------------------------------------------------------------

HudParts::HudParts(ShopView& shopView, app::Context& context, HudHost& hudHost, int code)
    : view(shopView),
      ctx(context),
      host(hudHost),
      hostCode(code),
      U(context.metrics.U()),
      offX(context.metrics.GameLayerPositionX),
      offY(context.metrics.GameLayerPositionY),
      panels(*this),
      store(*this),
      video(*this),
      offers(*this),
      lock(*this),
      order(*this),
      check(*this),
      girl(*this),
      tutorial(*this) {}

// The code has to lie in the kitchens' range and also be the level now being played; the item
// strips are switched only then.
bool HudParts::hostIsKitchen() const {
    return hostCode >= app::kCake && hostCode <= app::kWeddingCake && ctx.state.WhichLevel == hostCode;
}

// Qualified because the plain name would find this member and call itself without end.
int HudParts::starTarget() const { return hud::starTarget(ctx.state.LevelComplate); }

void HudParts::playLater(std::string_view sound, double seconds) {
    // The view is captured without its characters, so pass a literal or a constant that outlives
    // the delay.
    view.run(sequence(delay(seconds), call([this, sound] { ctx.play(sound); })));
}

// `then` runs after both 0.1 s halves of the press, while `hold` keeps further touches out. The
// scales are given in units of U.
void HudParts::pressButton(Node& button, double hold, float down, float up, std::function<void()> then) {
    ctx.play(kClickSound);
    holdInput(hold);
    button.run(sequence(app::press(down * U, up * U, 0.1), call(std::move(then))));
}

bool HudParts::hits(const Node& node, Vec2 world) {
    const Node* parent = node.parent();
    // A bounding box is in the parent's coordinates, so the point is converted to that space
    // first; a node without a parent is never hit.
    return parent && node.boundingBox().contains(parent->toLocal(world));
}

void HudParts::leaveForTransition() {
    ctx.state.WhichFullAdDisplay = 2;
    ctx.open("Loding_Screen");
}

Vec2 HudParts::customerStart() const {
    const int c = ctx.state.LevelOrderCharcter;
    // Characters count from 1, so 3 reads entry 2; a number outside 1 to 5, such as 0, falls back
    // to the first spot.
    return c >= 1 && c <= 5 ? kCustomerStart[c - 1] : kCustomerStart[0];
}

void HudParts::fly(const RewardFlight& f) {
    // The share is saved at take-off, so the saved totals hold it even if the game is closed while
    // the token is in the air.
    if (f.share >= 0) saveSettled();
    Sprite& token = app::addSprite(*content, ctx, f.image, f.from, 0);
    auto burst = ctx.particleSystem("CoinUpPartical.plist");
    burst->setPosition(token.size().w / 2, token.size().h / 2);
    // Handles are kept for the later steps, which check that the nodes still exist before using
    // them.
    auto sparks = token.add(std::move(burst)).handle<ParticleSystem>();
    auto self = token.handle<Sprite>();
    // The flag is copied into each action, since `f` belongs to the caller and may be gone when
    // the sound is due.
    auto sound = [this, on = f.sounds](std::string_view name) {
        return call([this, on, name] {
            if (on) ctx.play(name);
        });
    };
    // The token waits unseen at scale 0. The first star of a payout with a 5 s delay waits 5.2 s
    // and lands 0.3 + 3.05 + 0.1 s later, at 8.65 s. The share is credited before the token
    // removes itself; a token with share -1 lands without credit.
    token.run(sequence(
        delay(f.wait),
        together(moveTo(0.3, f.waypoint), rotateTo(0.3, f.angle), scaleTo(0.3, 0.7f * U), sound("coin_drop_sound.mp3")),
        // The hop rides on the wait rather than holding it up.
        call([self, sparks] {
            if (Sprite* t = self.get()) t->run(jumpBy(0.2, {0, 0}, 10, 2));
            if (ParticleSystem* p = sparks.get()) p->start();
        }),
        delay(3 + f.linger),
        together(moveTo(0.1, f.to), rotateTo(0.1, 0), scaleTo(0.1, 0.6f * U), sound("Star_Sound.mp3")),
        call([this, share = f.share] {
            if (share >= 0) landShare(share);
        }),
        removeSelf()));
}

void HudParts::landShare(int share) {
    PayoutLedger::Share s;
    if (ledger.land(share, s)) panels.credit(s.coins, s.stars);
    // This has to follow credit(), which saves the bare totals. With 100 coins and two shares of
    // 10 in flight, 120 is saved; the first landing makes credit() save 110, and this call puts
    // back 120 for the share still flying.
    saveSettled();
}

void HudParts::saveSettled() { saveTotals(ctx.bridge, withShares(ctx.state, ledger.unpaid())); }

// The unpaid shares are taken out of the ledger and credited straight to the context, without the
// panels' labels and animations, because the view is going away.
void HudParts::settle() {
    const auto unpaid = ledger.takeUnpaid();
    if (unpaid.empty()) return;
    creditNow(ctx, unpaid);
    spdlog::debug("the HUD settled {} flying shares on its way out", unpaid.size());
}

// The layer -------------------------------------------------------------------------------------

ShopView::ShopView(app::Context& ctx, HudHost& host, int hostCode)
    : Layer(ctx.metrics.ViewResolutionSize), parts_(std::make_unique<HudParts>(*this, ctx, host, hostCode)) {
    HudParts& h = *parts_;
    ctx.analytics.setScreen("ShopView", "ShopView");
    ctx.analytics.logEvent("ShopViewStart");
    ctx.ombrix.removeOmbrixRewardListener();

    auto& content = add(make<Layer>(size()), 1);
    content.setScale(h.U);
    content.setPosition(h.offX, h.offY);
    // Set before the panels are built, as they attach their nodes to it.
    h.content = &content;

    h.panels.build();
    h.order.buildSharedNodes();

    TouchListener touch;
    touch.began = [this](const Touch& t) { return onTouchBegan(t); };
    touch.moved = [this](const Touch& t) { onTouchMoved(t); };
    touch.ended = [this](const Touch& t) { onTouchEnded(t); };
    // A lost touch is no tap on the store's list.
    touch.cancelled = touch.moved;
    setTouchListener(std::move(touch));
    ctx.engine.setInputEnabled(true);
}

// The landing actions end with the view, so the shares still in flight are paid here, while parts_
// is still alive.
ShopView::~ShopView() { parts_->settle(); }

bool ShopView::onTouchBegan(const Touch& t) {
    HudParts& h = *parts_;
    if (h.inputHeld()) return true;
    // Both points start at the touch, so a new gesture carries nothing over from the last one.
    h.touchBegan = h.touchNow = toLocal(t.location);
    const Vec2 at = t.location;

    // One popup kind takes the touches at a time, in this order; a touch that misses its
    // buttons does nothing else.
    if (h.rateUsOpen) {
        h.offers.rateUsTap(at);
    } else if (h.doubleCoinOpen) {
        h.offers.doubleCoinsTap(at);
    } else if (h.subPopupOpen) {
        h.store.offerTap(at);
    } else if (h.storeOpen) {
        h.store.closeTap(at);
    } else if (h.lockOpen) {
        h.lock.tap(at);
    } else if (h.order.closeTap(at) || h.order.bookTap(at)) {
    } else if (!h.ctx.state.isPlayAreaPopupOpen && h.panels.plusHit(at)) {
        // Not while another popup covers the play area: the store would open behind it.
        h.panels.disarmPlus();
        // The button is already disarmed here, so a second tap cannot open the store again during
        // the 0.2 s press before this callback.
        h.pressButton(*h.panels.plusButton, kHoldIconButton, 0.9f, 1, [this] { ShopPopupCreate(1); });
    } else {
        h.tutorial.bubbleTap(at);
    }
    return true;
}

void ShopView::onTouchMoved(const Touch& t) {
    HudParts& h = *parts_;
    if (h.inputHeld()) return;
    h.touchNow = toLocal(t.location);
}

void ShopView::onTouchEnded(const Touch& t) {
    HudParts& h = *parts_;
    if (h.inputHeld()) return;
    h.touchNow = toLocal(t.location);
    // List taps count when the finger lifts, once touchNow holds the end point to set against
    // touchBegan, so a drag can be told from a tap.
    if (h.storeOpen) h.store.listTap(t.location);
}

// Panels and touch routing.
void ShopView::ShowCoinPenal() { parts_->panels.setVisible(true); }
void ShopView::HideCoinPenal() { parts_->panels.setVisible(false); }
void ShopView::ParentLayerTouchClose() {
    // For a host that is not the current kitchen the call does nothing.
    if (parts_->hostIsKitchen()) parts_->host.setItemStripsTouch(false);
}
void ShopView::ParentLayerTouchOpen() {
    if (parts_->hostIsKitchen()) parts_->host.setItemStripsTouch(true);
}

// Store and rewarded videos.
void ShopView::ShopPopupCreate(int kind) { parts_->store.open(kind); }
void ShopView::ShopPopupSubCreate(int kind) { parts_->store.openOffer(kind); }
// Loading and failing need no answer here; only an earned reward starts a payout.
void ShopView::onRewardAdLoaded() {}
void ShopView::onRewardAdFailedToLoad() {}
void ShopView::onUserEarnedReward() { parts_->video.earned(); }

// Coin and star effects and the small popups.
void ShopView::CoinAddEffect(int coins, int stars) { parts_->panels.credit(coins, stars); }
void ShopView::DubbleCoinPopupCrate() { parts_->offers.openDoubleCoins(); }
void ShopView::RateUsPopupCrate() { parts_->offers.openRateUs(); }
void ShopView::LockPopupOpen(int kind) { parts_->lock.open(kind); }
void ShopView::CoinAndStarMinusEffect() { parts_->lock.pay(); }

// The customer's order.
void ShopView::OrderPopupOrderSet() { parts_->order.fillOrder(); }
void ShopView::OrderPopupSet() { parts_->order.build(); }
void ShopView::OrderPopupShow() { parts_->order.show(); }
void ShopView::OrderPopuphide() { parts_->order.hide(); }
void ShopView::DilogCharcterItemPopupCreate() { parts_->order.createPortrait(); }
void ShopView::DilogCharcterItemPopupShow() { parts_->order.openPopup(); }
void ShopView::DilogCharcterItemPopupHide() { parts_->order.closePopup(); }
void ShopView::OrderBookShow() { parts_->order.offerBook(); }
void ShopView::OrderBookHide() { parts_->order.withdrawBook(); }
void ShopView::ItemRadey() { parts_->order.handOver(); }
void ShopView::ChackOrderIsComplate() { parts_->check.check(); }
// Lets a caller outside the check start the flights; they use the verdict and spots that
// ChackOrderIsComplate() left behind.
void ShopView::StarAndCoinCustomereffect(int pairs, float delay) { parts_->check.payout(pairs, delay); }

// The girl and her dialog.
void ShopView::DressupgirlSet() { parts_->girl.build(); }
void ShopView::ShowDressupGirl(int step) { parts_->girl.show(step); }
void ShopView::HideDressupGirl(int mode) { parts_->girl.hide(mode); }
void ShopView::DilogPopup(int line) { parts_->girl.popup(line); }
void ShopView::DilogPopupshow(int line) { parts_->girl.showLine(line); }

// State other scenes read.
bool ShopView::storeOpen() const { return parts_->storeOpen; }
bool ShopView::lockOpen() const { return parts_->lockOpen; }
bool ShopView::rateUsOpen() const { return parts_->rateUsOpen; }
// Reads kPlusArmed while a tap may open the store, and 0 once the button has been disarmed.
int ShopView::plusButtonTag() const { return parts_->panels.plusButton->tag(); }

}  // namespace hud
