/*
 * Carries a vessel from the touch that lifts it to the pour that empties it. The held id in the
 * recipe state ties the handlers together: press sets it, drag and release do nothing without it,
 * and the drop clears it before the pour begins. From there one action sequence on the tool drives
 * everything, calling the start and the end of the pour and, last, the next step.
 */
#include "kitchens/steps/tip_into.h"

#include "kitchens/steps/glide.h"

namespace kitchen {

using namespace eng;

namespace {
constexpr double kTip = 0.3;
constexpr double kRockHalf = 0.5;
constexpr double kLayerFrame = 1;
constexpr double kStraighten = 0.2;
constexpr double kHome = 0.3;
}  // namespace

void TipInto::enter() {
    if (v_.before) v_.before();
    // The tool is armed only along with the delayed hint, so a touch before that is refused by the
    // tag test in press.
    delayedDragHint(k, v_.hint, v_.hintWait, [this] { v_.tool->setTag(v_.armTag); });
}

bool TipInto::press() {
    Sprite& tool = *v_.tool;
    const Vec2 world = k.touch().world;
    if (tool.tag() != v_.armTag || !tool.boundingBox().contains(world)) return false;
    RecipeState& r = k.recipe();
    k.parkHand();
    k.ZoomCameraBy(v_.closeUpBy, v_.zoom);
    k.context().play(kPickSound);
    // Both ways home read this position: the end of a pour without `away`, and the return after a
    // miss.
    r.returnPos = tool.position();
    k.ShowArrowIndication(180, k.P(v_.arrow), 1);
    if (!v_.heldImage.empty()) tool.setImage(v_.heldImage);
    r.dragItemId = v_.heldId;
    tool.setPosition(world);
    return true;
}

void TipInto::drag() {
    if (k.recipe().dragItemId != v_.heldId) return;
    // The drop test uses this clamped point, not the raw touch, so a target has to be reachable
    // without going below `clampY`.
    const Vec2 at = atLeastY(k, k.touch().world, v_.clampY);
    v_.tool->setZ(v_.heldZ);
    v_.tool->setPosition(at);
    if (v_.dropBox) {
        if (k.DropTest(at, *v_.dropBox)) drop();
        return;
    }
    k.placeProbe(at);
    if (k.DropTestProbe()) drop();
}

void TipInto::drop() {
    // With the id cleared, further drags cannot drop the tool twice, and lifting the finger does
    // not send it home in the middle of the pour.
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(1);
    if (!v_.dropBox) k.parkProbe();
    // With the default times the way home ends after 0.3 + 2.4 + 0.2 + 0.3 = 3.2 s, inside the 4 s
    // lock.
    k.LockInput(v_.dropLock);
    Sprite& tool = *v_.tool;
    tool.setZ(v_.restZ);
    std::vector<ActionPtr> legs;
    legs.push_back(together(moveTo(kTip, k.P(v_.spot)), rotateTo(kTip, v_.angle)));
    legs.push_back(call([this] { pourStart(); }));
    legs.push_back(delay(v_.pourFor));
    legs.push_back(call([this] { pourEnd(); }));
    if (v_.away) {
        legs.push_back(together(rotateTo(kTip, 0), moveTo(kTip, k.P(v_.spot))));
        legs.push_back(moveTo(kTip, k.P(*v_.away)));
        legs.push_back(hide());
    } else {
        legs.push_back(rotateTo(kStraighten, 0));
        legs.push_back(moveTo(kHome, k.recipe().returnPos));
    }
    legs.push_back(call([this] {
        if (!v_.restImage.empty()) v_.tool->setImage(v_.restImage);
        v_.tool->setTag(kIdle);
        k.nextStep(v_.nextAfter);
    }));
    tool.run(sequence(std::move(legs)));
}

void TipInto::pourStart() {
    app::Context& ctx = k.context();
    if (v_.rocks > 0)
        v_.tool->run(repeat(sequence(rotateTo(kRockHalf, v_.rockTo), rotateTo(kRockHalf, v_.angle)),
                            static_cast<unsigned>(v_.rocks)));
    Sprite& stream = *v_.stream;
    // Uses the same half period as the bowl, so the two swing in step, but the stream swings back
    // to 0 and the bowl to `angle`.
    if (v_.streamRock && v_.rocks > 0)
        stream.run(repeat(sequence(rotateTo(kRockHalf, *v_.streamRock), rotateTo(kRockHalf, 0)),
                          static_cast<unsigned>(v_.rocks)));
    stream.setVisible(true);
    // The end of a pour hides the stream by opacity, so making it visible is not enough.
    stream.setOpacity(255);
    stream.run(repeatForever(animate(v_.streamFrames, v_.streamFrame)));
    ctx.play(v_.sound);
    for (const Pour::Fade& f : v_.fades) {
        if (f.thenFrames.empty())
            f.layer->run(fadeTo(f.seconds, f.to));
        else
            f.layer->run(sequence(fadeTo(f.seconds, f.to), animate(f.thenFrames, kLayerFrame)));
    }
}

void TipInto::pourEnd() {
    Sprite& stream = *v_.stream;
    stream.stopAllActions();
    stream.setOpacity(0);
    // Stopping the actions can catch the stream in mid-swing, so its rotation is put back by hand.
    stream.setRotation(0);
    k.ReturnCamera();
    if (v_.endZ >= 0) v_.tool->setZ(v_.endZ);
    k.context().audio.stopAllEffects();
    k.praise();
    k.ToolCompleteParticle(v_.target->position());
}

void TipInto::release() {
    if (k.recipe().dragItemId != v_.heldId) return;
    k.ReturnCamera();
    k.HideArrowIndication(1);
    v_.tool->setZ(v_.restZ);
    k.context().audio.stopAllEffects();
    k.LockInput(v_.missLock);
    // The id is cleared only when the tool is back, so until then the tool still counts as held,
    // and the input lock covers the trip.
    k.ReturnTool(*v_.tool, [this] {
        if (!v_.restImage.empty()) v_.tool->setImage(v_.restImage);
        k.recipe().dragItemId = 0;
    });
}

}  // namespace kitchen
