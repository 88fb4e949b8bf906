#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kitchens/frame/step.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// Where a pour's close-up goes: a point from the play area's corner, or an offset from where the
/// camera stands.
struct CameraShot {
    eng::Vec2 at;
    bool fromCorner = false;
    float zoom = 1.4f;
};

/// A vessel tipped into another: dragged until its probe meets the target's arrow, it tips over
/// the target, the camera closes in, it rocks while its stream runs and the contents fade from
/// one to the other, then it straightens and goes home. The pan, the chocolate bowl and the
/// batter bowl all pour this way with their own values.
class Pour : public Step {
public:
    /// A layer that fades while the vessel pours, and what it shows after.
    struct Fade {
        eng::Sprite* layer = nullptr;
        std::uint8_t to = 255;
        double seconds = 4.5;
        std::vector<std::string> thenFrames{};  ///< shown once, a second each, after the fade
    };

    struct Values {
        std::vector<Slide> slides;
        double settle = 0;
        std::function<void()> before{};  ///< what the step sets before its slides
        eng::Sprite* tool = nullptr;
        eng::Node* target = nullptr;  ///< where the completion burst goes
        DragHint hint;
        std::string restImage{};  ///< empty: the tool keeps its picture
        std::string heldImage{};
        eng::Vec2 arrow;
        float clampY = -800;
        eng::Vec2 pickOffset{};
        eng::Vec2 holdOffset{};
        eng::Vec2 probeOffset{};
        std::optional<eng::Size> dropBox{};  ///< the box form of the drop test; the probe's if none
        int holdZ = 5;
        int dropZ = 5;
        int endZ = 5;
        int missZ = -1;  ///< the tool's z after a miss; -1 keeps it
        bool hintAfterMiss = false;
        double dropLock = 8;
        double missLock = 0.6;
        eng::Vec2 spot;
        float angle = -60;
        float rockTo = -65;
        int rocks = 4;
        CameraShot camera;
        eng::Sprite* stream = nullptr;
        std::vector<std::string> streamFrames;
        std::string_view sound = kPourSound;
        std::vector<Fade> fades;
        double pourFor = 5;
        double nextAfter = 0.6;
        int heldId = 2;
    };

    Pour(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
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
