#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/context.h"
#include "engine/bar.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "hud/credit.h"
#include "hud/hud_host.h"
#include "hud/shop_view.h"

namespace frontend {

/// The level map, the game's hub: a town of ten bakeries that a camera pans and zooms over. A
/// bakery's popup sends the player into one of its kitchens with a walk-in customer; the order
/// book lists the pending customer orders (a new one every 10 s, up to four), sends the player
/// into an order's kitchen and, on the way back, judges the creation and pays for it. The map
/// also leads the first-play tutorial's map steps, hosts the HUD and routes to every scene by
/// its code. A new one is built on every visit.
///
/// Its parts share one class and its state, a file each: the map and camera, the buttons and
/// touch routing, the level popup, the orders and their timer, the order book, and the judgement
/// and payout.
class LevelScreen : public eng::Layer, public hud::HudHost, public hud::MapTutorialHooks {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit LevelScreen(app::Context& ctx);
    /// Credits what is still flying of a payout and ends a judged order, once.
    ~LevelScreen() override;

    // Camera, tutorial hand and router.
    void LayerMoveByLevel(int stop, float delay, float duration) override;
    void HandEffect(int spot) override;
    void hideHand() override;
    /// Opens a scene by its code: the map without ads, any other with an interstitial and a banner.
    void RediratView(int code);

    // Level popup.
    void LevelPopupOpen(int bakery, int mode, float delay) override;
    void UnlockLevelEffect() override;
    void closeLevelPopup() override;

    // Orders and the new-order timer.
    void CalculatePandingOrder();
    void OrderSet();
    void RemoveOrder();
    void OrderBookEffect() override;
    void IsChackLevelUnlock();

    // Order book, judgement and payout.
    void OrderBookOpen();
    void ShowOrderBookOpen();
    void OrderItemCreate(int row);
    void ChackOrderIsComplate();
    void showOrderBookPlay() override;

    hud::MapTutorialHooks* mapTutorial() override { return this; }

    static constexpr int kBakeries = 10;
    /// The tag of the More button while it rests after a tap.
    static constexpr int kMoreResting = 100;
    /// Backdrop tags of the level popup: an ordinary bakery, the tutorial's unlock popup and its
    /// first, empty one. Kitchen choices answer only on an ordinary bakery.
    static constexpr int kPopupOrdinary = 0;
    static constexpr int kPopupUnlock = 10;
    static constexpr int kPopupTutorialFirst = 20;

private:
    /// Where the camera stands to show the overview (stop 0) or bakery k.
    struct CameraStop {
        eng::Vec2 position;
        float scale = 0;
    };

    /// The level popup, built anew at each opening.
    struct LevelPopup {
        bool open = false;
        eng::Handle<eng::Layer> layer;
        eng::Sprite* backdrop = nullptr;
        eng::Sprite* closeButton = nullptr;
        int levelChoiceCount = 0;
        std::array<eng::Sprite*, 3> frames{};
        std::array<eng::Sprite*, 3> icons{};
    };

    /// The order book, built once per visit, and the judgement of an order it pays for.
    struct OrderBook {
        bool open = false;
        eng::ColorLayer* dim = nullptr;
        eng::Layer* popup = nullptr;
        std::array<eng::Sprite*, 5> rowBacks{};      ///< rows 1 to 4
        std::array<eng::Sprite*, 5> rowCustomers{};  ///< rows 1 to 4; a row's tap target
        eng::Sprite* play = nullptr;
        eng::Sprite* close = nullptr;
        eng::Label* coinLabel = nullptr;
        eng::Label* starLabel = nullptr;
        // The detail area of the selected row, rebuilt for each row.
        eng::Sprite* product = nullptr;
        std::vector<eng::Sprite*> thumbs;
        eng::Label* plus = nullptr;
        int selectedOrderRow = 1;

        int requiredItemCount = 0;
        bool orderBaseOk = false;
        std::array<bool, 3> orderItemOk{};
        bool orderAllOk = false;
        int pairs = 0;
        std::array<int, 5> orderRewardStars{};  ///< by row 1 to 4
        std::array<int, 5> orderRewardCoins{};
        std::array<eng::Sprite*, 4> marks{};
        eng::Sprite* stamp = nullptr;

        /// Judging an order, from the opening until the order is removed.
        bool judging = false;
        /// The shares of the payout, owed from the judgement until each star lands.
        hud::PayoutLedger ledger;
    };

    // Set-up.
    void layMap();
    void addBakeries();
    void fillMapStops();
    void startTutorialSteps();
    void enterCamera();
    void addButtons();
    void addAdButtons();

    // Touches.
    bool onTouchBegan(const eng::Touch& touch);
    bool busy() const;
    bool buttonsTap(eng::Vec2 onButtons);
    void bakeriesTap(eng::Vec2 onMap);
    /// A map button's tap: the click, the 0.8 s lock, the press to `down` · U and back to `up` · U,
    /// then `then`.
    void pressMapButton(eng::Node& button, float down, float up, std::function<void()> then);
    void lockMap();

    // Level popup.
    void levelPopupTap(const eng::Touch& touch);
    void levelPopupFollowUp(int mode);
    void shrinkLevelPopup();
    void chooseKitchen(int code);

    // Order book.
    void orderBookTap(const eng::Touch& touch);
    void layOutRows(int highlighted);
    void closeOrderBook();
    void clearDetail();

    // Judgement and payout.
    void judgeAndPay();
    void showMarks();
    void stampOrder();
    void flyRewards();
    void landShare(int share);
    /// Credits every share still owed: through the HUD while it is there, else straight to the
    /// saved totals under the same star cap.
    void settlePayout();
    /// The save as it stands once the payout is over: the order paid and gone. Written when the
    /// order is judged and again as each share lands (over the HUD's own write of that frame),
    /// so that a kill mid-payout neither loses the shares in flight nor leaves a paid order in
    /// the book to be paid again; the panels and the book catch up in memory.
    void saveSettledPayout();

    /// The new-order tick every 10 s, the first 6 s from now, until four orders are pending.
    void startOrderTicks();
    bool tutorialRuns() const;

    app::Context& ctx_;
    const float U_;
    hud::ShopView* hud_ = nullptr;
    eng::Handle<hud::ShopView> hudHandle_;
    eng::Layer* mapLayer_ = nullptr;
    eng::Layer* buttonLayer_ = nullptr;
    eng::Layer* handLayer_ = nullptr;
    eng::Sprite* frontTile1_ = nullptr;
    std::array<eng::Sprite*, kBakeries + 1> bakeries_{};  ///< 1 to 10
    std::array<eng::Sprite*, kBakeries + 1> unlocks_{};   ///< 1 to 10
    std::array<CameraStop, kBakeries + 1> mapStops_{};

    eng::Sprite* orderButton_ = nullptr;
    eng::Sprite* contestButton_ = nullptr;
    eng::Sprite* shopButton_ = nullptr;
    eng::Sprite* homeButton_ = nullptr;
    eng::Sprite* newOrderBubble_ = nullptr;
    eng::ParticleSystem* confetti_ = nullptr;
    eng::Sprite* more_ = nullptr;
    eng::Sprite* youtube_ = nullptr;
    eng::Sprite* iconAdFrame_ = nullptr;
    eng::Sprite* hand_ = nullptr;
    eng::Vec2 touchPoint_;

    LevelPopup popup_;
    OrderBook book_;
};

}  // namespace frontend
