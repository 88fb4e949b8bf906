#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "kitchens/dough/dough_recipe.h"
#include "kitchens/frame/kitchen.h"
#include "kitchens/frame/layout.h"
#include "kitchens/frame/step.h"

namespace dough {

/// The sandwich kitchen's world: the dough recipe's equipment with its own cutter, cake and
/// knife, and the cake's two layers with the ice cream and its tools.
std::span<const kitchen::Piece> sandwichEquipment();
std::span<const kitchen::Piece> sandwichProduct();

/// The sandwich-cake kitchen (scene code 5): the dough recipe bakes one sponge, which a knife
/// splits into two layers. The lower layer is decorated in a fixed order — a spread, a topping
/// and three scoops of ice cream smoothed with a knife — the upper layer goes on, is decorated
/// in two more categories, and the cake is boxed.
class SendwichMakingView : public kitchen::Kitchen {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit SendwichMakingView(app::Context& ctx);
    ~SendwichMakingView() override;

    std::vector<eng::Node*> productNodes() override;
    void ApplyItem(int category, int item) override;
    bool decorating() const override;
    bool doneTap(eng::Vec2 screen) override;
    void decorationTap(eng::Vec2 screen) override;
    void decorationRelease() override;

    static constexpr int kSpots = 3;
    static constexpr int kCuts = 6;
    /// Knife strokes that smooth one scoop.
    static constexpr int kStrokes = 20;

private:
    friend class KnifeCut;
    friend class BottomDecoration;
    friend class Spreading;
    friend class TopLayer;
    friend class TopDecoration;
    friend class BoxSandwich;

    void buildEquipment() override;
    void buildProduct() override;
    kitchen::DecorationTable decorationTable() const override;
    std::vector<std::unique_ptr<kitchen::Step>> buildSteps() override;

    eng::Sprite& sprite(std::string_view name) const { return layout_.sprite(name); }
    eng::Sprite& cream(int spot) const;  ///< the spread ice cream of spot 0 to 2
    eng::Sprite& scoop(int spot) const;  ///< the scoop dropped on spot 0 to 2
    /// The decoration hand on the first of icons 1 to 3 not yet lit.
    void Handeffect();
    /// A thumbnail tapped: a flavour moves the panels aside at once.
    void thumbTapped(int category, int item);
    /// A flavour chosen: the box and the scoop come in.
    void IceCreamEffect();
    /// The panels and Done come back once the ice cream is smoothed.
    void panelsBack();

    kitchen::Layout layout_;
    DoughRecipe recipe_;
    eng::Sprite* decoHand_ = nullptr;
    int doneTag_ = kitchen::kIdle;
    bool phaseStarted_ = false;  ///< the stage's panel is in
    bool topStage_ = false;      ///< the upper layer's stage has begun
    bool scooping_ = false;
    int spotIndex_ = 0;
    int flavour_ = 0;  ///< of the scoops now being taken
    std::array<int, kSpots> spotFlavour_{};
    std::array<eng::Vec2, 2> scoopDip_{};
};

}  // namespace dough
