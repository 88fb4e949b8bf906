#pragma once

// The public face of the HUD layer, which every play scene carries: what the map, the kitchens,
// the dress-up scene and the contest call. Its parts (panels, store, popups, the customer's
// order, the girl and her dialog, the tutorial steps) live in files of their own.

#include <memory>
#include <string>

#include "app/context.h"
#include "app/ombrix.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "hud/hud_host.h"

namespace hud {

struct HudParts;

/// The heads-up layer of a play scene: coin and star panels, the store with its free-coins
/// video, the double-coins, rate-us and lock popups, the customer's order bubble, its check and
/// payout, and the baker girl with her typed dialog, who leads the first-play tutorial.
class ShopView : public eng::Layer, public app::OmbrixRewardListener {
public:
    /// `hostCode` is the host's own scene code (0 map, 1 dress-up, 2..10 kitchens, 11 contest
    /// hall), so that the HUD acts on a kitchen only when its host is that kitchen.
    ShopView(app::Context& ctx, HudHost& host, int hostCode);
    /// Credits whatever coins and stars are still flying to the panels.
    ~ShopView() override;

    // Panels and touch routing.
    void ShowCoinPenal();
    void HideCoinPenal();
    void ParentLayerTouchClose();
    void ParentLayerTouchOpen();

    // Store and rewarded videos.
    void ShopPopupCreate(int kind);
    void ShopPopupSubCreate(int kind);
    void onRewardAdLoaded() override;
    void onRewardAdFailedToLoad() override;
    void onUserEarnedReward() override;

    // Coin and star effects and the small popups.
    void CoinAddEffect(int coins, int stars);
    void DubbleCoinPopupCrate();
    void RateUsPopupCrate();
    void LockPopupOpen(int kind);
    void CoinAndStarMinusEffect();

    // The customer's order.
    void OrderPopupOrderSet();
    void OrderPopupSet();
    void OrderPopupShow();
    void OrderPopuphide();
    void DilogCharcterItemPopupCreate();
    void DilogCharcterItemPopupShow();
    void DilogCharcterItemPopupHide();
    void OrderBookShow();
    void OrderBookHide();
    void ItemRadey();
    void ChackOrderIsComplate();
    void StarAndCoinCustomereffect(int pairs, float delay);

    // The girl and her dialog.
    void DressupgirlSet();
    void ShowDressupGirl(int step);
    void HideDressupGirl(int mode);
    void DilogPopup(int line);
    void DilogPopupshow(int line);

    // State other scenes read.
    bool storeOpen() const;
    bool lockOpen() const;
    bool rateUsOpen() const;
    /// The "+" button's tag: 10 while no store it opened is up.
    int plusButtonTag() const;
    /// Written by the cookie kitchen before it offers the order-book icon.
    int orderBookRaise = 0;

private:
    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);

    std::unique_ptr<HudParts> parts_;
};

}  // namespace hud
