#pragma once

#include <string>
#include <vector>

#include "kitchens/frame/step.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// Shaking the sieve over the bowl: the sieve follows the finger sideways between two bounds,
/// each move puffs flour down, first carrying the sieve's flour over to the bowl and then
/// counting, with pictures of a sieve emptying and a bowl filling, until the count is reached.
class Sifting : public Step {
public:
    struct Stage {
        int upTo = 0;
        std::string sieve;
        std::string bowl;
    };

    struct Values {
        std::vector<Slide> slides;  ///< the last step's tools go
        double settle = 0.5;
        eng::Vec2 closeUpBy;
        float zoom = 1.3f;
        eng::Sprite* sieve = nullptr;
        eng::Sprite* sieveFlour = nullptr;  ///< its tag is the count
        eng::Sprite* falling = nullptr;
        eng::Sprite* bowlFlour = nullptr;
        eng::Sprite* bowl = nullptr;
        eng::Vec2 hintAt, hintA, hintB;
        double hintSeconds = 1;
        float minX = 490;
        float maxX = 540;
        std::vector<std::string> fallingFrames;
        std::string_view sound = "brush.mp3";
        int carried = 2;            ///< opacity passed from the sieve to the bowl per move
        std::uint8_t drained = 10;  ///< the sieve's flour below this counts as passed
        std::vector<Stage> stages;
        int doneAt = 90;
        std::string sieveDone;
        std::string bowlDone;
        double missLock = 0.6;
        double nextAfter = 1.5;
        int heldId = 5;
    };

    Sifting(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void done();
    Values v_;
};

}  // namespace kitchen
