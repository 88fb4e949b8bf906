/*
 * Holds the customer's order and shows it as a bubble in the kitchen or, with her portrait, in the
 * order popup. build() settles the order, counts its required items and then draws product and
 * thumbnails as children of the bubble, so that they move, scale and vanish with it. The same
 * bubble node serves both places: openPopup() moves it beside the portrait, and show() puts it
 * back over the customer. Most nodes are hidden by scale 0 instead of being removed. The book
 * icon's tag decides whether a tap may open the popup.
 */
#include "hud/order_bubble.h"

#include <fmt/format.h>

#include <cmath>

#include "hud/hud_parts.h"
#include "hud/shop_view.h"
#include "orders/draw.h"
#include "orders/pictures.h"

namespace hud {

using namespace eng;

namespace {

/// Per customer (1 to 5 at indices 0 to 4): the bubble over her in the kitchen (all as high as the
/// coin and star panels let it stand, clear of the boxed product below it), the bubble beside
/// her portrait in the order popup, the portrait itself and whether it is mirrored, and her hand
/// in the kitchen's world, where the product goes.
struct CustomerSpots {
    Vec2 bubble;
    Vec2 popupBubble;
    Vec2 portrait;
    bool mirrored;
    Vec2 hand;
};
constexpr CustomerSpots kCustomers[5] = {
    {{695, 447}, {250, 140}, {90, 128}, false, {3123, -43}},  {{429, 447}, {294, 148}, {107, 136}, true, {3227, -64}},
    {{481, 447}, {270, 152}, {100, 135}, true, {3244, -63}},  {{530, 452}, {315, 159}, {133, 136}, true, {3305, -74}},
    {{490, 452}, {280, 160}, {125, 140}, false, {3271, -64}},
};

// Customers count from 1; any number outside 1 to 5 gives nullptr, and callers then use a zero
// position or skip the step.
const CustomerSpots* spotsOf(int customer) {
    return customer >= 1 && customer <= 5 ? &kCustomers[customer - 1] : nullptr;
}

std::string_view bubbleImage(int customer) {
    return customer == 1 ? "PlayAreaOrderPopup_1.png" : "PlayAreaOrderPopup_2.png";
}

const FontStyle kPlusFont{"BaroneysTextured.ttf", 60, true};
constexpr Color3 kPlusColour{128, 40, 16};

}  // namespace

// Everything here starts at scale 0 and is scaled up when needed. openPopup() and offerBook() use
// these nodes without a null check, so this has to run before them.
void OrderBubble::buildSharedNodes() {
    app::Context& ctx = hud_.ctx;
    Layer& content = *hud_.content;
    // The dim reaches past the content's offset on every side, so that it darkens the whole view
    // also on a frame wider or taller than the design's (at 20:9 it fell a unit short on the left).
    const float ox = std::abs(hud_.offX), oy = std::abs(hud_.offY);
    // The absolute offsets make the layer grow whichever way the content is shifted: an offX of
    // -30 adds 60 to the width and puts the left edge at -30.
    dim =
        &content.add(make<ColorLayer>(Size{content.size().w + 2 * ox, content.size().h + 2 * oy}, kDimColour), kPopupZ);
    dim->setPosition(-ox, -hud_.offY - oy);
    dim->setScale(0);
    closeButton =
        &app::addSprite(content, ctx, "ClosePopupButton.png", {1075 + hud_.offX, 575 + hud_.offY}, 0, kPopupZ);
    bookIcon = &app::addSprite(content, ctx, "OrderBookIcon.png", {55 - hud_.offX, 50 - hud_.offY}, 0, kPopupZ);
    // Tag 0 means not armed: bookTap() accepts the icon only with kBookArmed.
    bookIcon->setTag(0);
}

// The order comes from one of three sources: the chosen row of the order book, the bare scene for
// a level without kitchen rules, or a random walk-in draw. An OrderPelay outside the list leaves
// order_ as it was.
void OrderBubble::fillOrder() {
    const app::GameState& s = hud_.ctx.state;
    if (!s.DirectTapLevel) {
        if (s.OrderPelay >= 0 && s.OrderPelay < static_cast<int>(s.OrderItem.size())) {
            order_ = orders::fromRow(s.OrderItem[static_cast<std::size_t>(s.OrderPelay)]);
            order_.OrderCustomer = 0;  // the bubble holds columns 1 to 9 only
        }
        return;
    }
    if (!orders::kitchenRules(s.WhichLevel)) {
        order_.OrderScene = s.WhichLevel;
        return;
    }
    order_ = orders::drawWalkIn(hud_.ctx.random, s.WhichLevel);
}

// The steps build on each other: the plus sign must exist before buildProduct() places it, and
// required_ must be counted from the finished order before the thumbnails are laid out. The bubble
// itself starts at scale 0 and opacity 0 until show() or openPopup() brings it in.
void OrderBubble::build() {
    app::Context& ctx = hud_.ctx;
    const int customer = ctx.state.LevelOrderCharcter;
    const CustomerSpots* spots = spotsOf(customer);
    bubble_ = &app::addSprite(*hud_.content, ctx, bubbleImage(customer), spots ? spots->bubble : Vec2{}, 0);
    bubble_->setOpacity(0);
    plus_ = &app::addLabel(*bubble_, ctx, "+", kPlusFont, {181, 122});
    plus_->setColor(kPlusColour);

    if (hud_.tutorialRuns() && ctx.state.FirstTimeStart == 2) {
        // The tutorial's first kitchen asks for the cake alone.
        order_.OrderScene = ctx.state.WhichLevel;
        plus_->setVisible(false);
    } else {
        fillOrder();
    }
    required_ = orders::requiredCount(order_);
    buildProduct();
}

void OrderBubble::buildProduct() {
    app::Context& ctx = hud_.ctx;
    const orders::ProductPicture picture = orders::productPicture(order_);
    const orders::ThumbLayout thumbs = orders::bubbleThumbs(required_);
    // The spots are kept because markSpot() hands them out later.
    thumbSpots_ = thumbs.spots;
    // While the tutorial runs every cake bubble shows the cake large and alone.
    const bool cakeAlone = order_.OrderScene == app::kCake && hud_.tutorialRuns();

    if (!picture.base.empty()) {
        const Size bubbleSize = bubble_->size();
        product_ = &app::addSprite(*bubble_, ctx, picture.base, picture.bubble.position, picture.bubble.scale);
        if (cakeAlone) {
            product_->setPosition(bubbleSize.w / 2, bubbleSize.h / 2);
            product_->setScale(0.5f);
        }
        const Size base = product_->size();
        // The layers are children of the product, so its scale applies to them too. A BaseCentre
        // layer counts from the middle: on a base of 200 by 100, a position of {10, -5} ends up at
        // {110, 45}.
        for (const orders::Layer& l : picture.layers) {
            const Vec2 at =
                l.anchor == orders::LayerAnchor::BaseCentre ? Vec2{base.w / 2, base.h / 2} + l.position : l.position;
            auto& part = app::addSprite(*product_, ctx, l.image, at, 1, l.z);
            part.setScale(l.scale.x, l.scale.y);
        }
        plus_->setPosition(picture.bubblePlus);
    }
    if (cakeAlone) return;
    for (int i = 0; i < required_; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const std::string name =
            orders::thumbnailName(order_.OrderScene, order_.OrderCategory[slot], order_.OrderCategoryItem[slot]);
        // An item without a thumbnail leaves its place empty; the others keep their spots, so
        // markSpot(i + 1) still matches item i.
        if (!name.empty()) app::addSprite(*bubble_, ctx, name, thumbSpots_[slot], thumbs.scale);
    }
}

// Spot 0 is the product and spots 1 and up are the thumbnails, in the bubble's own coordinates.
// With two thumbnails, markSpot(3) gives the zero position. Expects i to be 0 or more.
Vec2 OrderBubble::markSpot(int i) const {
    if (i == 0) return product_ ? product_->position() : Vec2{};
    return i <= static_cast<int>(thumbSpots_.size()) ? thumbSpots_[static_cast<std::size_t>(i - 1)] : Vec2{};
}

void OrderBubble::show() {
    if (!bubble_) return;
    const int customer = hud_.ctx.state.LevelOrderCharcter;
    // Image and position are set anew each time, because the popup may have left its own behind.
    bubble_->setImage(bubbleImage(customer));
    if (const CustomerSpots* spots = spotsOf(customer))
        bubble_->setPosition(spots->bubble.x - (checkStarted ? hud_.offX : 0), spots->bubble.y);
    bubble_->run(together(fadeTo(0.5, 255), scaleTo(0.5, hud_.U)));
}

void OrderBubble::hide() {
    if (bubble_) bubble_->run(together(fadeTo(0.5, 0), scaleTo(0.5, 0)));
}

void OrderBubble::createPortrait() {
    const int customer = hud_.ctx.state.LevelOrderCharcter;
    const CustomerSpots* spots = spotsOf(customer);
    portrait_ = &app::addSprite(*hud_.content, hud_.ctx, fmt::format("PlayAreaCharacter_{}.png", customer),
                                spots ? spots->portrait - Vec2{hud_.offX, hud_.offY} : Vec2{}, 0, kPopupZ);
    if (spots) portrait_->setFlipX(spots->mirrored);
}

// The portrait grows for 0.3 s, then the bubble waits 0.5 s and grows for 0.5 s, 1.3 s in all.
// With the 0.2 s press before it, this fills the 1.5 s of kHoldIconButton, so keep the timings in
// step.
void OrderBubble::openPopup() {
    const float U = hud_.U;
    hud_.view.ParentLayerTouchClose();
    // Disarmed at once, since the icon is still visible while it shrinks.
    bookIcon->setTag(0);
    bookIcon->run(scaleTo(0.3, 0));
    hud_.ctx.state.isPlayAreaPopupOpen = true;
    closeButton->setScale(0.7f * U);
    dim->setScale(1.2f * U);
    if (!portrait_) return;
    portrait_->run(sequence(scaleTo(0.3, 0.8f * U), call([this, U] {
                                if (!bubble_) return;
                                bubble_->setImage("PlayAreaOrderPopup_1.png");
                                if (const CustomerSpots* spots = spotsOf(hud_.ctx.state.LevelOrderCharcter))
                                    bubble_->setPosition(spots->popupBubble - Vec2{hud_.offX, hud_.offY});
                                // The bubble was added without a z of its own; left there, it
                                // would lie under the dim layer.
                                bubble_->setZ(kPopupZ);
                                bubble_->run(sequence(delay(0.5), together(fadeTo(0.5, 255), scaleTo(0.5, 0.9f * U))));
                            })));
}

// The bubble is gone after 0.8 s, and then the portrait shrinks until 1.1 s. Only then does finish
// lift the dim, reopen the parent's touches and offer the book again; without a portrait it runs
// at once.
void OrderBubble::closePopup() {
    // The bubble shrinks away fully opaque; it keeps its popup place until it is shown again.
    if (bubble_) bubble_->run(sequence(delay(0.3), together(fadeTo(0.5, 255), scaleTo(0.5, 0))));
    auto finish = [this] {
        hud_.ctx.state.isPlayAreaPopupOpen = false;
        closeButton->setScale(0);
        dim->setScale(0);
        hud_.view.ParentLayerTouchOpen();
        offerBook();
    };
    if (portrait_)
        portrait_->run(sequence(delay(0.8), scaleTo(0.3, 0), call(finish)));
    else
        finish();
}

void OrderBubble::offerBook() {
    const app::GameState& s = hud_.ctx.state;
    // The juice kitchen of the tutorial offers the icon before it may be tapped.
    bookIcon->setTag(hud_.tutorialRuns() && s.FirstTimeStart == 5 ? 0 : kBookArmed);
    bookIcon->run(scaleTo(0.3, hud_.U));
    // In the cookie kitchen the icon's height depends on orderBookRaise: 200 when it is 1,
    // otherwise 50, less the offset.
    if (s.WhichLevel == app::kCookie)
        bookIcon->setPosition(55 - hud_.offX, (hud_.view.orderBookRaise == 1 ? 200 : 50) - hud_.offY);
}

void OrderBubble::withdrawBook() {
    bookIcon->setTag(0);
    bookIcon->run(scaleTo(0.3, 0));
}

// Sends the product to the customer's hand, shrinking on the way, for the levels from kCake to
// kWeddingCake. The hand spots are in design units, so sx() and sy() scale them to the actual
// world. Null entries in the host's list are skipped.
void OrderBubble::handOver() {
    const app::GameState& s = hud_.ctx.state;
    if (s.WhichLevel < app::kCake || s.WhichLevel > app::kWeddingCake) return;
    const CustomerSpots* spots = spotsOf(s.LevelOrderCharcter);
    if (!spots) return;
    const Vec2 hand{spots->hand.x * hud_.ctx.metrics.sx(), spots->hand.y * hud_.ctx.metrics.sy()};
    for (Node* product : hud_.host.productNodes())
        if (product) product->run(sequence(delay(0.5), together(moveTo(0.3, hand), scaleTo(0.3, 0))));
}

bool OrderBubble::closeTap(Vec2 world) {
    // The scale tells whether the popup is open, as the closed button is at 0 and not invisible.
    if (!closeButton || closeButton->scale() <= 0.1f || !HudParts::hits(*closeButton, world)) return false;
    // The press ends at 0.7, the scale openPopup() gave the button, so it does not jump before
    // closePopup() hides it.
    hud_.pressButton(*closeButton, kHoldCloseButton, 0.6f, 0.7f, [this] { closePopup(); });
    return true;
}

bool OrderBubble::bookTap(Vec2 world) {
    if (!bookIcon || bookIcon->tag() != kBookArmed || !HudParts::hits(*bookIcon, world)) return false;
    // In tutorial step 6 the tap also moves the tutorial on, before the press starts and the popup
    // opens.
    if (hud_.tutorialRuns() && hud_.ctx.state.FirstTimeStart == 6) hud_.tutorial.reviewJuiceOrder();
    hud_.pressButton(*bookIcon, kHoldIconButton, 0.9f, 1, [this] { openPopup(); });
    return true;
}

}  // namespace hud
