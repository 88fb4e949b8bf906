/*
 * Builds the store as a scrolling panel with an offer laid over it, and turns a finished video
 * into coins and a cooldown. A tap on the free-coins button opens the offer, whose watch button
 * closes it and requests the video; payFreeCoins then credits the coins, starts the cooldown and
 * dims the button until countdown lights it again. That button's opacity doubles as its enabled
 * state, since a tap counts at kLive alone. Sprites are held as handles and looked up at each use,
 * because the countdown belongs to the HUD view and goes on ticking after the store has closed.
 */
#include "hud/store_popup.h"

#include <fmt/format.h>

#include "hud/hud_parts.h"
#include "hud/shop_view.h"

namespace hud {

using namespace eng;

namespace {

const FontStyle kTitleFont{"BaroneysTextured.ttf", 45, true, 1};
const FontStyle kCountdownFont{"BRITANIC.TTF", 20, true};
constexpr Vec2 kFreeCoinsAt{398, 612};
/// A finger that travels this far between down and up scrolled the list rather than tapped it.
constexpr float kTapSlop = 10;

}  // namespace

void StorePopup::open(int kind) {
    app::Context& ctx = hud_.ctx;
    const float U = hud_.U;
    // The touch block and both flags set here are undone in close(), so a new way out of the store
    // has to go through it.
    hud_.view.ParentLayerTouchClose();
    ctx.state.isPlayAreaPopupOpen = true;
    hud_.storeOpen = true;
    kind_ = kind;

    Layer& layer = frame_.open(hud_);
    Sprite& panel = app::addSprite(layer, ctx, "ShopPopupPenal.png", {548, 320}, U);
    panel_ = panel.handle<Sprite>();
    const Size ps = panel.size();
    auto& list = panel.add(make<ScrollView>(Size{ps.w, ps.h - 110}));
    list.setPosition(0, 15);
    list_ = list.handle<ScrollView>();

    // The free-coins row: the button sits over the lower part of its icon.
    Sprite& icon = app::addSprite(list.content(), ctx, fmt::format("CoinShopIcon_{}.png", kFreeCoinsRow), {400, 0});
    // The icon must exist before its height is known, so it is added at y 0 and then raised. One
    // 120 high would land at 612 + 30 = 642, and the content below would become 642 + 200 = 842
    // high.
    const float iconY = kFreeCoinsAt.y + icon.size().h / 4;
    icon.setPosition(400, iconY);
    Sprite& button = app::addSprite(list.content(), ctx, "WatchVideoBtn.png", kFreeCoinsAt, U);
    // Dimmed from the start while the cooldown runs, not only once the countdown first ticks.
    button.setOpacity(ctx.state.CoinRewardEnable ? kLive : kDimmed);
    freeCoins_ = button.handle<Sprite>();
    auto& label = app::addLabel(list.content(), ctx, "00:00:00", kCountdownFont, {412, 663});
    countdown_ = label.handle<Label>();

    list.setContentSize({ps.w, iconY + 200});
    list.setTouchEnabled(false);
    // The offset is the view height less the content height, which lines up the two tops. A view
    // of 450 over content of 842 starts at -392. The opening animation scrolls to 0 and then
    // returns to this same value.
    list.setOffset({0, list.size().h - list.contentSize().h});

    Sprite& top = app::addSprite(layer, ctx, "ShopPopupPenalUp.png", {548, 320}, U);
    auto& title = app::addLabel(top, ctx, "Store", kTitleFont, {395, 535});
    title.setOutline(kWhite, 1);
    closeButton_ = app::addSprite(layer, ctx, "ClosePopupButton.png", {902, 519}, 0.7f * U).handle<Sprite>();

    // After the panel has grown for half a second the list runs to its other end in one second,
    // rests for 0.3 and starts back. The player gets the list, and the countdown starts, as the
    // way back begins; until then dragging is off so that it can't fight the scripted scroll.
    layer.run(sequence(elasticInOut(scaleTo(0.5, U), kElasticPeriod), call([this] {
                           if (ScrollView* l = list_.get()) l->scrollTo({0, 0}, 1);
                       }),
                       delay(1.3), call([this] {
                           if (ScrollView* l = list_.get()) {
                               l->scrollTo({0, l->size().h - l->contentSize().h}, 1);
                               l->setTouchEnabled(true);
                           }
                           startCountdown();
                       })));
}

void StorePopup::closeTap(Vec2 world) {
    Sprite* button = closeButton_.get();
    if (!button || !HudParts::hits(*button, world)) return;
    hud_.panels.armPlus();
    hud_.pressButton(*button, kHoldPopupButton, 0.6f, 0.7f, [this] { close(); });
}

// Mirrors open(), but leaves the countdown scheduled, so a cooldown can still run out while the
// store is shut.
void StorePopup::close() {
    frame_.close(hud_);
    hud_.ctx.state.isPlayAreaPopupOpen = false;
    hud_.storeOpen = false;
    hud_.view.ParentLayerTouchOpen();
}

void StorePopup::listTap(Vec2 world) {
    // Down and up points 12 apart are a scroll and are ignored; 6 apart is a tap.
    if (distance(hud_.touchBegan, hud_.touchNow) >= kTapSlop) return;
    Sprite* panel = panel_.get();
    ScrollView* list = list_.get();
    Sprite* button = freeCoins_.get();
    if (!panel || !list || !button) return;
    // Two tests in two coordinate spaces: the finger must be inside the list's window, measured in
    // the panel, and on the button, measured in the scrolled content. Without the first, a button
    // scrolled out of sight would still answer.
    const Rect view{list->position().x, list->position().y, list->size().w, list->size().h};
    if (!view.contains(panel->toLocal(world))) return;
    if (!button->boundingBox().contains(list->content().toLocal(world)) || button->opacity() != kLive) return;
    row_ = kFreeCoinsRow;
    hud_.holdInput(kHoldPopupButton);
    hud_.ctx.play(kClickSound);
    button->run(sequence(app::press(0.9f, 1, 0.1), call([this] { openOffer(kFreeCoinsOffer); })));
}

void StorePopup::openOffer(int kind) {
    const float U = hud_.U;
    hud_.video.videoKind = RewardedVideo::kFreeCoins;
    if (ScrollView* l = list_.get()) l->setTouchEnabled(false);
    hud_.subPopupOpen = true;

    Layer& layer = offer_.open(hud_);
    Sprite& picture = app::addSprite(layer, hud_.ctx, fmt::format("ShopSubPopup_{}.png", kind), {568, 320}, U);
    // The tag records which offer is up: kind 2 gives 20, the value that offerTap and closeOffer
    // compare with.
    picture.setTag(kind * 10);
    offerPicture_ = picture.handle<Sprite>();
    offerWatch_ = app::addSprite(layer, hud_.ctx, "SubpoupWatchVideoBtn.png", {568, 245}, U).handle<Sprite>();
    offerClose_ = app::addSprite(layer, hud_.ctx, "SubPopupCloseBtn.png", {568, 185}, U).handle<Sprite>();
    offer_.scaleIn(hud_);
}

void StorePopup::offerTap(Vec2 world) {
    if (Sprite* close = offerClose_.get(); close && HudParts::hits(*close, world)) {
        hud_.pressButton(*close, kHoldPopupButton, 0.9f, 1, [this] { closeOffer(); });
        return;
    }
    Sprite* picture = offerPicture_.get();
    Sprite* watch = offerWatch_.get();
    if (!picture || picture->tag() != kFreeCoinsOffer * 10 || !watch || watch->opacity() != kLive) return;
    if (!HudParts::hits(*watch, world)) return;
    hud_.pressButton(*watch, kHoldPopupButton, 0.9f, 1, [this] {
        // The offer is taken down before the video is requested, so the sub-popup flag is already
        // clear by then.
        closeOffer();
        hud_.video.request();
    });
}

void StorePopup::closeOffer() {
    offer_.close(hud_);
    Sprite* picture = offerPicture_.get();
    if (picture && picture->tag() == kFreeCoinsOffer * 10)
        if (ScrollView* l = list_.get()) l->setTouchEnabled(true);
    hud_.subPopupOpen = false;
}

void StorePopup::payFreeCoins() {
    app::Context& ctx = hud_.ctx;
    // The completion flag is cleared and the poll stopped before anything is paid, so that one
    // finished video is credited once.
    ctx.bridge.SetUserDefaultBool("IsVideoComplated", false);
    hud_.video.stopPoll();
    ctx.state.TotalCoin += kFreeCoins;
    hud_.panels.showCoins();
    ctx.bridge.SetUserDefaultInt("TotalCoin", ctx.state.TotalCoin);
    ctx.bridge.startSpinTimer(kCooldownHours, 0);
    // This must be false before the countdown can work, since countdown() returns at once while
    // the reward is enabled.
    ctx.state.CoinRewardEnable = false;
    ctx.bridge.SetUserDefaultBool("CoinRewardEnable", false);
    startCountdown();
    if (Sprite* b = freeCoins_.get()) b->setOpacity(kDimmed);
}

void StorePopup::startCountdown() {
    hud_.view.scheduleUpdate([this](float) { countdown(); });
}

// A zero in either reward field, or an enabled reward, means that there is no cooldown to show.
// Label and button are optional: with the store closed both handles may be empty, yet the end of
// the cooldown is still recorded and saved.
void StorePopup::countdown() {
    app::Context& ctx = hud_.ctx;
    const app::GameState& s = ctx.state;
    if (s.nextCoinRewardSeconds == 0 || s.nextCoinRewardTime == 0 || s.CoinRewardEnable) return;
    const app::Millis now = ctx.bridge.getCurrentTime();
    Label* label = countdown_.get();
    Sprite* button = freeCoins_.get();
    // A reward time equal to now counts as reached, so the cooldown ends on that very tick.
    if (s.nextCoinRewardTime > now) {
        if (label) {
            label->setText(" " + app::NativeBridge::getSecondsToHoures(s.nextCoinRewardTime - now));
            label->setColor(kWhite);
        }
        if (button) button->setOpacity(kDimmed);
        return;
    }
    ctx.bridge.stopSpinTimer(0);
    ctx.state.CoinRewardEnable = true;
    ctx.bridge.SetUserDefaultBool("CoinRewardEnable", true);
    hud_.view.unscheduleUpdate();
    if (label) {
        label->setText("00:00:00");
        label->setColor(kWhite);
    }
    if (button) button->setOpacity(kLive);
}

}  // namespace hud
