#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "kitchens/frame/step.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// Eggs from a dish into a bowl: an egg is carried as a copy to the bowl's rim, where a first
/// tap knocks it on the rim until it cracks and a second tap empties it; its liquid fades into
/// the bowl and the camera comes back. The dish gives one egg at a time.
class Eggs : public Step {
public:
    static constexpr int kEggs = 2;
    static constexpr int kFirstId = 201;
    static constexpr int kLastId = 205;
    /// The dish's tags: an egg may be picked, or one is being cracked.
    static constexpr int kDishOpen = 10;
    static constexpr int kDishBusy = 11;
    /// The carried copy's tags: carried, on the rim, cracked.
    static constexpr int kCarriedEgg = 0;
    static constexpr int kOnRim = 10;
    static constexpr int kCracked = 20;

    struct Values {
        std::vector<Slide> slides;       ///< the dish comes in
        std::function<void()> before{};  ///< what else the step starts with
        bool nextStation = false;        ///< the step starts with the camera's move to the next station
        eng::Sprite* dish = nullptr;
        std::array<eng::Sprite*, kEggs> eggs{};
        std::array<eng::Sprite*, kEggs> liquids{};
        eng::Sprite* bowl = nullptr;
        DragHint hint;
        eng::Vec2 arrow;
        float clampY = -860;
        eng::Vec2 carryOffset{0, -20};
        eng::Size dropBox{25, 25};
        std::vector<std::string> frames;  ///< whole, cracked, then the four of its emptying
        eng::Vec2 rim;
        TapHint tapHint;
        eng::Vec2 closeUpBy;
        float zoom = 1.4f;
        eng::Vec2 knock;
        eng::Vec2 dip;
        float dipAngle = -5;
        eng::Vec2 away;
        double dropLock = 2;
        double tapLock = 3;
        double missLock = 0.6;
        double nextAfter = 0.5;
    };

    Eggs(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;
    bool holding() const override { return held_; }
    void tapCarried(eng::Sprite& copy) override;

private:
    void drop(eng::Sprite& copy);
    void knock(eng::Sprite& copy);
    void empty(eng::Sprite& copy);

    Values v_;
    bool held_ = false;
};

}  // namespace kitchen
