#pragma once

#include <string>
#include <vector>

#include "kitchens/frame/step.h"
#include "kitchens/steps/glide.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// The mixed dough lifted out of its bowl onto the pastry table: the bowl squashes as the dough
/// comes away under the finger, and the dough dropped on the table's arrow lands with a bounce.
class DoughLift : public Step {
public:
    struct Values {
        std::vector<Glide> glides;  ///< the bowl comes forward, the table in, the mixer goes
        eng::Sprite* bowl = nullptr;
        eng::Sprite* inBowl = nullptr;  ///< the mixture, hidden while the dough is out
        eng::Sprite* dough = nullptr;
        DragHint hint;
        double hintAfter = 0.5;  ///< after the last glide
        eng::Vec2 closeUpBy;
        float zoom = 1.3f;
        eng::Vec2 arrow;
        std::string liftedImage;
        std::string landedImage;
        float clampY = -705;
        eng::Vec2 above;  ///< the dough drops from here onto its place
        eng::Vec2 place;
        float bounce = 10;
        double dropLock = 2;
        double missLock = 0.6;
        double nextAfter = 2;
        int heldId = 11;
    };

    DoughLift(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void squash();
    void drop();
    Values v_;
};

/// Rolling the dough flat: the pin moves up and down only, between two bounds; every move counts,
/// at most one roll sound and squash of the sheet plays at a time, and the sheet's picture flattens
/// with the count until the last.
class Rolling : public Step {
public:
    struct Values {
        std::vector<Glide> glides;  ///< the pin comes in, the bowl goes
        eng::Sprite* pin = nullptr;
        eng::Sprite* table = nullptr;  ///< its tag is the count
        eng::Sprite* dough = nullptr;
        eng::Vec2 closeUpBy;
        float zoom = 1.3f;
        eng::Vec2 hintAt, hintA, hintB;
        double hintAfter = 0.5;  ///< after the pin has come in
        float minY = -750;
        float maxY = -605;
        std::vector<WorkStage> stages;  ///< the sheet's pictures by the count
        int doneAt = 300;
        std::string doneImage;
        std::vector<std::string> pinFrames;
        std::string_view sound = "RollingSound.mp3";
        double rollGap = 0.4;
        double missLock = 0.6;
        double nextAfter = 1.5;
        int heldId = 12;
    };

    Rolling(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void done();
    Values v_;
};

}  // namespace kitchen
