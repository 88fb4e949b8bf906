#pragma once

#include <string>
#include <vector>

#include "engine/particles.h"
#include "kitchens/frame/step.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// The stove: its body and knob, each with an off and an on picture, the fire that flickers while
/// it burns, the gas over the pan and the looping burner sound. Two steps light and put it out;
/// stirring restarts its sound.
class Stove {
public:
    struct Values {
        eng::Sprite* stove = nullptr;
        eng::Sprite* knob = nullptr;
        eng::Sprite* fire = nullptr;
        eng::ParticleSystem* gas = nullptr;
        std::string stoveOff = "MakingViewStove_1.png";
        std::string stoveOn = "MakingViewStove_2.png";
        std::string knobOff = "MakingViewStove_Btn_1.png";
        std::string knobOn = "MakingViewStove_Btn_2.png";
        std::vector<std::string> fireFrames{"MakingViewStove_Fire_1.png", "MakingViewStove_Fire_2.png"};
        std::string_view loop = "StoveOnSound.mp3";
        std::string_view click = "GasOn.mp3";
    };

    Stove(Kitchen& kitchen, Values parts) : k_(kitchen), p_(std::move(parts)) {}

    eng::Sprite& knob() { return *p_.knob; }
    bool knobHit() const;
    void turnOn();
    void turnOff();
    /// The burner's loop, stopped and started again.
    void restartSound();
    void startGas() { p_.gas->start(); }

private:
    Kitchen& k_;
    Values p_;
};

/// Lighting the stove: a tap on the knob, the camera back from the close-up, and the pan's pieces
/// melting into one layer.
class StoveOn : public Step {
public:
    struct Values {
        Stove* stove = nullptr;
        TapHint hint;
        eng::Sprite* melted = nullptr;     ///< fades in
        std::vector<eng::Sprite*> pieces;  ///< fade out
        double meltWait = 0.5;
        double melt = 3;
        double tapLock = 0.6;
        double nextAfter = 0.6;
    };
    StoveOn(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;

private:
    Values v_;
};

/// Putting the stove out: a close-up on the knob, a tap, and the camera back.
class StoveOff : public Step {
public:
    struct Values {
        Stove* stove = nullptr;
        eng::Vec2 closeUp;  ///< from the play area's corner
        float zoom = 1.4f;
        TapHint hint;
        double tapLock = 0.6;
        double nextAfter = 0.6;
    };
    StoveOff(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;

private:
    Values v_;
};

}  // namespace kitchen
