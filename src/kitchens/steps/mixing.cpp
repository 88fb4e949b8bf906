/*
 * Lets the player hold a mixer in the bowl until the batter is done. Each drag either runs the
 * mixer or stills it, depending on where it is held. The bowl's tag tells whether it is running,
 * and the batter's tag counts the progress, which survives a release. The recipe's dragItemId
 * marks the mixer as held and is cleared on finishing, so a later release does nothing.
 */
#include "kitchens/steps/mixing.h"

namespace kitchen {

using namespace eng;

namespace {
// Z orders: the mixer lies lower while it works in the bowl than when held aside.
constexpr int kMixerIn = 2;
constexpr int kMixerAside = 3;
constexpr int kMixerHeld = 10;
constexpr double kRunFrame = 0.1;
}  // namespace

void Mixing::enter() {
    if (v_.before) v_.before();
    runSlides(
        k, v_.slides, [this] { v_.mixer->setTag(kArmed); }, v_.settle);
}

bool Mixing::press() {
    Sprite& mixer = *v_.mixer;
    const Vec2 world = k.touch().world;
    if (mixer.tag() != kArmed || !mixer.boundingBox().contains(world)) return false;
    k.ZoomCameraBy(v_.closeUpBy, v_.zoom);
    k.parkHand();
    k.context().play(kPickSound);
    // Saved before the mixer jumps to the finger, so that it returns to its resting place.
    k.recipe().returnPos = mixer.position();
    mixer.setImage(v_.restImage);
    k.recipe().dragItemId = v_.heldId;
    mixer.setPosition(world);
    return true;
}

void Mixing::drag() {
    if (k.recipe().dragItemId != v_.heldId) return;
    app::Context& ctx = k.context();
    const Vec2 at = atLeastY(k, k.touch().world, v_.clampY);
    Sprite& mixer = *v_.mixer;
    mixer.setPosition(at);
    mixer.setZ(kMixerHeld);
    k.placeProbe(at + k.P(v_.probeOffset));
    // Both must hold: the probe, shifted by probeOffset, meets the bowl, and the mixer's own point
    // lies in the zone.
    if (!k.probeMeets(*v_.bowl) || !onScreen(k, v_.zone).contains(at)) {
        still();
        return;
    }
    // Sound and animation loop, so they start only on entering the bowl, not at each move; still()
    // resets the tag for the next entry.
    if (v_.bowl->tag() != kDrilling) {
        k.recipe().toolSoundId = ctx.play(v_.sound, true);
        v_.bowl->setTag(kDrilling);
        mixer.run(repeatForever(animate(v_.runFrames, kRunFrame)));
    }
    mixer.setZ(kMixerIn);
    // Each drag call in the bowl adds one, and time spent outside adds nothing.
    const int count = v_.batter->tag() + 1;
    v_.batter->setTag(count);
    if (count >= v_.doneAt) {
        done();
        return;
    }
    // The ingredients vanish from the first count; past the limit their opacity is no longer
    // touched.
    if (count <= v_.ingredientsGoneBy)
        for (Sprite* s : v_.ingredients) s->setOpacity(0);
    showStage(k, *v_.batter, v_.stages, count);
}

// Shared by drag() outside the bowl and by release(). It may run many times in a row, and it
// leaves the batter's count alone.
void Mixing::still() {
    k.context().audio.stopEffect(k.recipe().toolSoundId);
    v_.bowl->setTag(kIdle);
    Sprite& mixer = *v_.mixer;
    mixer.setImage(v_.restImage);
    mixer.setZ(kMixerAside);
    mixer.stopAllActions();
    v_.batter->stopAllActions();
    k.probe().setTag(0);
}

void Mixing::done() {
    RecipeState& r = k.recipe();
    k.ReturnCamera();
    // Cleared before the mixer travels home, so a finger still moving can't drag it or add to the
    // count.
    r.dragItemId = 0;
    v_.batter->stopAllActions();
    v_.batter->setImage(v_.doneImage);
    k.context().audio.stopEffect(r.toolSoundId);
    v_.bowl->setTag(kIdle);
    k.praise();
    k.ToolCompleteParticle(v_.bowl->position());
    Sprite& mixer = *v_.mixer;
    mixer.stopAllActions();
    mixer.setImage(v_.restImage);
    mixer.setZ(v_.restZ);
    mixer.run(sequence(moveTo(0.3, r.returnPos), call([this] {
                           Sprite& m = *v_.mixer;
                           m.setTag(kIdle);
                           m.setVisible(true);
                           m.setScale(k.U());
                           k.nextStep(v_.nextAfter);
                       })));
}

void Mixing::release() {
    if (k.recipe().dragItemId != v_.heldId) return;
    still();
    k.ReturnCamera();
    k.LockInput(v_.missLock);
    // The mixer stays armed and is taken again by a plain pick-up; the count stays.
    k.ReturnTool(*v_.mixer, [this] {
        v_.mixer->setZ(v_.restZ);
        v_.mixer->setImage(v_.restImage);
        k.recipe().dragItemId = 0;
    });
}

}  // namespace kitchen
