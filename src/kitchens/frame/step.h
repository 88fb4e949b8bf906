#pragma once

#include "engine/sprite.h"

namespace kitchen {

class Kitchen;

/// One step of a kitchen's recipe: what `ToolEffect` does when `toolStep` reaches it (bring the
/// step's tools in, arm one, show the hint), and what the player's touches do while it is the
/// current step. The frame gates and converts every touch before a step sees it, and offers a
/// touch-began to the step's tools only; the step reads the touch from `Kitchen::touch`.
class Step {
public:
    explicit Step(Kitchen& kitchen) : k(kitchen) {}
    virtual ~Step() = default;
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    /// `ToolEffect` for this step.
    virtual void enter() = 0;
    /// Touch-began on the step's tools: true when the touch is done with. A piece or an egg
    /// picked from its holder answers false, so that the carried-copy test still sees the touch.
    virtual bool press() { return false; }
    /// Touch-moved while `dragItemId` is set.
    virtual void drag() {}
    /// Touch-ended while `dragItemId` is set: the miss return, where the finger holds something.
    virtual void release() {}
    /// The finger holds something that a release would put back.
    virtual bool holding() const;
    /// A tap on the carried copy of a piece or an egg (it has just been marked busy).
    virtual void tapCarried(eng::Sprite& copy) { (void)copy; }

protected:
    Kitchen& k;
};

}  // namespace kitchen
