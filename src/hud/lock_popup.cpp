/*
 * Builds one of two lock popups in a popup frame and carries out what its button stands for.
 * open() records the kind, sets hud_.lockOpen and adds the matching pictures; tap() then reads the
 * button's tag to choose between close() and pay(). The payment runs as timed actions on the HUD's
 * content layer: it lowers the coins and stars in the game state, the save and the panels step by
 * step, and closes the popup itself at the end.
 */
#include "hud/lock_popup.h"

#include <fmt/format.h>

#include "hud/hud_parts.h"
#include "hud/shop_view.h"

namespace hud {

using namespace eng;

namespace {

constexpr Color3 kSorryColour{155, 42, 232};
constexpr Color3 kCostColour{208, 84, 24};
const FontStyle kSorryFont{"BaroneysTextured.ttf", 80, true};
/// Three lines at this size fit between the title and the button; larger, they run into both.
const FontStyle kSorryTextFont{"BaroneysTextured.ttf", 40, true};
const FontStyle kCostFont{"BaroneysTextured.ttf", 50, true};
constexpr int kPayButtonTag = 20;
constexpr int kCloseButtonTag = 10;
// Tokens per currency. Each one takes cost / kFlights as it lands, and the coin costs in
// TotalCoinlevel are multiples of ten, so ten equal steps add up to the full price.
constexpr int kFlights = 10;
/// Where the coin and star tokens of the payment fly to: the cost labels' icons.
constexpr Vec2 kCoinCostIcon{510, 300};
constexpr Vec2 kStarCostIcon{655, 300};

// A level outside the table costs 0, so callers may pass level + 1 past the last entry.
int at(const std::array<int, 12>& table, int level) {
    return level >= 0 && level < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(level)] : 0;
}

}  // namespace

void LockPopup::open(int kind) {
    app::Context& ctx = hud_.ctx;
    const float U = hud_.U;
    // The slot list stays deaf to touches until close() turns it on again for this same kind.
    if (kind == kContestSlot) hud_.host.setContestSlotsTouch(false);
    if (kind == kOpenBakery) hud_.view.setZ(200);
    hud_.lockOpen = true;
    lockKind_ = kind;

    Layer& layer = frame_.open(hud_);
    if (kind == kContestSlot) {
        app::addSprite(layer, ctx, "LockPopupSprite.png", {568, 320}, U);
        Sprite& button = app::addSprite(layer, ctx, "LockPopupBtn.png", {568, 200}, U);
        // The tag is what tap() goes by: this one closes, kPayButtonTag pays.
        button.setTag(kCloseButtonTag);
        button_ = button.handle<Sprite>();
        app::addLabel(layer, ctx, "Sorry!!!", kSorryFont, {578, 430}).setColor(kSorryColour);
        auto& text = app::addLabel(layer, ctx, "First you have to unlock this bakery and play this contest.",
                                   kSorryTextFont, {595, 320});
        text.setColor(kSorryColour);
        text.setWrapWidth(500);
    } else if (kind == kOpenBakery) {
        const int level = ctx.state.LevelComplate;
        app::addSprite(layer, ctx, "LockLevelOpen.png", {568, 320}, U);
        Sprite& button = app::addSprite(layer, ctx, "LockLevelOpenBtn.png", {615, 215}, U);
        button.setTag(kPayButtonTag);
        button_ = button.handle<Sprite>();
        // The panels show over the dim layer, so that the player sees what the payment takes.
        hud_.content->setZ(101);
        app::addSprite(layer, ctx, "ContestWinCoin.png", {510, 300}, 0.7f * U);
        app::addSprite(layer, ctx, "ContestWinStar.png", {655, 300}, 0.7f * U);
        // With LevelComplate at 2 this label reads "+350".
        app::addLabel(layer, ctx, fmt::format("+{}", at(TotalCoinlevel, level)), kCostFont, {570, 295})
            .setColor(kCostColour);
        app::addLabel(layer, ctx, fmt::format("+{}", at(app::TotalStarlevel, level)), kCostFont, {715, 295})
            .setColor(kCostColour);
    }
    frame_.scaleIn(hud_);
}

void LockPopup::tap(Vec2 world) {
    Sprite* button = button_.get();
    if (!button || !HudParts::hits(*button, world)) return;
    const bool pays = button->tag() == kPayButtonTag;
    hud_.pressButton(*button, kHoldPopupButton, 0.9f, 1, [this, pays] {
        if (pays)
            pay();
        else
            close();
    });
}

void LockPopup::close() {
    frame_.close(hud_);
    if (lockKind_ == kContestSlot) hud_.host.setContestSlotsTouch(true);
    hud_.lockOpen = false;
}

// Ten coin tokens and ten star tokens leave their panels 0.1 s apart, and each landing takes a
// tenth of the cost. For a cost of 350 coins that is 35 per token; the last one starts at 1.0 s
// and lands at 1.3 s, before the popup closes at 2 s.
void LockPopup::pay() {
    const int level = hud_.ctx.state.LevelComplate;
    const int coinCost = at(TotalCoinlevel, level);
    const int starCost = at(app::TotalStarlevel, level);

    auto payCoins = [this, coinCost] {
        app::Context& ctx = hud_.ctx;
        Panels& panels = hud_.panels;
        ctx.play("coin_drop_sound.mp3");
        ctx.state.TotalCoin -= coinCost / kFlights;
        panels.showCoins();
        ctx.bridge.SetUserDefaultInt("TotalCoin", ctx.state.TotalCoin);
        panels.pulse(*panels.coinLabel);
    };
    auto payStars = [this, starCost] {
        app::Context& ctx = hud_.ctx;
        Panels& panels = hud_.panels;
        ctx.play("coin_drop_sound.mp3");
        ctx.state.TotalStar -= starCost / kFlights;
        panels.starLabel->setText(fmt::format("{}/{}", ctx.state.TotalStar, starCost));
        ctx.bridge.SetUserDefaultInt("TotalStar", ctx.state.TotalStar);
        // A star cost of 0 would divide by zero, so the bar is simply emptied.
        panels.starBar->setPercentage(
            starCost > 0 ? static_cast<float>(ctx.state.TotalStar) / static_cast<float>(starCost) * 100.0f : 0);
        panels.pulse(*panels.starLabel);
    };
    auto token = [this](Vec2 from, Vec2 to, int i, std::function<void()> step) {
        Sprite& s = app::addSprite(*hud_.content, hud_.ctx, "CoinPenalIcon.png", from, 1, 102);
        // Hidden until its turn, so that waiting tokens do not lie stacked on the panel.
        s.setVisible(false);
        s.run(sequence(delay(0.1 * i), show(), together(moveTo(0.3, to), scaleTo(0.3, 0)), removeSelf(),
                       call(std::move(step))));
    };
    for (int i = 1; i <= kFlights; ++i) {
        token(kCoinPanelSpot, kCoinCostIcon, i, payCoins);
        token(kStarPanelSpot, kStarCostIcon, i, payStars);
    }

    // An action on the content layer also counts as the input hold, so the HUD ignores touches
    // until the payment has ended.
    hud_.content->run(sequence(delay(2), call([this, level] {
                                   app::Context& ctx = hud_.ctx;
                                   Panels& panels = hud_.panels;
                                   frame_.close(hud_);
                                   hud_.lockOpen = false;
                                   // The stars start again from zero for the next bakery, whatever
                                   // the ten steps have left over.
                                   ctx.state.TotalStar = 0;
                                   ctx.bridge.SetUserDefaultInt("TotalStar", 0);
                                   // The next target is read one row further than the level
                                   // captured when the payment began.
                                   panels.starLabel->setText(fmt::format("0/{}", at(app::TotalStarlevel, level + 1)));
                                   panels.starBar->setPercentage(0);
                                   if (MapTutorialHooks* map = hud_.host.mapTutorial()) map->UnlockLevelEffect();
                               })));
}

}  // namespace hud
