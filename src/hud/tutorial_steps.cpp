/*
 * Turns a tap on the girl's bubble into one or two timed effects, chosen by the tag the bubble
 * carried. bubbleTap takes the tag, shrinks the bubble and queues firstEffect after half a second,
 * then secondEffect for the steps that have a wait. The effects reach the map, cake and juice
 * scenes through hooks from the host, any of which may be null, so each is checked before use.
 * Step 70 continues on a longer chain in openThirdBakery, while reviewJuiceOrder is entered from
 * outside the bubble.
 */
#include "hud/tutorial_steps.h"

#include <fmt/format.h>

#include "hud/hud_parts.h"
#include "hud/shop_view.h"

namespace hud {

using namespace eng;

namespace {

// Accepts 10, 20 and so on up to 110. A disarmed bubble has tag 0 and fails the range; 45 fails
// the remainder.
bool isStep(int tag) { return tag >= 10 && tag <= 110 && tag % 10 == 0; }

/// The wait between a step's first and second effect; 0: it has none.
double secondEffectWait(int step) {
    // A step needs a wait here for its case in secondEffect to run at all, so the two switches
    // have to be changed together.
    switch (step) {
        case 10:
        case 50:
        case 60:
        case 80:
        case 110:
            return 1.5;
        case 100:
            return 0.5;
        default:
            return 0;
    }
}

}  // namespace

bool TutorialSteps::bubbleTap(Vec2 world) {
    Sprite* bubble = hud_.girl.bubble();
    if (!bubble || !isStep(bubble->tag()) || !HudParts::hits(*bubble, world)) return false;
    const int step = bubble->tag();
    // Clearing the tag at once disarms the bubble, so a second tap during the animation can't run
    // the step twice.
    bubble->setTag(0);
    hud_.holdInput(kHoldCloseButton);
    hud_.ctx.play(kClickSound);
    // Step 40 drops the hand at the tap itself, as its case in firstEffect leaves the hand alone.
    if (step == 40)
        if (KitchenTutorialHooks* cake = hud_.host.cakeTutorial()) cake->hideHand();
    const float U = hud_.U;
    auto handle = bubble->handle<Sprite>();
    bubble->run(sequence(app::press(0.6f * U, 0.7f * U, 0.1), call([this, handle, step] {
                             Sprite* b = handle.get();
                             if (!b) return;
                             // The bubble is shrunk to nothing but not removed, because it still
                             // carries the chain below. The shrink takes 0.3 s and the first
                             // effect comes at 0.5 s; for step 10 the second follows at 2 s.
                             b->run(scaleTo(0.3, 0));
                             hud_.ctx.play(kToolSound);
                             const double wait = secondEffectWait(step);
                             std::vector<ActionPtr> chain;
                             chain.push_back(delay(0.5));
                             chain.push_back(call([this, step] { firstEffect(step); }));
                             if (wait > 0) {
                                 chain.push_back(delay(wait));
                                 chain.push_back(call([this, step] { secondEffect(step); }));
                             }
                             b->run(sequence(std::move(chain)));
                         })));
    return true;
}

void TutorialSteps::firstEffect(int step) {
    HudHost& host = hud_.host;
    ShopView& view = hud_.view;
    MapTutorialHooks* map = host.mapTutorial();
    KitchenTutorialHooks* cake = host.cakeTutorial();
    JuiceTutorialHooks* juice = host.juiceTutorial();
    switch (step) {
        case 10:
        case 50:
        case 60: {
            if (step == 50) hud_.ctx.state.LastTapLevelInt = 1;
            view.HideDressupGirl(2);
            if (map) {
                map->hideHand();
                // Steps 10, 50 and 60 move the map to levels 2, 1 and 3, and secondEffect opens
                // the popup of the same level 1.5 s later. Keep the two sets of numbers in step.
                map->LayerMoveByLevel(step == 10 ? 2 : step == 50 ? 1 : 3, 0.5f, 1);
            }
            break;
        }
        case 20:
            hud_.girl.hideGirl();
            if (cake) {
                cake->hideOverlay();
                cake->hideHand();
                cake->nextToolStep();
            }
            break;
        case 30:
            if (cake) cake->hideHand();
            if (Sprite* girl = hud_.girl.girl()) girl->setZ(10);
            view.ShowDressupGirl(6);
            break;
        case 40:
            view.ItemRadey();
            view.StarAndCoinCustomereffect(5, 1.5f);
            break;
        case 70:
            openThirdBakery();
            break;
        case 80:
        case 110:
            hud_.girl.hideGirl();
            if (map) map->hideHand();
            break;
        case 90:
            view.HideDressupGirl(2);
            if (map) {
                map->hideHand();
                map->showOrderBookPlay();
            }
            break;
        case 100:
            hud_.girl.hideGirl();
            if (juice) juice->hideHand();
            break;
        default:
            break;
    }
}

void TutorialSteps::secondEffect(int step) {
    MapTutorialHooks* map = hud_.host.mapTutorial();
    switch (step) {
        case 10:
            if (map) map->LevelPopupOpen(2, 0, 2.5f);
            break;
        case 50:
            if (map) map->LevelPopupOpen(1, 0, 1);
            break;
        case 60:
            if (map) map->LevelPopupOpen(3, 1, 0.1f);
            break;
        case 80:
            if (map) map->HandEffect(3);
            break;
        case 110:
            if (map) map->HandEffect(4);
            break;
        case 100:
            // Stage 6 and the armed icon go together: the icon's next tap leads to
            // reviewJuiceOrder, which moves the stage on to 7.
            hud_.ctx.state.FirstTimeStart = 6;
            hud_.order.bookIcon->setTag(OrderBubble::kBookArmed);
            if (JuiceTutorialHooks* juice = hud_.host.juiceTutorial()) juice->HandEffect(2);
            break;
        default:
            break;
    }
}

void TutorialSteps::openThirdBakery() {
    app::Context& ctx = hud_.ctx;
    hud_.view.HideDressupGirl(2);
    MapTutorialHooks* map = hud_.host.mapTutorial();
    if (map) map->hideHand();
    ctx.state.isPlayAreaPopupOpen = false;
    if (map) {
        map->closeLevelPopup();
        map->LayerMoveByLevel(0, 0.5f, 1);
    }
    // The key is built from the count before it is raised. With LevelComplate at 1 this sets
    // LevelComplate_3 and the count then becomes 2; swapping the two lines would mark level 4
    // instead.
    ctx.bridge.SetUserDefaultInt(fmt::format("LevelComplate_{}", ctx.state.LevelComplate + 2), 1);
    ctx.state.LevelComplate += 1;
    // The chain runs on the HUD's content, not on the bubble, and asks for the map hooks again
    // after the 3 s wait instead of keeping the pointer from above. The girl returns one second
    // after the order-book effect.
    hud_.content->run(sequence(delay(3), call([this] {
                                   if (MapTutorialHooks* m = hud_.host.mapTutorial()) m->OrderBookEffect();
                               }),
                               delay(1), call([this] { hud_.view.ShowDressupGirl(10); })));
}

void TutorialSteps::reviewJuiceOrder() {
    // The stage advances even when the host has no juice hooks and the rest is skipped.
    hud_.ctx.state.FirstTimeStart = 7;
    JuiceTutorialHooks* juice = hud_.host.juiceTutorial();
    if (!juice) return;
    const auto baskets = juice->fruitBaskets();
    for (int n = 1; n <= 3; ++n) {
        // Arrows are numbered from 1 and baskets from 0, so arrow 1 belongs to baskets[0]. An
        // empty entry is passed over and the others keep their numbers. A basket at (300, 200)
        // gets its arrow at (300, 265).
        Node* basket = baskets[static_cast<std::size_t>(n - 1)];
        if (!basket) continue;
        juice->ShowArrowIndication(180, basket->position() + Vec2{0, 65}, n);
        basket->setOpacity(255);
    }
    juice->hideHand();
    juice->hideOverlay();
}

}  // namespace hud
