#pragma once

#include <array>

#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "orders/order.h"

namespace hud {

struct HudParts;

/// The customer's order in the kitchen: the speech bubble with the product and the thumbnails
/// of the items asked for, shown over the customer; the order popup with her portrait, reopened
/// from the order-book icon; and the hand-over of the finished product. The HUD holds its own
/// copy of the order, which the check compares with what the player made.
class OrderBubble {
public:
    /// The order-book icon's tag while it may be tapped.
    static constexpr int kBookArmed = 10;

    explicit OrderBubble(HudParts& hud) : hud_(hud) {}
    /// The dim layer, the close button and the order-book icon, all at scale 0.
    void buildSharedNodes();

    /// `OrderPopupOrderSet`: the order-book row being cooked, or a walk-in order drawn now.
    void fillOrder();
    /// `OrderPopupSet`: the bubble, hidden.
    void build();
    /// `OrderPopupShow` and `OrderPopuphide`.
    void show();
    void hide();
    /// `DilogCharcterItemPopupCreate`, `DilogCharcterItemPopupShow`, `DilogCharcterItemPopupHide`.
    void createPortrait();
    void openPopup();
    void closePopup();
    /// `OrderBookShow` and `OrderBookHide`.
    void offerBook();
    void withdrawBook();
    /// `ItemRadey`.
    void handOver();

    /// Touch-began, row 6: the popup's close button and the order-book icon.
    bool closeTap(eng::Vec2 world);
    bool bookTap(eng::Vec2 world);

    const orders::Order& order() const { return order_; }
    int requiredCount() const { return required_; }
    eng::Sprite* bubble() const { return bubble_; }
    /// Where the check's mark i stands in the bubble: on the product (0) or on item i's thumbnail.
    eng::Vec2 markSpot(int i) const;

    /// Set by the check: the bubble then shows shifted left by the play area's offset.
    bool checkStarted = false;
    eng::Sprite* bookIcon = nullptr;
    eng::Sprite* closeButton = nullptr;
    eng::ColorLayer* dim = nullptr;

private:
    void buildProduct();

    HudParts& hud_;
    orders::Order order_;
    int required_ = 0;
    eng::Sprite* bubble_ = nullptr;
    eng::Sprite* product_ = nullptr;
    eng::Label* plus_ = nullptr;
    eng::Sprite* portrait_ = nullptr;
    std::array<eng::Vec2, 3> thumbSpots_{};
};

}  // namespace hud
