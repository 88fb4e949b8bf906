/*
 * Builds the timed movements that steps share: tools gliding in or out, the hint hand, and a
 * double stamp. Each is put together as a list of legs that run in order. A step hands in a
 * callback, often to arm its tool, which runs as one of those legs, so touch and picture stay in
 * time.
 */
#include "kitchens/steps/glide.h"

namespace kitchen {

using namespace eng;

namespace {
constexpr double kStampLeg = 0.2;
}

// The glides start together, each after its own wait. The callback hangs on the last one in the
// list, so the glide that ends latest belongs there: with ends at 0.9 s and 0.5 s in that order,
// it would run at 0.5 s.
void runGlides(Kitchen& k, const std::vector<Glide>& glides, std::function<void()> arrived, double settle) {
    app::Context& ctx = k.context();
    for (std::size_t i = 0; i < glides.size(); ++i) {
        const Glide& g = glides[i];
        std::vector<ActionPtr> move;
        if (g.turns) move.push_back(rotateTo(g.seconds, 0));
        move.push_back(moveBy(g.seconds, k.P(g.by)));
        // Copies the view, not its characters, so the sound's name must outlive the glide.
        if (!g.sound.empty()) move.push_back(call([&ctx, s = g.sound] { ctx.play(s); }));
        std::vector<ActionPtr> legs;
        legs.push_back(delay(g.wait));
        if (g.in) legs.push_back(show());
        legs.push_back(together(std::move(move)));
        if (!g.in) legs.push_back(hide());
        if (i + 1 == glides.size() && arrived) {
            if (settle > 0) legs.push_back(delay(settle));
            legs.push_back(call(std::move(arrived)));
        }
        g.tool->run(sequence(std::move(legs)));
    }
    // With no glides the callback runs at once, inside this call, and settle is not waited for.
    if (glides.empty() && arrived) arrived();
}

void delayedDragHint(Kitchen& k, const DragHint& h, double wait, std::function<void()> armed, double loopAfter) {
    Sprite& hand = k.hintHand();
    hand.stopAllActions();
    hand.setImage("head_click1.png");
    hand.setVisible(false);
    hand.setRotation(0);
    const Vec2 from = k.P(h.from);
    const Vec2 back = h.back ? k.P(*h.back) : from;
    hand.setPosition(from);
    std::vector<ActionPtr> legs;
    legs.push_back(delay(wait));
    legs.push_back(show());
    if (loopAfter > 0) legs.push_back(delay(loopAfter));
    if (armed) legs.push_back(call(std::move(armed)));
    // Only the drag repeats; armed stands before it and runs once. After each pass the hand jumps
    // to back, or to from if none is given, and straightens.
    legs.push_back(repeat(
        sequence(together(moveTo(h.seconds, k.P(h.to)), rotateTo(h.seconds, h.rotation)), place(back), rotateTo(0, 0)),
        Node::kForever));
    hand.run(sequence(std::move(legs)));
}

void delayedSweepHint(Kitchen& k, Vec2 at, Vec2 a, Vec2 b, double wait, std::function<void()> armed) {
    Sprite& hand = k.hintHand();
    hand.stopAllActions();
    hand.setImage("head_click1.png");
    hand.setRotation(0);
    hand.setPosition(k.P(at));
    hand.setVisible(true);
    std::vector<ActionPtr> legs;
    legs.push_back(delay(wait));
    if (armed) legs.push_back(call(std::move(armed)));
    legs.push_back(repeat(sequence(moveTo(1, k.P(a)), moveTo(1, k.P(b))), Node::kForever));
    hand.run(sequence(std::move(legs)));
}

// Only builds the action; the caller runs it on the tool. Four legs of 0.2 s make 0.8 s before the
// callback. The raise is added before k.P(), so it is in the same units as the spot.
ActionPtr stampTwice(Kitchen& k, Vec2 spot, float raise, std::function<void()> then) {
    app::Context& ctx = k.context();
    const Vec2 down = k.P(spot), up = k.P(spot + Vec2{0, raise});
    auto press = [&] {
        return sequence(moveTo(kStampLeg, up),
                        together(moveTo(kStampLeg, down), call([&ctx] { ctx.play("StampSound.mp3"); })));
    };
    return sequence(press(), press(), call(std::move(then)));
}

}  // namespace kitchen
