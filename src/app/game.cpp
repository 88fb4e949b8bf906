/*
 * Runs one game over devices handed in from outside: loadAssets() reads the picture index,
 * launch() sets the metrics and starts the first scene, and step() then advances it frame by
 * frame. A changed store is committed at the end of a frame, on going to the background and in the
 * destructor.
 */
#include "app/game.h"

#include <spdlog/spdlog.h>

#include <filesystem>

namespace app {

Game::Game(Devices devices, Config config, SceneTable scenes)
    : devices_(std::move(devices)),
      config_(std::move(config)),
      scenes_(std::move(scenes)),
      random_(config_.seed),
      context_{engine_, images_,  devices_.fonts, devices_.audio, devices_.store, devices_.clock,
               random_, journal_, scenes_,        metrics_,       devices_,       config_.assetDir} {
    images_.onMissing = [this](std::string_view name) { journal_.add("missing", name); };
    engine_.addFrameEndHook([this] { commitSave(); });
}

Game::~Game() {
    // Whatever the last frame wrote is saved before the devices go.
    if (devices_.store.dirty()) devices_.store.commit();
}

bool Game::loadAssets(std::string* error) {
    namespace fs = std::filesystem;
    const fs::path index = fs::path(config_.assetDir) / "images.tsv";
    if (!fs::is_directory(config_.assetDir) || !fs::exists(index)) {
        if (error) *error = "The game's assets were not found in " + config_.assetDir + ".";
        return false;
    }
    std::string why;
    if (!images_.loadIndex(index.string(), &why)) {
        if (error) *error = "The game's picture index is unreadable: " + why + ".";
        return false;
    }
    return true;
}

void Game::launch() {
    // The context holds metrics_ by reference, so they are filled in before the first scene is
    // built from it.
    metrics_ = ScreenMetrics::forFrame(config_.frame.w, config_.frame.h);
    engine_.setVisibleSize(metrics_.ViewResolutionSize);
    auto first = scenes_.make(config_.firstScene, context_);
    // An unknown name gives an empty scene, though the journal still notes the configured name.
    if (!first) first = std::make_unique<eng::Scene>(metrics_.ViewResolutionSize);
    journal_.add("scene", config_.firstScene);
    engine_.runScene(std::move(first));
}

void Game::step() {
    journal_.setTime(engine_.time());
    engine_.frame(kFrame);
}

void Game::background() {
    // The host stops playing frames while the game is away; the sounds are silenced, not paused.
    savedMusicVolume_ = devices_.audio.musicVolume();
    savedEffectsVolume_ = devices_.audio.effectsVolume();
    devices_.audio.setMusicVolume(0);
    devices_.audio.setEffectsVolume(0);
    // With no frames played, the frame-end hook cannot save, so pending changes are written here.
    if (devices_.store.dirty()) devices_.store.commit();
}

void Game::foreground() {
    devices_.audio.setMusicVolume(savedMusicVolume_);
    devices_.audio.setEffectsVolume(savedEffectsVolume_);
}

void Game::commitSave() {
    if (!devices_.store.dirty()) return;
    // After a failure the next 59 dirty frames return here and the 60th tries again; frames with
    // nothing to save do not count.
    if (saveFailing_ && --saveRetryIn_ > 0) return;
    bool ok = devices_.store.commit();
    // Only the first failure in a row is logged.
    if (!ok && !saveFailing_) spdlog::warn("the game could not be saved; it goes on and tries again");
    saveFailing_ = !ok;
    saveRetryIn_ = ok ? 0 : 60;  // try again a second later
}

}  // namespace app
