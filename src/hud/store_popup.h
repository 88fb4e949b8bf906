#pragma once

#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "hud/popup_frame.h"

namespace hud {

struct HudParts;

/// The store popup, whose one row for the player is a free-coins video worth 50 coins with a
/// 24-hour cooldown, the free-coins offer that the row opens over it, and the countdown that
/// shows the cooldown and ends it.
class StorePopup {
public:
    static constexpr int kFreeCoinsRow = 5;
    static constexpr int kFreeCoinsOffer = 2;
    static constexpr int kFreeCoins = 50;
    static constexpr float kCooldownHours = 24;
    static constexpr std::uint8_t kLive = 255;
    static constexpr std::uint8_t kDimmed = 150;

    explicit StorePopup(HudParts& hud) : hud_(hud) {}

    /// `ShopPopupCreate`: kind 1 from the "+" button, 2 from the level map; both look the same.
    void open(int kind);
    /// `ShopPopupSubCreate`: the offer of a row over the store.
    void openOffer(int kind);
    /// Touch-began while the store is up: only its close button answers.
    void closeTap(eng::Vec2 world);
    /// Touch-began while the offer is up.
    void offerTap(eng::Vec2 world);
    /// Touch-ended while the store is up: a tap (not a drag) on the free-coins button.
    void listTap(eng::Vec2 world);
    /// `CheckVideoCompleteFun1`: the free coins of a finished video, and the cooldown.
    void payFreeCoins();
    /// The HUD's per-frame update: the cooldown's countdown.
    void countdown();

    int kind() const { return kind_; }

private:
    void close();
    void closeOffer();
    void startCountdown();

    HudParts& hud_;
    int kind_ = 0;
    int row_ = 0;
    PopupFrame frame_;
    PopupFrame offer_;
    eng::Handle<eng::Sprite> panel_;
    eng::Handle<eng::ScrollView> list_;
    eng::Handle<eng::Sprite> closeButton_;
    eng::Handle<eng::Sprite> freeCoins_;
    eng::Handle<eng::Label> countdown_;
    eng::Handle<eng::Sprite> offerPicture_;
    eng::Handle<eng::Sprite> offerWatch_;
    eng::Handle<eng::Sprite> offerClose_;
};

}  // namespace hud
