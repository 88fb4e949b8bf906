#pragma once

#include <array>
#include <functional>
#include <memory>

#include "app/context.h"
#include "engine/button.h"

namespace hud {

/// The modal popup that the settings overlay's home button opens over a paused scene: a
/// cross-promotion rectangle banner and three buttons. Yes leaves for the level map, No closes
/// the popup and lets the scene go on, More opens the more-apps page.
class Exit_PopUp_Ad_View : public eng::Layer {
public:
    /// A set-up popup; `onNo` runs when No lets the scene go on.
    static std::unique_ptr<Exit_PopUp_Ad_View> create(app::Context& ctx, std::function<void()> onNo);
    Exit_PopUp_Ad_View(app::Context& ctx, std::function<void()> onNo);

    void Yes_touchEvent(eng::Button& sender, eng::ButtonEvent phase);
    void No_touchEvent(eng::Button& sender, eng::ButtonEvent phase);
    void More_touchEvent(eng::Button& sender, eng::ButtonEvent phase);
    /// The backdrop's: it does nothing, but as a button it keeps the touches from the scene.
    void touchEvent(eng::Button& sender, eng::ButtonEvent phase);

    /// Above the whole scene, and first at touches.
    static constexpr float kGlobalZ = 2000;
    /// The buttons keep at least this far from the right edge of the visible area.
    static constexpr float kEdgeMargin = 12;

private:
    /// Moves every element out of sight: the popup stays, inert, until the scene ends.
    void putAway();
    eng::Button& addButton(std::string_view image, eng::Vec2 at);

    app::Context& ctx_;
    std::function<void()> onNo_;
    eng::Vec2 touchPoint_;
    eng::Size windowSize_;
    float kx_ = 1;
    float ky_ = 1;
    eng::Sprite* popup_ = nullptr;
    eng::Button* backdrop_ = nullptr;
    eng::Button* yes_ = nullptr;
    eng::Button* no_ = nullptr;
    eng::Button* more_ = nullptr;
};

}  // namespace hud
