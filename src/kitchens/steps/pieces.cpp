/*
 * Moves four small pieces one at a time from a panel into a pan. A press hides the panel's piece
 * and carries a copy; a drop parks the copy and flies the pan's own piece into place, while a miss
 * flies the copy back and shows the panel's piece again. The held_ flag tells whether a finger has
 * the piece, and the recipe's dragItemId which piece it is, also during the flight. The recipe's
 * subCounter counts landings, and the last one ends the step.
 */
#include "kitchens/steps/pieces.h"

#include <fmt/format.h>

namespace kitchen {

using namespace eng;

void PiecesIntoPan::enter() {
    runSlides(k, v_.slides, [this] {
        v_.panel->setTag(kArmed);
        showHint(k, v_.hint);
    });
}

bool PiecesIntoPan::press() {
    if (v_.panel->tag() != kArmed) return false;
    // The pieces are placed in the panel's own coordinates, so the touch is converted before it is
    // compared with them.
    const Vec2 at = v_.panel->toLocal(k.touch().screen);
    for (int i = 0; i < kPieces; ++i) {
        const Sprite& piece = *v_.panelPieces[static_cast<std::size_t>(i)];
        // Hidden pieces are already carried or in the pan.
        if (!piece.visible()) continue;
        // Starts one full size below and left of the position. A 40 by 40 piece at (100, 100)
        // gives a square from (60, 60) to (140, 140) with the default side of 80.
        const Rect square{piece.position().x - piece.size().w, piece.position().y - piece.size().h, v_.hitSide,
                          v_.hitSide};
        if (!(v_.hitInBox ? piece.boundingBox() : square).contains(at)) continue;
        // One piece a touch, even where the squares overlap.
        pick(i);
        break;
    }
    return false;
}

void PiecesIntoPan::pick(int i) {
    RecipeState& r = k.recipe();
    const Vec2 world = k.touch().world;
    k.parkHand();
    k.context().play(v_.pickSound);
    r.dragItemId = kFirstId + i;
    // The touch point, not the piece's place: a missed copy flies back to where the finger went
    // down.
    r.returnPos = world;
    k.ShowArrowIndication(180, k.P(v_.arrow), 1);
    v_.panelPieces[static_cast<std::size_t>(i)]->setVisible(false);
    // Pictures are numbered from 1, so piece 0 asks for number 1. The pattern is a run-time
    // string, hence fmt::runtime.
    k.carry(fmt::format(fmt::runtime(v_.carriedImage), i + 1), world);
    held_ = true;
}

void PiecesIntoPan::drag() {
    const int id = k.recipe().dragItemId;
    if (!held_ || id < kFirstId || id > kLastId) return;
    const Vec2 at = atLeastY(k, k.touch().world, v_.clampY);
    // Only the picture is shifted by carryOffset; the drop test below uses the clamped finger
    // point.
    if (Sprite* copy = k.carried()) copy->setPosition(at + k.P(v_.carryOffset));
    if (k.DropTest(at, v_.dropBox)) drop();
}

void PiecesIntoPan::drop() {
    // Cleared before the flight, as the id must stay set to find the piece; this alone stops
    // drag() from dropping it twice.
    held_ = false;
    k.HideArrowIndication(1);
    if (Sprite* copy = k.carried()) copy->setPosition(kParked);
    k.LockInput(v_.dropLock);
    // The piece keeps its id until it has landed; the lock covers the flight.
    const auto i = static_cast<std::size_t>(k.recipe().dragItemId - kFirstId);
    Sprite& piece = *v_.panPieces[i];
    piece.setPosition(k.P(v_.pieceStart));
    piece.setScale(1);
    app::Context& ctx = k.context();
    piece.run(sequence(together(moveTo(v_.flight, k.P(v_.landing[i])), rotateTo(v_.flight, 720),
                                call([&ctx] { ctx.play(kPutSound); })),
                       call([this] { landed(); })));
}

void PiecesIntoPan::landed() {
    RecipeState& r = k.recipe();
    r.dragItemId = 0;
    k.ToolCompleteParticle(v_.pan->position());
    k.praise();
    // The first three landings stop here with the panel still armed. The fourth resets the shared
    // counter and closes the panel.
    if (++r.subCounter < kPieces) return;
    r.subCounter = 0;
    v_.panel->setTag(kIdle);
    k.SlideToolOut(*v_.panel, v_.panelOutWait, v_.panelOutBy);
    k.ZoomCamera(k.corner() + k.P(v_.closeUp), v_.closeUpZoom);
    k.nextStep(v_.nextAfter);
}

void PiecesIntoPan::release() {
    const int id = k.recipe().dragItemId;
    Sprite* copy = k.carried();
    if (!held_ || id < kFirstId || id > kLastId || !copy) return;
    held_ = false;
    k.context().audio.stopAllEffects();
    k.HideArrowIndication(1);
    k.LockInput(v_.missLock);
    Sprite* piece = v_.panelPieces[static_cast<std::size_t>(id - kFirstId)];
    // The copy is parked before the panel's piece reappears, so the two are never shown together.
    copy->run(sequence(moveTo(0.3, k.recipe().returnPos), place(kParked), call([this, piece] {
                           piece->setVisible(true);
                           k.recipe().dragItemId = 0;
                       })));
}

}  // namespace kitchen
