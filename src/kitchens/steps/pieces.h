#pragma once

#include <array>
#include <string>

#include "kitchens/frame/step.h"
#include "kitchens/steps/step_kit.h"

namespace kitchen {

/// Small pieces from a panel into the pan: each piece picked up is carried as a copy, dropped on
/// the pan's arrow, and flies spinning to its place in the pan; the last one sends the panel
/// away and closes the camera on the stove.
class PiecesIntoPan : public Step {
public:
    static constexpr int kPieces = 4;
    static constexpr int kFirstId = 101;
    static constexpr int kLastId = 110;

    struct Values {
        std::vector<Slide> slides;  ///< the pan and the panel come in
        eng::Sprite* panel = nullptr;
        std::array<eng::Sprite*, kPieces> panelPieces{};
        eng::Sprite* pan = nullptr;
        std::array<eng::Sprite*, kPieces> panPieces{};
        DragHint hint;
        std::string carriedImage;  ///< {} is the piece's number, if the picture differs by piece
        std::string_view pickSound = "ChoclateCut.mp3";
        float hitSide = 80;     ///< a piece's square, from its position less its size
        bool hitInBox = false;  ///< a piece is taken inside its own box instead
        eng::Vec2 arrow;
        float clampY = -90;
        eng::Vec2 carryOffset{0, 150};
        eng::Size dropBox{25, 175};
        eng::Vec2 pieceStart;                      ///< in the pan
        std::array<eng::Vec2, kPieces> landing{};  ///< in the pan
        double flight = 0.3;
        double dropLock = 0.6;
        double missLock = 0.6;
        double panelOutWait = 0.2;
        float panelOutBy = -1000;
        eng::Vec2 closeUp;  ///< from the play area's corner
        float closeUpZoom = 1.4f;
        double nextAfter = 1.2;
    };

    PiecesIntoPan(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;
    bool holding() const override { return held_; }

private:
    void pick(int piece);
    void drop();
    void landed();

    Values v_;
    bool held_ = false;
};

}  // namespace kitchen
