#pragma once

#include <string>
#include <vector>

#include "engine/bar.h"
#include "kitchens/frame/step.h"
#include "kitchens/steps/step_kit.h"
#include "kitchens/steps/stove.h"

namespace kitchen {

/// Stirring in the pan: the spoon, picked up with a close-up and the tool bar, counts a move
/// whenever its probe is over the pan inside the stirring zone; the melting layer changes its
/// picture with the count, the bar fills on every second move, and the count that ends it puts
/// the spoon back. A lift before the end keeps the count and the bar.
class Stirring : public Step {
public:
    struct Values {
        eng::Sprite* spoon = nullptr;
        eng::Sprite* pan = nullptr;
        eng::Sprite* work = nullptr;  ///< the melting layer; its tag is the count
        eng::Sprite* barFrame = nullptr;
        eng::Bar* bar = nullptr;
        Stove* stove = nullptr;
        DragHint hint;
        std::string restImage;
        std::string heldImage;
        std::string stirImage;
        std::string doneImage;
        eng::Vec2 closeUp;  ///< from the play area's corner
        float zoom = 1.4f;
        eng::Vec2 barIn;
        eng::Vec2 barOut;
        float clampY = 40;
        eng::Vec2 spoonOffset{0, -80};
        eng::Vec2 probeOffset{0, -120};
        eng::Rect zone;  ///< of the touch, bounds included
        std::vector<WorkStage> stages;
        int doneAt = 201;
        std::string_view sound = "jiaoban.mp3";
        double soundGap = 0.7;
        double missLock = 1.5;
        double rearmAfter = 0.3;
        double nextAfter = 1;
        int heldId = 1;
    };

    Stirring(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void done();
    Values v_;
};

}  // namespace kitchen
