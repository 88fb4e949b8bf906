#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "hud/hud_host.h"
#include "kitchens/frame/kitchen.h"
#include "kitchens/frame/layout.h"
#include "kitchens/station/chopping.h"

namespace station {

/// The juice kitchen's world as it stands at set-up, besides the room's `ovenCorner`: what its stations use.
std::span<const kitchen::Piece> juiceEquipment();

/// What the juice's stations share: the fruit and its chopping (with the camera saved before a
/// close-up), the blender's ingredient in play and the glass chosen.
struct JuiceState : ChopState {
    int ingredient = 1;  ///< 1 ice, 2 milk, 3 butter, 4 salt
    int glass = 0;       ///< 1 to 6
};

/// The juice kitchen (scene code 3): a fruit chosen from three baskets and chopped on a board,
/// blended with ice, milk, butter and salt, poured into one of six glasses, decorated in five
/// categories and served. It goes by camera stations: the fruit, the blender, the glasses, the
/// decoration and the box. On the first play the tutorial stops it before the fruit is chosen.
class JuiceMakingView : public kitchen::Kitchen, public hud::JuiceTutorialHooks {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit JuiceMakingView(app::Context& ctx);
    ~JuiceMakingView() override;

    void ScrollBackgroundEffect() override;
    /// Mode 0 the baskets and the board come, 1 the fruit plate comes, 2 the next station.
    void ToolEffect() override;
    void ApplyItem(int category, int item) override;
    void afterDecoration(double wait) override;

    std::vector<eng::Node*> productNodes() override;
    hud::JuiceTutorialHooks* juiceTutorial() override { return this; }
    void HandEffect(int spot) override;
    void ShowArrowIndication(float rotation, eng::Vec2 position, int arrow) override {
        Kitchen::ShowArrowIndication(rotation, position, arrow);
    }
    std::array<eng::Node*, 3> fruitBaskets() override;
    void hideHand() override { hideOverlayHand(); }
    void hideOverlay() override;

    JuiceState& juice() { return juice_; }
    const kitchen::Layout& layout() const { return layout_; }
    /// The first play stops before the fruit is chosen (not on the tutorial's contest visit).
    bool tutorialStops();
    /// The tutorial's stop: its backdrop and the girl's line; the HUD goes on from there.
    void tutorialStop();

private:
    void buildEquipment() override;
    void buildProduct() override;
    kitchen::DecorationTable decorationTable() const override;
    std::vector<std::unique_ptr<kitchen::Step>> buildSteps() override;
    kitchen::Step* activeStep() const override;
    void beginDecoration();
    void boxAndServe();

    kitchen::Layout layout_;
    JuiceState juice_;
    eng::Handle<eng::Sprite> tutorialPopup_;
};

}  // namespace station
