#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/bar.h"
#include "kitchens/frame/step.h"
#include "kitchens/steps/pieces.h"
#include "kitchens/steps/step_kit.h"
#include "kitchens/steps/stove.h"

namespace kitchen {

/// The first five steps of every kitchen that melts something in a pan: the pieces into the pan,
/// the stove lit, the melt stirred, the stove put out, and the pan poured into a bowl. What
/// differs between kitchens is what melts (its pictures), the panel the pieces come on, and where
/// they land.
struct AtTheStove {
    Stove* stove = nullptr;
    eng::Sprite* pan = nullptr;
    eng::Sprite* panel = nullptr;  ///< the pieces come on it
    std::array<eng::Sprite*, PiecesIntoPan::kPieces> panelPieces{};
    std::array<eng::Sprite*, PiecesIntoPan::kPieces> panPieces{};
    eng::Sprite* melted = nullptr;  ///< the melt in the pan; its tag counts the stirring
    eng::Sprite* panStream = nullptr;
    eng::Sprite* spoon = nullptr;
    eng::Sprite* barFrame = nullptr;
    eng::Bar* bar = nullptr;
    eng::Sprite* bowl = nullptr;  ///< what the pan is poured into
    eng::Sprite* inBowl = nullptr;

    std::string_view panelSound{};  ///< as the panel slides in
    DragHint piecesHint;
    std::string carriedImage;  ///< {} is the piece's number, if the picture differs by piece
    bool hitInBox = false;     ///< see `PiecesIntoPan::Values`
    eng::Vec2 carryOffset{0, 150};
    eng::Size dropBox{25, 175};
    std::array<eng::Vec2, PiecesIntoPan::kPieces> landing{};
    std::string meltPictures;  ///< with {} for the frame, 3 to 8
    std::vector<std::string> streamFrames;
};

std::vector<std::unique_ptr<Step>> stoveSteps(Kitchen& kitchen, const AtTheStove& recipe);

}  // namespace kitchen
