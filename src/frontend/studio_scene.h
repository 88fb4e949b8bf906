#pragma once

#include <memory>

#include "app/context.h"
#include "engine/bar.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace frontend {

/// The first scene of every launch: the studio's art, a title that pops, a bar that fills in
/// five seconds, then the ad networks are started and Play (to the main menu) and More slide
/// in. Any key ends the game at any moment.
class LodingScreen_landscape_Kelvaro : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit LodingScreen_landscape_Kelvaro(app::Context& ctx);

    /// The progress tick, every 0.1 s once the title has popped.
    void progress_done(float elapsed);
    void progressbar_fill_start();

    int progress() const { return progress_; }

private:
    bool onTouchBegan(const eng::Touch& touch);
    void finish();

    app::Context& ctx_;
    eng::Size windowSize_;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* title_ = nullptr;
    eng::Sprite* barBack_ = nullptr;
    eng::Sprite* play_ = nullptr;
    eng::Sprite* more_ = nullptr;
    eng::Bar* barFill_ = nullptr;
    eng::Label* number_ = nullptr;
    eng::Label* percent_ = nullptr;
    int progress_ = 0;
    eng::Sprite* loading_ = nullptr;
};

}  // namespace frontend
