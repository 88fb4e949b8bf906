#pragma once

#include "app/context.h"
#include "engine/particles.h"
#include "engine/sprite.h"

namespace hud {

/// The settings overlay of the kitchens, the contest hall and the dress-up scene: a gear at the
/// top-left edge that fans out a home button (which freezes the scene under the exit popup) and
/// a music button (music and sound effects together); the completion fanfare of a finished
/// scene; and the praise voice, at most one every 4 s. During the first-play tutorial the three
/// buttons are hidden.
class SettingPanel : public eng::Layer {
public:
    explicit SettingPanel(app::Context& ctx);

    /// The completion fanfare: confetti, two sounds, a pulsing home button, the analytics event.
    void ViewComplete();
    /// The fanfare's confetti stops.
    void stopConfetti();
    /// One of five praises, unless one played in the last 4 s.
    void play_vocal();
    void OpenSettingPanel();
    void CloseSettingPanel();
    void HighLightButton();

private:
    static constexpr std::uint8_t kMenuClosed = 255;
    static constexpr std::uint8_t kMenuOpen = 254;

    bool onTouchBegan(const eng::Touch& touch);
    void home();
    void homeCallback();
    /// What the exit popup's No gives back: the host scene runs on where it stopped.
    void resumeHost();
    bool busy() const { return busy_->runsAnyAction(); }

    app::Context& ctx_;
    float s_;
    eng::Vec2 gearPoint_;
    eng::Vec2 touchPoint_;
    eng::Sprite* gear_ = nullptr;
    eng::Sprite* homeButton_ = nullptr;
    eng::Sprite* music_ = nullptr;
    eng::Sprite* busy_ = nullptr;
    float gearRowHeight_ = 580;
    eng::ParticleSystem* confettiA_ = nullptr;
    eng::ParticleSystem* confettiB_ = nullptr;
    unsigned voiceId_ = 0;
    bool voiceCooldown_ = false;
};

}  // namespace hud
