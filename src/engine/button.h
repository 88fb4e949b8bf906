#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "scroll_view.h"
#include "sprite.h"

namespace eng {

enum class ButtonEvent {
    began,      ///< pressed on the button
    moved,      ///< the finger moved while pressed, inside or not
    ended,      ///< released on the button: the press counts
    cancelled,  ///< released elsewhere, or the touch was lost
};

/// A sprite that the player presses: a normal picture, and optional pictures for while it is
/// held and while it is disabled (without them it keeps the normal one).
///
/// A touch hits it when it and all its ancestors are visible, it is enabled, the point lies on its
/// picture and inside every clipping ancestor (a scroll view). A hit is swallowed: listeners
/// behind the button do not get that touch. It shows the pressed picture while the finger is on
/// it, and grows by `kPressedZoom` while held only when asked to. On a scroll view's content it
/// hands its touch on to the view, and a drag of the view cancels the press.
class Button : public Sprite {
public:
    static constexpr float kPressedZoom = 1.1f;
    using Callback = std::function<void(Button&, ButtonEvent)>;

    Button(Images& images, std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});

    void onTouch(Callback fn) { callback_ = std::move(fn); }
    /// Disabling a held button cancels the press.
    void setEnabled(bool on);
    bool pressed() const { return held_ && over_; }
    void setPressedZoom(bool on) { zoom_ = on; }

    /// Whether a touch at this scene point would hit the button now.
    bool hits(Vec2 world) const;

private:
    void showState();
    void release(bool inside);
    void fire(ButtonEvent e);
    ScrollView* enclosingScrollView() const;

    std::string normal_, pressed_, disabled_;
    Callback callback_;
    bool enabled_ = true;
    bool zoom_ = false;
    bool held_ = false;
    bool over_ = false;
    float restScaleX_ = 1, restScaleY_ = 1;
    Handle<ScrollView> carrier_;  ///< the scroll view that follows this touch too
};

}  // namespace eng
