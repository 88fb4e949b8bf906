#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "kitchens/cake/cake_kitchen.h"

namespace cake {

/// The wedding cake's world: the cake's equipment with three tins, and the three-tier cake on its
/// plate with its box.
std::vector<kitchen::Piece> weddingEquipment();
std::span<const kitchen::Piece> weddingProduct();

/// The wedding-cake kitchen (scene code 10): the cake's batter poured into three tins of three
/// sizes, which go into the oven one by one, bake together and come out one by one; stacked into
/// a three-tier cake, it is decorated in eight categories, the first three on a tier of the
/// player's choice, then boxed and handed over.
class WeddingCakeMakingView : public CakeKitchen {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit WeddingCakeMakingView(app::Context& ctx);
    ~WeddingCakeMakingView() override;

    std::vector<eng::Node*> productNodes() override;
    void ApplyItem(int category, int item) override;
    bool doneTap(eng::Vec2 screen) override;
    void decorationTap(eng::Vec2 screen) override;

private:
    void buildEquipment() override;
    void buildProduct() override;
    kitchen::DecorationTable decorationTable() const override;
    std::vector<std::unique_ptr<kitchen::Step>> buildSteps() override;
    void buildTierIcons();
    /// The strip of a category opens: the tier icons tuck in, and come out for a tiered one.
    void stripOpening(int category);
    void stripOpened(int category);
    void showTier(int tier);
    /// A tiered item wiped onto its tier, the other tiers' items out of the way meanwhile.
    void wipeOnTier(int category, int tier, int item);
    eng::Sprite& tierSprite(int category, int tier) const;

    std::vector<kitchen::Piece> equipment_;
    std::array<eng::Sprite*, 3> tierIcons_{};
    int decoTier_ = 0;
    bool finished_ = false;
};

}  // namespace cake
