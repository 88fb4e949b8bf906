#include "app/game_app.h"

#include <spdlog/spdlog.h>

#include <filesystem>

#include "app/load_game_data.h"
#include "engine/action.h"

namespace app {

GameApp::GameApp(Devices devices, Config config, SceneTable scenes)
    : devices_(std::move(devices)),
      config_(std::move(config)),
      scenes_(std::move(scenes)),
      random_(config_.seed),
      particles_(config_.assetDir + "/particles"),
      host_(journal_, config_.storeUrl),
      bridge_(state_, devices_.store, devices_.clock, devices_.audio, host_, engine_),
      ombrix_(state_, host_, metrics_),
      ads_(state_, bridge_, host_, devices_.store, metrics_),
      context_{engine_,        images_,        devices_.fonts,   devices_.audio,
               devices_.store, devices_.clock, random_,          journal_,
               particles_,     state_,         bridge_,          ombrix_,
               ads_,           host_,          analytics_,       scenes_,
               metrics_,       devices_,       config_.assetDir, [this] { quit_ = true; }} {
    images_.onMissing = [this](std::string_view name) { journal_.add("missing", name); };
    particles_.onMissing = [this](std::string_view name) { journal_.add("missing", name); };
    // The scenes let go of their unused pictures as they are built, while the scene before still
    // holds its own; once that one has gone its pictures go too, so that the pictures of two
    // scenes are not kept at once.
    engine_.onSceneStart = [this](eng::Scene&) { images_.purgeUnused(); };
    engine_.addFrameEndHook([this] {
        journal_.setTime(engine_.time());
        commitSave();
    });
    host_.attach(context_);
}

GameApp::~GameApp() {
    // The running scene ends first, while the state that its layers settle on the way out (coins
    // still flying to a panel) is there; the engine is paused, so nothing else of it runs.
    engine_.pause();
    engine_.runScene(std::make_unique<eng::Scene>(metrics_.ViewResolutionSize));
    engine_.frame(0);
    // Whatever the last frame wrote is saved before the devices go.
    if (devices_.store.dirty()) devices_.store.commit();
    devices_.audio.stopAllEffects();
    devices_.audio.stopMusic();
}

bool GameApp::loadAssets(std::string* error) {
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

void GameApp::launch() {
    metrics_ = ScreenMetrics::forFrame(config_.frame.w, config_.frame.h);
    engine_.setVisibleSize(metrics_.ViewResolutionSize);
    LoadGameData(state_, bridge_, devices_.store);
    // A new player's defaults and the loaded state become durable together, before anything runs.
    devices_.store.commit();
    devices_.audio.setMusicVolume(state_.isMusicOn ? state_.MusicSound : 0);
    devices_.audio.setEffectsVolume(state_.isSoundOn ? state_.SFXSound : 0);
    auto first = scenes_.make(config_.firstScene, context_);
    if (!first) {
        spdlog::error("no first scene {}", config_.firstScene);
        first = std::make_unique<eng::Scene>(metrics_.ViewResolutionSize);
    }
    journal_.add("scene", config_.firstScene);
    engine_.runScene(std::move(first));
}

void GameApp::step() { engine_.frame(kFrame); }

void GameApp::applicationDidEnterBackground() {
    devices_.audio.setMusicVolume(0);
    devices_.audio.setEffectsVolume(0);
    if (devices_.store.dirty()) devices_.store.commit();
}

void GameApp::applicationWillEnterForeground() {
    if (state_.isMusicOn) devices_.audio.setMusicVolume(state_.MusicSound);
    if (state_.isSoundOn) devices_.audio.setEffectsVolume(state_.SFXSound);
}

void GameApp::setMusicStatus(Context& ctx, float on) {
    ctx.state.isMusicOn = on != 0;
    ctx.bridge.SetUserDefaultBool("isMusicOn", ctx.state.isMusicOn);
    ctx.bridge.SetUserDefaultFloat("MusicSound", ctx.state.isMusicOn ? 0.1f : 0.0f);
    ctx.state.MusicSound = ctx.bridge.GetUserDefaultFloat("MusicSound");
    ctx.audio.setMusicVolume(ctx.state.isMusicOn ? ctx.state.MusicSound : 0);
}

void GameApp::setSoundStatus(Context& ctx, float on) {
    ctx.state.isSoundOn = on != 0;
    ctx.bridge.SetUserDefaultBool("isSoundOn", ctx.state.isSoundOn);
    ctx.bridge.SetUserDefaultFloat("SFXSound", ctx.state.isSoundOn ? 0.7f : 0.0f);
    ctx.state.SFXSound = ctx.bridge.GetUserDefaultFloat("SFXSound");
    ctx.audio.setEffectsVolume(ctx.state.isSoundOn ? ctx.state.SFXSound : 0);
}

void GameApp::GetBannerHeight(eng::Node& layer, Context& ctx) {
    layer.setAnchor({0.5f, 0});
    layer.setScaleY(1);
    ctx.ombrix.hideBannerAds();
}

void GameApp::commitSave() {
    if (!devices_.store.dirty()) return;
    if (saveFailing_ && --saveRetryIn_ > 0) return;
    const bool ok = devices_.store.commit();
    if (!ok && !saveFailing_) spdlog::warn("the game could not be saved; it goes on and tries again");
    saveFailing_ = !ok;
    saveRetryIn_ = ok ? 0 : 60;  // try again a second later
}

}  // namespace app
