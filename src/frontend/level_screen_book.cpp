// The order book: the pending customers, the selected order's product, items and reward, and its
// Play button into the order's kitchen.

#include "frontend/level_screen.h"

#include <fmt/format.h>

#include "app/native_bridge.h"
#include "app/scene_kit.h"
#include "orders/judge.h"
#include "orders/pictures.h"

namespace frontend {

using namespace eng;

namespace {

constexpr float kElastic = 0.3f;
constexpr float kOpenScale = 0.9f;
constexpr Color4 kDim{10, 10, 10, 170};
constexpr int kDimZ = 100;
constexpr int kBookZ = 102;
constexpr int kReviewStage = 5;
// Entry 0 is a blank, so a row number from 1 to 4 indexes these tables directly. Rows 1 and 2
// stand on the left page, upper then lower, and rows 3 and 4 likewise on the right.
constexpr std::array<Vec2, 5> kRowBacks{{{}, {220, 265}, {220, 128}, {890, 265}, {890, 128}}};
constexpr std::array<Vec2, 5> kRowCustomers{{{}, {158, 270}, {158, 130}, {955, 270}, {955, 130}}};
constexpr Color3 kRewardColour{208, 84, 24};
constexpr Color3 kPlusColour{128, 40, 16};

std::string customerPicture(int customer, bool highlighted) {
    return highlighted ? fmt::format("OrderCharacter_{}_1.png", customer)
                       : fmt::format("OrderCharacter_{}.png", customer);
}

}  // namespace

// Builds the book without showing it: the dim is invisible and the popup has scale 0 until
// ShowOrderBookOpen reveals them. The pending orders must be loaded first, because the customers'
// pictures are read from their rows here.
void LevelScreen::OrderBookOpen() {
    auto& dim = add(make<ColorLayer>(size(), kDim), kDimZ);
    dim.setScale(1.2f * U_);
    dim.setVisible(false);
    book_.dim = &dim;
    auto& popup = add(make<Layer>(size()), kBookZ);
    popup.setPosition(ctx_.metrics.GameLayerPositionX, ctx_.metrics.GameLayerPositionY);
    popup.setScale(0);
    book_.popup = &popup;

    app::addSprite(popup, ctx_, "ShopPopupPenal.png", {548, 320}, U_);
    app::addSprite(popup, ctx_, "OrderBookPenal.png", {556, 202}, U_);
    app::addSprite(popup, ctx_, "ShopPopupPenalUp.png", {548, 320}, U_);
    for (int row = 1; row <= orders::kMaxPending; ++row) {
        const auto r = static_cast<std::size_t>(row);
        book_.rowBacks[r] =
            &app::addSprite(popup, ctx_, row <= 2 ? "OrderBackR.png" : "OrderBackL.png", kRowBacks[r], U_);
        book_.rowBacks[r]->setVisible(false);
        const int customer = ctx_.state.OrderItem[r][orders::column::OrderCustomer];
        book_.rowCustomers[r] = &app::addSprite(popup, ctx_, customerPicture(customer, false), kRowCustomers[r], U_);
        book_.rowCustomers[r]->setVisible(false);
    }
    const FontStyle heading{.file = "BaroneysTextured.ttf", .size = 45, .bold = true};
    Label& title = app::addLabel(popup, ctx_, "Order Book", heading, {548, 552});
    title.setOutline(kWhite, 1);
    // White on the book's light page needs a rim of ink to be read at all.
    Label& subtitle = app::addLabel(popup, ctx_, "Do you have anything new today?", heading, {560, 387});
    subtitle.setOutline({128, 40, 16}, 2);
    book_.close = &app::addSprite(popup, ctx_, "ClosePopupButton.png", {902, 519}, 0.7f * U_);
    book_.play = &app::addSprite(popup, ctx_, "OrderBookBtn.png", {555, 30}, U_);
    app::addSprite(popup, ctx_, "ContestWinCoin.png", {670, 210}, 0.7f * U_);
    app::addSprite(popup, ctx_, "ContestWinStar.png", {670, 140}, 0.7f * U_);
    const FontStyle reward{.file = "BaroneysTextured.ttf", .size = 50, .bold = true};
    book_.coinLabel = &app::addLabel(popup, ctx_, "+0", reward, {745, 210});
    book_.coinLabel->setColor(kRewardColour);
    book_.starLabel = &app::addLabel(popup, ctx_, "+0", reward, {745, 140});
    book_.starLabel->setColor(kRewardColour);
    ctx_.analytics.logEvent("OrderBookOpen");
}

// Shows the book in one of two ways. With OrderPelay at 0 the player browses the pending orders,
// starting at row 1; otherwise OrderPelay is the row just played, and judgeAndPay takes over. The
// constructor schedules this call itself when it finds such a row.
void LevelScreen::ShowOrderBookOpen() {
    app::GameState& s = ctx_.state;
    run(sequence(delay(0.3), call([this] { ctx_.play("pop up Window open.mp3"); })));
    s.isPlayAreaPopupOpen = true;
    book_.open = true;
    book_.dim->setVisible(true);

    if (s.OrderPelay == 0) {
        // The book's nodes last for the whole visit, so marks and a stamp left by an earlier
        // judgement must be shrunk away before browsing. Both are null until a judgement has made
        // them.
        for (Sprite* mark : book_.marks)
            if (mark) mark->setScale(0);
        if (book_.stamp) book_.stamp->setScale(0);
        // HandEffect sets stage 5 once its hand shows at spot 3. In that state the player can
        // neither play nor close the book; showOrderBookPlay later brings back Play, while the
        // close button stays hidden.
        const bool review = tutorialRuns() && s.FirstTimeStart == kReviewStage;
        book_.play->setVisible(!review);
        book_.close->setVisible(!review);
        if (review) mapLayer_->run(sequence(delay(1), call([this] { hud_->ShowDressupGirl(11); })));
        OrderItemCreate(1);
        book_.selectedOrderRow = 1;
        layOutRows(1);
    } else {
        judgeAndPay();
    }
    book_.popup->run(elasticInOut(scaleTo(0.5, kOpenScale * U_), kElastic));
}

// Brings the rows in line with the current orders. With MaxOrder 2 and highlighted 1, customers 1
// and 2 show, and row 1 alone gets its back and its highlighted picture.
void LevelScreen::layOutRows(int highlighted) {
    const app::GameState& s = ctx_.state;
    for (int row = 1; row <= orders::kMaxPending; ++row) {
        const auto r = static_cast<std::size_t>(row);
        book_.rowBacks[r]->setVisible(false);
        Sprite& customer = *book_.rowCustomers[r];
        // Read again at each layout, since orders may have been added or removed after the book
        // was built.
        customer.setImage(customerPicture(s.OrderItem[r][orders::column::OrderCustomer], false));
        customer.setVisible(row <= s.MaxOrder);
    }
    // Checked after the loop, so a row number outside 1 to 4 still lays out the customers and just
    // leaves none highlighted.
    if (highlighted < 1 || highlighted > orders::kMaxPending) return;
    const auto h = static_cast<std::size_t>(highlighted);
    book_.rowBacks[h]->setVisible(true);
    book_.rowCustomers[h]->setImage(customerPicture(s.OrderItem[h][orders::column::OrderCustomer], true));
}

// Takes the selected row's nodes off the popup and then drops the pointers to them, so that a
// second call finds nothing to remove. The product's layers are its children and go with it.
void LevelScreen::clearDetail() {
    if (book_.product) book_.product->removeFromParent();
    for (Sprite* thumb : book_.thumbs) thumb->removeFromParent();
    if (book_.plus) book_.plus->removeFromParent();
    book_.product = nullptr;
    book_.thumbs.clear();
    book_.plus = nullptr;
}

// Rebuilds the detail area for one row and highlights that row. It doesn't clear another row's
// highlight: orderBookTap does so beforehand, and ShowOrderBookOpen calls layOutRows afterwards.
void LevelScreen::OrderItemCreate(int row) {
    if (row < 1 || row > orders::kMaxPending) return;
    const auto r = static_cast<std::size_t>(row);
    Layer& popup = *book_.popup;
    clearDetail();
    book_.orderRewardStars[r] = 50;
    book_.orderRewardCoins[r] = 100;
    book_.plus =
        &app::addLabel(popup, ctx_, "+", {.file = "BaroneysTextured.ttf", .size = 60, .bold = true}, {435, 175});
    book_.plus->setColor(kPlusColour);

    const orders::Order order = orders::fromRow(ctx_.state.OrderItem[r]);
    book_.rowBacks[r]->setVisible(true);
    book_.rowCustomers[r]->setTag(order.OrderCustomer);
    book_.rowCustomers[r]->setImage(customerPicture(order.OrderCustomer, true));

    book_.requiredItemCount = orders::requiredCount(order);
    // The reward shown depends on the number of required items, not on which items they are.
    const orders::Reward full = orders::fullMapReward(book_.requiredItemCount);
    book_.orderRewardCoins[r] = full.coins;
    book_.orderRewardStars[r] = full.stars;
    book_.coinLabel->setText(fmt::format("+{}", book_.orderRewardCoins[r]));
    book_.starLabel->setText(fmt::format("+{}", book_.orderRewardStars[r]));

    const orders::ProductPicture picture = orders::productPicture(order);
    Sprite& product = app::addSprite(popup, ctx_, picture.base, picture.book.position, picture.book.scale * U_);
    for (const orders::Layer& l : picture.layers) {
        // A BaseCentre layer is placed by its offset from the middle of the base picture: on a
        // base of 200 by 100, an offset of (10, -5) lands at (110, 45). Other layers give their
        // position in the base's own coordinates.
        const Vec2 at = l.anchor == orders::LayerAnchor::BaseCentre
                            ? Vec2{product.size().w / 2 + l.position.x, product.size().h / 2 + l.position.y}
                            : l.position;
        // Added at scale 1 and then given its own x and y scales, because the parent product
        // already carries the book scale and U.
        Sprite& part = app::addSprite(product, ctx_, l.image, at, 1, l.z);
        part.setScale(l.scale.x, l.scale.y);
    }
    book_.product = &product;

    const orders::ThumbLayout thumbs = orders::bookThumbs(book_.requiredItemCount);
    for (int i = 0; i < book_.requiredItemCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const std::string name =
            orders::thumbnailName(order.OrderScene, order.OrderCategory[n], order.OrderCategoryItem[n]);
        book_.thumbs.push_back(&app::addSprite(popup, ctx_, name, thumbs.spots[n], thumbs.scale * U_));
    }
}

// Shrinks the popup instead of removing it, so the same nodes can be shown again. The dim hides
// after 0.3 s, when the shrink ends, but the open flags drop at once.
void LevelScreen::closeOrderBook() {
    ctx_.play("pop up Window close.mp3");
    book_.popup->run(elasticInOut(scaleTo(0.3, 0), kElastic));
    book_.dim->run(sequence(delay(0.3), hide()));
    book_.open = false;
    ctx_.state.isPlayAreaPopupOpen = false;
}

void LevelScreen::showOrderBookPlay() { book_.play->setVisible(true); }

// Tests Play, then the close button, then the customers, in the popup's own coordinates. A button
// hidden by the tutorial takes no tap.
void LevelScreen::orderBookTap(const Touch& touch) {
    app::GameState& s = ctx_.state;
    const Vec2 at = book_.popup->toLocal(touch.location);
    const int row = book_.selectedOrderRow;
    // Play starts the selected order; a book that shows none has nothing to start.
    const bool showsOrder = row >= 1 && row <= s.MaxOrder;
    if (book_.play->visible() && showsOrder && book_.play->boundingBox().contains(at)) {
        pressMapButton(*book_.play, 0.9f, 1, [this, row] {
            closeOrderBook();
            app::GameState& g = ctx_.state;
            // A row other than 0 makes the next map open the book and judge this order.
            g.OrderPelay = row;
            g.DirectTapLevel = false;
            // With 0 here, the next map's enterCamera starts at the overview, without the veil and
            // zoom used after a bakery visit.
            g.LastTapLevelInt = 0;
            for (int i = 10; i <= 89; ++i) g.RankItem[static_cast<std::size_t>(i)] = 0;
            RediratView(g.OrderItem[static_cast<std::size_t>(row)][orders::column::OrderScene]);
        });
        return;
    }
    if (book_.close->visible() && book_.close->boundingBox().contains(at)) {
        // Returns to 0.7, the scale the button was built with.
        pressMapButton(*book_.close, 0.6f, 0.7f, [this] { closeOrderBook(); });
        return;
    }
    // While an order is being judged, the customers can't be selected.
    if (s.OrderPelay != 0) return;
    for (int k = 1; k <= s.MaxOrder; ++k) {
        Sprite& customer = *book_.rowCustomers[static_cast<std::size_t>(k)];
        if (!customer.boundingBox().contains(at)) continue;
        for (int other = 1; other <= s.MaxOrder; ++other) {
            const auto o = static_cast<std::size_t>(other);
            book_.rowBacks[o]->setVisible(false);
            book_.rowCustomers[o]->setTag(0);
            book_.rowCustomers[o]->setImage(customerPicture(s.OrderItem[o][orders::column::OrderCustomer], false));
        }
        // The selection changes at once; the detail area follows when the press has finished.
        book_.selectedOrderRow = k;
        pressMapButton(customer, 0.9f, 1, [this, k] { OrderItemCreate(k); });
        return;
    }
}

}  // namespace frontend
