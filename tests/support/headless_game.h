#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/memory_store.h"
#include "engine/null_audio.h"
#include "support/scene_reader.h"

namespace desktop {
class SqliteStore;
class TtfFonts;
class Window;
class GlRenderer;
}  // namespace desktop

namespace support {

/// Sound that plays nothing but knows which sounds exist: asking for one that does not is
/// noted once in the journal, as a missing picture is.
class CheckedAudio : public eng::NullAudio {
public:
    explicit CheckedAudio(std::string soundsFolder);
    void attach(eng::Journal& journal) { journal_ = &journal; }
    EffectId playEffect(std::string_view file, bool loop) override;
    void playMusic(std::string_view file, bool loop) override;
    void stopEffect(EffectId id) override { loops_.erase(id); }
    void stopAllEffects() override { loops_.clear(); }
    const std::vector<std::string>& missing() const { return missing_; }
    /// The looping effects that nothing has stopped yet.
    std::vector<std::string> looping() const;

private:
    void check(std::string_view file);
    eng::Journal* journal_ = nullptr;
    std::string folder_;
    std::set<std::string, std::less<>> known_;
    std::vector<std::string> missing_;
    std::map<EffectId, std::string> loops_;
};

/// The real game without a window, a sound device or a wall clock: the same scenes, assets and
/// save file, played 1/60 s a frame as fast as the machine goes. The driver and the tests use it.
class HeadlessGame {
public:
    static constexpr std::int64_t kDefaultNow = 1767261600000;  // 2026-01-01 10:00 UTC

    struct Options {
        std::string saveDir;  ///< empty: a fresh temporary folder, removed at the end
        std::uint64_t seed = 1;
        eng::Size frame{1136, 640};
        std::int64_t nowMs = kDefaultNow;
        bool returning = false;  ///< start as a player who has pressed Play once
        std::string assetDir;    ///< empty: the baked assets of this build
        /// Scenes a test adds to (or replaces in) the game's table, by class name.
        std::vector<std::pair<std::string, app::SceneTable::Factory>> extraScenes;
        /// Pictures that the art does not have yet stand in at a size of their own (see
        /// stand_ins.h), so that a kitchen can be played while its art is being drawn.
        bool standIns = false;
    };

    explicit HeadlessGame(Options options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// False when the game could not start; `error` says why.
    bool started() const { return started_; }
    const std::string& error() const { return error_; }

    app::GameApp& game() { return *game_; }
    eng::Engine& engine() { return game_->engine(); }
    app::Context& context() { return game_->context(); }
    bool running() const { return started_ && !game_->quitRequested(); }

    void frames(int n);
    void seconds(double s);
    /// Going to the background for `seconds` of wall-clock time and coming back, as a minimised
    /// window does: no frames run meanwhile.
    void away(double seconds);
    /// Called after every frame that `frames` plays, for checks that must see each one.
    std::function<void()> afterFrame;
    void down(eng::Vec2 p) { engine().touchDown(p); }
    void move(eng::Vec2 p) { engine().touchMove(p); }
    void up(eng::Vec2 p) { engine().touchUp(p); }
    void back() { engine().backKey(); }
    void tap(eng::Vec2 p);

    /// Draws the frame with GL, without a display, and writes it as a PNG of the frame's size.
    bool shot(const std::string& file, std::string* error);

    std::map<std::string, std::string> saved() const;
    nlohmann::json globals() const;
    /// Extra state of the running scene (a kitchen's step and camera), for `state`.
    nlohmann::json sceneState() const;
    /// The running kitchen's world layer, or nullptr: what the touch bot may touch lies in it.
    const eng::Node* kitchenWorld() const;
    std::vector<NodeView> visibleNodes();
    /// Pictures, particle files and sounds that were asked for and do not exist, and the
    /// pictures that stood in for missing ones.
    std::vector<std::string> missingAssets() const;
    /// The sound effects still looping.
    std::vector<std::string> loopingSounds() const { return audio_->looping(); }

    static std::string defaultAssetDir();

private:
    Options options_;
    std::string tempDir_;
    bool started_ = false;
    std::string error_;
    eng::ManualClock clock_;
    double clockCarry_ = 0;
    eng::Textures textures_;
    std::unique_ptr<desktop::SqliteStore> store_;
    std::unique_ptr<desktop::TtfFonts> fonts_;
    std::unique_ptr<CheckedAudio> audio_;
    std::unique_ptr<app::GameApp> game_;
    std::unique_ptr<desktop::Window> window_;
    std::unique_ptr<desktop::GlRenderer> renderer_;
    std::vector<std::string> standingIn_;
};

}  // namespace support
