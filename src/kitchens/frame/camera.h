#pragma once

#include <functional>
#include <vector>

#include "engine/node.h"

namespace kitchen {

/// The kitchen's camera: the position and scale of the world layer. One move runs at a time: a
/// new move stops the one still under way, and a move "by" an offset starts from where the
/// camera should stand (the last move's target), not from where it happens to be mid-flight, so
/// that every move ends exactly on its target. The moves run on the world layer itself, which is
/// what keeps touch-began closed while the camera travels.
class Camera {
public:
    /// One leg: an optional wait, the move and scale together, an optional hold at the target.
    struct Move {
        eng::Vec2 to;
        float scale = 1;
        double seconds = 1;
        double wait = 0;
        double hold = 0;
        std::function<void()> started{};  ///< as the move itself starts (after the wait)
        std::function<void()> arrived{};  ///< after the hold
    };

    explicit Camera(eng::Node& world) : world_(world), target_(world.position()), targetScale_(world.scale()) {}

    void go(Move move);
    /// Several legs in one run, so that no time is lost between them.
    void go(std::vector<Move> legs);
    /// Stands the camera at once (set-up).
    void place(eng::Vec2 at, float scale);

    /// Where the camera should stand once its moves have ended.
    eng::Vec2 target() const { return target_; }

    /// The action tag of the camera's moves on the world layer.
    static constexpr int kMoveTag = 0xCA3E;

private:
    eng::Node& world_;
    eng::Vec2 target_;
    float targetScale_ = 1;
};

}  // namespace kitchen
