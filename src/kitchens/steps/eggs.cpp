/*
 * Moves eggs one at a time from the dish to the bowl's rim, where two taps crack and empty them.
 * The dish's tag decides whether an egg may be picked, and the carried copy's tag decides what a
 * tap does. The recipe's dragItemId names the egg from pick-up until it is emptied or returned,
 * while held_ is true only as long as the finger carries it. The recipe's subCounter counts
 * emptied eggs and ends the step.
 */
#include "kitchens/steps/eggs.h"

namespace kitchen {

using namespace eng;

namespace {
constexpr double kToKnock = 0.5;
constexpr double kDip = 0.2;
constexpr double kEmptyFrame = 0.2;
constexpr double kLiquidWait = 0.6;
constexpr double kLiquidFade = 0.2;
constexpr double kEmptied = 0.8;
constexpr double kAway = 0.2;
}  // namespace

void Eggs::enter() {
    if (v_.nextStation) k.nextStation();
    if (v_.before) v_.before();
    runSlides(k, v_.slides, [this] {
        v_.dish->setTag(kDishOpen);
        showHint(k, v_.hint);
    });
}

// Returns false even when an egg was taken, so the result doesn't tell of the pick; held_ and
// dragItemId do.
bool Eggs::press() {
    if (v_.dish->tag() != kDishOpen) return false;
    const Vec2 at = v_.dish->toLocal(k.touch().screen);
    for (int i = 0; i < kEggs; ++i) {
        Sprite& egg = *v_.eggs[static_cast<std::size_t>(i)];
        // A used egg stays hidden and is skipped here, so it can't be picked twice.
        if (!egg.visible() || !egg.boundingBox().contains(at)) continue;
        RecipeState& r = k.recipe();
        const Vec2 world = k.touch().world;
        k.parkHand();
        k.context().play(kPickSound);
        // Egg 0 gets 201 and egg 1 gets 202; empty() and release() subtract kFirstId to find the
        // egg again.
        r.dragItemId = kFirstId + i;
        r.returnPos = world;
        k.ShowArrowIndication(180, k.P(v_.arrow), 1);
        egg.setVisible(false);
        Sprite& copy = k.carry(v_.frames.front(), world + k.P(v_.carryOffset));
        // Busy, so that the carried-copy test of this same touch leaves it alone.
        copy.setOpacity(kBusy);
        copy.setTag(kCarriedEgg);
        held_ = true;
        break;
    }
    return false;
}

void Eggs::drag() {
    const int id = k.recipe().dragItemId;
    Sprite* copy = k.carried();
    if (id < kFirstId || id > kLastId || !copy) return;
    const Vec2 at = atLeastY(k, k.touch().world, v_.clampY);
    if (copy->tag() == kCarriedEgg) copy->setPosition(at + k.P(v_.carryOffset));
    // The test uses the clamped finger point, without the carryOffset the copy is drawn at. held_
    // lets the drop happen once per pick.
    if (held_ && k.DropTest(at, v_.dropBox)) drop(*copy);
}

void Eggs::drop(Sprite& copy) {
    held_ = false;
    k.HideArrowIndication(1);
    k.LockInput(v_.dropLock);
    copy.setPosition(k.P(v_.rim));
    copy.setTag(kOnRim);
    copy.setOpacity(kTappable);
    // Keeps press() from taking another egg until empty() has finished with this one.
    v_.dish->setTag(kDishBusy);
    showHint(k, v_.tapHint);
    k.ZoomCameraBy(v_.closeUpBy, v_.zoom);
}

// A copy still tagged kCarriedEgg ignores taps.
void Eggs::tapCarried(Sprite& copy) {
    if (copy.tag() == kOnRim)
        knock(copy);
    else if (copy.tag() == kCracked)
        empty(copy);
}

// Lasts 0.5 + 2 x 0.4 + 0.5 = 1.8 s. The tag stays kOnRim until the end, and the default tapLock
// of 3 outlasts that, so a second tap can't start another knock meanwhile.
void Eggs::knock(Sprite& copy) {
    app::Context& ctx = k.context();
    k.LockInput(v_.tapLock);
    // Builds a new action at each call, as the sequence needs the dip twice.
    auto dip = [&] {
        return sequence(
            together(moveTo(kDip, k.P(v_.dip)), rotateTo(kDip, v_.dipAngle)),
            together(moveTo(kDip, k.P(v_.knock)), rotateTo(kDip, 0), call([&ctx] { ctx.play("egg_broke.mp3"); })));
    };
    copy.run(sequence(moveTo(kToKnock, k.P(v_.knock)), dip(), dip(),
                      call([this, &copy] { copy.setImage(v_.frames[1]); }), moveTo(kToKnock, k.P(v_.rim)),
                      call([this, &copy] {
                          k.hintHand().setVisible(true);
                          copy.setTag(kCracked);
                          copy.setOpacity(kTappable);
                      })));
}

void Eggs::empty(Sprite& copy) {
    app::Context& ctx = k.context();
    k.LockInput(v_.tapLock);
    // Read now, because the sequence below clears dragItemId. An id below kFirstId would wrap to a
    // huge index and fail the kEggs test.
    const auto egg = static_cast<std::size_t>(k.recipe().dragItemId - kFirstId);
    // Needs at least two entries in frames: the whole egg and the cracked one come first and are
    // left out.
    std::vector<std::string> emptying(v_.frames.begin() + 2, v_.frames.end());
    copy.run(together(animate(std::move(emptying), kEmptyFrame), call([&ctx] { ctx.play("egg_fall.mp3"); })));
    if (egg < kEggs) v_.liquids[egg]->run(sequence(delay(kLiquidWait), fadeTo(kLiquidFade, 255)));
    // Runs beside the animation above: four frames of 0.2 s take 0.8 s, as do the liquid's wait
    // and fade, so the shell leaves when both are done.
    copy.run(sequence(delay(kEmptied), call([this] {
                          k.recipe().dragItemId = 0;
                          k.praise();
                          k.ToolCompleteParticle(v_.bowl->position());
                      }),
                      moveTo(kAway, k.P(v_.away)), hide(), call([this, &copy] {
                          RecipeState& r = k.recipe();
                          ++r.subCounter;
                          k.ReturnCamera();
                          if (r.subCounter == kEggs) {
                              // Reset so that the shared counter starts the next step at 0.
                              r.subCounter = 0;
                              k.nextStep(v_.nextAfter);
                          }
                          // Neither kOnRim nor kCracked, so a tap can't empty the hidden copy
                          // again. The dish opens after the last egg too, but press() then finds
                          // no visible egg.
                          copy.setTag(kCarriedEgg);
                          // The second egg may be picked now; it has no hint of its own.
                          v_.dish->setTag(kDishOpen);
                      })));
}

void Eggs::release() {
    const int id = k.recipe().dragItemId;
    Sprite* copy = k.carried();
    // An egg already on the rim stays there whatever the finger does.
    if (!held_ || id < kFirstId || id > kLastId || !copy || copy->tag() != kCarriedEgg) return;
    held_ = false;
    k.context().audio.stopAllEffects();
    k.HideArrowIndication(1);
    k.LockInput(v_.missLock);
    Sprite* egg = v_.eggs[static_cast<std::size_t>(id - kFirstId)];
    // The egg in the dish reappears only once the copy is parked, so the two are not seen
    // together.
    copy->run(sequence(moveTo(0.3, k.recipe().returnPos), place(kParked), call([this, egg] {
                           egg->setVisible(true);
                           k.recipe().dragItemId = 0;
                       })));
}

}  // namespace kitchen
