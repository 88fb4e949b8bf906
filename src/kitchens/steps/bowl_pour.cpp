/*
 * Runs one pour from slides to homecoming. The slides arm the tool, a press on it starts the drag,
 * and the drag ends either in a drop, which plays the whole pour as one action sequence, or in a
 * release, which sends the tool back. The recipe's dragItemId decides who answers the finger: it
 * holds heldId only while this tool is carried, and the drag and release handlers ignore other
 * values.
 */
#include "kitchens/steps/bowl_pour.h"

namespace kitchen {

using namespace eng;

namespace {
constexpr double kTip = 0.3;
constexpr double kStraighten = 0.2;
constexpr double kHome = 0.3;
constexpr double kRockHalf = 0.5;
constexpr double kStreamFrame = 0.2;
constexpr double kLayerFrame = 1;
}  // namespace

void Pour::enter() {
    if (v_.before) v_.before();
    runSlides(
        k, v_.slides,
        [this] {
            // Armed only once the slides are over, so a press cannot catch the tool while it is
            // still moving in.
            v_.tool->setTag(kArmed);
            showHint(k, v_.hint);
        },
        v_.settle);
}

bool Pour::press() {
    Sprite& tool = *v_.tool;
    const Vec2 world = k.touch().world;
    if (tool.tag() != kArmed || !tool.boundingBox().contains(world)) return false;
    RecipeState& r = k.recipe();
    k.parkHand();
    k.context().play(kPickSound);
    // Kept before the tool jumps to the finger; a finished pour flies back to this point.
    r.returnPos = tool.position();
    k.ShowArrowIndication(180, k.P(v_.arrow), 1);
    r.dragItemId = v_.heldId;
    if (!v_.heldImage.empty()) tool.setImage(v_.heldImage);
    tool.stopAllActions();
    tool.setPosition(world + k.P(v_.pickOffset));
    return true;
}

void Pour::drag() {
    if (k.recipe().dragItemId != v_.heldId) return;
    const Vec2 at = atLeastY(k, k.touch().world, v_.clampY);
    v_.tool->setPosition(at + k.P(v_.holdOffset));
    v_.tool->setZ(v_.holdZ);
    // A given dropBox replaces the probe entirely: the box is tested at the clamped finger, and
    // the probe is neither placed nor parked.
    if (v_.dropBox) {
        if (k.DropTest(at, *v_.dropBox)) drop();
        return;
    }
    k.placeProbe(at + k.P(v_.probeOffset));
    if (k.DropTestProbe()) drop();
}

void Pour::drop() {
    RecipeState& r = k.recipe();
    // Has to be read before pourStart moves the camera, or the close-up itself would be saved as
    // the place to return to.
    r.savedCameraPos = k.camera().target();
    k.LockInput(v_.dropLock);
    // From here a further drag or the finger's lift finds no held tool and cannot interrupt the
    // pour.
    r.dragItemId = 0;
    k.HideArrowIndication(1);
    if (!v_.dropBox) k.parkProbe();
    Sprite& tool = *v_.tool;
    tool.setZ(v_.dropZ);
    // With the default pourFor this takes 0.3 + 5 + 0.2 + 0.3 = 5.8 s, which the default dropLock
    // of 8 outlasts.
    tool.run(sequence(together(moveTo(kTip, k.P(v_.spot)), rotateTo(kTip, v_.angle)), call([this] { pourStart(); }),
                      delay(v_.pourFor), call([this] { pourEnd(); }), rotateTo(kStraighten, 0),
                      moveTo(kHome, r.returnPos), call([this] {
                          v_.tool->setTag(kIdle);
                          if (!v_.restImage.empty()) v_.tool->setImage(v_.restImage);
                          k.nextStep(v_.nextAfter);
                      })));
}

void Pour::pourStart() {
    const Vec2 to = (v_.camera.fromCorner ? k.corner() : k.camera().target()) + k.P(v_.camera.at);
    k.camera().go({.to = to, .scale = v_.camera.zoom * k.U(), .seconds = 1, .arrived = [this] {
                       app::Context& ctx = k.context();
                       // By default the camera takes 1 s and four rocks of 1 s follow, which fills
                       // pourFor exactly. More rocks need a longer pourFor, or they would still be
                       // turning the tool while it straightens.
                       if (v_.rocks > 0)
                           v_.tool->run(repeat(sequence(rotateTo(kRockHalf, v_.rockTo), rotateTo(kRockHalf, v_.angle)),
                                               static_cast<unsigned>(v_.rocks)));
                       v_.stream->setOpacity(255);
                       v_.stream->run(repeatForever(animate(v_.streamFrames, kStreamFrame)));
                       ctx.play(v_.sound, true);
                       // The fades start after the camera's 1 s, so one of 4.5 s ends 5.5 s after
                       // pourStart, half a second past the default pourEnd, which leaves it
                       // running.
                       for (const Fade& f : v_.fades) {
                           if (f.thenFrames.empty()) {
                               f.layer->run(fadeTo(f.seconds, f.to));
                           } else {
                               f.layer->run(sequence(fadeTo(f.seconds, f.to), animate(f.thenFrames, kLayerFrame)));
                           }
                       }
                   }});
}

void Pour::pourEnd() {
    k.ReturnCamera();
    v_.tool->setRotation(0);
    v_.tool->setZ(v_.endZ);
    k.context().audio.stopAllEffects();
    v_.stream->stopAllActions();
    v_.stream->setOpacity(0);
    k.praise();
    k.ToolCompleteParticle(v_.target->position());
}

void Pour::release() {
    if (k.recipe().dragItemId != v_.heldId) return;
    k.context().audio.stopAllEffects();
    k.HideArrowIndication(1);
    k.LockInput(v_.missLock);
    k.ReturnTool(*v_.tool, [this] {
        if (!v_.restImage.empty()) v_.tool->setImage(v_.restImage);
        if (v_.missZ >= 0) v_.tool->setZ(v_.missZ);
        if (v_.hintAfterMiss) showHint(k, v_.hint);
        // Cleared only when the tool is back, as the last thing the return does.
        k.recipe().dragItemId = 0;
    });
}

}  // namespace kitchen
