#pragma once

#include <SDL_events.h>

#include <functional>

#include "engine/engine.h"

namespace desktop {

/// The desktop's mouse and touch screen as the engine's one pointer, as on a phone. The left
/// button or the first finger is the pointer; a second finger, the other buttons and the mouse
/// events that SDL makes up from touches are ignored. A press on the bars around the visible
/// area touches nothing; moves and releases are held to the visible area, as a finger is held to
/// a screen. A release outside the window, a lost focus or leaving the window with the button up
/// ends the touch at its last point. Moves go straight to the engine, which hands on at most one
/// a frame.
class PointerInput {
public:
    /// Window points (origin top left) to design units of the visible area.
    using ToDesign = std::function<eng::Vec2(float x, float y)>;

    PointerInput(eng::Engine& engine, ToDesign toDesign) : engine_(engine), toDesign_(std::move(toDesign)) {}

    /// Handles one SDL event if it is a pointer's; `windowWidth` and `windowHeight` in points.
    void handle(const SDL_Event& event, int windowWidth, int windowHeight);
    /// The pointer left the window; `buttonHeld` tells whether the left button is still down.
    void leftWindow(bool buttonHeld);
    /// Ends a touch in progress at its last point (focus lost, going to the background).
    void end();
    bool touching() const { return source_ != Source::none; }

private:
    enum class Source { none, mouse, finger };
    void press(Source source, float x, float y);
    void moveTo(float x, float y);
    void release(float x, float y, bool inside);
    eng::Vec2 held(eng::Vec2 p) const;

    eng::Engine& engine_;
    ToDesign toDesign_;
    Source source_ = Source::none;
    SDL_FingerID finger_ = 0;
    eng::Vec2 last_;
};

}  // namespace desktop
