#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/bar.h"
#include "engine/particles.h"
#include "kitchens/frame/step.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// The oven's parts that its steps share.
struct Oven {
    eng::Sprite* door = nullptr;
    eng::Sprite* tray = nullptr;
    eng::Sprite* button = nullptr;
    eng::Sprite* fan = nullptr;
    eng::Sprite* smoke = nullptr;
    eng::Bar* bar = nullptr;
    /// The steam over each thing baked: it starts as the bake ends and stops with the oven.
    std::vector<eng::ParticleSystem*> steam;
    int station = 2;  ///< the door and the button answer only at this camera station
};

/// A tap on the oven door, armed by its hint: it opens (sliding the tray out) or closes.
class OvenDoor : public Step {
public:
    struct Values {
        Oven* oven = nullptr;
        std::function<void()> before{};  ///< what the step does before its hint
        TapHint hint;
        int armTag = kArmed;
        std::string image;
        std::optional<eng::Vec2> trayTo{};
        std::string_view sound = "DoorOpenSound.mp3";
        double tapLock = 1;
        double nextAfter = 0.6;
    };
    OvenDoor(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;

private:
    Values v_;
};

/// The tin carried between the table and the oven's tray.
class TinMove : public Step {
public:
    struct Values {
        eng::Sprite* tin = nullptr;
        int armTag = kArmed;
        DragHint hint;
        eng::Vec2 arrow;
        std::string heldImage;
        std::string restImage;
        float clampY = -630;
        eng::Vec2 place;
        float placeScale = 1;  ///< times U
        int putZ = 1;          ///< the tin's z once put down
        int missZ = -1;        ///< the tin's z once back after a miss; -1 keeps it
        /// Where the completion burst goes; the place if none.
        std::optional<eng::Vec2> burstAt{};
        /// What else changes as the tin is put down.
        std::function<void()> atDrop{};
        double dropLock = 0.6;
        double missLock = 0.6;
        /// After the tin has been put down: the next step, or what the kitchen does instead.
        std::function<void()> after{};
        int heldId = 9;
    };
    TinMove(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void drop();
    Values v_;
};

/// Switching the oven on and baking: the button turns, the fan spins, the camera closes in, and
/// over a fixed time the bar fills, the smoke rises and each raw thing in the oven becomes its
/// baked twin. The world layer is busy throughout, so no touch is taken.
class Bake : public Step {
public:
    struct Values {
        Oven* oven = nullptr;
        eng::Node* burstAt = nullptr;     ///< the completion burst goes where it stands
        std::vector<eng::Sprite*> raw;    ///< fade out
        std::vector<eng::Sprite*> baked;  ///< fade in
        TapHint hint;
        eng::Vec2 closeUpBy;
        float zoom = 1.4f;
        double fill = 5.6;
        double gasAfter = 3.5;
        double endAfter = 3.3;
        double smokeOut = 1;
        double nextAfter = 0.6;
    };
    Bake(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;

private:
    Values v_;
};

/// Switching the oven off: the fan stops and the button turns back.
class OvenOff : public Step {
public:
    struct Values {
        Oven* oven = nullptr;
        TapHint hint;
        double tapLock = 1.5;
        double nextAfter = 0.6;
        /// Off: the hand goes on tapping at the button until the next step moves it.
        bool stopsHint = true;
    };
    OvenOff(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;

private:
    Values v_;
};

}  // namespace kitchen
