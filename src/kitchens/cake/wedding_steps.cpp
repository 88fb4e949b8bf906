/*
 * Plays two steps with the three tins: pouring batter into them from one bowl, and moving them one
 * at a time. In the first, a press picks the bowl up, a drag that meets an empty tin's arrow
 * starts a timed pour, and a release elsewhere sends the bowl home; a tin counts as empty while
 * its batter's opacity is 0. The second passes its events to the TinMove of the current tin. Both
 * use recipe().subCounter, as the count of filled tins in the one and as the current tin's number
 * in the other.
 */
#include "kitchens/cake/wedding_steps.h"

namespace cake {

using namespace eng;
using namespace kitchen;

namespace {

constexpr int kBowlHeld = 8;
constexpr float kBowlClampY = -795;
constexpr int kBowlHeldZ = 5;
constexpr int kBowlPouringZ = 3;
constexpr double kPourLock = 7;
constexpr double kMissLock = 0.6;
constexpr double kTip = 0.3;
constexpr float kTipAngle = 60;
constexpr float kRockAngle = 65;
// Four rocks of two halves of 0.5 take 4 seconds. They begin when the camera arrives, 1 second
// into kPourFor, and so end just as the bowl straightens; more of them would turn it against that.
constexpr unsigned kRocks = 4;
constexpr double kRockHalf = 0.5;
constexpr double kStreamFrame = 0.2;
// Also begins 1 second into kPourFor, so the tin is full half a second after the stream stops,
// just as the bowl gets home.
constexpr double kFill = 4.5;
constexpr double kPourFor = 5;
constexpr double kStraighten = 0.2;
constexpr double kHome = 0.3;
constexpr Vec2 kPourCloseUpBy{-200, 150};
constexpr float kPourZoom = 1.3f;
constexpr double kNextAfter = 0.6;
constexpr double kNudgeAfter = 1;
constexpr double kNudge = 0.8;

}  // namespace

void BatterIntoTins::enter() {
    Sprite& bowl = *v_.bowl;
    bowl.run(sequence(delay(kNudgeAfter), moveBy(kNudge, k.P(v_.bowlNudge))));
    runSlides(k, v_.slides, {});
    k.nextStation();
    Sprite& hand = k.hintHand();
    hand.stopAllActions();
    hand.setImage("head_click1.png");
    hand.setVisible(false);
    hand.setRotation(0);
    hand.setPosition(k.P(v_.hintFrom));
    // press() refuses the bowl until it is armed here, at the moment the hand appears. The hand
    // then glides to the tins for 1 second and jumps back, over and over.
    hand.run(sequence(delay(v_.hintAfter), show(), call([this] { v_.bowl->setTag(kArmed); }),
                      repeatForever(sequence(moveTo(1, k.P(v_.hintTo)), place(k.P(v_.hintFrom))))));
}

bool BatterIntoTins::press() {
    Sprite& bowl = *v_.bowl;
    const Vec2 world = k.touch().world;
    if (bowl.tag() != kArmed || !bowl.boundingBox().contains(world)) return false;
    RecipeState& r = k.recipe();
    k.parkHand();
    k.context().play(kPickSound);
    // Saved before the bowl jumps to the finger, since the pour later moves it back to this place.
    r.returnPos = bowl.position();
    r.dragItemId = kBowlHeld;
    bowl.setImage(v_.heldImage);
    // Only empty tins get an arrow, and its id is the tin's number, by which drag() tests it and
    // pour() hides it.
    for (int t = 1; t <= kTins; ++t) {
        const Tin& tin = v_.tins[static_cast<std::size_t>(t - 1)];
        if (tin.batter->opacity() == 0) k.ShowArrowIndication(180, k.P(tin.arrow), t);
    }
    bowl.setPosition(world);
    return true;
}

void BatterIntoTins::drag() {
    if (k.recipe().dragItemId != kBowlHeld) return;
    const Vec2 at = atLeastY(k, k.touch().world, kBowlClampY);
    v_.bowl->setPosition(at);
    v_.bowl->setZ(kBowlHeldZ);
    k.placeProbe(at);
    // The lowest-numbered tin whose arrow the probe meets; a full tin has no arrow.
    for (int t = 1; t <= kTins; ++t) {
        if (v_.tins[static_cast<std::size_t>(t - 1)].batter->opacity() != 0) continue;
        if (!k.arrowMeets(t, k.probe())) continue;
        pour(t);
        return;
    }
}

void BatterIntoTins::pour(int t) {
    RecipeState& r = k.recipe();
    const Tin& tin = v_.tins[static_cast<std::size_t>(t - 1)];
    r.savedCameraPos = k.camera().target();
    k.LockInput(kPourLock);
    // With the held id cleared, drag() and release() return at once, so lifting the finger during
    // a pour does not send the bowl home early.
    r.dragItemId = 0;
    k.HideArrowIndication(t);
    k.parkProbe();
    Sprite& bowl = *v_.bowl;
    bowl.setZ(kBowlPouringZ);
    bowl.run(sequence(
        together(moveTo(kTip, k.P(tin.bowlSpot)), rotateTo(kTip, kTipAngle)), call([this, &tin] {
            k.camera().go({.to = k.camera().target() + k.P(kPourCloseUpBy),
                           .scale = kPourZoom * k.U(),
                           .seconds = 1,
                           .arrived = [this, &tin] {
                               app::Context& ctx = k.context();
                               v_.bowl->run(repeat(
                                   sequence(rotateTo(kRockHalf, kRockAngle), rotateTo(kRockHalf, kTipAngle)), kRocks));
                               ctx.play(kPourSound, true);
                               Sprite& stream = *v_.stream;
                               stream.setPosition(k.P(tin.streamSpot));
                               stream.setVisible(true);
                               stream.setOpacity(255);
                               stream.run(repeatForever(
                                   animate({"FlorFlow_Animation_1.png", "FlorFlow_Animation_2.png"}, kStreamFrame)));
                               tin.batter->run(fadeTo(kFill, 255));
                               // At a count of 2 this is the third tin, so the bowl's own batter
                               // fades out as the tin fills.
                               if (k.recipe().subCounter == kTins - 1) v_.bowlBatter->run(fadeTo(kFill, 0));
                           }});
        }),
        delay(kPourFor), call([this, &tin] {
            k.ReturnCamera();
            v_.bowl->setZ(kBowlHeldZ);
            k.context().audio.stopAllEffects();
            v_.stream->stopAllActions();
            v_.stream->setVisible(false);
            k.praise();
            k.ToolCompleteParticle(tin.tin->position());
        }),
        rotateTo(kStraighten, 0), moveTo(kHome, r.returnPos), call([this] {
            RecipeState& rs = k.recipe();
            v_.bowl->setImage(v_.restImage);
            v_.bowl->setTag(kArmed);
            // After the first and second tins the bowl stays armed for another round. After the
            // third the count goes back to 0 and the bowl turns idle, so it cannot be picked up
            // again before the next step.
            if (++rs.subCounter < kTins) return;
            rs.subCounter = 0;
            v_.bowl->setTag(kIdle);
            k.nextStep(kNextAfter);
        })));
}

void BatterIntoTins::release() {
    if (k.recipe().dragItemId != kBowlHeld) return;
    for (int t = 1; t <= kTins; ++t) k.HideArrowIndication(t);
    k.context().audio.stopAllEffects();
    k.LockInput(kMissLock);
    // The bowl stays armed; the next pick-up shows the arrows of the tins still empty.
    k.ReturnTool(*v_.bowl, [this] {
        v_.bowl->setImage(v_.restImage);
        // The bowl counts as held until it is back in its place.
        k.recipe().dragItemId = 0;
    });
}

EachTin::EachTin(Kitchen& kitchen, std::array<TinMove::Values, kTins> tins, Sprite* tray,
                 std::map<int, Vec2> trayBefore)
    : Step(kitchen), tray_(tray), trayBefore_(std::move(trayBefore)) {
    for (std::size_t i = 0; i < tins.size(); ++i) tins_[i] = std::make_unique<TinMove>(kitchen, std::move(tins[i]));
}

// A count outside 1 to 3 means no tin: loading ends at 0 and unloading at 4, so a touch that comes
// before the next step finds nothing to move.
TinMove* EachTin::current() const {
    const int tin = k.recipe().subCounter;
    if (tin < 1 || tin > kTins) return nullptr;
    return tins_[static_cast<std::size_t>(tin - 1)].get();
}

void EachTin::enter() {
    TinMove* tin = current();
    if (!tin) return;
    // Some tins need the tray elsewhere first. In loading, only tin 2 has an entry, so the tray
    // moves once and stays there for tin 1.
    if (auto slide = trayBefore_.find(k.recipe().subCounter); slide != trayBefore_.end())
        tray_->run(moveTo(kHome, k.P(slide->second)));
    tin->enter();
}

bool EachTin::press() {
    TinMove* tin = current();
    return tin && tin->press();
}

void EachTin::drag() {
    if (TinMove* tin = current()) tin->drag();
}

void EachTin::release() {
    if (TinMove* tin = current()) tin->release();
}

}  // namespace cake
