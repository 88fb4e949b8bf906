#pragma once

#include <functional>
#include <string_view>

#include "engine/action.h"
#include "kitchens/station/station_step.h"

namespace station {

/// The chopping's counters and the camera it returns to: the fruit on the board, how many cuts
/// it takes and how far the knife steps between them.
struct ChopState {
    int fruit = 1;
    bool leaf = true;  ///< its leaf comes off first, with the leaf knife
    int chopCount = 4;
    int cutIndex = 1;  ///< the next slice to cut
    float knifeStep = 25;
    eng::Vec2 knifeSpot{585, -677};
    int knifeZ = 9;
    eng::Vec2 savedCamera;
};

/// Chopping on the cutting board, as the juice and the cupcake kitchens share it: the fruit lands
/// on the board, its leaf is cut off with the leaf knife, the chopping knife cuts it into pieces
/// one step further left each time, and the board is tipped over the fruit plate. It works on the
/// layout's rows that `Names` gives; its `enter` is the fruit's landing on the board.
class Chopping : public StationStep {
public:
    /// The layout's rows it works on; the numbered ones with {} for the number, 1 first.
    struct Names {
        std::string_view board = "board";
        std::string_view boardFruit = "boardFruit";
        std::string_view slice = "slice{}";  ///< the whole fruit, one slice a cut
        std::string_view piece = "piece{}";  ///< on the board, one a cut
        std::string_view leaf = "leaf";
        std::string_view leafKnife = "knifePanel";
        std::string_view knife = "knife";
        std::string_view plate = "plate";
        std::string_view plateFruit = "plateFruit{}";
    };
    struct Values {
        Names names{};
        int pieces = 4;  ///< the board's and the plate's pieces in the layout
        float boardLowest = -867;
        /// What the finger holds, for the frame's touch routing.
        int panelHeld = 0;
        int knifeHeld = 0;
        int boardHeld = 0;
        /// The board's way after it has poured onto the plate, from where it was dropped.
        std::function<eng::ActionPtr(eng::Vec2 dropped)> afterPour;
    };

    Chopping(kitchen::Kitchen& kitchen, const kitchen::Layout& layout, ChopState& state, Values values)
        : StationStep(kitchen, layout), s_(state), v_(std::move(values)), n_(v_.names) {}

    /// The fruit's pictures on the board and the plate, for `ChopState::fruit`.
    void prepare();
    /// The fruit has landed on the board: the close-up, and the first knife.
    void enter() override;
    bool press() override;
    void drag() override;
    void release() override;

    void cameraBack(double seconds);
    void closeUp(eng::Vec2 by, float zoom);

private:
    eng::Sprite& slice(int j) const;
    eng::Sprite& piece(int j) const;
    void panelHint();
    void knifeHint();
    void knifeIn();
    void boardHint();
    void pickBoard(eng::Sprite& board);
    void dragPanel();
    void dragKnife();
    void dragBoard();
    void cutFeedback();
    void afterCut();
    void slidePieces();

    ChopState& s_;
    Values v_;
    const Names& n_;
};

}  // namespace station
