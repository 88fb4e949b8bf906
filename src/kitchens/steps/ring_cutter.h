#pragma once

#include <string>
#include <vector>

#include "engine/sprite.h"
#include "kitchens/frame/kitchen.h"
#include "kitchens/frame/step.h"
#include "kitchens/steps/glide.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// One cutter that stamps the whole batch out of the rolled sheet at once and carries it to a
/// dish: its pictures empty, held and loaded, the batch it holds (made afresh at each first
/// pick-up, behind the cutter), and the sheet's pictures whole and with the holes.
struct BatchCutter {
    eng::Sprite* cutter = nullptr;
    eng::Sprite* sheet = nullptr;
    eng::Sprite* onDish = nullptr;  ///< the batch on the dish, shown when it is put down
    std::string emptyImage;
    std::string heldImage;
    std::string loadedImage;
    std::string batchImage;
    eng::Vec2 batchAt;  ///< in the cutter
    std::string wholeSheet;
    std::string holedSheet;
    eng::Handle<eng::Sprite> batch{};
};

/// The cutter pressed into the sheet: taken from its place, it follows the finger from the first
/// move and, on the sheet's arrow, presses twice and comes up loaded.
class BatchCut : public Step {
public:
    struct Values {
        BatchCutter* cutter = nullptr;
        std::vector<Glide> glides;  ///< the dish and the cutter come in, the pin goes
        DragHint hint;
        double hintAfter = 0.5;
        eng::Vec2 arrow;
        float clampY = -782;
        eng::Size dropBox{25, 25};
        eng::Vec2 press;  ///< the spot it presses down on
        float raise = 30;
        double stampLock = 2;
        double missLock = 0.6;
        double nextAfter = 0.5;
        int heldId = 17;
    };

    BatchCut(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void stamp();
    Values v_;
};

/// The loaded cutter carried to the dish: lifting it shows the sheet with its holes; pressed
/// twice on the dish's arrow it leaves the batch there and goes away.
class BatchCarry : public Step {
public:
    struct Values {
        BatchCutter* cutter = nullptr;
        std::vector<Glide> glides{};  ///< what comes in first: the hint waits for it
        DragHint hint;
        double hintAfter = 0.5;
        eng::Vec2 arrow;
        float clampY = -782;
        eng::Size dropBox{25, 25};
        eng::Vec2 press;
        float raise = 23;
        eng::Vec2 away;  ///< where it leaves to, from above the spot
        double stampLock = 2;
        double missLock = 0.6;
        double nextAfter = 0.5;
        int heldId = 18;
    };

    BatchCarry(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void stamp();
    Values v_;
};

}  // namespace kitchen
