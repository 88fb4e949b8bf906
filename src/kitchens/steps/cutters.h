#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "kitchens/frame/step.h"
#include "kitchens/steps/glide.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// A spot that takes a press once, with the arrow that marks it while it is free.
struct PressSpot {
    eng::Vec2 at;
    eng::Vec2 arrow;
};

/// Shapes cut from rolled dough with cutters chosen from a panel and laid on a tray, one by one:
/// a cutter taken from the panel is pressed on a free spot of the dough, then taken again with
/// its shape inside and pressed on a free slot of the tray, and goes back to the panel. Any cutter
/// may cut any spot for any slot; the slot numbers the cookies. Target arrows 1 up mark the free
/// spots or slots.
class CutAndLay : public Step {
public:
    static constexpr int kCut = 10;  ///< the tag of a spot or a slot once used

    struct Values {
        std::function<void()> before{};
        std::vector<Glide> glides;  ///< the tray and the cutter panel come in; the last is the panel
        eng::Sprite* panel = nullptr;
        std::vector<eng::Sprite*> cutters;    ///< on the panel, cutter 1 first
        std::vector<eng::Sprite*> marks;      ///< on the dough, one per spot
        std::vector<eng::Sprite*> rawShapes;  ///< on the tray, one per slot
        std::vector<PressSpot> spots;
        std::vector<PressSpot> slots;
        DragHint hint;
        double hintAfter = 0.5;
        std::function<void()> armed{};  ///< as the cutters are armed
        /// With {} the shape's number: a cutter held empty, and holding its dough.
        std::string heldImage;
        std::string loadedImage;
        std::string shapeImage;  ///< the raw shape, inside the cutter and on the tray
        std::string cutImage;    ///< the spot once cut
        eng::Vec2 shapeInCutter;
        eng::Vec2 takeHint{14, -29};  ///< from the spot, where the hand shows the loaded cutter
        eng::Vec2 trayHint;
        float clampY = -837;
        eng::Size dropBox{25, 25};
        float raise = 20;
        double stampLock = 2;
        double missLock = 0.6;
        /// A shape has been laid: slot and shape, both from 1.
        std::function<void(int, int)> laid{};
        /// The last shape has been laid.
        std::function<void()> allLaid{};
        double nextAfter = 0.5;
        int cutterId = 13;
        int shapeId = 14;
    };

    CutAndLay(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

private:
    void popCutters();
    void arm();
    void showArrows(const std::vector<PressSpot>& at, const std::vector<eng::Sprite*>& used);
    void hideArrows();
    void putBack();
    eng::Rect touchBox(eng::Vec2 touch) const;
    bool meets(int arrow, eng::Vec2 touch);
    /// Where a hand from `from` to `end` (design units) stops, so that a finger following it puts
    /// what it carries where the hand stops: at the arrow the hand shows (the nearest `end`) while
    /// that spot is free, else at the first free one; and at whichever free arrow its way meets
    /// first, since a drop is taken there on the way. Beside that arrow as `end` is beside its own.
    eng::Vec2 honestEnd(eng::Vec2 from, eng::Vec2 end, const std::vector<PressSpot>& at,
                        const std::vector<eng::Sprite*>& used) const;
    void stamp(std::size_t spot);
    void lay(std::size_t slot);
    eng::Sprite* arrowSprite(int index);
    int shape() const;

    Values v_;
    eng::Handle<eng::Sprite> shape_;  ///< the raw shape inside the held cutter; its tag is the shape
    bool loaded_ = false;             ///< a cut shape waits in a cutter
    eng::Vec2 pickedAt_;              ///< where the current cutter was taken from the panel
    std::vector<eng::Sprite*> arrows_;
};

}  // namespace kitchen
