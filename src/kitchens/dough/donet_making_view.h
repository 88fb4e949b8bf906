#pragma once

#include <memory>
#include <span>
#include <vector>

#include "kitchens/dough/dough_recipe.h"
#include "kitchens/frame/kitchen.h"
#include "kitchens/frame/layout.h"
#include "kitchens/frame/step.h"

namespace dough {

/// The donut kitchen's world: the equipment, and the plate of finished donuts.
std::span<const kitchen::Piece> equipment();
std::span<const kitchen::Piece> product();

/// The donut kitchen (scene code 8): the dough recipe gives a batch of donuts, cut with one cutter
/// and baked on a dish; they are decorated together in five categories, boxed at the counter and
/// served.
class DonetMakingView : public kitchen::Kitchen {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit DonetMakingView(app::Context& ctx);
    ~DonetMakingView() override;

    std::vector<eng::Node*> productNodes() override;
    void ApplyItem(int category, int item) override;

private:
    void buildEquipment() override;
    void buildProduct() override;
    kitchen::DecorationTable decorationTable() const override;
    std::vector<std::unique_ptr<kitchen::Step>> buildSteps() override;

    kitchen::Layout layout_;
    DoughRecipe recipe_;
};

}  // namespace dough
