/*
 * Carries the salt, the vanilla and the milk to the bowl and pours them. The three steps share one
 * path through the helpers below: glide in and be armed, be picked up with a close-up, follow the
 * finger until the drop test succeeds, then either pour or go back. Each step's own drop() plays
 * its pour as a sequence on the tool and calls poured() on the way, which returns the camera and
 * praises. The recipe's dragItemId says who owns the touch, and its returnPos where the tool goes
 * home.
 */
#include "kitchens/steps/pantry.h"

#include <algorithm>
#include <cmath>

#include "app/scene_kit.h"

namespace kitchen {

using namespace eng;

namespace {

constexpr double kHome = 0.3;

// The callbacks keep a reference to `c`, so it must outlive the glides; here it is the carry
// inside the step's own values. Arming waits for the glides, so a tool cannot be caught on its way
// in.
void arriveArmed(Kitchen& k, const PantryCarry& c) {
    runGlides(k, c.glides, [&k, &c] {
        c.tool->setTag(kArmed);
        showHint(k, c.hint);
    });
}

/// The pick-up every pantry tool shares; `also` runs before it goes under the finger.
bool pickUp(Kitchen& k, const PantryCarry& c, const std::function<void()>& also = {}) {
    Sprite& tool = *c.tool;
    const Vec2 world = k.touch().world;
    if (tool.tag() != kArmed || !tool.boundingBox().contains(world)) return false;
    RecipeState& r = k.recipe();
    k.parkHand();
    k.context().play(kPickSound);
    // Read before the tool is put under the finger; both the miss and the end of the pour go back
    // to it.
    r.returnPos = tool.position();
    k.ZoomCameraBy(c.closeUpBy, c.zoom);
    if (also) also();
    k.ShowArrowIndication(180, k.P(c.arrow), 1);
    r.dragItemId = c.heldId;
    tool.setImage(c.heldImage);
    tool.setPosition(world);
    return true;
}

/// Follows the finger; true when the drop has been found.
bool follow(Kitchen& k, const PantryCarry& c) {
    // The tool and the drop test use the same clamped point, so a finger below clampY neither
    // drags the tool lower nor tests lower.
    const Vec2 at = atLeastY(k, k.touch().world, c.clampY);
    if (c.heldZ >= 0) c.tool->setZ(c.heldZ);
    c.tool->setPosition(at);
    return k.DropTest(at, c.dropBox);
}

/// The release before the drop: home with the resting picture; `then` as it arrives.
void putBack(Kitchen& k, const PantryCarry& c, std::function<void()> then = {}) {
    k.ReturnCamera();
    k.HideArrowIndication(1);
    k.context().audio.stopAllEffects();
    k.LockInput(c.missLock);
    // `then` is moved into the callback because the parameter is gone by the time the tool
    // arrives. The tag is left armed for another try, and the id is cleared last.
    k.ReturnTool(*c.tool, [&k, &c, then = std::move(then)] {
        if (then) then();
        c.tool->setImage(c.restImage);
        k.recipe().dragItemId = 0;
    });
}

/// The pour's end that every pantry tool shares.
void poured(Kitchen& k, const PantryCarry& c) {
    // This ends the pour but does not move the tool; each caller's sequence still has to bring it
    // home.
    k.ReturnCamera();
    k.context().audio.stopAllEffects();
    k.praise();
    k.ToolCompleteParticle(c.target->position());
}

}  // namespace

// The salt -------------------------------------------------------------------------------------

void SaltShake::enter() { arriveArmed(k, v_.carry); }

bool SaltShake::press() { return pickUp(k, v_.carry); }

void SaltShake::drag() {
    if (!holding()) return;
    if (follow(k, v_.carry)) drop();
}

// The id alone is not enough here, as the salt keeps it until it is home. Without the flag, each
// further drag over the bowl would start drop() again, and a release would send the bottle back in
// the middle of the pour.
bool SaltShake::holding() const { return k.recipe().dragItemId == v_.carry.heldId && !shaking_; }

void SaltShake::drop() {
    app::Context& ctx = k.context();
    shaking_ = true;
    k.HideArrowIndication(1);
    k.LockInput(v_.dropLock);
    Sprite& bottle = *v_.carry.tool;
    const Vec2 spot = k.P(v_.spot);
    auto shake = [this, &ctx, spot] {
        // The shaking is a separate action beside the main sequence: 5 shakes of two 0.2 s legs
        // take 2 s, while the sequence counts pourFor from the same moment.
        v_.carry.tool->run(repeat(sequence(moveTo(v_.shakeLeg, k.P(v_.shakeTo)), moveTo(v_.shakeLeg, spot)),
                                  static_cast<unsigned>(v_.shakes)));
        v_.pouring->start();
        ctx.play(v_.sound, true);
        // By default 0.5 s of waiting and 1 s of fading add up to pourFor, so the salt in the bowl
        // is fully shown just as the pouring stops.
        v_.inBowl->run(sequence(delay(v_.saltWait), fadeTo(v_.saltFade, 255)));
    };
    // The default times add up to 0.3 + 1.5 + 0.3 + 0.3 + 0.3 = 2.7 s, inside the 4.5 s lock. Keep
    // dropLock above the sum when changing one of them. returnPos is read now, as the sequence is
    // built, not when the bottle sets off.
    bottle.run(sequence(together(moveTo(kHome, spot), rotateTo(kHome, v_.angle)), call(shake), delay(v_.pourFor),
                        call([this, &ctx] {
                            v_.pouring->stop();
                            ctx.audio.stopAllEffects();
                        }),
                        delay(v_.straightenAfter), together(moveTo(kHome, spot), rotateTo(kHome, 0)),
                        call([this] { poured(k, v_.carry); }), moveTo(kHome, k.recipe().returnPos), call([this] {
                            // The flag and the id are cleared together, once the bottle is home,
                            // so holding() stays false throughout.
                            shaking_ = false;
                            k.recipe().dragItemId = 0;
                            v_.carry.tool->setImage(v_.carry.restImage);
                            v_.carry.tool->setTag(kIdle);
                            k.nextStep(v_.nextAfter);
                        })));
}

void SaltShake::release() {
    if (!holding()) return;
    putBack(k, v_.carry);
}

// The vanilla ----------------------------------------------------------------------------------

void VanillaDrops::enter() { arriveArmed(k, v_.carry); }

bool VanillaDrops::press() {
    // The cap starts off as soon as the bottle is lifted, after a short wait, and does not depend
    // on the drop being found.
    return pickUp(k, v_.carry,
                  [this] { v_.cap->run(sequence(delay(v_.capWait), moveTo(v_.capMove, k.P(v_.capOff)))); });
}

void VanillaDrops::drag() {
    if (k.recipe().dragItemId != v_.carry.heldId) return;
    if (follow(k, v_.carry)) drop();
}

void VanillaDrops::capOn() {
    // Two legs: over the bottle in capMove, then down in half that time. Both the finished pour
    // and a miss end with it.
    v_.cap->run(sequence(moveTo(v_.capMove, k.P(v_.capAbove)), moveTo(v_.capMove / 2, k.P(v_.capHome))));
}

void VanillaDrops::drop() {
    app::Context& ctx = k.context();
    // Unlike the salt, the bottle gives up its id at once, which is what keeps drag() and
    // release() out of the pour.
    k.recipe().dragItemId = 0;
    Sprite& bottle = *v_.carry.tool;
    bottle.setZ(v_.putZ);
    k.HideArrowIndication(1);
    k.LockInput(v_.dropLock);
    auto drops = [this, &ctx] {
        // One sprite plays all the drops. It starts at scale 0, grows, falls, then jumps back and
        // shrinks to nothing at once, so it is not seen between drops. Four rounds of 2 × 0.4 s
        // take 3.2 s, the default pourFor.
        Sprite& drop = app::addSprite(k.gameLayer(), ctx, v_.dropImage, k.P(v_.dropFrom), 0, 10);
        const float full = k.U();
        drop.run(
            repeat(sequence(scaleTo(v_.dropLeg, full), moveBy(v_.dropLeg, k.P(0, -v_.dropFall)), call([this, &ctx] {
                                ctx.play(v_.dropSound);
                                Sprite& vanilla = *v_.inBowl;
                                // From 0, the default 63.5 gives 63, 126, 189 and 252, as the
                                // fraction is cut at each drop. The limit of 255 keeps more or
                                // stronger drops from overflowing the byte.
                                const float more = static_cast<float>(vanilla.opacity()) + v_.dropOpacity;
                                vanilla.setOpacity(static_cast<std::uint8_t>(std::min(255.0f, std::floor(more))));
                            }),
                            place(k.P(v_.dropFrom)), scaleTo(0, 0)),
                   static_cast<unsigned>(v_.drops)));
    };
    bottle.run(sequence(together(moveTo(v_.tip, k.P(v_.spot)), rotateTo(v_.tip, v_.angle)), call(drops),
                        delay(v_.pourFor), call([this] {
                            v_.carry.tool->setRotation(0);
                            poured(k, v_.carry);
                        }),
                        delay(v_.homeAfter), backIn(moveTo(v_.home, k.recipe().returnPos)), call([this] {
                            capOn();
                            v_.carry.tool->setImage(v_.carry.restImage);
                            v_.carry.tool->setTag(kIdle);
                            k.nextStep(v_.nextAfter);
                        })));
}

void VanillaDrops::release() {
    if (k.recipe().dragItemId != v_.carry.heldId) return;
    // A quick release can come while the cap is still waiting or moving off; that movement would
    // work against the one that puts it back.
    v_.cap->stopAllActions();
    putBack(k, v_.carry, [this] {
        v_.carry.tool->setZ(v_.putZ);
        capOn();
    });
}

// The milk -------------------------------------------------------------------------------------

void JugPour::enter() { arriveArmed(k, v_.carry); }

bool JugPour::press() { return pickUp(k, v_.carry); }

void JugPour::drag() {
    if (k.recipe().dragItemId != v_.carry.heldId) return;
    if (follow(k, v_.carry)) drop();
}

void JugPour::drop() {
    app::Context& ctx = k.context();
    // From here the jug ignores drags and the release.
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(1);
    k.LockInput(v_.dropLock);
    Sprite& jug = *v_.carry.tool;
    jug.setZ(v_.putZ);
    const Vec2 spot = k.P(v_.spot);
    auto pours = [this, &ctx] {
        v_.carry.tool->setImage(v_.pouringImage);
        Sprite& stream = *v_.stream;
        stream.setOpacity(255);
        // Runs until the pour's end stops it.
        stream.run(repeatForever(animate(v_.streamFrames, v_.streamFrame)));
        ctx.play(v_.sound, true);
        // The milk rises in an action of its own, so the end of the pour does not cut it short.
        v_.inBowl->run(sequence(fadeTo(v_.milkFade, 255), animate(v_.milkFrames, v_.milkFrame)));
    };
    // The default times take 0.3 + 5 + 0.3 + 0.3 = 5.9 s, just inside the 6 s lock, so a longer
    // pour needs a longer dropLock. The jug shows three pictures in turn: pouring, empty as it
    // rights itself, and done once it is home.
    jug.run(sequence(
        together(rotateTo(v_.tip, v_.angle), moveTo(v_.tip, spot)), call(pours), delay(v_.pourFor), call([this] {
            v_.carry.tool->setImage(v_.emptyImage);
            Sprite& stream = *v_.stream;
            stream.stopAllActions();
            stream.setOpacity(0);
            stream.setRotation(0);
            poured(k, v_.carry);
        }),
        together(rotateTo(v_.tip, 0), moveTo(v_.tip, spot)), moveTo(kHome, k.recipe().returnPos), call([this] {
            v_.carry.tool->setImage(v_.doneImage);
            v_.carry.tool->setTag(kIdle);
            k.nextStep(v_.nextAfter);
        })));
}

void JugPour::release() {
    if (k.recipe().dragItemId != v_.carry.heldId) return;
    putBack(k, v_.carry, [this] { v_.carry.tool->setZ(v_.missZ); });
}

}  // namespace kitchen
