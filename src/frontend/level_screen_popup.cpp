// The level popup: a bakery's kitchens to choose from, the tutorial's empty and unlock popups,
// and the opening effect of a new bakery.

#include "frontend/level_screen.h"

#include <fmt/format.h>

#include "app/scene_kit.h"

namespace frontend {

using namespace eng;

namespace {

constexpr float kElastic = 0.3f;
// Puts the popup above the screen's other children with a lower z.
constexpr int kPopupZ = 100;
/// The HUD popup with the bakery-open offer.
constexpr int kBakeryOpenOffer = 4;
constexpr int kFirstPopupStage = 1;
constexpr int kChooseBakery2Stage = 2;
constexpr std::uint8_t kGlowOpacity = 200;

/// Where each bakery's kitchen choices stand in the popup; bakeries 2 to 10.
constexpr std::array<std::array<Vec2, 3>, 9> kChoiceFrames{{
    {{{355, 300}}},
    {{{326, 305}, {777, 305}}},
    {{{346, 375}, {803, 302}, {346, 215}}},
    {{{338, 395}, {758, 327}, {338, 240}}},
    {{{308, 398}, {790, 330}, {308, 244}}},
    {{{345, 410}, {800, 335}, {345, 235}}},
    {{{360, 415}, {760, 330}, {360, 220}}},
    {{{355, 387}, {750, 310}, {355, 200}}},
    {{{385, 470}, {790, 345}, {330, 240}}},
}};
/// Choices 1 and 3 face the other way, so their icon sits at the other end of the frame.
constexpr Vec2 kIconInFrame{205, 47};
constexpr Vec2 kIconInMirroredFrame{63, 47};

/// The kitchens a bakery offers: its own and the two before it, never below the cake (2).
int choiceCount(int bakery) {
    // Bakery 1 gets 0 here, which is what later sends its popup on to the dress-up scene.
    if (bakery < 2 || bakery > LevelScreen::kBakeries) return 0;
    // Bakery 2 offers 1 kitchen, bakery 3 offers 2, and from bakery 4 on there are 3.
    // kChoiceFrames must have a filled position for each of them.
    return bakery < 4 ? bakery - 1 : 3;
}

}  // namespace

// Builds one of three popups: the unlock popup for mode 1, the tutorial's first popup, or the
// ordinary one with kitchens. Mode 1 wins even during the tutorial. The follow-up runs followAfter
// seconds after the 0.5 s opening.
void LevelScreen::LevelPopupOpen(int bakery, int mode, float followAfter) {
    app::GameState& s = ctx_.state;
    s.isPlayAreaPopupOpen = true;
    if (Layer* old = popup_.layer.get()) old->removeFromParent();
    // Drops the pointers and the choice count of the previous popup, whose sprites went with its
    // layer. The follow-up and the tap handler tell the kinds of popup apart by these fields.
    popup_ = LevelPopup{};
    popup_.open = true;

    run(sequence(delay(0.3), call([this] { ctx_.play("pop up Window open.mp3"); })));
    auto& layer = add(make<Layer>(size()), kPopupZ);
    layer.setScale(0);
    layer.setPosition(ctx_.metrics.GameLayerPositionX, ctx_.metrics.GameLayerPositionY);
    popup_.layer = layer.handle<Layer>();

    auto backdrop = [&](int tag) {
        popup_.backdrop = &app::addSprite(layer, ctx_, "LevelPopupTranstar_1.png", {568, 320}, U_);
        popup_.backdrop->setTag(tag);
    };
    if (mode == 1) {
        hud_->ShowCoinPenal();
        backdrop(kPopupUnlock);
    } else if (s.FirstTimeStart == kFirstPopupStage && tutorialRuns()) {
        backdrop(kPopupTutorialFirst);
    } else {
        hud_->HideCoinPenal();
        backdrop(kPopupOrdinary);
        popup_.levelChoiceCount = choiceCount(bakery);
        for (int i = 0; i < popup_.levelChoiceCount; ++i) {
            const bool mirrored = i != 1;
            // The table starts at bakery 2, so bakery 5 reads row 3.
            const Vec2 at = kChoiceFrames[static_cast<std::size_t>(bakery - 2)][static_cast<std::size_t>(i)];
            Sprite& frame = app::addSprite(layer, ctx_, "LevelPopupShow.png", at, U_);
            frame.setFlipX(mirrored);
            frame.setVisible(false);
            // The frames appear one by one at 0.8, 1.0 and 1.2 s, once the popup has finished
            // growing.
            frame.run(sequence(delay(0.6 + 0.2 * (i + 1)), show()));
            // The choices count down from the bakery's own kitchen: bakery 5 offers codes 5, 4 and
            // 3.
            const int code = bakery - i;
            Sprite& icon = app::addSprite(frame, ctx_, fmt::format("ContestPopupItem_{}_1.png", code),
                                          mirrored ? kIconInMirroredFrame : kIconInFrame, 0.6f);
            // The tag carries the scene code to levelPopupTap, which hands it to chooseKitchen.
            icon.setTag(code);
            // The glow is a child of the icon with a negative z, so it turns behind the icon and
            // follows its press.
            Sprite& glow = app::addSprite(icon, ctx_, "ContestPopupItem_0_0.png",
                                          {icon.size().w / 2, icon.size().h / 2}, 0.7f, -1);
            glow.setOpacity(kGlowOpacity);
            glow.run(repeatForever(rotateBy(5, 360)));
            popup_.frames[static_cast<std::size_t>(i)] = &frame;
            popup_.icons[static_cast<std::size_t>(i)] = &icon;
        }
        // The button starts at scale 0 and is brought up by levelPopupFollowUp, or left at 0 for
        // bakery 1.
        popup_.closeButton = &app::addSprite(layer, ctx_, "ClosePopupButton.png", {1085, 585}, 0);
    }
    // bakeriesTap passes 2.5 for a bakery with kitchens, so its close button appears after 3 s;
    // bakery 1 passes 0.2 and moves on after 0.7 s.
    layer.run(sequence(elasticInOut(scaleTo(0.5, U_), kElastic), delay(followAfter),
                       call([this, mode] { levelPopupFollowUp(mode); })));
}

void LevelScreen::levelPopupFollowUp(int mode) {
    if (mode == 1) {
        hud_->LockPopupOpen(kBakeryOpenOffer);
    } else if (popup_.levelChoiceCount > 0) {
        // A positive choice count means the ordinary popup was built, so closeButton is set here.
        popup_.closeButton->setScale(0.7f * U_);
    } else if (ctx_.state.FirstTimeStart == kFirstPopupStage && tutorialRuns()) {
        HandEffect(2);
    } else {
        // Bakery 1 has no kitchen: its popup leads to the dress-up scene.
        if (popup_.closeButton) popup_.closeButton->setScale(0);
        ctx_.state.isPlayAreaPopupOpen = false;
        popup_.open = false;
        RediratView(app::kDressup);
    }
}

// The layer shrinks to nothing but stays in the tree until the next LevelPopupOpen removes it.
void LevelScreen::shrinkLevelPopup() {
    if (Layer* layer = popup_.layer.get()) layer->run(elasticInOut(scaleTo(0.3, 0), kElastic));
}

// The flags are cleared before the shrinking ends, so onTouchBegan stops sending taps to the popup
// right away.
void LevelScreen::closeLevelPopup() {
    popup_.open = false;
    ctx_.state.isPlayAreaPopupOpen = false;
    shrinkLevelPopup();
}

void LevelScreen::levelPopupTap(const Touch& touch) {
    Layer* layer = popup_.layer.get();
    if (!layer) return;
    const Vec2 at = layer->toLocal(touch.location);

    if (Sprite* close = popup_.closeButton; close && close->boundingBox().contains(at)) {
        // The lock makes busy() true, so a second tap during the press animation is ignored.
        lockMap();
        ctx_.play("click_btn.mp3");
        close->run(sequence(app::press(0.6f * U_, 0.7f * U_, 0.1), call([this] {
                                ctx_.play("pop up Window close.mp3");
                                closeLevelPopup();
                                // Undoes what opening the popup did: the chosen bakery is
                                // forgotten, the coin panel that the ordinary popup hid returns,
                                // and the camera moves back.
                                ctx_.state.LastTapLevelInt = 0;
                                hud_->ShowCoinPenal();
                                LayerMoveByLevel(0, 0.6f, 1);
                            })));
        return;
    }
    if (popup_.levelChoiceCount > 0) {
        if (popup_.backdrop->tag() != kPopupOrdinary) return;
        for (int i = 0; i < popup_.levelChoiceCount; ++i) {
            Sprite& icon = *popup_.icons[static_cast<std::size_t>(i)];
            // The icon is a child of its frame, so the touch is converted to that frame's
            // coordinates before the test.
            if (!icon.boundingBox().contains(popup_.frames[static_cast<std::size_t>(i)]->toLocal(touch.location)))
                continue;
            lockMap();
            ctx_.play("click_btn.mp3");
            // The press ends at 0.6, the icon's resting scale. U_ is left out because the frame
            // already applies it.
            icon.run(sequence(app::press(0.5f, 0.6f, 0.1), call([this, code = icon.tag()] { chooseKitchen(code); })));
            return;
        }
        return;
    }
    // The tutorial's first popup: the player taps bakery 2 on the map behind it.
    Sprite& bakery2 = *bakeries_[2];
    // The bakery belongs to the map, not the popup, so the touch is tested in the map's
    // coordinates.
    if (ctx_.state.FirstTimeStart == kChooseBakery2Stage &&
        bakery2.boundingBox().contains(mapLayer_->toLocal(touch.location))) {
        ctx_.state.LastTapLevelInt = 2;
        lockMap();
        ctx_.play("click_btn.mp3");
        bakery2.run(sequence(app::press(0.9f * U_, U_, 0.1), call([this] { chooseKitchen(app::kCake); })));
    }
}

// Enters a kitchen without an order. Row 0 stands for none, and ChackOrderIsComplate turns it
// away.
void LevelScreen::chooseKitchen(int code) {
    ctx_.play("pop up Window close.mp3");
    closeLevelPopup();
    app::GameState& s = ctx_.state;
    s.DirectTapLevel = true;
    s.OrderPelay = 0;
    // Clears entries 10 to 89 of the previous creation; the entries on either side keep their
    // values.
    for (int i = 10; i <= 89; ++i) s.RankItem[static_cast<std::size_t>(i)] = 0;
    RediratView(code);
}

void LevelScreen::UnlockLevelEffect() {
    // LevelComplate 0 opens bakery 2 and 3 opens bakery 5. A result beyond the last bakery plays
    // nothing.
    const int b = ctx_.state.LevelComplate + 2;
    if (b < 2 || b > kBakeries) return;
    const Sprite& picture = *unlocks_[static_cast<std::size_t>(b)];

    auto& bar = mapLayer_->add(make<Bar>(ctx_.images, fmt::format("LevelScreen_Icon_{}_2.png", b)), 20);
    // Midpoint and change rate together make the bar fill from the bottom up at full width,
    // covering the locked picture at the same position.
    bar.setMidpoint({1, 0});
    bar.setChangeRate({0, 1});
    bar.setPercentage(0);
    bar.setPosition(picture.position());
    bar.setScale(U_);

    auto rising = ctx_.particleSystem("trofyPartical.plist");
    rising->setScale(U_);
    rising->setPosition(bar.size().w / 2, 0);
    rising->start();
    ParticleSystem& trophy = bar.add(std::move(rising), 50);
    // The same 0.6 s wait and 3 s run as the bar's, so the sparks ride on the rising edge of the
    // fill.
    trophy.run(sequence(delay(0.6), call([this] { ctx_.play("LevelUpSound.mp3"); }),
                        moveTo(3, {bar.size().w / 2, bar.size().h}), removeSelf()));

    bar.run(sequence(delay(0.6), progressTo(3, 100), hide(), call([this, b] {
                         // The bakery's own icon takes over in the step after the bar is hidden,
                         // so the picture stays in place.
                         bakeries_[static_cast<std::size_t>(b)]->setImage(fmt::format("LevelScreen_Icon_{}.png", b));
                         // Must come before the next sound, or it would cut that one off along
                         // with the rising sound.
                         ctx_.audio.stopAllEffects();
                         ctx_.play("level_up.mp3");
                         confetti_->reset();
                         if (tutorialRuns())
                             mapLayer_->run(sequence(delay(0.5), call([this] { hud_->ShowDressupGirl(9); })));
                     }),
                     removeSelf()));
}

}  // namespace frontend
