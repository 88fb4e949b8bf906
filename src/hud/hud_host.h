#pragma once

#include <array>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace hud {

/// What the level map lends the tutorial girl's steps.
class MapTutorialHooks {
public:
    virtual ~MapTutorialHooks() = default;
    virtual void LayerMoveByLevel(int stop, float delay, float duration) = 0;
    virtual void LevelPopupOpen(int bakery, int mode, float delay) = 0;
    virtual void HandEffect(int spot) = 0;
    virtual void OrderBookEffect() = 0;
    virtual void UnlockLevelEffect() = 0;
    /// Stops the map's hint hand and hides it.
    virtual void hideHand() = 0;
    /// Closes the unlock popup of the third bakery: marked closed, shrunk away.
    virtual void closeLevelPopup() = 0;
    /// Shows the order book's Play button again.
    virtual void showOrderBookPlay() = 0;
};

/// What the cake kitchen lends the tutorial.
class KitchenTutorialHooks {
public:
    virtual ~KitchenTutorialHooks() = default;
    virtual void HandEffect(int spot) = 0;
    /// Stops the kitchen's tutorial hand and hides it.
    virtual void hideHand() = 0;
    /// Hides the kitchen's tutorial overlay.
    virtual void hideOverlay() = 0;
    /// Goes on with the recipe: the next tool step.
    virtual void nextToolStep() = 0;
};

/// What the juice kitchen lends the tutorial.
class JuiceTutorialHooks {
public:
    virtual ~JuiceTutorialHooks() = default;
    virtual void HandEffect(int spot) = 0;
    virtual void ShowArrowIndication(float rotation, eng::Vec2 position, int arrow) = 0;
    /// The three fruit baskets (1 to 3 at indices 0 to 2); opacity 255 makes one usable.
    virtual std::array<eng::Node*, 3> fruitBaskets() = 0;
    virtual void hideHand() = 0;
    virtual void hideOverlay() = 0;
};

/// The scene that holds a HUD, as the HUD sees it: a small interface, so that the HUD never
/// casts its parent. Each host fills in what it has.
class HudHost {
public:
    virtual ~HudHost() = default;
    /// The kitchen's world layer, where the baker girl and the product stand; nullptr elsewhere.
    virtual eng::Node* worldLayer() { return nullptr; }
    /// Switches the touch of the kitchen's decoration item strips (those that exist).
    virtual void setItemStripsTouch(bool on) { (void)on; }
    /// The kitchen's product nodes, handed to the customer at the end (two for the sandwich cake).
    virtual std::vector<eng::Node*> productNodes() { return {}; }
    /// The contest hall's slot list stops and starts taking touches.
    virtual void setContestSlotsTouch(bool on) { (void)on; }
    virtual MapTutorialHooks* mapTutorial() { return nullptr; }
    virtual KitchenTutorialHooks* cakeTutorial() { return nullptr; }
    virtual JuiceTutorialHooks* juiceTutorial() { return nullptr; }
};

}  // namespace hud
