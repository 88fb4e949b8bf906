#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kitchens/frame/step.h"
#include "kitchens/steps/bowl_pour.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// A bowl emptied into the mixing bowl, close up from the moment it is lifted: dropped on the
/// arrow, it tips at its spot and rocks while its stream runs and its contents fade over; then it
/// straightens and goes home, or goes off for good. The weighed sugar and the melted butter pour
/// this way; a `Pour` closes in only once the vessel has tipped.
class TipInto : public Step {
public:
    struct Values {
        std::function<void()> before{};
        eng::Sprite* tool = nullptr;
        eng::Node* target = nullptr;  ///< where the completion burst goes
        int armTag = kArmed;
        DragHint hint;
        double hintWait = 0.5;  ///< the hand and the arming come this long after the step starts
        eng::Vec2 closeUpBy;
        float zoom = 1.3f;
        eng::Vec2 arrow;
        std::string restImage{};  ///< empty: the tool keeps its picture
        std::string heldImage{};
        float clampY = -650;
        int heldZ = 10;
        std::optional<eng::Size> dropBox{};  ///< the box form of the drop test; the probe's if none
        double dropLock = 4;
        double missLock = 0.6;
        int restZ = 2;  ///< its z as it tips, and after a miss
        eng::Vec2 spot;
        float angle = 45;
        float rockTo = 35;
        int rocks = 4;
        eng::Sprite* stream = nullptr;
        std::vector<std::string> streamFrames;
        double streamFrame = 0.1;
        std::optional<float> streamRock{};  ///< the stream rocks to this and back with the bowl
        std::string_view sound = "flour_3sec.mp3";
        std::vector<Pour::Fade> fades;
        double pourFor = 2.4;
        int endZ = -1;  ///< its z once poured; -1 keeps it
        /// Where it goes once poured, for good; home if none.
        std::optional<eng::Vec2> away{};
        double nextAfter = 1.2;
        int heldId = 8;
    };

    TipInto(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void drop();
    void pourStart();
    void pourEnd();
    Values v_;
};

}  // namespace kitchen
