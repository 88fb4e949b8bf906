/*
 * Plays the cutting of a fruit as a chain in which the end of one action opens the next input.
 * Landing starts a close-up; the leaf knife follows if there is a leaf, otherwise the chopping
 * knife comes at once. Each cut gives its feedback first and then readies the next, until the
 * board can be dragged over the plate and the pieces slide across. The counters and the camera
 * position to return to live in the shared ChopState, which its owner must have filled before
 * prepare. A tool answers a touch while its opacity marks it usable, so setting that opacity is
 * what opens or closes a stage.
 */
#include "kitchens/station/chopping.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/scene_kit.h"
#include "kitchens/frame/kitchen.h"

namespace station {

using namespace eng;
using namespace kitchen;

namespace {

constexpr std::string_view kKnifeSound = "Knief.mp3";
constexpr double kSquashStep = 0.15;
constexpr Vec2 kPanelIn{552, -689};
constexpr float kLeafCutAt = 590;
constexpr Vec2 kBoardHome{669, -722};
constexpr Vec2 kPlateHome{1120, -726};
constexpr Vec2 kBoardArrow{1116, -682};
constexpr Vec2 kBoardPours{893, -550};
constexpr Vec2 kOntoPlate{603, 75};  ///< in the board's space
/// The knife cuts on the first move more than 100 below the slice it cuts; the hand that shows
/// the cut goes on to this far below the slice, so that a finger lifted where it stops has cut.
constexpr float kCutBelow = 100;
constexpr float kCutHintBelow = 125;
constexpr int kPanelZ = 10;
constexpr int kKnifeZ = 10;
constexpr int kHeldBoardZ = 5;

/// A point in a parent's own space, stretched as the screen stretches the visible area.
Vec2 stretched(const app::ScreenMetrics& m, Vec2 p) {
    // With a view 0.9 times as wide as the screen, an x of 603 becomes 542.7.
    return {p.x * m.ViewResolutionSize.w / m.screenSize.w, p.y * m.ViewResolutionSize.h / m.screenSize.h};
}

}  // namespace

// The name patterns are known at run time, so fmt needs them wrapped in fmt::runtime. A pattern
// without {} would name the same row for each number.
Sprite& Chopping::slice(int j) const { return sprite(fmt::format(fmt::runtime(n_.slice), j)); }
Sprite& Chopping::piece(int j) const { return sprite(fmt::format(fmt::runtime(n_.piece), j)); }

void Chopping::cameraBack(double seconds) { k.camera().go({.to = s_.savedCamera, .scale = k.U(), .seconds = seconds}); }

// The present target is saved before the move, because cameraBack returns to it. A second call
// with no return in between overwrites the saved place.
void Chopping::closeUp(Vec2 by, float zoom) {
    s_.savedCamera = k.camera().target();
    k.camera().go({.to = k.camera().target() + by, .scale = zoom * k.U(), .seconds = 1});
}

void Chopping::prepare() {
    // The pieces follow the layout's rows, the slices follow the cuts: four cuts part the fruit
    // into five slices. chopCount must be set before this runs and must not exceed v_.pieces, as
    // each cut shows the piece of its own number.
    const int f = s_.fruit;
    for (int i = 1; i <= v_.pieces; ++i) {
        piece(i).setImage(fmt::format("JM_UseFruit_{}_Peace.png", f));
        sprite(fmt::format(fmt::runtime(n_.plateFruit), i)).setImage(fmt::format("JM_Plat_Fruit_{}.png", f));
    }
    for (int i = 1; i <= s_.chopCount + 1; ++i) slice(i).setImage(fmt::format("JM_UseFruit_{}_{}.png", f, i));
    sprite(n_.boardFruit).setImage(fmt::format("JM_UseFruit_{}.png", f));
}

void Chopping::enter() {
    const bool leaf = s_.leaf;
    if (leaf) {
        Sprite& l = sprite(n_.leaf);
        l.setVisible(true);
        l.run(squash());
    }
    Sprite& fruit = sprite(n_.boardFruit);
    // The slices take the whole fruit's place when its squash ends, so that the two are not
    // swapped in mid-movement.
    fruit.run(sequence(squash(), call([this] {
                           for (int i = 1; i <= s_.chopCount + 1; ++i) slice(i).setVisible(true);
                           sprite(n_.boardFruit).setVisible(false);
                       })));
    done(fruit.position());
    s_.savedCamera = k.camera().target();
    // The first tool is sent from the camera's arrival, so no knife can be picked during the
    // close-up.
    k.camera().go(
        {.to = k.camera().target() + Vec2{80, 300}, .scale = 1.2f * k.U(), .seconds = 1, .arrived = [this, leaf] {
             if (!leaf) {
                 knifeIn();
                 return;
             }
             Sprite& panel = sprite(n_.leafKnife);
             panel.run(sequence(backOut(moveTo(0.5, k.P(kPanelIn))), call([this] {
                                    Sprite& p = sprite(n_.leafKnife);
                                    p.setZ(kPanelZ);
                                    panelHint();
                                    p.setOpacity(kUsable);
                                })));
         }});
}

bool Chopping::press() {
    const Vec2 at = k.touch().world;
    Sprite& panel = sprite(n_.leafKnife);
    if (usable(panel) && hit(panel, at)) {
        play(kitchen::kPickSound);
        hold(panel, v_.panelHeld);
        k.parkHand();
        return true;
    }
    Sprite& knife = sprite(n_.knife);
    if (usable(knife) && hit(knife, at)) {
        play(kitchen::kPickSound);
        hold(knife, v_.knifeHeld);
        k.parkHand();
        // afterCut lowers knifeZ by one each time, so from a start of 9 the held knife is drawn at
        // 9, 8, 7 and 6 over four cuts.
        knife.setZ(s_.knifeZ);
        return true;
    }
    Sprite& board = sprite(n_.board);
    if (usable(board) && hit(board, at)) {
        pickBoard(board);
        return true;
    }
    return false;
}

void Chopping::drag() {
    const int held = k.recipe().dragItemId;
    if (held == v_.panelHeld)
        dragPanel();
    else if (held == v_.knifeHeld)
        dragKnife();
    else if (held == v_.boardHeld)
        dragBoard();
}

void Chopping::release() {
    const int held = k.recipe().dragItemId;
    if (held == v_.panelHeld) {
        Sprite& panel = sprite(n_.leafKnife);
        letGo(panel);
        // The lock of 0.6 outlasts the way back of 0.5, so the knife is at rest when it can be
        // picked again.
        k.LockInput(0.6);
        play(kExitSound);
        panel.run(sequence(moveTo(0.5, k.P(kPanelIn)), call([this] { panelHint(); })));
    } else if (held == v_.knifeHeld) {
        // The knife stays where it was let go.
        letGo(sprite(n_.knife));
        knifeHint();
    } else if (held == v_.boardHeld) {
        Sprite& board = sprite(n_.board);
        k.HideArrowIndication(1);
        letGo(board);
        k.LockInput(0.6);
        play(kExitSound);
        board.run(sequence(together(scaleTo(0.4, k.U()), moveTo(0.4, k.P(kBoardHome))), call([this] { boardHint(); })));
        // Whatever the game layer still runs is stopped before the camera is sent back; the other
        // order could stop the return as well.
        k.gameLayer().stopAllActions();
        cameraBack(0.5);
    }
}

void Chopping::panelHint() {
    const Vec2 at = sprite(n_.leafKnife).position();
    hint(at + Vec2{0, -30}, at + Vec2{70, -30});
}

void Chopping::knifeHint() {
    // The start height comes from the leaf knife even after it has left: it goes out along x alone
    // and keeps its y.
    const float x = sprite(n_.knife).position().x, y = sprite(n_.leafKnife).position().y;
    hint({x, y}, {x, slice(s_.cutIndex).position().y - kCutHintBelow});
}

void Chopping::knifeIn() {
    Sprite& knife = sprite(n_.knife);
    knife.setVisible(true);
    knife.run(sequence(backOut(moveTo(0.5, k.P(s_.knifeSpot))), call([this] {
                           knifeHint();
                           sprite(n_.knife).setOpacity(kUsable);
                       })));
}

void Chopping::boardHint() { hint(sprite(n_.board).position(), sprite(n_.plate).position()); }

void Chopping::pickBoard(Sprite& board) {
    play(kitchen::kPickSound);
    hold(board, v_.boardHeld);
    k.parkHand();
    board.setZ(kHeldBoardZ);
    board.run(scaleTo(0.3, 0.7f * k.U()));
    closeUp({-400, 250}, 1.2f);
    k.ShowArrowIndication(-180, k.P(kBoardArrow), 1);
}

void Chopping::dragPanel() {
    Sprite& panel = sprite(n_.leafKnife);
    // The leaf knife slides along x and stops at its waiting place on the left. From 552 it has to
    // pass 590, so 38 design units to the right make the cut while the finger is still down.
    const float x = std::max(k.touch().world.x, k.P(kPanelIn).x);
    panel.setPosition(x, panel.position().y);
    if (x <= k.P(kLeafCutAt, 0).x) return;
    panel.setOpacity(kUnusable);
    letGo(panel);
    play(kKnifeSound);
    panel.run(sequence(
        backIn(moveBy(0.3, {50, 0})), call([this] {
            Sprite& leaf = sprite(n_.leaf);
            done(leaf.position());
            leaf.run(sequence(jumpBy(0.5, {0, 0}, 50, 1), together(moveBy(0.5, {0, -1000}), fadeTo(0.5, 0))));
            play(kExitSound);
            Sprite& p = sprite(n_.leafKnife);
            p.run(sequence(backIn(moveTo(0.5, p.position() + Vec2{1000, 0})), hide(), call([this] { knifeIn(); })));
        })));
}

void Chopping::dragKnife() {
    Sprite& knife = sprite(n_.knife);
    const Sprite& target = slice(s_.cutIndex);
    // For a slice at y -300 the knife can't rise above -220, and it cuts once it is below -400.
    // The x stays fixed, so the finger can't shift the cut sideways.
    const float y = std::min(k.touch().world.y, target.position().y + 80);
    knife.setPosition(knife.position().x, y);
    if (y >= target.position().y - kCutBelow) return;
    knife.setOpacity(kUnusable);
    letGo(knife);
    play(kKnifeSound);
    const float cutX = knife.position().x;
    // cutFeedback must come before afterCut, which reads the index that it advances. The knife
    // returns one step left of this cut: with a step of 25, four cuts fall at 0, 25, 50 and 75
    // left of the first.
    knife.run(sequence(backIn(moveBy(0.3, {0, -50})), call([this] { cutFeedback(); }), delay(0.3),
                       backIn(moveTo(0.5, {cutX - s_.knifeStep, k.P(s_.knifeSpot).y})), call([this] { afterCut(); })));
}

void Chopping::cutFeedback() {
    Sprite& t = slice(s_.cutIndex);
    k.ToolCompleteParticle(t.position());
    t.run(sequence(scaleTo(kSquashStep, 0.9f, 1.1f), scaleTo(kSquashStep, 1.1f, 0.9f), scaleTo(kSquashStep, 1, 1)));
    t.run(sequence(moveTo(0.2, t.position() + Vec2{150, 0}), hide()));
    Sprite& p = piece(s_.cutIndex);
    p.run(sequence(delay(0.2), show(), together(squash(), jumpBy(0.3, {0, 0}, 10, 2))));
    // The comparison sees the slice just cut, and the index then points at the next. With four
    // cuts, the fourth brings the praise and leaves 5; the fifth slice, which no cut takes, is
    // hidden here.
    if (s_.cutIndex++ == s_.chopCount) {
        k.praise();
        for (int i = 1; i <= s_.chopCount + 1; ++i) slice(i).setVisible(false);
    }
}

void Chopping::afterCut() {
    Sprite& knife = sprite(n_.knife);
    // After the first of four cuts the index is 2, and 1 < 4 readies the knife again. After the
    // fourth it is 5, and 4 < 4 fails, so the plate comes in.
    if (s_.cutIndex - 1 < s_.chopCount) {
        --s_.knifeZ;
        knife.setZ(kKnifeZ);
        knife.setOpacity(kUsable);
        knifeHint();
        return;
    }
    play(kEnterSound);
    knife.run(sequence(backIn(moveTo(0.5, knife.position() - Vec2{1000, 0})), hide()));
    Sprite& plate = sprite(n_.plate);
    plate.setVisible(true);
    plate.run(bounceOut(moveTo(0.6, k.P(kPlateHome))));
    k.camera().go({.to = s_.savedCamera, .scale = k.U(), .seconds = 1, .arrived = [this] {
                       sprite(n_.board).setOpacity(kUsable);
                       boardHint();
                   }});
}

void Chopping::dragBoard() {
    Sprite& board = sprite(n_.board);
    const Vec2 at = k.touch().world;
    // The board is held above its lowest height, but the drop test follows the finger itself, so
    // the limit can't keep the finger from reaching the target.
    board.setPosition(at.x, std::max(at.y, k.P(0, v_.boardLowest).y));
    k.placeProbe(at);
    if (!k.DropTestProbe()) return;
    k.HideArrowIndication(1);
    letGo(board);
    board.setOpacity(kUnusable);
    board.setRotation(45);
    k.parkProbe();
    const Vec2 dropped = board.position();
    // afterPour is called here, while the sequence is being built, and its actions run last; it
    // must be set, because an empty std::function throws when called. The wait of 1.8 covers the
    // sliding pieces: the fourth sets off at 0.8 and arrives at 1.3.
    board.run(sequence(moveTo(0.3, k.P(kBoardPours)), rotateTo(0.3, 30), call([this] { slidePieces(); }), delay(1.8),
                       call([this] {
                           Sprite& plate = sprite(n_.plate);
                           done(plate.position());
                           plate.run(squash());
                       }),
                       v_.afterPour(dropped)));
}

void Chopping::slidePieces() {
    // The pieces move in the board's own space, so the target is a point relative to the board and
    // not a place on the screen.
    const Vec2 to = stretched(ctx().metrics, kOntoPlate);
    for (int i = 1; i <= s_.chopCount; ++i) {
        Sprite& p = piece(i);
        Sprite& onPlate = sprite(fmt::format(fmt::runtime(n_.plateFruit), i));
        p.run(sequence(delay(0.2 * i), moveTo(0.5, to), call([this, &onPlate] {
                           play(kPutSound);
                           onPlate.run(squash());
                       }),
                       hide()));
    }
}

}  // namespace station
