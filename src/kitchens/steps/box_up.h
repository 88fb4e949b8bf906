#pragma once

#include <string>
#include <vector>

#include "kitchens/frame/step.h"

namespace kitchen {

/// The finished product boxed and sent away: the camera goes to the box station, the box stands
/// around the product, which shrinks and slides off, and the kitchen ends.
class BoxUp : public Step {
public:
    struct Values {
        eng::Sprite* product = nullptr;
        std::vector<eng::Node*> boxParts;  ///< scaled in around the product
        std::string boxedImage;
        int boxedZ = 5;
        eng::Vec2 boxedAt;
        eng::Vec2 away;
        float awayScale = 0.6f;  ///< times U
        double wait = 2;
        double slide = 0.3;
        double endAfter = 1;
    };
    BoxUp(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;

private:
    Values v_;
};

}  // namespace kitchen
