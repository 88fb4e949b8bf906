#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kitchens/frame/step.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// Mixing with the electric mixer: the mixer drills while its probe is over the bowl inside the
/// mixing zone, each such move counts, the batter changes its picture with the count (its first
/// counted move hides the separate ingredients), and the count that ends it sends the mixer home.
/// The mixer comes without a hint.
class Mixing : public Step {
public:
    /// The bowl's tag while the drill runs.
    static constexpr int kDrilling = 10;

    struct Values {
        std::vector<Slide> slides;
        double settle = 0.5;
        std::function<void()> before{};
        eng::Sprite* mixer = nullptr;
        eng::Sprite* bowl = nullptr;
        eng::Sprite* batter = nullptr;          ///< its tag is the count
        std::vector<eng::Sprite*> ingredients;  ///< hidden by the first counted moves
        int ingredientsGoneBy = 20;
        eng::Vec2 closeUpBy;
        float zoom = 1.3f;
        std::string restImage;
        std::vector<std::string> runFrames;
        float clampY = -620;
        eng::Vec2 probeOffset{0, -80};
        eng::Rect zone;
        std::vector<WorkStage> stages;
        int doneAt = 201;
        std::string doneImage;
        std::string_view sound = "DrillSound.mp3";
        int restZ = 1;  ///< the mixer's z once it is back
        double missLock = 1.5;
        double nextAfter = 1;
        int heldId = 7;
    };

    Mixing(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void still();
    void done();
    Values v_;
};

}  // namespace kitchen
