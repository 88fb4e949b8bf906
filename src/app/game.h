#pragma once

#include <memory>
#include <string>

#include "app/context.h"
#include "engine/textures.h"

namespace app {

/// One running game without its devices: the engine, the pictures, the random source and the
/// journal, the scene table and the screen metrics. The desktop and the headless driver each
/// build one around their own devices.
class Game {
public:
    struct Config {
        std::string assetDir;        ///< the baked assets: images.tsv, images/, sounds/, fonts/, particles/
        eng::Size frame{1136, 640};  ///< the frame in pixels, fixed at launch
        std::uint64_t seed = 1;
        std::string firstScene = "LodingScreen_landscape_Kelvaro";
    };

    Game(Devices devices, Config config, SceneTable scenes);
    ~Game();

    /// Reads the picture index. False, with a sentence in `error`, when the assets are unusable.
    bool loadAssets(std::string* error);
    /// Fixes the screen metrics and runs the first scene.
    void launch();
    /// One frame of 1/60 s.
    void step();

    /// Going to the background and back: muted while away.
    void background();
    void foreground();

    eng::Engine& engine() { return engine_; }
    Context& context() { return context_; }
    const ScreenMetrics& metrics() const { return metrics_; }
    eng::Journal& journal() { return journal_; }
    eng::Images& images() { return images_; }
    eng::Textures& textures() { return textures_; }
    const Devices& devices() const { return devices_; }

    static constexpr double kFrame = 1.0 / 60.0;

private:
    void commitSave();

    Devices devices_;
    Config config_;
    SceneTable scenes_;
    ScreenMetrics metrics_;
    eng::Textures textures_;
    eng::Images images_{textures_};
    eng::Random random_;
    eng::Journal journal_;
    eng::Engine engine_{kDesignSize};
    Context context_;
    float savedMusicVolume_ = 1;
    float savedEffectsVolume_ = 1;
    int saveRetryIn_ = 0;
    bool saveFailing_ = false;
};

}  // namespace app
