/*
 * Keeps each countdown as a length and an end time in wall-clock milliseconds, written to the
 * state and the store together, so that time spent with the game closed counts too. Those values
 * are stored as decimal text and parsed strictly on reading. The rest applies the stored AdScale
 * to the running scene, and mutes or restores the sound without changing the player's settings in
 * the state.
 */
#include "app/native_bridge.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <ctime>

#include "engine/action.h"

namespace app {

Millis NativeBridge::GetUserDefaultMillis(std::string_view key) const {
    std::string text = store_.getString(key);
    Millis v = 0;
    // The whole text must be one number: empty text, "12x" or a value too large for Millis gives
    // 0, which the countdown checks take as not running.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

void NativeBridge::SetUserDefaultMillis(std::string_view key, Millis value) { store_.set(key, std::to_string(value)); }

// 5 March 2024 gives 5032024. The day leads, so these numbers suit tests for the same day but do
// not sort by date.
int NativeBridge::getDate() const {
    std::time_t t = static_cast<std::time_t>(clock_.nowMillis() / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_mday * 1000000 + (local.tm_mon + 1) * 10000 + (local.tm_year + 1900);
}

// Half an hour gives 1800000.
Millis NativeBridge::hoursToMillis(float hours) {
    float ms = hours * 60.0f * 60000.0f;
    return static_cast<Millis>(ms);
}

void NativeBridge::startSpinTimer(float hours, int slot) {
    // Slots 1 to 4 index the state's contest arrays, so any other number but 0 is dropped before
    // it can reach them.
    if (slot < 0 || slot > 4) return;
    const Millis length = hoursToMillis(hours);
    const Millis end = getCurrentTime() + length;
    if (slot == 0) {
        state_.nextCoinRewardSeconds = length;
        state_.nextCoinRewardTime = end;
        SetUserDefaultMillis("nextCoinRewardSeconds", length);
        SetUserDefaultMillis("nextCoinRewardTime", end);
    } else {
        state_.ContestRewardSeconds[slot] = length;
        state_.ContestRewardTime[slot] = end;
        SetUserDefaultMillis(fmt::format("ContestRewardSeconds_{}", slot), length);
        SetUserDefaultMillis(fmt::format("ContestRewardTime_{}", slot), end);
    }
}

// Zeroes both values in state and store; the reward flags are left to the caller.
void NativeBridge::stopSpinTimer(int slot) {
    if (slot < 0 || slot > 4) return;
    if (slot == 0) {
        state_.nextCoinRewardSeconds = state_.nextCoinRewardTime = 0;
        SetUserDefaultMillis("nextCoinRewardSeconds", 0);
        SetUserDefaultMillis("nextCoinRewardTime", 0);
    } else {
        state_.ContestRewardSeconds[slot] = state_.ContestRewardTime[slot] = 0;
        SetUserDefaultMillis(fmt::format("ContestRewardSeconds_{}", slot), 0);
        SetUserDefaultMillis(fmt::format("ContestRewardTime_{}", slot), 0);
    }
}

void NativeBridge::startSpinTimer(float hours) {
    state_.nextAdmobSeconds = hoursToMillis(hours);
    state_.nextAdmobTime = getCurrentTime() + state_.nextAdmobSeconds;
    SetUserDefaultMillis("nextAdmobSeconds", state_.nextAdmobSeconds);
    SetUserDefaultMillis("nextAdmobTime", state_.nextAdmobTime);
}

void NativeBridge::stopSpinTimer() {
    state_.nextAdmobSeconds = state_.nextAdmobTime = 0;
    SetUserDefaultMillis("nextAdmobSeconds", 0);
    SetUserDefaultMillis("nextAdmobTime", 0);
}

// The part below a second is cut off: 59999 shows "00:59", and 3725000, or 3725 seconds, shows
// "01:02:05".
std::string NativeBridge::getSecondsToHoures(Millis ms) {
    const Millis s = ms / 1000;
    const Millis hours = s / 3600;
    const Millis r = s - hours * 3600;
    if (hours >= 1) return fmt::format("{:02}:{:02}:{:02}", hours, r / 60, r % 60);
    return fmt::format("{:02}:{:02}", r / 60, r % 60);
}

void NativeBridge::GameAdsScaleSet(float scale, int reason) {
    const float saved = store_.getFloat("AdScale");
    spdlog::debug("Cur View Scale {:f}", saved);
    // An unchanged scale starts no new animation, so repeated requests are harmless.
    if (saved == scale) return;
    store_.setFloat("AdScale", scale);
    spdlog::debug("set View Scale {:f} = {}", scale, reason);
    resetGameAdsScale();
}

// Takes one second and changes only the height. Without a running scene nothing happens, but the
// scale stays in the store.
void NativeBridge::resetGameAdsScale() {
    if (eng::Scene* scene = engine_.scene()) scene->run(eng::scaleTo(1, 1, store_.getFloat("AdScale")));
}

void NativeBridge::restoreFullHeight() {
    store_.setFloat("AdScale", 1.0f);
    if (eng::Scene* scene = engine_.scene()) scene->run(eng::scaleTo(0, 1, store_.getFloat("AdScale")));
}

void NativeBridge::SoundOff() {
    audio_.setMusicVolume(0);
    audio_.setEffectsVolume(0);
}

// Restores only what the player has switched on; the volumes come from the state, which SoundOff
// leaves untouched.
void NativeBridge::SoundOn() {
    if (state_.isMusicOn) audio_.setMusicVolume(state_.MusicSound);
    if (state_.isSoundOn) audio_.setEffectsVolume(state_.SFXSound);
}

void NativeBridge::QuitGame() {
    // Set before the host is told, so quitRequested already answers true during the call.
    quit_ = true;
    host_.call(kHostActivity, "QuitGame", "(I)V", {0});
}

void soundOn(NativeBridge& bridge) { bridge.SoundOn(); }
void soundOff(NativeBridge& bridge) { bridge.SoundOff(); }

}  // namespace app
