/*
 * Cuts shapes from the dough and lays them out, one shape per round. A round has two drags: an
 * empty cutter goes from the panel to a free spot on the dough, where it is stamped and waits
 * loaded, then the loaded cutter goes to a free slot. Both drags share the carried sprite, the
 * arrows and the drag code, and dragItemId tells them apart. The shape inside the cutter carries
 * the cutter's number as its tag, and pictures are chosen by it. Marks and raw shapes tagged kCut
 * are used up, and the round count in the recipe ends the step.
 */
#include "kitchens/steps/cutters.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "app/scene_kit.h"

namespace kitchen {

using namespace eng;

namespace {
// The wait serves as both base and stagger: the first cutter starts after 0.4 s, the second after
// 0.6 s.
constexpr double kPopWait = 0.2;
constexpr double kPopLeg = 0.2;
constexpr double kLift = 0.2;
constexpr double kBack = 0.3;
constexpr int kShapeZ = -1;
constexpr std::string_view kArrowImage = "common_ArrowIndication.png";
/// How far apart, in design units, the points are where a hand's way is tested against the arrows.
constexpr float kWayStep = 4;

std::string named(const std::string& pattern, int n) { return fmt::format(fmt::runtime(pattern), n); }

}  // namespace

// Arrows are numbered from 1 in the order they stand among the layer's children. The search is
// kept once it finds some, so the arrow sprites must stay alive as long as the step uses them.
// Index 0 wraps to a huge number and gives null like any index past the end.
Sprite* CutAndLay::arrowSprite(int index) {
    if (arrows_.empty())
        for (const auto& child : k.gameLayer().children())
            if (auto* s = dynamic_cast<Sprite*>(child.get()); s && s->image() == kArrowImage) arrows_.push_back(s);
    const auto i = static_cast<std::size_t>(index - 1);
    return i < arrows_.size() ? arrows_[i] : nullptr;
}

// The number runs from 1; 0 means there is no shape, either because the sprite is gone or because
// putBack cleared its tag.
int CutAndLay::shape() const {
    const Sprite* s = shape_.get();
    return s ? s->tag() : 0;
}

void CutAndLay::enter() {
    // Counts from 0 whatever an earlier step left.
    k.recipe().subCounter = 0;
    if (v_.before) v_.before();
    runGlides(k, v_.glides, [this] {
        popCutters();
        DragHint first = v_.hint;
        // The written hint may point at a spot that would not receive the drop, so its end is
        // corrected before the hand is shown.
        first.to = honestEnd(first.from, first.to, v_.spots, v_.marks);
        delayedDragHint(
            k, first, 0, [this] { arm(); }, v_.hintAfter);
    });
}

void CutAndLay::popCutters() {
    for (std::size_t i = 0; i < v_.cutters.size(); ++i)
        v_.cutters[i]->run(sequence(delay(kPopWait + kPopWait * static_cast<double>(i + 1)), scaleTo(kPopLeg, 1, 0.9f),
                                    scaleTo(kPopLeg, 0.9f, 1), scaleTo(kPopLeg, 1, 1)));
}

void CutAndLay::arm() {
    for (Sprite* c : v_.cutters) c->setTag(kArmed);
    if (v_.armed) v_.armed();
}

void CutAndLay::showArrows(const std::vector<PressSpot>& at, const std::vector<Sprite*>& used) {
    // Entry i of one list belongs to entry i of the other, so `used` must be at least as long as
    // `at`. Used places get no arrow, and the others keep their numbers.
    for (std::size_t i = 0; i < at.size(); ++i)
        if (used[i]->tag() != kCut) k.ShowArrowIndication(180, k.P(at[i].arrow), static_cast<int>(i + 1));
}

void CutAndLay::hideArrows() {
    // Covers the longer of the two lists, so one call clears the arrows of either drag.
    for (std::size_t i = 0; i < std::max(v_.spots.size(), v_.slots.size()); ++i)
        k.HideArrowIndication(static_cast<int>(i + 1));
}

// The touch is the box's corner of least x and y, not its centre, so the box reaches only to
// larger x and y.
Rect CutAndLay::touchBox(Vec2 touch) const {
    return {touch.x, touch.y, v_.dropBox.w * k.context().metrics.sx(), v_.dropBox.h * k.context().metrics.sy()};
}

bool CutAndLay::meets(int arrow, Vec2 touch) {
    const Sprite* a = arrowSprite(arrow);
    return a && touchBox(touch).intersects(a->boundingBox());
}

// Finds where a hint must end so that a finger following it drops at the place the hand shows.
// Works in design units and converts each tested point with k.P. `at` must not be empty, since its
// first entry is read unchecked.
Vec2 CutAndLay::honestEnd(Vec2 from, Vec2 end, const std::vector<PressSpot>& at,
                          const std::vector<Sprite*>& used) const {
    const auto isFree = [&](std::size_t i) { return i < used.size() && used[i]->tag() != kCut; };
    std::size_t shown = 0;
    for (std::size_t i = 1; i < at.size(); ++i)
        if ((at[i].arrow - end).length() < (at[shown].arrow - end).length()) shown = i;
    // The hand keeps its place beside the arrow it shows, whichever arrow that is.
    const Vec2 beside = end - at[shown].arrow;
    // If the arrow nearest to the written end is used up, the first free one takes its place; with
    // none free the written end stands.
    std::size_t target = shown;
    for (std::size_t i = 0; i < at.size() && !isFree(target); ++i)
        if (isFree(i)) target = i;
    if (!isFree(target)) return end;
    // Drops are taken on the way, at the first free arrow met, tested in order: the hand goes to
    // that one instead, until the way to the one it shows meets no other first.
    for (std::size_t tries = 0; tries < at.size(); ++tries) {
        const Vec2 to = at[target].arrow + beside;
        // A way of 100 units is tested at 25 steps plus its start. The minimum of 1 avoids
        // dividing by zero when both ends coincide.
        const int steps = std::max(1, static_cast<int>((to - from).length() / kWayStep));
        std::optional<std::size_t> met;
        for (int s = 0; s <= steps && !met; ++s) {
            const Vec2 p = from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps));
            // Uses the same clamp and touch box as drag(), so the tested way matches what a real
            // finger would meet.
            const Rect finger = touchBox(atLeastY(k, k.P(p), v_.clampY));
            for (std::size_t i = 0; i < at.size() && !met; ++i)
                if (isFree(i) && finger.intersects(k.arrowReach(k.P(at[i].arrow)))) met = i;
        }
        if (!met || *met == target) return to;
        // The new target shifts the way, so it is tested again. The number of tries is limited
        // because two arrows could otherwise send the hand back and forth without end.
        target = *met;
    }
    return at[target].arrow + beside;
}

bool CutAndLay::press() {
    RecipeState& r = k.recipe();
    const Vec2 world = k.touch().world;
    // The loaded cutter waiting at the dough is taken with its shape.
    if (Sprite* cutter = k.carried(); cutter && cutter->tag() == kArmed && cutter->boundingBox().contains(world)) {
        k.parkHand();
        k.context().play(kPickSound);
        // A missed drop brings the loaded cutter back beside the dough, not to the panel; the way
        // to the panel stays in pickedAt_.
        r.returnPos = cutter->position();
        if (Sprite* s = shape_.get()) s->setVisible(true);
        cutter->setImage(named(v_.heldImage, shape()));
        r.dragItemId = v_.shapeId;
        showArrows(v_.slots, v_.rawShapes);
        cutter->setPosition(world);
        return true;
    }
    // One shape at a time: no new cutter leaves the panel until putBack clears the flag.
    if (loaded_) return false;
    // The cutters' boxes are compared in the panel's own space, so the touch is converted from
    // screen to panel rather than taken as a world point.
    const Vec2 onPanel = v_.panel->toLocal(k.touch().screen);
    for (std::size_t j = 0; j < v_.cutters.size(); ++j) {
        Sprite& c = *v_.cutters[j];
        if (!c.visible() || c.tag() != kArmed || !c.boundingBox().contains(onPanel)) continue;
        const int n = static_cast<int>(j + 1);
        k.parkHand();
        k.context().play(kPickSound);
        r.dragItemId = v_.cutterId;
        // Kept apart from returnPos, which is overwritten when the loaded cutter is picked up;
        // lay() needs the first place to fly the cutter home.
        pickedAt_ = world;
        r.returnPos = world;
        showArrows(v_.spots, v_.marks);
        // The panel's cutter is only hidden while its copy is carried; release() or putBack()
        // shows it again by the shape's number.
        c.setVisible(false);
        Sprite& cutter = k.carry(named(v_.heldImage, n), world);
        // Not an egg: the carried-copy tap leaves it alone.
        cutter.setOpacity(kBusy);
        Sprite& inside =
            app::addSprite(cutter, k.context(), named(v_.shapeImage, n), k.P(v_.shapeInCutter), k.U(), kShapeZ);
        inside.setVisible(false);
        // The only record of which cutter is out, read back through shape().
        inside.setTag(n);
        shape_ = inside.handle<Sprite>();
        return true;
    }
    return false;
}

void CutAndLay::drag() {
    const int id = k.recipe().dragItemId;
    Sprite* cutter = k.carried();
    if ((id != v_.cutterId && id != v_.shapeId) || !cutter) return;
    const Vec2 at = atLeastY(k, k.touch().world, v_.clampY);
    cutter->setPosition(at);
    const bool cutting = id == v_.cutterId;
    const std::vector<Sprite*>& used = cutting ? v_.marks : v_.rawShapes;
    // The first free arrow in list order wins when the box touches several, and honestEnd tests in
    // the same order. Returning after one hit keeps a single move from using two places.
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (used[i]->tag() == kCut || !meets(static_cast<int>(i + 1), at)) continue;
        if (cutting)
            stamp(i);
        else
            lay(i);
        return;
    }
}

void CutAndLay::stamp(std::size_t i) {
    RecipeState& r = k.recipe();
    // Cleared before the action starts, so the finger's lift during the stamping does not count as
    // a miss.
    r.dragItemId = 0;
    // Marked at once, not when the stamping ends, so the place is already taken for later arrows
    // and hints.
    v_.marks[i]->setTag(kCut);
    hideArrows();
    k.LockInput(v_.stampLock);
    Sprite& cutter = *k.carried();
    const Vec2 spot = v_.spots[i].at;
    cutter.run(stampTwice(k, spot, v_.raise, [this, i, spot] {
        Sprite* held = k.carried();
        if (!held) return;
        loaded_ = true;
        const int s = shape();
        held->setImage(named(v_.loadedImage, s));
        v_.marks[i]->setImage(named(v_.cutImage, s));
        if (Sprite* inside = shape_.get()) inside->setVisible(true);
        k.praise();
        k.ToolCompleteParticle(k.P(spot));
        Sprite& hand = k.hintHand();
        hand.stopAllActions();
        hand.setVisible(false);
        hand.setImage("head_click1.png");
        const Vec2 from = k.P(spot + v_.takeHint);
        // The trip starts beside the fresh cut, so the way to the tray is checked from there,
        // against the slots still free.
        const Vec2 trayEnd = honestEnd(spot + v_.takeHint, v_.trayHint, v_.slots, v_.rawShapes);
        hand.setPosition(from);
        // The cutter can be taken only after the 0.5 s delay, when the hand appears and the tag
        // turns to kArmed. The hand then glides for 1 s, jumps back to its start and repeats.
        hand.run(
            sequence(delay(0.5), show(), call([this] {
                         if (Sprite* c = k.carried()) c->setTag(kArmed);
                     }),
                     repeat(sequence(together(moveTo(1, k.P(trayEnd)), rotateTo(1, 0)), place(from), rotateTo(0, 0)),
                            Node::kForever)));
    }));
}

void CutAndLay::lay(std::size_t i) {
    RecipeState& r = k.recipe();
    Sprite& cutter = *k.carried();
    // Takes away the tag that press() looks for, so the cutter cannot be grabbed while it lays the
    // shape.
    cutter.setTag(kIdle);
    v_.rawShapes[i]->setTag(kCut);
    r.dragItemId = 0;
    hideArrows();
    k.LockInput(v_.stampLock);
    const Vec2 slot = v_.slots[i].at;
    // After the second stamp the cutter rises by `raise` over the slot, flies to where it was
    // first picked and is parked. putBack comes last because it clears the shape's number, which
    // the stamping still reads.
    cutter.run(sequence(stampTwice(k, slot, v_.raise,
                                   [this, i, slot] {
                                       const int s = shape();
                                       if (Sprite* held = k.carried()) held->setImage(named(v_.heldImage, s));
                                       Sprite& raw = *v_.rawShapes[i];
                                       raw.setImage(named(v_.shapeImage, s));
                                       raw.setVisible(true);
                                       if (v_.laid) v_.laid(static_cast<int>(i + 1), s);
                                       if (Sprite* inside = shape_.get()) inside->setVisible(false);
                                       k.praise();
                                       k.ToolCompleteParticle(k.P(slot));
                                   }),
                        moveTo(kLift, k.P(slot + Vec2{0, v_.raise})), moveTo(kBack, pickedAt_), place(kParked),
                        call([this] { putBack(); })));
}

void CutAndLay::putBack() {
    RecipeState& r = k.recipe();
    const int s = shape();
    // A shape number of 0 would index before the first cutter, so it is skipped.
    if (s >= 1 && s <= static_cast<int>(v_.cutters.size()))
        v_.cutters[static_cast<std::size_t>(s - 1)]->setVisible(true);
    if (Sprite* inside = shape_.get()) inside->setTag(0);
    ++r.subCounter;
    pickedAt_ = {};
    loaded_ = false;
    // With three slots the first two rounds leave the count at 1 and 2 and show the next hint; the
    // third goes on to the ending. The hint has no callback here because the panel's cutters are
    // still armed.
    if (r.subCounter < static_cast<int>(v_.slots.size())) {
        DragHint next = v_.hint;
        next.to = honestEnd(next.from, next.to, v_.spots, v_.marks);
        delayedDragHint(k, next, v_.hintAfter, {});
        return;
    }
    // The cutters are done with: a press on one must not stop the next step's hand.
    for (Sprite* c : v_.cutters) c->setTag(kIdle);
    if (v_.allLaid) v_.allLaid();
    r.subCounter = 0;
    k.nextStep(v_.nextAfter);
}

void CutAndLay::release() {
    RecipeState& r = k.recipe();
    const int id = r.dragItemId;
    Sprite* cutter = k.carried();
    if ((id != v_.cutterId && id != v_.shapeId) || !cutter) return;
    hideArrows();
    k.context().audio.stopAllEffects();
    k.LockInput(v_.missLock);
    // A missed empty cutter is put away and its original reappears on the panel, so the round
    // starts over with any cutter.
    if (id == v_.cutterId) {
        cutter->run(sequence(moveTo(0.3, r.returnPos), place(kParked), call([this] {
                                 const int s = shape();
                                 if (s >= 1 && s <= static_cast<int>(v_.cutters.size()))
                                     v_.cutters[static_cast<std::size_t>(s - 1)]->setVisible(true);
                                 k.recipe().dragItemId = 0;
                             })));
        return;
    }
    // The shape stays in its cutter beside the spot, to be taken again.
    cutter->run(sequence(moveTo(0.3, r.returnPos), call([this] {
                             if (Sprite* held = k.carried()) {
                                 held->setImage(named(v_.loadedImage, shape()));
                                 held->setVisible(true);
                             }
                             k.recipe().dragItemId = 0;
                         })));
}

}  // namespace kitchen
