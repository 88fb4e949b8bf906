#pragma once

#include <string>
#include <string_view>

#include "app/game_state.h"
#include "app/host.h"
#include "engine/engine.h"
#include "engine/services.h"

namespace app {

/// The small service through which the game reads and writes its saved state, keeps its
/// wall-clock countdowns (slot 0 the free-coins video, slots 1 to 4 the contest slots, and the
/// banner pause), formats countdown text, squeezes the running scene for a banner and mutes
/// the sound around full-screen ads. A write is durable by the end of the frame that made it.
class NativeBridge {
public:
    NativeBridge(GameState& state, eng::Store& store, eng::Clock& clock, eng::Audio& audio, Host& host,
                 eng::Engine& engine)
        : state_(state), store_(store), clock_(clock), audio_(audio), host_(host), engine_(engine) {}

    void SetUserDefaultInt(std::string_view key, int value) { store_.setInt(key, value); }
    void SetUserDefaultBool(std::string_view key, bool value) { store_.setBool(key, value); }
    void SetUserDefaultFloat(std::string_view key, float value) { store_.setFloat(key, value); }
    int GetUserDefaultInt(std::string_view key) const { return store_.getInt(key); }
    bool GetUserDefaultBool(std::string_view key) const { return store_.getBool(key); }
    float GetUserDefaultFloat(std::string_view key) const { return store_.getFloat(key); }
    /// A saved millisecond value; a missing value or one that is no number reads 0.
    Millis GetUserDefaultMillis(std::string_view key) const;
    void SetUserDefaultMillis(std::string_view key, Millis value);

    Millis getCurrentTime() const { return clock_.nowMillis(); }
    /// Today's local date as day · 1000000 + month · 10000 + year.
    int getDate() const;

    /// Starts countdown slot 0 (free coins) or 1 to 4 (contest slots) of that many hours.
    void startSpinTimer(float hours, int slot);
    void stopSpinTimer(int slot);
    /// The banner pause.
    void startSpinTimer(float hours);
    void stopSpinTimer();

    /// Countdown text: "MM:SS" below one hour, "HH:MM:SS" from one hour up.
    static std::string getSecondsToHoures(Millis ms);
    /// Hours as milliseconds, computed as the game always has: in single precision, truncated.
    static Millis hoursToMillis(float hours);

    /// Makes room for a banner by squeezing the running scene to `scale` vertically.
    void GameAdsScaleSet(float scale, int reason);
    void resetGameAdsScale();
    /// The running scene back to full height at once.
    void restoreFullHeight();

    void SoundOff();
    void SoundOn();
    /// Ends the game and tells the host.
    void QuitGame();
    bool quitRequested() const { return quit_; }

private:
    GameState& state_;
    eng::Store& store_;
    eng::Clock& clock_;
    eng::Audio& audio_;
    Host& host_;
    eng::Engine& engine_;
    bool quit_ = false;
};

/// The host's sound callbacks.
void soundOn(NativeBridge& bridge);
void soundOff(NativeBridge& bridge);

}  // namespace app
