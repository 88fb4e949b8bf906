#pragma once

// The HUD from the inside: what its parts share, and the parts themselves. Only the HUD's own
// files include this.

#include <functional>
#include <string_view>

#include "app/context.h"
#include "app/native_bridge.h"
#include "app/scene_kit.h"
#include "hud/credit.h"
#include "hud/girl_dialog.h"
#include "hud/hud_host.h"
#include "hud/lock_popup.h"
#include "hud/offers.h"
#include "hud/order_bubble.h"
#include "hud/order_check.h"
#include "hud/panels.h"
#include "hud/rewarded_video.h"
#include "hud/store_popup.h"
#include "hud/tutorial_steps.h"

namespace hud {

class ShopView;

inline constexpr int kPopupZ = 100;
inline constexpr eng::Color4 kDimColour{10, 10, 10, 170};
inline constexpr float kElasticPeriod = 0.3f;
inline constexpr int kAllBakeriesOpen = 9;
/// Seconds the HUD ignores touches after a popup button, the order popup's close button, and the
/// order-book icon or the "+" button.
inline constexpr double kHoldPopupButton = 0.8;
inline constexpr double kHoldCloseButton = 1.2;
inline constexpr double kHoldIconButton = 1.5;

inline constexpr std::string_view kClickSound = "click_btn.mp3";
inline constexpr std::string_view kPopupOpenSound = "pop up Window open.mp3";
inline constexpr std::string_view kPopupCloseSound = "pop up Window close.mp3";
inline constexpr std::string_view kToolSound = "Tool Entry & Exit 1.mp3";

/// Where a walk-in customer stands in the kitchen, as seen on the HUD: coins and stars start
/// there. Customers 1 to 5 at indices 0 to 4.
inline constexpr eng::Vec2 kCustomerStart[5] = {{524, 370}, {660, 590}, {632, 347}, {693, 334}, {670, 345}};
/// Where the flying coins and stars end: by the coin panel and by the star panel.
inline constexpr eng::Vec2 kCoinPanelSpot{298, 589};
inline constexpr eng::Vec2 kStarPanelSpot{538, 592};

/// One coin or star flying from the customer to a panel: it pops out to a waypoint on the
/// counter, hops, waits there and then darts to its panel, crediting its share of the ledger (if
/// it carries one) as it lands.
struct RewardFlight {
    std::string_view image;
    eng::Vec2 from;
    double wait = 0;  ///< before it pops out
    eng::Vec2 waypoint;
    float angle = 0;    ///< its tilt at the waypoint
    double linger = 0;  ///< added to the 3 s at the waypoint
    eng::Vec2 to;
    bool sounds = false;  ///< the drop and the landing sound
    int share = -1;       ///< its share in the ledger, or none
};

/// Everything the HUD is made of, and the little that all its parts share: the game, the host,
/// the content layer that holds the panels, the order and the girl (and whose running action is
/// the HUD's input hold), the popup flags, and the ledger of coins and stars still in flight.
struct HudParts {
    HudParts(ShopView& view, app::Context& ctx, HudHost& host, int hostCode);

    ShopView& view;
    app::Context& ctx;
    HudHost& host;
    const int hostCode;
    const float U;
    const float offX;
    const float offY;
    eng::Layer* content = nullptr;

    // One flag per popup, from its opening until its closing; they decide where a touch goes.
    bool rateUsOpen = false;
    bool doubleCoinOpen = false;
    bool subPopupOpen = false;
    bool storeOpen = false;
    bool lockOpen = false;

    /// The touch's first point and its latest, in the HUD's own coordinates.
    eng::Vec2 touchBegan;
    eng::Vec2 touchNow;

    PayoutLedger ledger;

    Panels panels;
    StorePopup store;
    RewardedVideo video;
    Offers offers;
    LockPopup lock;
    OrderBubble order;
    OrderCheck check;
    GirlDialog girl;
    TutorialSteps tutorial;

    /// `HoldInput`: the HUD ignores touches for that long.
    void holdInput(double seconds) { app::lockInput(*content, seconds); }
    bool inputHeld() const { return content->runsAnyAction(); }
    /// The first-play tutorial runs.
    bool tutorialRuns() const { return ctx.bridge.GetUserDefaultBool("isGamePlayFirstTime"); }
    /// The HUD's host is the kitchen that `WhichLevel` names.
    bool hostIsKitchen() const;
    /// The star target of the bakeries open now.
    int starTarget() const;
    void playLater(std::string_view sound, double seconds);

    /// A button's tap: the click, the input hold, and the press (to `down` · U, then to `up` · U,
    /// 0.1 s each) before `then` runs.
    void pressButton(eng::Node& button, double hold, float down, float up, std::function<void()> then);
    /// Whether a scene point lies in a node's box, in the space of the node that holds it.
    static bool hits(const eng::Node& node, eng::Vec2 world);
    /// `WhichFullAdDisplay` 2 and the transition screen.
    void leaveForTransition();
    void fly(const RewardFlight& flight);
    /// A flying share has landed: it is credited, unless it was already.
    void landShare(int share);
    /// Where a flight from the customer starts.
    eng::Vec2 customerStart() const;
    /// Credits what is still in flight, once: the HUD is going away.
    void settle();
    /// The save's totals as they stand once every share owed has landed: written as a share is
    /// owed and again as one lands (over the panels' own write of that frame), so that a kill
    /// while rewards fly keeps what they carry; the panels catch up in memory.
    void saveSettled();
};

}  // namespace hud
