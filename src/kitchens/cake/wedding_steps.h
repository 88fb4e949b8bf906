#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kitchens/frame/step.h"
#include "kitchens/steps/oven.h"
#include "kitchens/steps/step_kit.h"

namespace cake {

/// The wedding cake's three tins, 1 the largest.
inline constexpr int kTins = 3;

/// The batter poured from the flour bowl into three tins, in whatever order the player likes:
/// each pick-up shows an arrow over every tin still empty, the bowl pours into the first tin
/// whose arrow its probe meets, and goes home armed for the next; the third pour empties the bowl
/// and ends the step.
class BatterIntoTins : public kitchen::Step {
public:
    struct Tin {
        eng::Sprite* tin = nullptr;
        eng::Sprite* batter = nullptr;  ///< fades in as it fills; a tin with any batter is full
        eng::Vec2 arrow;
        eng::Vec2 bowlSpot;  ///< where the bowl tips over it
        eng::Vec2 streamSpot;
    };
    struct Values {
        std::vector<kitchen::Slide> slides;
        eng::Sprite* bowl = nullptr;
        eng::Sprite* bowlBatter = nullptr;  ///< empties during the last pour
        eng::Sprite* stream = nullptr;
        std::array<Tin, kTins> tins{};
        std::string restImage;
        std::string heldImage;
        eng::Vec2 bowlNudge;  ///< the bowl's shift as the step begins
        eng::Vec2 hintFrom, hintTo;
        double hintAfter = 3.2;
    };

    BatterIntoTins(kitchen::Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void pour(int tin);
    Values v_;
};

/// A step that moves the three tins one by one, the one `subCounter` names: each tin's own move,
/// and a slide of the oven's tray before some of them.
class EachTin : public kitchen::Step {
public:
    EachTin(kitchen::Kitchen& kitchen, std::array<kitchen::TinMove::Values, kTins> tins, eng::Sprite* tray,
            std::map<int, eng::Vec2> trayBefore);
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    kitchen::TinMove* current() const;
    std::array<std::unique_ptr<kitchen::TinMove>, kTins> tins_;
    eng::Sprite* tray_;
    std::map<int, eng::Vec2> trayBefore_;
};

}  // namespace cake
