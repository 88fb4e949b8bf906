#include "kitchens/frame/camera.h"

#include <vector>

namespace kitchen {

using namespace eng;

void Camera::go(Move move) {
    // Two moves at once would add up and leave the camera off both targets.
    world_.stopActionsByTag(kMoveTag);
    target_ = move.to;
    targetScale_ = move.scale;
    std::vector<ActionPtr> legs;
    if (move.wait > 0) legs.push_back(delay(move.wait));
    if (move.started) legs.push_back(call(std::move(move.started)));
    legs.push_back(together(moveTo(move.seconds, move.to), scaleTo(move.seconds, move.scale)));
    if (move.hold > 0) legs.push_back(delay(move.hold));
    if (move.arrived) legs.push_back(call(std::move(move.arrived)));
    ActionPtr run = sequence(std::move(legs));
    run->setTag(kMoveTag);
    world_.run(std::move(run));
}

void Camera::place(Vec2 at, float scale) {
    world_.stopActionsByTag(kMoveTag);
    world_.setPosition(at);
    world_.setScale(scale);
    target_ = at;
    targetScale_ = scale;
}

void Camera::stop() {
    world_.stopActionsByTag(kMoveTag);
    target_ = world_.position();
    targetScale_ = world_.scale();
}

bool Camera::moving() const {
    // The world layer runs nothing but camera moves and the recipe's timed sequences; a move is
    // under way while it has not yet reached its target.
    return world_.runsAnyAction() && (world_.position() != target_ || world_.scale() != targetScale_);
}

}  // namespace kitchen
