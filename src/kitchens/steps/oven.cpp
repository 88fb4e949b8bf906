/*
 * Plays the four oven steps: tapping the door, carrying the tin, baking and switching off. Each
 * one arms a sprite by its tag as it is entered, and its press answers only while that tag is set
 * and the touch is inside the sprite's box. The door and button steps work on one shared Oven, so
 * what one leaves running the next must deal with: Bake starts the fan and the steam, and OvenOff
 * stops them. Bake and OvenOff use the same button and are told apart by kArmed and kArmedAgain.
 */
#include "kitchens/steps/oven.h"

namespace kitchen {

using namespace eng;

namespace {
constexpr std::string_view kMachineSound = "MachineSound.mp3";
constexpr double kButtonTurn = 0.2;
// An absolute angle: Bake turns the button here and OvenOff turns it back to 0.
constexpr float kButtonOn = -90;
constexpr double kTrayOut = 0.3;
constexpr double kPut = 0.3;
constexpr int kTinHeld = 5;

bool atOven(Kitchen& k, const Oven& oven) { return k.stationIndex() == oven.station; }
}  // namespace

void OvenDoor::enter() {
    if (v_.before) v_.before();
    // The tag is set in the hint's callback, so the door ignores taps until that has run.
    showHint(k, v_.hint, [this] { v_.oven->door->setTag(v_.armTag); });
}

bool OvenDoor::press() {
    Sprite& door = *v_.oven->door;
    if (!atOven(k, *v_.oven) || door.tag() != v_.armTag || !door.boundingBox().contains(k.touch().world)) return false;
    // Disarming comes first, so a second tap fails the check above and the next step is asked for
    // only once.
    door.setTag(kIdle);
    k.parkHand();
    k.LockInput(v_.tapLock);
    door.setImage(v_.image);
    k.context().play(v_.sound);
    k.nextStep(v_.nextAfter);
    // Without a trayTo the tray stays where it is, which lets the same step serve for a door that
    // moves nothing else.
    if (v_.trayTo) v_.oven->tray->run(moveTo(kTrayOut, k.P(*v_.trayTo)));
    return true;
}

void TinMove::enter() {
    // Unlike the door, the tin is armed before its hint, so it can be picked up without waiting
    // for a callback.
    v_.tin->setTag(v_.armTag);
    showHint(k, v_.hint);
}

bool TinMove::press() {
    Sprite& tin = *v_.tin;
    const Vec2 world = k.touch().world;
    if (tin.tag() != v_.armTag || !tin.boundingBox().contains(world)) return false;
    RecipeState& r = k.recipe();
    k.parkHand();
    k.context().play(kPickSound);
    // Must be read before the tin jumps to the finger below, or the place to go back to after a
    // miss would be lost.
    r.returnPos = tin.position();
    k.ShowArrowIndication(180, k.P(v_.arrow), 1);
    tin.setImage(v_.heldImage);
    // From here drag() and release() take the touch as theirs; both return early while the id is
    // any other.
    r.dragItemId = v_.heldId;
    tin.setPosition(world);
    return true;
}

void TinMove::drag() {
    if (k.recipe().dragItemId != v_.heldId) return;
    const Vec2 at = atLeastY(k, k.touch().world, v_.clampY);
    v_.tin->setPosition(at);
    v_.tin->setZ(kTinHeld);
    // The probe is moved to the clamped point before the test, so the test sees this move and not
    // the one before.
    k.placeProbe(at);
    if (k.DropTestProbe()) drop();
}

void TinMove::drop() {
    app::Context& ctx = k.context();
    k.LockInput(v_.dropLock);
    // Clearing the id at once makes later drags and the release of the finger return early, so
    // neither can pull the tin out of its flight.
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(1);
    k.parkProbe();
    Sprite& tin = *v_.tin;
    tin.setZ(v_.putZ);
    tin.setTag(kIdle);
    if (v_.atDrop) v_.atDrop();
    // The picture and the sound change inside the together, so they do not wait for the flight to
    // end; the burst and `after` do. This step never calls nextStep itself: with an empty `after`
    // nothing moves the kitchen on.
    tin.run(sequence(together(moveTo(kPut, k.P(v_.place)), scaleTo(kPut, v_.placeScale * k.U()), call([this, &ctx] {
                                  v_.tin->setImage(v_.restImage);
                                  ctx.play(kPutSound);
                              })),
                     call([this] {
                         k.ToolCompleteParticle(k.P(v_.burstAt.value_or(v_.place)));
                         k.praise();
                         if (v_.after) v_.after();
                     })));
}

// A release before the drop. The tag stays armed so that the tin can be picked up again, and the
// id is cleared only once the tin is home. A negative missZ leaves the tin at the z the drag gave
// it.
void TinMove::release() {
    if (k.recipe().dragItemId != v_.heldId) return;
    k.context().audio.stopAllEffects();
    k.HideArrowIndication(1);
    k.LockInput(v_.missLock);
    k.ReturnTool(*v_.tin, [this] {
        v_.tin->setImage(v_.restImage);
        if (v_.missZ >= 0) v_.tin->setZ(v_.missZ);
        k.recipe().dragItemId = 0;
    });
}

void Bake::enter() {
    showHint(k, v_.hint, [this] { v_.oven->button->setTag(kArmed); });
}

bool Bake::press() {
    Oven& oven = *v_.oven;
    if (!atOven(k, oven) || oven.button->tag() != kArmed || !oven.button->boundingBox().contains(k.touch().world))
        return false;
    app::Context& ctx = k.context();
    k.parkHand();
    ctx.play(kMachineSound);
    oven.button->setTag(kIdle);
    oven.button->run(rotateTo(kButtonTurn, kButtonOn));
    // This never ends by itself; OvenOff stops it.
    oven.fan->run(repeat(rotateTo(1, 720), Node::kForever));
    RecipeState& r = k.recipe();
    // Saved while the target is still the one from before the close-up. The close-up is an offset
    // from that target, not a fixed place.
    r.savedCameraPos = k.camera().target();
    k.camera().go({.to = k.camera().target() + k.P(v_.closeUpBy), .scale = v_.zoom * k.U(), .seconds = 1});
    // The bake's own timeline runs on the world layer beside the camera: while it runs no touch
    // begins.
    k.gameLayer().run(sequence(delay(1), call([this, &ctx] {
                                   // The wait before this equals the camera's 1 second, so the
                                   // fill begins as the close-up is reached. With the default
                                   // values the fill runs from 1 s to 6.6 s, the steam starts at 1
                                   // + 3.5 = 4.5 s, while the bar is still filling, and the end
                                   // comes at 4.5 + 3.3 = 7.8 s. Changing gasAfter moves the end
                                   // as well, since endAfter counts from the steam.
                                   Oven& o = *v_.oven;
                                   o.bar->run(progressTo(v_.fill, 100));
                                   o.smoke->run(fadeTo(v_.fill, 255));
                                   for (Sprite* b : v_.baked) b->run(fadeTo(v_.fill, 255));
                                   for (Sprite* raw : v_.raw) raw->run(fadeTo(v_.fill, 0));
                                   ctx.play("OvenSoundOn.mp3");
                               }),
                               delay(v_.gasAfter), call([this, &ctx] {
                                   for (ParticleSystem* steam : v_.oven->steam) steam->start();
                                   // Silencing must come before the next sound, or it would cut
                                   // that one off too.
                                   ctx.audio.stopAllEffects();
                                   ctx.play("OvenSoundOff.mp3");
                               }),
                               delay(v_.endAfter), call([this] {
                                   v_.oven->smoke->run(fadeTo(v_.smokeOut, 0));
                                   k.praise();
                                   k.ToolCompleteParticle(v_.burstAt->position());
                                   k.ReturnCamera();
                                   k.nextStep(v_.nextAfter);
                                   // With the default times the fades ended 1.2 s ago; this sets
                                   // their end values outright.
                                   for (Sprite* b : v_.baked) b->setOpacity(255);
                                   for (Sprite* raw : v_.raw) raw->setOpacity(0);
                               })));
    return true;
}

void OvenOff::enter() {
    showHint(k, v_.hint, [this] { v_.oven->button->setTag(kArmedAgain); });
}

bool OvenOff::press() {
    Oven& oven = *v_.oven;
    if (!atOven(k, oven) || oven.button->tag() != kArmedAgain || !oven.button->boundingBox().contains(k.touch().world))
        return false;
    // The hand is parked only if stopsHint is set; the rest of the switch-off is the same either
    // way.
    if (v_.stopsHint) k.parkHand();
    k.context().play(kMachineSound);
    for (ParticleSystem* steam : oven.steam) steam->stop();
    oven.fan->stopAllActions();
    // The stopped fan would otherwise stay at whatever angle it had reached.
    oven.fan->setRotation(0);
    k.LockInput(v_.tapLock);
    oven.button->setTag(kIdle);
    oven.button->run(rotateTo(kButtonTurn, 0));
    k.nextStep(v_.nextAfter);
    return true;
}

}  // namespace kitchen
