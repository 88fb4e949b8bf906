/*
 * Plays a camera trip as one tagged sequence on the world layer. The target and scale are taken
 * from the last leg before anything runs, so `target()` gives the destination even mid-flight.
 */
#include "kitchens/frame/camera.h"

#include <vector>

namespace kitchen {

using namespace eng;

void Camera::go(Move move) {
    std::vector<Move> legs;
    legs.push_back(std::move(move));
    go(std::move(legs));
}

void Camera::go(std::vector<Move> legs) {
    // An empty list returns before the stop, so a move under way carries on.
    if (legs.empty()) return;
    // Two moves at once would add up and leave the camera off both targets.
    world_.stopActionsByTag(kMoveTag);
    target_ = legs.back().to;
    targetScale_ = legs.back().scale;
    std::vector<ActionPtr> steps;
    for (Move& m : legs) {
        if (m.wait > 0) steps.push_back(delay(m.wait));
        if (m.started) steps.push_back(call(std::move(m.started)));
        steps.push_back(together(moveTo(m.seconds, m.to), scaleTo(m.seconds, m.scale)));
        if (m.hold > 0) steps.push_back(delay(m.hold));
        if (m.arrived) steps.push_back(call(std::move(m.arrived)));
    }
    ActionPtr run = sequence(std::move(steps));
    run->setTag(kMoveTag);
    world_.run(std::move(run));
}

void Camera::place(Vec2 at, float scale) {
    // A move still running would pull the layer off the place set here.
    world_.stopActionsByTag(kMoveTag);
    world_.setPosition(at);
    world_.setScale(scale);
    target_ = at;
    targetScale_ = scale;
}

}  // namespace kitchen
