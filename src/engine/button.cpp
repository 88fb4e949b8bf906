/*
 * Turns touches on a sprite into button events. The constructor installs a swallowing listener
 * whose callbacks keep two flags, held_ for a press in progress and over_ for a finger on the
 * picture; showState derives the picture and zoom from them, and fire reports the event. A press
 * ends through release, whether the finger lifts, the touch is lost, the scroll view starts to
 * drag or the button is disabled.
 */
#include "button.h"

#include <utility>

#include "engine.h"

namespace eng {

Button::Button(Images& images, std::string_view normal, std::string_view pressed, std::string_view disabled)
    : Sprite(images, normal), normal_(normal), pressed_(pressed), disabled_(disabled) {
    TouchListener l;
    l.swallow = true;
    l.began = [this](const Touch& t) {
        if (!hits(t.location)) return false;
        held_ = over_ = true;
        restScaleX_ = scaleX();
        restScaleY_ = scaleY();
        carrier_ = nullptr;
        if (ScrollView* view = enclosingScrollView(); view && view->followBegan(t))
            carrier_ = view->handle<ScrollView>();
        showState();
        fire(ButtonEvent::began);
        return true;
    };
    l.moved = [this](const Touch& t) {
        if (ScrollView* view = carrier_.get()) {
            view->followMoved(t);
            // Dragging the list is not pressing the button.
            if (view->dragging() && held_) release(false);
        }
        // After a drag has cancelled the press, moves still reach the view above but raise no more
        // button events.
        if (!held_) return;
        over_ = hits(t.location);
        showState();
        fire(ButtonEvent::moved);
    };
    l.ended = [this](const Touch& t) {
        // carrier_ is emptied first, so the view is told once that the touch is over, even when a
        // drag cancelled the press earlier.
        if (ScrollView* view = std::exchange(carrier_, nullptr).get()) view->followEnded();
        if (held_) release(hits(t.location));
    };
    l.cancelled = [this](const Touch&) {
        if (ScrollView* view = std::exchange(carrier_, nullptr).get()) view->followEnded();
        if (held_) release(false);
    };
    setTouchListener(std::move(l));
}

void Button::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // enabled_ is already false here, so release shows the disabled picture, if there is one,
    // before it fires cancelled.
    if (!on && held_) {
        release(false);
    } else {
        showState();
    }
}

bool Button::hits(Vec2 world) const {
    if (!enabled_ || !shown()) return false;
    // Tested in the button's own space, so that a turned button is hit on its picture only; at
    // scale 0 the point maps far outside.
    const Vec2 p = toLocal(world);
    return Rect{0, 0, size().w, size().h}.contains(p) && withinClipping(*this, world);
}

ScrollView* Button::enclosingScrollView() const {
    for (Node* p = parent(); p; p = p->parent())
        if (auto* view = dynamic_cast<ScrollView*>(p)) return view;
    return nullptr;
}

void Button::showState() {
    const std::string& picture = !enabled_ && !disabled_.empty()  ? disabled_
                                 : pressed() && !pressed_.empty() ? pressed_
                                                                  : normal_;
    if (picture != image()) setImage(picture);
    if (zoom_ && held_) {
        // Works from the scale saved at the press, so repeated moves do not compound: a rest scale
        // of 0.5 gives 0.55 with the finger on the button and 0.5 once it slides off.
        const float k = over_ ? kPressedZoom : 1;
        setScale(restScaleX_ * k, restScaleY_ * k);
    }
}

void Button::release(bool inside) {
    // The state is settled before the callback, which may disable, hide or remove the button.
    const bool zoomed = zoom_;
    held_ = over_ = false;
    showState();
    if (zoomed) setScale(restScaleX_, restScaleY_);
    fire(inside ? ButtonEvent::ended : ButtonEvent::cancelled);
}

void Button::fire(ButtonEvent e) {
    if (!callback_) return;
    Callback fn = callback_;  // the callback may replace itself
    fn(*this, e);
}

}  // namespace eng
