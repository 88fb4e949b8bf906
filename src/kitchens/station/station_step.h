#pragma once

#include <span>
#include <string_view>

#include "engine/action.h"
#include "kitchens/frame/kitchen.h"
#include "kitchens/frame/layout.h"
#include "kitchens/frame/step.h"

namespace station {

/// A tool is usable at full opacity; one shown but not usable stands a shade lighter.
inline constexpr std::uint8_t kUsable = 255;
inline constexpr std::uint8_t kUnusable = 254;
/// The tag of the tool the finger holds.
inline constexpr int kHeld = 1;
inline constexpr std::string_view kEnterSound = "Panel Entry.mp3";

inline bool usable(const eng::Node& n) { return n.opacity() == kUsable; }
inline bool hit(const eng::Node& n, eng::Vec2 world) { return n.boundingBox().contains(world); }

/// The corner of the room behind the juice and the ice-gola stations: the spoon on its stand and
/// an oven that neither kitchen uses.
std::span<const kitchen::Piece> ovenCorner();

/// The kitchens' squash: a little stretch one way, then the other, then back; from scale 0 it pops
/// the sprite into view.
eng::ActionPtr squash();

/// A station of a station kitchen, as the step that touches go to while the camera stands
/// there; its `enter` is its arrival. What its tools share: a picked tool carries the held tag
/// (and the kitchen's `dragItemId`, which routes the finger's moves and lift to it), the drag
/// hint, the tapping hand and the completion of a piece of work.
class StationStep : public kitchen::Step {
public:
    StationStep(kitchen::Kitchen& kitchen, const kitchen::Layout& layout) : Step(kitchen), layout_(layout) {}

protected:
    eng::Sprite& sprite(std::string_view name) const { return layout_.sprite(name); }
    app::Context& ctx() { return k.context(); }
    void play(std::string_view sound) { ctx().play(sound); }
    /// The hand dragging from one world point to another, over and over.
    void hint(eng::Vec2 from, eng::Vec2 to) { k.ShowDragHint(from, to, 1.5, 0); }
    void hold(eng::Sprite& tool, int what) {
        tool.setTag(kHeld);
        k.recipe().dragItemId = what;
    }
    void letGo(eng::Sprite& tool) {
        tool.setTag(kitchen::kIdle);
        k.recipe().dragItemId = 0;
    }
    /// The completion burst at a world point, with the praise voice.
    void done(eng::Vec2 at) {
        k.ToolCompleteParticle(at);
        k.praise();
    }
    /// Where a drag hint ends when the pick starts a close-up (the camera moves by `by` and zooms
    /// to `zoom`·u while the finger is on its way): the world under the point where the hand
    /// stops on the screen moves with the camera. The hint ends where a finger that keeps to the
    /// hand's path is over `over` once the close-up has ended, as near to `aim` as that allows.
    eng::Vec2 endForCloseUp(eng::Vec2 aim, eng::Rect over, eng::Vec2 by, float zoom);
    /// Where a finger, or a probe at the finger, meets target arrow 1 standing at `arrowAt`
    /// whatever its pulse.
    eng::Rect arrowDrop(eng::Vec2 arrowAt);
    void showTapHand(eng::Vec2 at) {
        if (eng::Sprite* hand = k.tapHand()) {
            hand->setPosition(at);
            hand->setVisible(true);
        }
    }
    void hideTapHand() {
        if (eng::Sprite* hand = k.tapHand()) hand->setVisible(false);
    }

    const kitchen::Layout& layout_;
};

}  // namespace station
