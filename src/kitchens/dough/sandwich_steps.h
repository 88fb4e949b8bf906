#pragma once

#include "kitchens/dough/sandwich_making_view.h"
#include "kitchens/frame/step.h"

namespace dough {

/// A step of the sandwich's own, steps 28 to 33: it works on the kitchen's cake and tools.
class SandwichStep : public kitchen::Step {
public:
    explicit SandwichStep(SendwichMakingView& kitchen) : Step(kitchen) {}

protected:
    SendwichMakingView& view() { return static_cast<SendwichMakingView&>(k); }
};

/// Step 28: the knife drawn along the cake, six cuts in their order, splits it into two layers.
class KnifeCut : public SandwichStep {
public:
    using SandwichStep::SandwichStep;
    static constexpr int kHeldId = 20;
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;
};

/// Step 29: the lower layer decorated in order — a spread, a topping, then three scoops of ice
/// cream taken from their box and dropped on the layer.
class BottomDecoration : public SandwichStep {
public:
    using SandwichStep::SandwichStep;
    static constexpr int kEmptyId = 21;
    static constexpr int kLoadedId = 22;
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void scooped();
    void dropped();
};

/// Step 30: the ice-cream knife smooths each scoop with twenty strokes. The ice cream may be
/// made again meanwhile, so the scoops still answer here.
class Spreading : public BottomDecoration {
public:
    using BottomDecoration::BottomDecoration;
    static constexpr int kHeldId = 23;
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;
};

/// Step 31: the upper layer laid on.
class TopLayer : public SandwichStep {
public:
    using SandwichStep::SandwichStep;
    static constexpr int kHeldId = 24;
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;
};

/// Step 32: the upper layer decorated in two more categories.
class TopDecoration : public SandwichStep {
public:
    using SandwichStep::SandwichStep;
    void enter() override;
};

/// Step 33: the contest's creation goes back to the contest; any other cake is boxed.
class BoxSandwich : public SandwichStep {
public:
    using SandwichStep::SandwichStep;
    void enter() override;
};

}  // namespace dough
