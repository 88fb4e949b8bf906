#pragma once

#include <memory>
#include <string>

#include "app/ad_network.h"
#include "app/context.h"
#include "app/desktop_host.h"
#include "app/native_bridge.h"
#include "app/ombrix.h"
#include "engine/textures.h"

namespace app {

/// The application: everything one running game is made of, without its devices. The desktop
/// and the headless driver each build one around their own window or none, sound device or
/// none, save file and clock.
class GameApp {
public:
    struct Config {
        std::string assetDir;        ///< images.tsv, images/, sounds/, fonts/, particles/
        eng::Size frame{1136, 640};  ///< the frame in pixels, fixed at launch
        std::uint64_t seed = 1;
        std::string firstScene = "LodingScreen_landscape_Kelvaro";
        AdKeys adKeys;
        std::string storeUrl;
    };

    GameApp(Devices devices, Config config, SceneTable scenes);
    ~GameApp();

    /// Reads the picture index. False, with a sentence in `error`, when the assets are unusable.
    bool loadAssets(std::string* error);
    /// Launching: screen metrics, saved state, then the first scene.
    void launch();
    /// One frame of 1/60 s.
    void step();
    bool quitRequested() const { return bridge_.quitRequested() || host_.quitRequested() || quit_; }

    /// Going to the background and back: silenced while away, saved on the way out.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    /// The music and sound switches of the settings overlay: on is any value but 0.
    static void setMusicStatus(Context& ctx, float on);
    static void setSoundStatus(Context& ctx, float on);
    /// The banner hook of the play scenes: keeps their layer anchored at its bottom centre and
    /// unsqueezed, and the cross-promotion banner hidden.
    static void GetBannerHeight(eng::Node& layer, Context& ctx);

    eng::Engine& engine() { return engine_; }
    Context& context() { return context_; }
    GameState& state() { return state_; }
    const ScreenMetrics& metrics() const { return metrics_; }
    eng::Journal& journal() { return journal_; }
    eng::Images& images() { return images_; }
    eng::Textures& textures() { return devices_.textures; }
    const Devices& devices() const { return devices_; }
    DesktopHost& host() { return host_; }
    Ombrix& ombrix() { return ombrix_; }
    AdNetwork& ads() { return ads_; }
    NativeBridge& bridge() { return bridge_; }

    static constexpr double kFrame = 1.0 / 60.0;

private:
    void commitSave();

    Devices devices_;
    Config config_;
    SceneTable scenes_;
    ScreenMetrics metrics_;
    eng::Images images_{devices_.textures};
    eng::Random random_;
    eng::Journal journal_;
    eng::ParticleDefs particles_;
    eng::Engine engine_{kDesignSize};
    GameState state_;
    JournalAnalytics analytics_{journal_};
    DesktopHost host_;
    NativeBridge bridge_;
    Ombrix ombrix_;
    AdNetwork ads_;
    Context context_;
    bool quit_ = false;
    int saveRetryIn_ = 0;
    bool saveFailing_ = false;
};

}  // namespace app
