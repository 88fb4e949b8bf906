#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/game_state.h"
#include "app/host.h"
#include "app/scenes.h"
#include "app/screen_metrics.h"
#include "engine/engine.h"
#include "engine/fonts.h"
#include "engine/images.h"
#include "engine/journal.h"
#include "engine/particles.h"
#include "engine/services.h"
#include "engine/textures.h"

namespace app {

class NativeBridge;
class Ombrix;
class AdNetwork;

/// What the desktop (or the headless driver) supplies to the game.
struct Devices {
    eng::Textures& textures;  ///< shared by the pictures, the fonts and the renderer
    eng::Fonts& fonts;
    eng::Audio& audio;
    eng::Store& store;
    eng::Clock& clock;
    std::function<void(std::string_view title, std::string_view text)> messageBox;
    std::function<void(std::string_view url)> openUrl;
};

/// Everything a scene may use, handed down from the composition root; there is no global.
struct Context {
    eng::Engine& engine;
    eng::Images& images;
    eng::Fonts& fonts;
    eng::Audio& audio;
    eng::Store& store;
    eng::Clock& clock;
    eng::Random& random;
    eng::Journal& journal;
    eng::ParticleDefs& particles;
    GameState& state;
    NativeBridge& bridge;
    Ombrix& ombrix;
    AdNetwork& ads;
    Host& host;
    Analytics& analytics;
    const SceneTable& scenes;
    const ScreenMetrics& metrics;
    const Devices& devices;
    std::string assetDir;
    /// Ends the game, as closing the window does.
    std::function<void()> endGame;

    /// Replaces the running scene, at the end of this frame, with a new one of that class.
    bool open(std::string_view sceneName);
    bool open(int code);
    /// Plays a sound effect, as every button and tool does.
    unsigned play(std::string_view sound, bool loop = false);
    /// A particle system of a definition file, stopped, ready to be placed and started.
    std::unique_ptr<eng::ParticleSystem> particleSystem(std::string_view file);
};

}  // namespace app
