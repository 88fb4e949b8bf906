#pragma once

#include <array>
#include <memory>
#include <optional>

#include "app/context.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "hud/hud_host.h"
#include "hud/setting_panel.h"
#include "hud/shop_view.h"
#include "kitchens/frame/camera.h"
#include "kitchens/frame/panels.h"

namespace dressup {

/// The dress-up room of the first bakery (scene code 1): the baker girl stands in her room, and
/// the player dresses her in six categories (top, skirt, apron, shoes, hair, what she holds) from
/// the same decoration panels the kitchens use. Each item is put on her the moment it is tapped
/// and saved at once, so that the HUD's girl wears it in every other scene. Done plays the
/// fanfare; on the first play it moves the tutorial on and goes back to the map by itself,
/// otherwise it fans out the settings menu and the player leaves by home.
class DressupView : public eng::Layer, public hud::HudHost {
public:
    static constexpr int kCategories = 6;

    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit DressupView(app::Context& ctx);
    ~DressupView() override;

    /// The close-up on the chosen category and its strip.
    void ThumbEnteryEffect() { panels_->ThumbEnteryEffect(); }

private:
    /// The touch points of the last event: in this layer, where it began, and in the world.
    struct TouchPoints {
        eng::Vec2 layer;
        eng::Vec2 down;
        eng::Vec2 world;
    };

    eng::Vec2 P(eng::Vec2 design) const;
    void LockInput(double seconds);

    void layTiles();
    void buildGirl();
    void buildParticles();
    void listen();

    bool onTouchBegan(const eng::Touch& t);
    void onTouchMoved(const eng::Touch& t);
    void onTouchEnded(const eng::Touch& t);
    void keep(eng::Vec2 screen);
    bool gated(bool began) const;

    void doneTap();
    void closeOut();
    void tutorialExit();
    /// The copy of the tapped item flies from the finger to the girl, who then wears it.
    void ApplyItem(int category, int item);
    void wear(int category, int item);

    eng::Sprite& outfit(int category) { return *outfits_[static_cast<std::size_t>(category)]; }

    app::Context& ctx_;
    float U_;
    TouchPoints touch_;
    bool touchAccepted_ = false;
    eng::Layer* gameLayer_ = nullptr;
    eng::Layer* decorationLayer_ = nullptr;
    hud::ShopView* hud_ = nullptr;
    hud::SettingPanel* settings_ = nullptr;
    eng::Sprite* busySprite_ = nullptr;
    eng::Sprite* body_ = nullptr;
    std::array<eng::Sprite*, kCategories + 1> outfits_{};  ///< 1 to 6
    eng::Handle<eng::Sprite> flying_;
    std::optional<kitchen::Camera> camera_;
    std::unique_ptr<kitchen::DecorationPanels> panels_;
    std::array<eng::ParticleSystem*, kCategories + 1> sparkle_{};  ///< one per category, 1 to 6
    eng::ParticleSystem* secondShoe_ = nullptr;                    ///< the shoes sparkle on both feet
};

}  // namespace dressup
