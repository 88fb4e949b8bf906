/*
 * Lights and puts out the burner: the two steps guard the knob, and the stove itself switches
 * pictures, fire and sound. Each step arms the knob with its own tag on entry, and its press is
 * refused unless that tag is still there and the touch is on the knob. The id of the burner loop
 * lives in the shared recipe state, so the loop must be started through here before it can be
 * stopped or restarted.
 */
#include "kitchens/steps/stove.h"

namespace kitchen {

using namespace eng;

bool Stove::knobHit() const { return p_.knob->boundingBox().contains(k_.touch().world); }

void Stove::turnOn() {
    app::Context& ctx = k_.context();
    p_.stove->setImage(p_.stoveOn);
    p_.knob->setImage(p_.knobOn);
    k_.recipe().stoveSoundId = ctx.play(p_.loop, true);
    ctx.play(p_.click);
    p_.fire->setVisible(true);
    p_.fire->run(repeatForever(animate(p_.fireFrames, 0.1)));
}

void Stove::turnOff() {
    app::Context& ctx = k_.context();
    ctx.play(p_.click);
    // The flicker repeats forever, so hiding the fire alone would leave it running.
    p_.fire->stopAllActions();
    p_.fire->setVisible(false);
    p_.stove->setImage(p_.stoveOff);
    p_.knob->setImage(p_.knobOff);
    ctx.audio.stopEffect(k_.recipe().stoveSoundId);
    p_.gas->stop();
}

void Stove::restartSound() {
    app::Context& ctx = k_.context();
    ctx.audio.stopEffect(k_.recipe().stoveSoundId);
    k_.recipe().stoveSoundId = ctx.play(p_.loop, true);
}

void StoveOn::enter() {
    v_.stove->knob().setTag(kArmed);
    showHint(k, v_.hint);
}

bool StoveOn::press() {
    Sprite& knob = v_.stove->knob();
    if (knob.tag() != kArmed || !v_.stove->knobHit()) return false;
    k.parkHand();
    // The cleared tag keeps out later taps: by default the input lock lasts 0.6 s, but the melt
    // takes 0.5 + 3 = 3.5 s.
    knob.setTag(kIdle);
    k.LockInput(v_.tapLock);
    v_.stove->turnOn();
    // Back from the pieces' close-up; the stand stays saved until the chocolate has melted.
    k.camera().go({.to = k.recipe().savedCameraPos, .scale = k.U(), .seconds = 1});
    for (Sprite* piece : v_.pieces) piece->run(sequence(delay(v_.meltWait), fadeTo(v_.melt, 0)));
    v_.melted->run(sequence(delay(v_.meltWait), fadeTo(v_.melt, 255), call([this] {
                                v_.stove->startGas();
                                k.recipe().savedCameraPos = {};
                                k.nextStep(v_.nextAfter);
                            })));
    return true;
}

void StoveOff::enter() {
    k.ZoomCamera(k.corner() + k.P(v_.closeUp), v_.zoom);
    v_.stove->knob().setTag(kArmedAgain);
    showHint(k, v_.hint);
}

bool StoveOff::press() {
    Sprite& knob = v_.stove->knob();
    if (knob.tag() != kArmedAgain || !v_.stove->knobHit()) return false;
    k.parkHand();
    knob.setTag(kIdle);
    k.LockInput(v_.tapLock);
    v_.stove->turnOff();
    k.ReturnCamera();
    k.nextStep(v_.nextAfter);
    return true;
}

}  // namespace kitchen
