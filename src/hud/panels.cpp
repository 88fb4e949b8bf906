/*
 * Builds the coin and star panels and keeps their labels, bar and saved totals in step with the
 * game state. build() needs the HUD's content layer and has to run before the other methods, which
 * use the nodes it makes without checking them. credit() is the path for a gain: it works out the
 * new totals, stores them, redraws through showCoins() and showStars(), then animates.
 */
#include "hud/panels.h"

#include <fmt/format.h>

#include "hud/hud_parts.h"

namespace hud {

using namespace eng;

namespace {

const FontStyle kCoinFont{"BRITANIC.TTF", 23};
const FontStyle kStarFont{"BRITANIC.TTF", 20};
const FontStyle kFloatFont{"BaroneysTextured.ttf", 30, true};
constexpr Color3 kFloatColour{255, 249, 0};

/// A panel's spinning back and its icon, both at the panel's icon spot.
void addIcon(HudParts& hud, Sprite& panel, std::string_view icon, Vec2 iconAt) {
    auto& back = app::addSprite(panel, hud.ctx, "CoinPenalIconBack.png", {28, 31});
    back.run(repeatForever(rotateTo(2, 720)));
    app::addSprite(panel, hud.ctx, icon, iconAt);
}

}  // namespace

void Panels::build() {
    app::Context& ctx = hud_.ctx;
    Layer& content = *hud_.content;

    coinPanel = &app::addSprite(content, ctx, "CoinPenal.png", {360, 590 + hud_.offY}, hud_.U);
    addIcon(hud_, *coinPanel, "CoinPenalIcon.png", {28, 31});
    coinLabel = &app::addLabel(*coinPanel, ctx, "", kCoinFont, {98, 33});
    plusButton = &app::addSprite(*coinPanel, ctx, "CoinPenalBuyBtn.png", {163, 31});
    plusButton->setTag(kPlusArmed);

    starPanel = &app::addSprite(content, ctx, "StarPenal.png", {615, 590 + hud_.offY}, hud_.U);
    addIcon(hud_, *starPanel, "StarPenalIcon.png", {27, 32});
    starBar = &starPanel->add(make<Bar>(ctx.images, "StarPenalProgress.png"));
    starBar->setPosition(129, 35);
    // The midpoint at the left and a change rate in x alone make the bar grow from left to right.
    starBar->setMidpoint({0, 0});
    starBar->setChangeRate({1, 0});
    starLabel = &app::addLabel(*starPanel, ctx, "", kStarFont, {129, 34});

    showCoins();
    showStars();
    setVisible(false);
}

void Panels::setVisible(bool on) {
    coinPanel->setVisible(on);
    starPanel->setVisible(on);
}

void Panels::showCoins() { coinLabel->setText(fmt::format("{}", hud_.ctx.state.TotalCoin)); }

void Panels::showStars() {
    const app::GameState& s = hud_.ctx.state;
    // With no bakery left to open there is no target, so the total stands alone over an empty bar.
    if (s.LevelComplate == kAllBakeriesOpen) {
        starLabel->setText(fmt::format("{}", s.TotalStar));
        starBar->setPercentage(0);
        return;
    }
    const int target = hud_.starTarget();
    starLabel->setText(fmt::format("{}/{}", s.TotalStar, target));
    // The casts keep the fraction: 30 stars of 120 give 25, where integer division would give 0. A
    // target of 0 would divide by zero, so it shows an empty bar.
    starBar->setPercentage(target > 0 ? static_cast<float>(s.TotalStar) / static_cast<float>(target) * 100.0f : 0);
}

void Panels::credit(int coins, int stars) {
    app::GameState& s = hud_.ctx.state;
    // Both totals are worked out from the old state before either is written.
    const Totals after = credited({s.TotalCoin, s.TotalStar}, coins, stars, s.LevelComplate, hud_.starTarget());
    s.TotalCoin = after.coins;
    showCoins();
    hud_.ctx.bridge.SetUserDefaultInt("TotalCoin", s.TotalCoin);
    pulse(*coinLabel);
    // Without a star gain the star side is left alone: no write, redraw or beat. The coin side
    // runs on each call, even for 0 coins.
    if (stars > 0) {
        s.TotalStar = after.stars;
        showStars();
        hud_.ctx.bridge.SetUserDefaultInt("TotalStar", s.TotalStar);
        pulse(*starLabel);
    }
    floatAmount(*coinPanel, coins);
    if (stars >= 1) floatAmount(*starPanel, stars);
}

void Panels::pulse(Node& label) { label.run(app::press(0.9f * hud_.U, hud_.U, 0.1)); }

void Panels::floatAmount(Sprite& panel, int amount) {
    auto& label = app::addLabel(panel, hud_.ctx, fmt::format("+{}", amount), kFloatFont, {panel.size().w / 2, 0});
    label.setColor(kFloatColour);
    // The label is a child of the panel, drops 50 units from its bottom edge and removes itself,
    // so repeated credits leave no labels behind.
    label.run(sequence(moveBy(0.3, {0, -50}), removeSelf()));
}

void Panels::armPlus() { plusButton->setTag(kPlusArmed); }
void Panels::disarmPlus() { plusButton->setTag(0); }

bool Panels::plusHit(Vec2 world) const { return plusButton->tag() == kPlusArmed && HudParts::hits(*plusButton, world); }

}  // namespace hud
