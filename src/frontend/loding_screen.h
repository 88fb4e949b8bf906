#pragma once

#include <memory>

#include "app/context.h"
#include "engine/sprite.h"

namespace frontend {

/// The short screen shown on the way back to the level map: it logs the exit event the leaving
/// scene stored, closes the cross-promotion banner and icon ad, shows a splash with a loading
/// animation for 1.5 s and then opens a scene by its code (in practice the map).
class Loding_Screen : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit Loding_Screen(app::Context& ctx);

    /// Opens the scene of a scene code; codes 1 to 11 also ask for an interstitial and a banner.
    void RediratView(int code);

    static constexpr double kShowSeconds = 1.5;

private:
    app::Context& ctx_;
    eng::Vec2 touchPoint_;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* girl_ = nullptr;
    eng::Sprite* loading_ = nullptr;
    eng::Sprite* title_ = nullptr;
};

}  // namespace frontend
