/*
 * Changes nodes over time: a leaf action turns the frame time fed to advance into a progress from
 * 0 to 1, and update applies that progress to the target. Leaves read their starting values in
 * start, so start must come before advance or update, and a new start lets the same object run
 * afresh. Composites own their children, feed them time and hand what is left over to whatever
 * follows. An ease drives its child by progress instead, through update. A halt travels down the
 * same tree, and composites test for it while running their children, because a callback may have
 * caused it.
 */
#include "action.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "node.h"

namespace eng {

namespace {

/// Step sums of 1/60 never land exactly on a whole duration; a step this close counts as arrived.
constexpr double kTimeSlack = 1e-6;

std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    if (t >= 1) return b;
    float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    // An ease can push t below 0, so the mix can leave the byte range: from 0 to 200 at t = -0.1
    // gives -20, which is held at 0 instead of wrapping round.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

/// A sequence or a repeat under an ease is driven by progress `t` rather than by time: it only
/// goes forward, by the time from `elapsed` to that share of `duration`, and 1 finishes it.
template <class Advance>
void forwardTo(float t, double duration, double& elapsed, Advance advance) {
    const double goal = std::clamp(static_cast<double>(t), 0.0, 1.0) * duration;
    // A curve that falls back, such as a bounce, leaves the steps where they are. With a duration
    // of 2 and elapsed at 0.5, t = 0.75 gives a goal of 1.5 and a step of 1. At t = 1 the call
    // goes through even with no time left, so that instants at the end still run, and the slack
    // covers rounding in the summed steps.
    if (goal > elapsed || t >= 1) {
        const double step = t >= 1 ? duration - elapsed + kTimeSlack : goal - elapsed;
        elapsed = goal;
        advance(std::max(0.0, step));
    }
}

}  // namespace

void Action::start(Node& target) {
    target_ = &target;
    elapsed_ = 0;
    // Clears an earlier halt, or a repeated action would count as stopped from its second run on.
    halted_ = Halt::no;
}

// For leaves, which clean up in stop. The composites turn this round: their stop calls their own
// halt, so that halt must not call stop, or the two would recurse without end.
void Action::halt(bool finishInstants) {
    markHalted(finishInstants);
    stop();
}

Action::Progress Action::advance(double dt) {
    if (duration_ <= 0) {
        update(1);
        return {true, dt};
    }
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kTimeSlack) {
        update(1);
        // The unused time goes to the next step: a 0.3 s action given 0.25 twice stands at 0.5 and
        // returns 0.2. Arriving within the slack can leave the difference slightly negative, hence
        // the floor of 0.
        return {true, std::max(0.0, elapsed_ - duration_)};
    }
    update(static_cast<float>(elapsed_ / duration_));
    return {false, 0};
}

namespace {

// Moves ------------------------------------------------------------------------------------

/// A move of the node's position, by an amount or to a point, in a straight line or in hops.
/// Moves overlap by adding up: each follows what other moves did to the node meanwhile. A move
/// to a point that no other move rode along with lands exactly on it.
class Move : public Action {
public:
    /// A move by `by`; with `to`, a move to that point (the amount is taken at the start).
    Move(double seconds, Vec2 by, std::optional<Vec2> to, float height, int jumps)
        : Action(seconds), delta_(by), to_(to), height_(height), jumps_(std::max(1, jumps)) {}
    void start(Node& target) override {
        Action::start(target);
        start_ = previous_ = target.position();
        followed_ = false;
        // The way is measured here and not in the constructor, since earlier steps of a sequence
        // may have moved the node by then.
        if (to_) delta_ = *to_ - start_;
    }
    void update(float t) override {
        Vec2 now = target_->position();
        if (now != previous_) followed_ = true;
        // Whatever moved the node since the last update shifts this move's origin too. For a move
        // by 100 from x = 0, halfway is 50; if another action has pushed the node to 60, the
        // origin becomes 10 and progress 0.6 puts it at 70.
        start_ += now - previous_;
        Vec2 p;
        if (t >= 1) {
            // Taking the target itself avoids the rounding of start plus delta. Once something
            // else has shifted the node, the sum is used so that the other shift is kept.
            p = to_ && !followed_ ? *to_ : start_ + delta_;
        } else {
            float hop = 0;
            if (height_ != 0) {
                // Each hop is a parabola that is 0 at both ends and peaks at the full height. With
                // 2 jumps and a height of 80, t = 0.25 is the middle of the first hop: frac is 0.5
                // and hop is 80.
                float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
                hop = height_ * 4 * frac * (1 - frac);
            }
            p = start_ + Vec2{delta_.x * t, delta_.y * t + hop};
        }
        target_->setPosition(p);
        previous_ = p;
    }

private:
    Vec2 delta_;
    std::optional<Vec2> to_;
    float height_;
    int jumps_;
    // The origin, shifted along with outside moves, and the position this move last set, against
    // which such moves are noticed.
    Vec2 start_, previous_;
    bool followed_ = false;  ///< another move shifted the node while this one ran
};

// Scales, rotations, fades, tints --------------------------------------------------------------

class ScaleTo : public Action {
public:
    ScaleTo(double seconds, float sx, float sy) : Action(seconds), toX_(sx), toY_(sy) {}
    void start(Node& target) override {
        Action::start(target);
        startX_ = target.scaleX();
        startY_ = target.scaleY();
    }
    void update(float t) override {
        if (t >= 1) {
            target_->setScale(toX_, toY_);
        } else {
            target_->setScale(startX_ + (toX_ - startX_) * t, startY_ + (toY_ - startY_) * t);
        }
    }

private:
    float toX_, toY_;
    float startX_ = 1, startY_ = 1;
};

class RotateTo : public Action {
public:
    RotateTo(double seconds, float degrees) : Action(seconds), goal_(degrees) {}
    void start(Node& target) override {
        Action::start(target);
        start_ = std::fmod(target.rotation(), 360.0f);
        // Turns the shorter way round: from 350 to 10 the way is -340, corrected to 20, so the
        // node ends at 370, the same angle as 10. One correction is enough for goals from -180 to
        // 180; a goal of 720 from 0 still leaves a full turn.
        way_ = goal_ - start_;
        if (way_ > 180) way_ -= 360;
        if (way_ < -180) way_ += 360;
    }
    void update(float t) override { target_->setRotation(start_ + way_ * std::min(t, 1.0f)); }

private:
    float goal_;
    float start_ = 0, way_ = 0;
};

class RotateBy : public Action {
public:
    RotateBy(double seconds, float degrees) : Action(seconds), by_(degrees) {}
    void start(Node& target) override {
        Action::start(target);
        start_ = target.rotation();
    }
    // Keeps the sign and full turns of the amount, so 720 spins twice. The angle is set from the
    // start value each time, so unlike a move it overwrites other rotations running on the node.
    void update(float t) override { target_->setRotation(start_ + by_ * std::min(t, 1.0f)); }

private:
    float by_;
    float start_ = 0;
};

class FadeTo : public Action {
public:
    FadeTo(double seconds, std::uint8_t to) : Action(seconds), to_(to) {}
    void start(Node& target) override {
        Action::start(target);
        from_ = target.opacity();
    }
    void update(float t) override { target_->setOpacity(lerpByte(from_, to_, t)); }

private:
    std::uint8_t to_;
    std::uint8_t from_ = 255;
};

class TintTo : public Action {
public:
    TintTo(double seconds, Color3 to) : Action(seconds), to_(to) {}
    void start(Node& target) override {
        Action::start(target);
        from_ = target.color();
    }
    void update(float t) override {
        target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
    }

private:
    Color3 to_;
    Color3 from_;
};

class Blink : public Action {
public:
    Blink(double seconds, int times) : Action(seconds), times_(std::max(1, times)) {}
    void start(Node& target) override {
        Action::start(target);
        wasVisible_ = target.visible();
    }
    void update(float t) override {
        if (t >= 1) {
            target_->setVisible(wasVisible_);
            return;
        }
        float slice = 1.0f / static_cast<float>(times_);
        // Each slice is hidden in its first half and shown in its second. With 2 blinks a slice is
        // 0.5: hidden at t = 0.1, shown at 0.3, hidden at 0.6, shown at 0.8.
        target_->setVisible(std::fmod(t, slice) > slice / 2);
    }
    void stop() override {
        // A blink cut short in a hidden half would otherwise leave the node invisible. The test
        // covers one that never started: a repeat of zero times does not start its inner action
        // but still passes a halt to it.
        if (target_) target_->setVisible(wasVisible_);
    }

private:
    int times_;
    bool wasVisible_ = true;
};

// Instants ------------------------------------------------------------------------------------

class Instant : public Action {
public:
    explicit Instant(std::function<void(Node&)> fn) : Action(0), fn_(std::move(fn)) {}
    void update(float) override {
        if (fn_) fn_(*target_);
    }

private:
    std::function<void(Node&)> fn_;
};

class Delay : public Action {
public:
    explicit Delay(double seconds) : Action(seconds) {}
    void update(float) override {}
};

class Tween : public Action {
public:
    // The function is called without a test for empty, so it must be set.
    Tween(double seconds, std::function<void(Node&, float)> fn) : Action(seconds), fn_(std::move(fn)) {}
    void update(float t) override { fn_(*target_, t); }

private:
    std::function<void(Node&, float)> fn_;
};

// Composition ---------------------------------------------------------------------------------

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : Action(0), steps_(std::move(steps)) {
        // Null steps are dropped, so a caller may pass one for a step it does not want.
        std::erase(steps_, nullptr);
        for (const auto& s : steps_) {
            duration_ += s->duration();
            endless_ = endless_ || s->endless();
        }
    }
    void start(Node& target) override {
        Action::start(target);
        current_ = 0;
        started_ = false;
    }
    Progress advance(double dt) override {
        while (current_ < steps_.size()) {
            Action& step = *steps_[current_];
            // After a halt that lets instants finish, the steps that follow run up to the first
            // one that takes time. An endless repeat reports a duration of 0, so it has to be
            // asked about separately.
            if (halted_ == Halt::finishInstants && !started_ && (step.duration() > 0 || step.endless()))
                return {true, 0};
            if (!started_) {
                // A step starts only when its turn comes, so that it reads the values the steps
                // before it left on the node.
                step.start(*target_);
                started_ = true;
            }
            Progress p = step.advance(dt);  // may halt this sequence, from a callback
            if (halted_ == Halt::now) return {true, 0};
            // A halted sequence reports itself done even though its step is not, so that its
            // caller does not wait for it.
            if (!p.done) return {halted_ != Halt::no, 0};
            // Time left by one step goes to the next within the same frame: after a delay of 0.1,
            // a frame of 0.25 gives the next step 0.15. Instants pass on all of it.
            dt = p.leftover;
            ++current_;
            started_ = false;
        }
        return {true, dt};
    }
    void update(float t) override {
        forwardTo(t, duration_, elapsed_, [this](double step) { advance(step); });
    }
    void halt(bool finishInstants) override {
        markHalted(finishInstants);
        // Steps already finished or not yet started have nothing to undo, so the halt reaches the
        // running one only.
        if (current_ < steps_.size() && started_) steps_[current_]->halt(finishInstants);
    }
    void stop() override { halt(false); }

private:
    std::vector<ActionPtr> steps_;
    std::size_t current_ = 0;
    bool started_ = false;
};

class Together : public Action {
public:
    explicit Together(std::vector<ActionPtr> parts) : Action(0), parts_(std::move(parts)) {
        std::erase(parts_, nullptr);
        for (const auto& p : parts_) {
            duration_ = std::max(duration_, p->duration());
            endless_ = endless_ || p->endless();
        }
        done_.assign(parts_.size(), false);
    }
    void start(Node& target) override {
        Action::start(target);
        std::fill(done_.begin(), done_.end(), false);
        for (auto& p : parts_) p->start(target);
    }
    Progress advance(double dt) override {
        bool all = true;
        double leftover = dt;
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (halted_ == Halt::now) return {true, 0};
            if (done_[i]) continue;
            // After a removal, only the parts that take no time still run.
            if (halted_ == Halt::finishInstants && (parts_[i]->duration() > 0 || parts_[i]->endless())) continue;
            Progress p = parts_[i]->advance(dt);
            if (p.done) {
                done_[i] = true;
                // The part that ends last decides what is left: parts of 0.3 and 0.5 given 0.6
                // leave 0.3 and 0.1, and 0.1 is passed on. With no parts, the whole of dt is.
                leftover = std::min(leftover, p.leftover);
            } else {
                all = false;
            }
        }
        if (halted_ != Halt::no) return {true, 0};
        return {all, all ? leftover : 0};
    }
    void update(float t) override {
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            double d = parts_[i]->duration();
            // Turns progress of the whole into progress of the part. With parts of 1 s and 2 s, t
            // = 0.25 is half a second in: 0.5 for the first and 0.25 for the second.
            float local = d <= 0 ? 1.0f : static_cast<float>(std::min(1.0, t * duration_ / d));
            parts_[i]->update(t >= 1 ? 1.0f : local);
        }
    }
    // Finished parts are left out: halting a blink that has ended would set the visibility from
    // its start again, over any later change.
    void halt(bool finishInstants) override {
        markHalted(finishInstants);
        for (std::size_t i = 0; i < parts_.size(); ++i)
            if (!done_[i]) parts_[i]->halt(finishInstants);
    }
    void stop() override { halt(false); }

private:
    std::vector<ActionPtr> parts_;
    std::vector<bool> done_;
};

class Repeat : public Action {
public:
    Repeat(ActionPtr inner, unsigned times) : Action(0), inner_(std::move(inner)), times_(times) {
        endless_ = times_ == Node::kForever || inner_->endless();
        // An endless repeat counts as 0 seconds in the totals of its parents, which therefore look
        // at endless as well as at the duration.
        duration_ = endless_ ? 0 : inner_->duration() * times_;
    }
    void start(Node& target) override {
        Action::start(target);
        runs_ = 0;
        if (times_ > 0) inner_->start(target);
    }
    Progress advance(double dt) override {
        if (times_ == 0) return {true, dt};
        // An endless repeat of something instant runs once a frame rather than forever at once.
        bool instantForever = endless_ && inner_->duration() <= 0;
        // Several runs can fit in one frame: an inner action of 0.1 s given 0.25 finishes twice
        // and begins its third run with 0.05. A finite repeat of an instant does all its runs in a
        // single call.
        while (true) {
            Progress p = inner_->advance(dt);
            if (halted_ != Halt::no) return {true, 0};  // a step of the last run stopped it
            if (!p.done) return {false, 0};
            ++runs_;
            if (!endless_ && runs_ >= times_) return {true, p.leftover};
            inner_->start(*target_);
            dt = p.leftover;
            if (instantForever) return {false, 0};
        }
    }
    void update(float t) override {
        // Without a finite duration there is nothing to take a share of, so progress does not move
        // an endless repeat.
        if (endless_ || times_ == 0) return;
        forwardTo(t, duration_, elapsed_, [this](double step) { advance(step); });
    }
    void halt(bool finishInstants) override {
        markHalted(finishInstants);
        inner_->halt(finishInstants);
    }
    void stop() override { halt(false); }

private:
    ActionPtr inner_;
    unsigned times_;
    unsigned runs_ = 0;
};

class Eased : public Action {
public:
    // The duration is read while inner still holds the action, as the base is initialized before
    // the member that takes it over. Inner must not be null.
    Eased(ActionPtr inner, EaseFn fn) : Action(inner->duration()), inner_(std::move(inner)), fn_(std::move(fn)) {}
    void start(Node& target) override {
        Action::start(target);
        inner_->start(target);
    }
    // The end is passed as exactly 1, whatever the curve gives there, so that the inner action
    // lands on its goal. Before that, the curve may return values below 0.
    void update(float t) override { inner_->update(t >= 1 ? 1.0f : fn_(t)); }
    void halt(bool finishInstants) override {
        markHalted(finishInstants);
        inner_->halt(finishInstants);
    }
    void stop() override { halt(false); }

private:
    ActionPtr inner_;
    EaseFn fn_;
};

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kOvershoot = 1.70158f;

}  // namespace

// Eases -------------------------------------------------------------------------------------------

namespace ease {

// Dips below 0 before rising: t = 0.5 gives about -0.088, so a move first backs away from its goal
// by some 9% of the way.
float backIn(float t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); }
// The mirror of backIn: backOut(t) equals 1 - backIn(1 - t).
float backOut(float t) {
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}
float backInOut(float t) {
    // Each half runs the curve at double speed and half height, and the two meet at 0.5 when t =
    // 0.5.
    const float o = kOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
    t -= 2;
    return (t * t * ((o + 1) * t + o)) / 2 + 1;
}
// Four arcs of one parabola that meet at 1. As 7.5625 is 2.75 squared, the first reaches 1 at t =
// 1 / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375. Changing one constant alone opens a
// jump between arcs.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    // The quarter-period shift makes the sine -1 at t = 0, so the curve begins at 0. The period
    // divides, so it must not be 0. With 0.3, t = 0.15 gives about 1.354 and t = 0.3 gives 0.875.
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    if (period <= 0) period = 0.3f * 1.5f;
    float s = period / 4;
    // Maps t to -1 to 1, so the swing grows up to the middle and dies away after it; both branches
    // give 0.5 there. The period is measured on this doubled scale.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
}

}  // namespace ease

// Factories ---------------------------------------------------------------------------------------

ActionPtr moveTo(double s, Vec2 to) { return std::make_unique<Move>(s, Vec2{}, to, 0, 1); }
ActionPtr moveBy(double s, Vec2 by) { return std::make_unique<Move>(s, by, std::nullopt, 0, 1); }
ActionPtr jumpTo(double s, Vec2 to, float h, int n) { return std::make_unique<Move>(s, Vec2{}, to, h, n); }
ActionPtr jumpBy(double s, Vec2 by, float h, int n) { return std::make_unique<Move>(s, by, std::nullopt, h, n); }
// A move running on the same node takes this jump for an outside shift and carries on from the new
// place.
ActionPtr place(Vec2 at) {
    return std::make_unique<Instant>([at](Node& n) { n.setPosition(at); });
}
ActionPtr scaleTo(double s, float scale) { return std::make_unique<ScaleTo>(s, scale, scale); }
ActionPtr scaleTo(double s, float sx, float sy) { return std::make_unique<ScaleTo>(s, sx, sy); }
ActionPtr rotateTo(double s, float deg) { return std::make_unique<RotateTo>(s, deg); }
ActionPtr rotateBy(double s, float deg) { return std::make_unique<RotateBy>(s, deg); }
ActionPtr fadeTo(double s, std::uint8_t o) { return std::make_unique<FadeTo>(s, o); }
ActionPtr fadeOut(double s) { return fadeTo(s, 0); }
ActionPtr tintTo(double s, Color3 c) { return std::make_unique<TintTo>(s, c); }
ActionPtr blink(double s, int times) { return std::make_unique<Blink>(s, times); }

ActionPtr show() {
    return std::make_unique<Instant>([](Node& n) { n.setVisible(true); });
}
ActionPtr hide() {
    return std::make_unique<Instant>([](Node& n) { n.setVisible(false); });
}
ActionPtr call(std::function<void()> fn) {
    return std::make_unique<Instant>([fn = std::move(fn)](Node&) {
        // Instant tests only the wrapping lambda, which is never empty, so an empty fn has to be
        // caught here.
        if (fn) fn();
    });
}
ActionPtr removeSelf() {
    return std::make_unique<Instant>([](Node& n) { n.removeFromParent(); });
}
ActionPtr delay(double s) { return std::make_unique<Delay>(s); }
ActionPtr tween(double s, std::function<void(Node&, float)> apply) {
    return std::make_unique<Tween>(s, std::move(apply));
}

ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }
ActionPtr together(std::vector<ActionPtr> parts) { return std::make_unique<Together>(std::move(parts)); }
ActionPtr repeat(ActionPtr a, unsigned times) { return std::make_unique<Repeat>(std::move(a), times); }
ActionPtr repeatForever(ActionPtr a) { return repeat(std::move(a), Node::kForever); }

ActionPtr eased(ActionPtr a, EaseFn fn) { return std::make_unique<Eased>(std::move(a), std::move(fn)); }
ActionPtr backIn(ActionPtr a) { return eased(std::move(a), ease::backIn); }
ActionPtr backOut(ActionPtr a) { return eased(std::move(a), ease::backOut); }
ActionPtr backInOut(ActionPtr a) { return eased(std::move(a), ease::backInOut); }
ActionPtr bounceOut(ActionPtr a) { return eased(std::move(a), ease::bounceOut); }
ActionPtr elasticOut(ActionPtr a, float p) {
    // The period is captured by value, because the curve is called long after this function has
    // returned.
    return eased(std::move(a), [p](float t) { return ease::elasticOut(t, p); });
}
ActionPtr elasticInOut(ActionPtr a, float p) {
    return eased(std::move(a), [p](float t) { return ease::elasticInOut(t, p); });
}

}  // namespace eng
