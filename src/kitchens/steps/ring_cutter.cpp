/*
 * Cuts a batch of rings from a sheet with one cutter and then carries them to a dish. BatchCut
 * comes first and leaves the cutter loaded, with a hidden batch sprite attached to it; BatchCarry
 * shows that batch, stamps it out over the dish and sends the cutter away. Both work on the same
 * BatchCutter and share the pick-up, follow and miss helpers, with kArmed for the first step and
 * kArmedAgain for the second.
 */
#include "kitchens/steps/ring_cutter.h"

#include "app/scene_kit.h"

namespace kitchen {

using namespace eng;

namespace {
constexpr double kLift = 0.2;
constexpr double kAway = 0.3;
constexpr int kBehind = -1;

/// The shared pick-up of the cutter, armed with `tag`.
bool take(Kitchen& k, BatchCutter& c, int tag, Vec2 arrow, int id) {
    // Changes nothing unless the tag and the touch both fit, so callers can do their own work
    // after a true. The cutter is not moved here; the first drag brings it under the finger.
    Sprite& cutter = *c.cutter;
    if (cutter.tag() != tag || !cutter.boundingBox().contains(k.touch().world)) return false;
    RecipeState& r = k.recipe();
    k.parkHand();
    k.context().play(kPickSound);
    r.returnPos = cutter.position();
    r.dragItemId = id;
    k.ShowArrowIndication(180, k.P(arrow), 1);
    cutter.setImage(c.heldImage);
    return true;
}

/// Follows the finger; true when the drop has been found.
bool follow(Kitchen& k, const BatchCutter& c, float clampY, Size box) {
    const Vec2 at = atLeastY(k, k.touch().world, clampY);
    c.cutter->setPosition(at);
    return k.DropTest(at, box);
}

// `then` must not be empty, as it is called without a check. The tag is left alone, so the cutter
// can be picked up again after a miss.
void missed(Kitchen& k, BatchCutter& c, double lock, std::function<void()> then) {
    k.HideArrowIndication(1);
    k.context().audio.stopAllEffects();
    k.LockInput(lock);
    k.ReturnTool(*c.cutter, [&k, then = std::move(then)] {
        then();
        k.recipe().dragItemId = 0;
    });
}

}  // namespace

void BatchCut::enter() {
    // The hand stands at the cutter as soon as it is in; its drag and the arming wait.
    runGlides(k, v_.glides, [this] {
        // Arming is handed over as the hint's callback, so a press before it finds no kArmed tag
        // and is refused.
        delayedDragHint(
            k, v_.hint, 0, [this] { v_.cutter->cutter->setTag(kArmed); }, v_.hintAfter);
    });
}

bool BatchCut::press() {
    BatchCutter& c = *v_.cutter;
    // Must succeed before the batch is touched, or any tap elsewhere would replace it.
    if (!take(k, c, kArmed, v_.arrow, v_.heldId)) return false;
    // A fresh batch for each try: the last one goes with its cutter's miss.
    if (Sprite* old = c.batch.get()) old->removeFromParent();
    // As a child of the cutter the batch moves with it, at a z below it. It stays hidden until
    // BatchCarry lifts the cutter.
    Sprite& batch = app::addSprite(*c.cutter, k.context(), c.batchImage, k.P(c.batchAt), k.U(), kBehind);
    batch.setVisible(false);
    // Kept as a handle, not a pointer; users ask it for the sprite and check for null.
    c.batch = batch.handle<Sprite>();
    return true;
}

void BatchCut::drag() {
    if (k.recipe().dragItemId != v_.heldId) return;
    if (follow(k, *v_.cutter, v_.clampY, v_.dropBox)) stamp();
}

void BatchCut::stamp() {
    BatchCutter& c = *v_.cutter;
    // With the tag idle and the id cleared, neither a new press nor the finger's release can
    // disturb the stamping.
    c.cutter->setTag(kIdle);
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(1);
    k.LockInput(v_.stampLock);
    c.cutter->run(stampTwice(k, v_.press, v_.raise, [this] {
        // The loaded picture is the state in which BatchCarry expects the cutter and to which its
        // miss returns.
        v_.cutter->cutter->setImage(v_.cutter->loadedImage);
        k.praise();
        k.ToolCompleteParticle(k.P(v_.press));
        k.nextStep(v_.nextAfter);
    }));
}

void BatchCut::release() {
    if (k.recipe().dragItemId != v_.heldId) return;
    // Only the picture is put back; the hidden batch stays until the next press replaces it.
    missed(k, *v_.cutter, v_.missLock, [this] { v_.cutter->cutter->setImage(v_.cutter->emptyImage); });
}

void BatchCarry::enter() {
    runGlides(k, v_.glides, [this] {
        delayedDragHint(
            k, v_.hint, 0, [this] { v_.cutter->cutter->setTag(kArmedAgain); }, v_.hintAfter);
    });
}

bool BatchCarry::press() {
    BatchCutter& c = *v_.cutter;
    if (!take(k, c, kArmedAgain, v_.arrow, v_.heldId)) return false;
    // The rings appear under the cutter and the holes in the sheet at the same moment, so they
    // seem to be lifted out. release() has to undo both.
    if (Sprite* batch = c.batch.get()) batch->setVisible(true);
    c.sheet->setImage(c.holedSheet);
    return true;
}

void BatchCarry::drag() {
    if (k.recipe().dragItemId != v_.heldId) return;
    if (follow(k, *v_.cutter, v_.clampY, v_.dropBox)) stamp();
}

void BatchCarry::stamp() {
    BatchCutter& c = *v_.cutter;
    c.cutter->setTag(kIdle);
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(1);
    k.LockInput(v_.stampLock);
    // The cutter first rises straight up by `raise`, then goes away: with a press point of (300,
    // 200) and a raise of 50 it passes (300, 250).
    const Vec2 above = k.P(v_.press + Vec2{0, v_.raise});
    c.cutter->run(sequence(stampTwice(k, v_.press, v_.raise,
                                      [this] {
                                          BatchCutter& bc = *v_.cutter;
                                          // The dish's rings replace the carried ones in one call,
                                          // so there is no moment with both or neither.
                                          bc.onDish->setVisible(true);
                                          if (Sprite* batch = bc.batch.get()) batch->setVisible(false);
                                          k.praise();
                                          k.ToolCompleteParticle(k.P(v_.press));
                                      }),
                           moveTo(kLift, above), moveTo(kAway, k.P(v_.away)), place(kParked),
                           call([this] { k.nextStep(v_.nextAfter); })));
}

void BatchCarry::release() {
    if (k.recipe().dragItemId != v_.heldId) return;
    // Undoes all that press() changed in the pictures: the cutter is loaded again, the batch
    // hidden and the sheet whole. Something added to press() needs its reverse here.
    missed(k, *v_.cutter, v_.missLock, [this] {
        BatchCutter& c = *v_.cutter;
        c.cutter->setImage(c.loadedImage);
        if (Sprite* batch = c.batch.get()) batch->setVisible(false);
        c.sheet->setImage(c.wholeSheet);
    });
}

}  // namespace kitchen
