#include "kitchens/steps/cutters.h"

#include <fmt/format.h>

#include "app/scene_kit.h"

namespace kitchen {

using namespace eng;

namespace {
constexpr double kPopWait = 0.2;
constexpr double kPopLeg = 0.2;
constexpr double kLift = 0.2;
constexpr double kBack = 0.3;
constexpr int kShapeZ = -1;
constexpr std::string_view kArrowImage = "common_ArrowIndication.png";

std::string named(const std::string& pattern, int n) { return fmt::format(fmt::runtime(pattern), n); }

/// Where a hand that ends at `end` should end while spots are being used up: `end` while the spot
/// it shows is free, else the same place beside the first free spot's arrow, so that a finger
/// lifted where the hand stops meets a free arrow.
Vec2 towardsFree(const std::vector<PressSpot>& spots, const std::vector<Sprite*>& used, Vec2 end) {
    std::size_t shown = 0;
    for (std::size_t i = 1; i < spots.size(); ++i)
        if ((spots[i].arrow - end).length() < (spots[shown].arrow - end).length()) shown = i;
    if (shown >= used.size() || used[shown]->tag() != CutAndLay::kCut) return end;
    for (std::size_t i = 0; i < spots.size() && i < used.size(); ++i)
        if (used[i]->tag() != CutAndLay::kCut) return spots[i].arrow + (end - spots[shown].arrow);
    return end;
}
}  // namespace

Sprite* CutAndLay::arrowSprite(int index) {
    if (arrows_.empty())
        for (const auto& child : k.gameLayer().children())
            if (auto* s = dynamic_cast<Sprite*>(child.get()); s && s->image() == kArrowImage) arrows_.push_back(s);
    const auto i = static_cast<std::size_t>(index - 1);
    return i < arrows_.size() ? arrows_[i] : nullptr;
}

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
        delayedDragHint(
            k, v_.hint, 0, [this] { arm(); }, v_.hintAfter);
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
    for (std::size_t i = 0; i < at.size(); ++i)
        if (used[i]->tag() != kCut) k.ShowArrowIndication(180, k.P(at[i].arrow), static_cast<int>(i + 1));
}

void CutAndLay::hideArrows() {
    for (std::size_t i = 0; i < std::max(v_.spots.size(), v_.slots.size()); ++i)
        k.HideArrowIndication(static_cast<int>(i + 1));
}

bool CutAndLay::meets(int arrow, Vec2 touch) {
    const Sprite* a = arrowSprite(arrow);
    const Rect box{touch.x, touch.y, v_.dropBox.w * k.context().metrics.sx(), v_.dropBox.h * k.context().metrics.sy()};
    return a && box.intersects(a->boundingBox());
}

bool CutAndLay::press() {
    RecipeState& r = k.recipe();
    const Vec2 world = k.touch().world;
    // The loaded cutter waiting at the dough is taken with its shape.
    if (Sprite* cutter = k.carried(); cutter && cutter->tag() == kArmed && cutter->boundingBox().contains(world)) {
        k.parkHand();
        k.context().play(kPickSound);
        r.returnPos = cutter->position();
        if (Sprite* s = shape_.get()) s->setVisible(true);
        cutter->setImage(named(v_.heldImage, shape()));
        r.dragItemId = v_.shapeId;
        showArrows(v_.slots, v_.rawShapes);
        cutter->setPosition(world);
        return true;
    }
    if (loaded_) return false;
    const Vec2 onPanel = v_.panel->toLocal(k.touch().screen);
    for (std::size_t j = 0; j < v_.cutters.size(); ++j) {
        Sprite& c = *v_.cutters[j];
        if (!c.visible() || c.tag() != kArmed || !c.boundingBox().contains(onPanel)) continue;
        const int n = static_cast<int>(j + 1);
        k.parkHand();
        k.context().play(kPickSound);
        r.dragItemId = v_.cutterId;
        pickedAt_ = world;
        r.returnPos = world;
        showArrows(v_.spots, v_.marks);
        c.setVisible(false);
        Sprite& cutter = k.carry(named(v_.heldImage, n), world);
        // Not an egg: the carried-copy tap leaves it alone.
        cutter.setOpacity(kBusy);
        Sprite& inside =
            app::addSprite(cutter, k.context(), named(v_.shapeImage, n), k.P(v_.shapeInCutter), k.U(), kShapeZ);
        inside.setVisible(false);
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
    r.dragItemId = 0;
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
        hand.setPosition(from);
        hand.run(sequence(
            delay(0.5), show(), call([this] {
                if (Sprite* c = k.carried()) c->setTag(kArmed);
            }),
            repeat(sequence(together(moveTo(1, k.P(towardsFree(v_.slots, v_.rawShapes, v_.trayHint))), rotateTo(1, 0)),
                            place(from), rotateTo(0, 0)),
                   Node::kForever)));
    }));
}

void CutAndLay::lay(std::size_t i) {
    RecipeState& r = k.recipe();
    Sprite& cutter = *k.carried();
    cutter.setTag(kIdle);
    v_.rawShapes[i]->setTag(kCut);
    r.dragItemId = 0;
    hideArrows();
    k.LockInput(v_.stampLock);
    const Vec2 slot = v_.slots[i].at;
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
    if (s >= 1 && s <= static_cast<int>(v_.cutters.size()))
        v_.cutters[static_cast<std::size_t>(s - 1)]->setVisible(true);
    if (Sprite* inside = shape_.get()) inside->setTag(0);
    ++r.subCounter;
    pickedAt_ = {};
    loaded_ = false;
    if (r.subCounter < static_cast<int>(v_.slots.size())) {
        DragHint next = v_.hint;
        next.to = towardsFree(v_.spots, v_.marks, v_.hint.to);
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
