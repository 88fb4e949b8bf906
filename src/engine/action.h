#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "geometry.h"

namespace eng {

class Node;

/// Something a node does over time. An action's goal is fixed when it is built and its starting
/// value is taken when it starts. Time is stepped with `advance`, which reports when the action
/// has finished and how much of the step it did not use, so that a sequence hands that time on.
class Action {
public:
    struct Progress {
        bool done = false;
        double leftover = 0;  ///< time of the step not used, once done
    };

    explicit Action(double duration) : duration_(duration) {}
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    double duration() const { return duration_; }
    bool endless() const { return endless_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    Node* target() const { return target_; }

    /// Binds the action to its node and takes the starting values.
    virtual void start(Node& target);
    /// Sets the state at progress t (0 to 1; an ease may overshoot).
    virtual void update(float t) = 0;
    /// Steps the action by dt seconds.
    virtual Progress advance(double dt);
    /// Called when the action is taken off its node before it finished.
    virtual void stop() {}
    /// Takes the action off its node mid-run: calls `stop`, and a composite goes no further, also
    /// when the halt comes from one of its own steps (a callback stopping its node). With
    /// `finishInstants` (the node was removed) a sequence still runs the instant steps that follow
    /// the current one, up to the first step that takes time.
    virtual void halt(bool finishInstants);

protected:
    enum class Halt { no, finishInstants, now };
    /// Notes a halt without calling `stop`; a hard halt is never softened by a later one.
    void markHalted(bool finishInstants) {
        halted_ = (halted_ == Halt::now || !finishInstants) ? Halt::now : Halt::finishInstants;
    }

    Node* target_ = nullptr;
    Halt halted_ = Halt::no;
    double duration_ = 0;
    double elapsed_ = 0;
    bool endless_ = false;
    int tag_ = -1;
};

using ActionPtr = std::unique_ptr<Action>;

/// Shaping of an action's progress (0 → 0, 1 → 1).
using EaseFn = std::function<float(float)>;

// Moves. Overlapping moves and jumps add up: a hop in place rides on a move.
ActionPtr moveTo(double seconds, Vec2 to);
ActionPtr moveBy(double seconds, Vec2 by);
ActionPtr jumpTo(double seconds, Vec2 to, float height, int jumps);
ActionPtr jumpBy(double seconds, Vec2 by, float height, int jumps);
ActionPtr place(Vec2 at);

// Scales, rotations, fades and tints. Of overlapping ones the later started wins.
ActionPtr scaleTo(double seconds, float scale);
ActionPtr scaleTo(double seconds, float sx, float sy);
/// Starts from the current angle modulo 360 and takes the short way round, taking 360 off (or
/// adding it) once when the way is longer than 180: "to 720" is one full turn, every time.
ActionPtr rotateTo(double seconds, float degrees);
ActionPtr rotateBy(double seconds, float degrees);
ActionPtr fadeTo(double seconds, std::uint8_t opacity);
ActionPtr fadeOut(double seconds);
ActionPtr tintTo(double seconds, Color3 color);
ActionPtr blink(double seconds, int times);

// Instants.
ActionPtr show();
ActionPtr hide();
ActionPtr call(std::function<void()> fn);
/// Takes the node out of its parent; the steps of a sequence that follow still run.
ActionPtr removeSelf();
ActionPtr delay(double seconds);

// Composition.
ActionPtr sequence(std::vector<ActionPtr> steps);
/// Runs the actions side by side; a callback among them fires when the group starts.
ActionPtr together(std::vector<ActionPtr> actions);
/// Runs an action `times` times; 4294967295 (kForever) means until stopped.
ActionPtr repeat(ActionPtr action, unsigned times);
ActionPtr repeatForever(ActionPtr action);

template <class... A>
ActionPtr sequence(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(v));
}
template <class... A>
ActionPtr together(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return together(std::move(v));
}

// Eases.
ActionPtr eased(ActionPtr action, EaseFn fn);
ActionPtr backIn(ActionPtr action);
ActionPtr backOut(ActionPtr action);
ActionPtr backInOut(ActionPtr action);
ActionPtr bounceOut(ActionPtr action);
ActionPtr elasticOut(ActionPtr action, float period = 0.3f);
ActionPtr elasticInOut(ActionPtr action, float period = 0.3f);

/// The curves themselves, progress in and progress out.
namespace ease {
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceOut(float t);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
}  // namespace ease

/// An action of one's own: a duration and a function of progress, for tweens the list above lacks.
ActionPtr tween(double seconds, std::function<void(Node&, float)> apply);

}  // namespace eng
