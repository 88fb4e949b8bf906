#pragma once

#include <memory>
#include <span>
#include <vector>

#include "kitchens/cake/cake_kitchen.h"

namespace cake {

/// The doll cake's world: the cake's equipment with the dome tin and the turntable, and the
/// doll cake with its box.
std::vector<kitchen::Piece> dollEquipment();
std::span<const kitchen::Piece> dollProduct();

/// The doll-cake kitchen (scene code 9): the cake's recipe baked in a dome tin, which is turned
/// out onto a turntable, then dressed in five categories: a skirt of cream, and a doll whose
/// bodice and crown only fit once she stands on the cake.
class DollCakeMakingView : public CakeKitchen {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit DollCakeMakingView(app::Context& ctx);
    ~DollCakeMakingView() override;

    std::vector<eng::Node*> productNodes() override;
    void ApplyItem(int category, int item) override;

private:
    void buildEquipment() override;
    void buildProduct() override;
    kitchen::DecorationTable decorationTable() const override;
    std::vector<std::unique_ptr<kitchen::Step>> buildSteps() override;

    std::vector<kitchen::Piece> equipment_;
};

}  // namespace cake
