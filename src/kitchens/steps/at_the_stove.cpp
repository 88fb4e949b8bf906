/*
 * Builds the five stove steps that the kitchens share, turning one recipe of sprites, pictures and
 * positions into the value set of each step. Nothing runs here: the numbers common to the kitchens
 * are written in place, and what differs is read from the recipe. The steps meet only through the
 * sprites they are both given, so the pan, the melt and the stove must be the same objects from
 * the first step to the last. The order of the list matters, because each step expects its sprites
 * in the state the one before left them in.
 */
#include "kitchens/steps/at_the_stove.h"

#include <fmt/format.h>

#include "kitchens/steps/bowl_pour.h"
#include "kitchens/steps/stirring.h"

namespace kitchen {

using namespace eng;

namespace {
/// The stove's close-up, from the play area's corner.
constexpr Vec2 kStoveCloseUp{-430, 380};
}  // namespace

// Pour keeps the sprites as raw pointers while its strings and frame lists are held by value, so
// the recipe's sprites have to outlive the returned steps. The caller owns the steps.
std::vector<std::unique_ptr<Step>> stoveSteps(Kitchen& k, const AtTheStove& r) {
    // The pattern is known only at run time, hence fmt::runtime; a malformed one throws when the
    // steps are built, not when the picture is first needed. With "melt_{}.png", melt(3) gives
    // "melt_3.png".
    auto melt = [&r](int frame) { return fmt::format(fmt::runtime(r.meltPictures), frame); };
    std::vector<std::unique_ptr<Step>> s;
    // The same panPieces go to the next step as well, so the pieces landed in the pan here are the
    // ones handed over to the lit stove.
    s.push_back(std::make_unique<PiecesIntoPan>(
        k,
        PiecesIntoPan::Values{.slides = {{r.pan, 0.2, 1000, 0.3, kToolSound}, {r.panel, 0.8, 1000, 0.3, r.panelSound}},
                              .panel = r.panel,
                              .panelPieces = r.panelPieces,
                              .pan = r.pan,
                              .panPieces = r.panPieces,
                              .hint = r.piecesHint,
                              .carriedImage = r.carriedImage,
                              .hitInBox = r.hitInBox,
                              .arrow = {858, 98},
                              .carryOffset = r.carryOffset,
                              .dropBox = r.dropBox,
                              .pieceStart = {120, 174},
                              .landing = r.landing,
                              .closeUp = kStoveCloseUp}));
    // The array of pieces is copied into the step's own list by its iterators; the pointers in it
    // still name the recipe's sprites.
    s.push_back(std::make_unique<StoveOn>(k, StoveOn::Values{.stove = r.stove,
                                                             .hint = {{1000, -76}, 0.5},
                                                             .melted = r.melted,
                                                             .pieces = {r.panPieces.begin(), r.panPieces.end()}}));
    // The stage limits rise from 20 to 200 and their pictures run from 3 to 8 without a gap, so a
    // changed picture count has to be carried through the stages. The last stage ends on melt(8),
    // which is also doneImage, so the finished melt keeps its look. The zone is written as right
    // minus left and top minus bottom: 940 - 773 = 167 wide and 227 - 170 = 57 high.
    s.push_back(std::make_unique<Stirring>(k, Stirring::Values{.spoon = r.spoon,
                                                               .pan = r.pan,
                                                               .work = r.melted,
                                                               .barFrame = r.barFrame,
                                                               .bar = r.bar,
                                                               .stove = r.stove,
                                                               // The hand lifts the spoon: the pick-up zooms in on the
                                                               // pan, which brings the stirring zone up to where the
                                                               // hand stops, at every shape from 4:3 to 20:9.
                                                               .hint = {{847, 219}, {871, 338}, 2, -30},
                                                               .restImage = "MakingSpoonPenal.png",
                                                               .heldImage = "MakingSpoonMove.png",
                                                               .stirImage = "MakingSpoonMove_1.png",
                                                               .doneImage = melt(8),
                                                               .closeUp = kStoveCloseUp,
                                                               .barIn = {1100, 240},
                                                               .barOut = {1100, 1240},
                                                               .zone = {773, 170, 940 - 773, 227 - 170},
                                                               .stages = {{20, {melt(3)}},
                                                                          {50, {melt(4)}},
                                                                          {100, {melt(5), melt(6)}, 10},
                                                                          {200, {melt(7), melt(8)}, 20}}}));
    // This uses the same close-up point as the first and third steps; a change to the constant
    // moves all three.
    s.push_back(std::make_unique<StoveOff>(
        k, StoveOff::Values{.stove = r.stove, .closeUp = kStoveCloseUp, .hint = {{964, -85}, 0.5}}));
    // No dropBox is given, so the drop is tested with the probe, which hangs at probeOffset from
    // the finger. The two fades share one length, so the bowl fills exactly as the melt leaves the
    // pan.
    s.push_back(std::make_unique<Pour>(k, Pour::Values{.slides = {{r.bowl, 0.2, 1000, 0.3, kToolSound}},
                                                       .tool = r.pan,
                                                       .target = r.bowl,
                                                       .hint = {{868, 9}, {529, -18}, 2, -30},
                                                       .arrow = {525, 63},
                                                       .clampY = -60,
                                                       .pickOffset = {-80, 30},
                                                       .holdOffset = {-130, 50},
                                                       .probeOffset = {-210, 80},
                                                       .missZ = 1,
                                                       .hintAfterMiss = true,
                                                       .spot = {620, 282},
                                                       .camera = {{0, 250}, true, 1.4f},
                                                       .stream = r.panStream,
                                                       .streamFrames = r.streamFrames,
                                                       .fades = {{r.inBowl, 255, 4.5}, {r.melted, 0, 4.5}},
                                                       .heldId = 2}));
    return s;
}

}  // namespace kitchen
