#pragma once

#include <memory>
#include <span>
#include <vector>

#include "hud/hud_host.h"
#include "kitchens/cake/cake_kitchen.h"

namespace cake {

/// The cake's world: the equipment and the decorated cake with its box, as they stand at set-up.
std::span<const kitchen::Piece> equipment();
std::span<const kitchen::Piece> product();

/// The cake kitchen (scene code 2): chocolate melted on the stove, a batter of eggs, sifted
/// flour and that chocolate mixed at the work table, baked in the oven and decorated in six
/// categories, then boxed and handed over. On the first play the tutorial stops it once the tin
/// is out of the oven and goes on with it through the hooks it lends the HUD.
class CakeMakingView : public CakeKitchen, public hud::KitchenTutorialHooks {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit CakeMakingView(app::Context& ctx);
    ~CakeMakingView() override;

    std::vector<eng::Node*> productNodes() override;
    hud::KitchenTutorialHooks* cakeTutorial() override { return this; }

    // What the tutorial does with the kitchen.
    void HandEffect(int spot) override { Kitchen::HandEffect(spot); }
    void hideHand() override { hideOverlayHand(); }
    void hideOverlay() override;
    void nextToolStep() override;

private:
    void buildEquipment() override;
    void buildProduct() override;
    kitchen::DecorationTable decorationTable() const override;
    std::vector<std::unique_ptr<kitchen::Step>> buildSteps() override;
    /// The tin is out of the oven: the tutorial's stop on a first play, else the next step.
    void tinIsOut();

    eng::Handle<eng::Sprite> tutorialOverlay_;
};

}  // namespace cake
