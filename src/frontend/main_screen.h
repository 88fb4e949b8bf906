#pragma once

#include <array>
#include <memory>

#include "app/context.h"
#include "engine/particles.h"
#include "engine/sprite.h"

namespace frontend {

/// The main menu: starts the music once per run, offers Play (the story on a first play, else
/// the level map), Story, More and a video-sponsor button, and asks before quitting when the
/// back key is pressed.
class MainScreen : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit MainScreen(app::Context& ctx);

    void QuitPoupCreate();
    void LoadBgMusic();
    void StarAnimation();

private:
    bool onTouchBegan(const eng::Touch& touch);
    void onPopupButton(int button);
    void onPlay();
    bool locked() const { return background_->runsAnyAction(); }

    app::Context& ctx_;
    eng::Vec2 touchPoint_;
    eng::Sprite* iconAdFrame_ = nullptr;
    eng::Sprite* videoSponsor_ = nullptr;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* girl_ = nullptr;
    eng::Sprite* title_ = nullptr;
    eng::Sprite* titleHalo_ = nullptr;
    eng::Sprite* play_ = nullptr;
    eng::Sprite* share_ = nullptr;
    eng::Sprite* rateUs_ = nullptr;
    eng::Sprite* more_ = nullptr;
    eng::Sprite* privacy_ = nullptr;
    std::array<eng::Sprite*, 6> sparkles_{};
    eng::Sprite* story_ = nullptr;

    bool popupOpen_ = false;
    eng::Handle<eng::Layer> popupLayer_;
    eng::Handle<eng::ColorLayer> dimLayer_;
    eng::Sprite* popupImage_ = nullptr;
    std::array<eng::Sprite*, 2> popupButtons_{};
    int popupChoice_ = 0;

    eng::ParticleSystem* playBurst_ = nullptr;
};

}  // namespace frontend
