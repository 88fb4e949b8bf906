/*
 * Merges SDL's mouse and finger events into one touch for the engine. A press claims source_, and
 * until a release or end() gives it back, events from the other source are dropped. last_ keeps
 * the latest point in design units, so a touch can be ended without a fresh position.
 */
#include "pointer_input.h"

#include <algorithm>

namespace desktop {

// Clamps to the visible area, edges included: with a width of 800, an x of 830 becomes 800.
eng::Vec2 PointerInput::held(eng::Vec2 p) const {
    const eng::Size v = engine_.visibleSize();
    return {std::clamp(p.x, 0.0f, v.w), std::clamp(p.y, 0.0f, v.h)};
}

void PointerInput::press(Source source, float x, float y) {
    if (source_ != Source::none) return;
    const eng::Vec2 p = toDesign_(x, y);
    const eng::Size v = engine_.visibleSize();
    // Returns before source_ is claimed, so the moves and the release that follow this press are
    // dropped too.
    if (!eng::Rect{0, 0, v.w, v.h}.contains(p)) return;  // on a bar
    source_ = source;
    last_ = p;
    engine_.touchDown(p);
}

void PointerInput::moveTo(float x, float y) {
    last_ = held(toDesign_(x, y));
    engine_.touchMove(last_);
}

void PointerInput::release(float x, float y, bool inside) {
    // Outside the window last_ stays as the previous press or move left it, and the touch ends
    // there.
    if (inside) last_ = held(toDesign_(x, y));
    // Cleared before the engine is called, so touching() is already false during touchUp.
    source_ = Source::none;
    engine_.touchUp(last_);
}

void PointerInput::end() {
    if (source_ == Source::none) return;
    source_ = Source::none;
    engine_.touchUp(last_);
}

void PointerInput::leftWindow(bool buttonHeld) {
    // A finger's touch goes on, and so does a drag with the button held.
    if (source_ == Source::mouse && !buttonHeld) end();
}

void PointerInput::handle(const SDL_Event& e, int windowWidth, int windowHeight) {
    const auto inWindow = [&](float x, float y) {
        return x >= 0 && y >= 0 && x < static_cast<float>(windowWidth) && y < static_cast<float>(windowHeight);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            press(Source::mouse, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::mouse) return;
            moveTo(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            return;
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            if (source_ != Source::mouse) return;
            const float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
            release(x, y, inWindow(x, y));
            return;
        }
        case SDL_FINGERDOWN:
            // Checked before finger_ is written: a second finger would otherwise replace the id,
            // and the first one's release would no longer match.
            if (source_ != Source::none) return;
            finger_ = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window: 0.5 in a width of 1280 is
            // 640.
            press(Source::finger, e.tfinger.x * static_cast<float>(windowWidth),
                  e.tfinger.y * static_cast<float>(windowHeight));
            return;
        case SDL_FINGERMOTION:
            if (source_ != Source::finger || e.tfinger.fingerId != finger_) return;
            moveTo(e.tfinger.x * static_cast<float>(windowWidth), e.tfinger.y * static_cast<float>(windowHeight));
            return;
        case SDL_FINGERUP: {
            if (source_ != Source::finger || e.tfinger.fingerId != finger_) return;
            const float x = e.tfinger.x * static_cast<float>(windowWidth);
            const float y = e.tfinger.y * static_cast<float>(windowHeight);
            release(x, y, inWindow(x, y));
            return;
        }
        default:
            return;
    }
}

}  // namespace desktop
