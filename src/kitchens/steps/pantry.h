#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "kitchens/frame/kitchen.h"
#include "kitchens/frame/step.h"
#include "kitchens/steps/glide.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// What a bottle or jug from the pantry shelf needs to be carried to the mixing bowl: it comes in
/// from the side, is armed with its hint, and is dragged with a close-up until its touch box meets
/// the bowl's arrow. A release before then takes it home with its resting picture.
struct PantryCarry {
    std::vector<Glide> glides;  ///< it comes in, the last step's tools go; armed after the last
    eng::Sprite* tool = nullptr;
    eng::Node* target = nullptr;  ///< the completion burst goes where it stands
    DragHint hint;
    eng::Vec2 closeUpBy;
    float zoom = 1.4f;
    eng::Vec2 arrow;
    std::string restImage;
    std::string heldImage;
    float clampY = -700;
    int heldZ = -1;  ///< its z while held; -1 keeps it
    eng::Size dropBox{20, 20};
    double missLock = 0.6;
    int heldId = 9;
};

/// The salt bottle: tipped over the bowl, it shakes while its salt pours as particles and the salt
/// in the bowl shows; then it straightens and goes home. It holds its id until it is home, so that
/// nothing else is picked up while it shakes.
class SaltShake : public Step {
public:
    struct Values {
        PantryCarry carry;
        eng::ParticleSystem* pouring = nullptr;
        eng::Sprite* inBowl = nullptr;
        double dropLock = 4.5;
        eng::Vec2 spot;
        float angle = -120;
        eng::Vec2 shakeTo;
        int shakes = 5;
        double shakeLeg = 0.2;
        std::string_view sound = "sugarpour.mp3";
        double saltWait = 0.5;
        double saltFade = 1;
        double pourFor = 1.5;
        double straightenAfter = 0.3;
        double nextAfter = 0.5;
    };

    SaltShake(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;
    /// Shaking over the bowl is no longer holding: nothing would be put back.
    bool holding() const override;

private:
    void drop();
    Values v_;
    bool shaking_ = false;
};

/// The vanilla bottle: its cap comes off as it is lifted, and tipped over the bowl it lets fall a
/// few drops, each darkening the vanilla in the bowl; it goes home and the cap goes back on.
class VanillaDrops : public Step {
public:
    struct Values {
        PantryCarry carry;
        eng::Sprite* cap = nullptr;
        eng::Sprite* inBowl = nullptr;
        eng::Vec2 capOff;
        double capWait = 0.1;
        double capMove = 0.2;
        eng::Vec2 capAbove;  ///< the cap comes back over the bottle, then sits down on it
        eng::Vec2 capHome;
        int putZ = 4;
        double dropLock = 6.5;
        eng::Vec2 spot;
        float angle = -110;
        double tip = 0.5;
        std::string dropImage = "VanilaBottelDrop.png";
        eng::Vec2 dropFrom;
        float dropFall = 60;
        double dropLeg = 0.4;
        int drops = 4;
        float dropOpacity = 63.5f;  ///< each drop adds this to the vanilla, cut to a whole number
        std::string_view dropSound = "drop1.mp3";
        double pourFor = 3.2;
        double homeAfter = 0.2;
        double home = 0.5;
        double nextAfter = 0.8;
    };

    VanillaDrops(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void drop();
    void capOn();
    Values v_;
};

/// The milk jug: tipped on its side over the bowl, it pours while its stream runs and the milk
/// in the bowl rises, showing the jug emptier as it goes; then it rights itself and goes home.
class JugPour : public Step {
public:
    struct Values {
        PantryCarry carry;
        eng::Sprite* stream = nullptr;
        eng::Sprite* inBowl = nullptr;
        int putZ = 4;
        int missZ = 5;
        double dropLock = 6;
        eng::Vec2 spot;
        float angle = -90;
        double tip = 0.3;
        std::string pouringImage;
        std::string emptyImage;
        std::string doneImage;  ///< at home, empty
        std::vector<std::string> streamFrames;
        double streamFrame = 0.1;
        std::string_view sound = "pouring.mp3";
        double milkFade = 2;
        std::vector<std::string> milkFrames;
        double milkFrame = 0.7;
        double pourFor = 5;
        double nextAfter = 1.2;
    };

    JugPour(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void drop();
    Values v_;
};

}  // namespace kitchen
