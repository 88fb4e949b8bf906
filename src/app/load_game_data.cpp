/*
 * Fills the game state from the saved key-value store at start-up. When the store has no launch
 * marker, the new player's defaults are written to it first, so a first launch and a later one go
 * through the same reads afterwards. The banner pause, the coin reward and the contest slots are
 * then compared with the clock, and one that has run out is cleared through the bridge and its
 * flag set in both state and store. The bridge must therefore work on the same state and store as
 * those passed in.
 */
#include "app/load_game_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Both bounds are inclusive. The fallback is returned unchecked, so it may lie outside the range,
// as the contest readers' 0 does.
int inRangeOr(int value, int lo, int hi, int fallback) { return value >= lo && value <= hi ? value : fallback; }

// Used twice: written for a new player and substituted on load for an unusable volume.
constexpr float kNewSfx = 0.7f;
constexpr float kNewMusic = 0.1f;
/// A volume is 0 to 1; anything else in the save reads as a new player's.
float volumeOr(float value, float fallback) {
    return std::isfinite(value) && value >= 0 && value <= 1 ? value : fallback;
}

// Mostly writes the store alone; LoadGameData copies the values into the state right after, so it
// must run before those reads.
void writeNewPlayer(GameState& state, eng::Store& store) {
    store.setBool("isGamePlayFirstTime", true);
    store.setBool("isGamePlayFirstTimeStart", true);
    // Despite the name, true means a launch has already happened: LoadGameData writes the defaults
    // only while this reads false.
    store.setBool("isGameLaunchFirstTime", true);
    store.setBool("IsRivewDone", false);
    store.setFloat("SFXSound", kNewSfx);
    store.setFloat("MusicSound", kNewMusic);
    store.setBool("isMusicOn", true);
    store.setBool("isSoundOn", true);
    state.isAdmobEnable = true;
    store.setBool("isAdmobEnable", true);
    store.setInt("TotalCoin", 500);
    store.setInt("TotalStar", 0);
    state.CoinRewardEnable = true;
    store.setBool("CoinRewardEnable", true);
    for (int c = 1; c <= 6; ++c) store.setInt(fmt::format("CharcterDressupItem_{}", c), kFirstOutfit[c]);
    for (int i = 1; i <= 4; ++i) {
        store.setBool(fmt::format("ContestRewardEnable_{}", i), false);
        store.setInt(fmt::format("ContestItemView_{}", i), 0);
        store.setInt(fmt::format("ContestItemViewName_{}", i), 0);
        store.setInt(fmt::format("ContestItemViewIcon_{}", i), 0);
    }
    // Levels 1 and 2 start open. The loader counts from level 2, so a new player adds exactly one
    // to the level count.
    for (int b = 1; b <= 10; ++b) store.setInt(fmt::format("LevelComplate_{}", b), b <= 2 ? 1 : 0);
    for (int row = 1; row <= 4; ++row)
        for (int col = 0; col <= 9; ++col) store.setInt(fmt::format("OrderItem_{}_{}", row, col), 0);
}

}  // namespace

int savedOutfitItem(const eng::Store& store, int category) {
    // Keeps the category within the entries of kFirstOutfit that stand for a category; its index 0
    // is only padding.
    if (category < 1 || category > 6) return 0;
    const int lowest = category <= 2 ? 1 : 0;  // the first two categories are always worn
    // A saved 0 in category 1 is below the lowest and reads as 1, while in category 3 it is a
    // valid "nothing worn". A saved 11 falls back in either.
    return inRangeOr(store.getInt(fmt::format("CharcterDressupItem_{}", category)), lowest, 10, kFirstOutfit[category]);
}

int savedContestKitchen(const eng::Store& store, int slot) {
    // 0 lies outside 2 to 10, so it can stand for an empty slot without being mistaken for a
    // kitchen.
    return inRangeOr(store.getInt(fmt::format("ContestItemView_{}", slot)), 2, 10, 0);
}
int savedContestIcon(const eng::Store& store, int slot) {
    return inRangeOr(store.getInt(fmt::format("ContestItemViewIcon_{}", slot)), 1, 5, 0);
}

void LoadGameData(GameState& state, NativeBridge& bridge, eng::Store& store) {
    const auto now = [&] { return bridge.getCurrentTime(); };

    // A squeeze left over from the last session is dropped here, so GameAdsScaleSet compares its
    // first request with full height.
    store.setFloat("AdScale", 1.0f);
    store.setBool("IsVideoComplated", false);

    if (!store.getBool("isGameLaunchFirstTime")) {
        writeNewPlayer(state, store);
    } else if (store.getBool("isGamePlayFirstTimeStart")) {
        store.setBool("isGamePlayFirstTime", true);
        state.FirstTimeStart = 0;
    } else {
        store.setBool("isGamePlayFirstTime", false);
        state.FirstTimeStart = 15;
    }

    state.isMusicOn = store.getBool("isMusicOn");
    state.isSoundOn = store.getBool("isSoundOn");
    state.SFXSound = volumeOr(store.getFloat("SFXSound"), kNewSfx);
    state.MusicSound = volumeOr(store.getFloat("MusicSound"), kNewMusic);

    state.isAdmobEnable = store.getBool("isAdmobEnable");
    state.nextAdmobSeconds = bridge.GetUserDefaultMillis("nextAdmobSeconds");
    state.nextAdmobTime = bridge.GetUserDefaultMillis("nextAdmobTime");
    // A countdown ends here only if it was really started (both values non-zero), its flag is
    // still off and its end time has been reached.
    if (state.nextAdmobSeconds != 0 && state.nextAdmobTime != 0 && !state.isAdmobEnable &&
        state.nextAdmobTime <= now()) {
        // The overload without a slot is the banner pause; stopSpinTimer(0) would clear the coin
        // reward instead.
        bridge.stopSpinTimer();
        state.isAdmobEnable = true;
        store.setBool("isAdmobEnable", true);
    }

    // A purse is never below nothing, whatever the save says.
    state.TotalCoin = std::max(0, store.getInt("TotalCoin"));
    state.TotalStar = std::max(0, store.getInt("TotalStar"));

    int open = 0;
    for (int j = 2; j <= 15; ++j)
        if (store.getInt(fmt::format("LevelComplate_{}", j)) == 1) ++open;
    // Adds to the count already in the state, so a second call would count the same levels again.
    // Starting from 1 with levels 2 to 4 saved as open gives 4; the result stops at 9.
    state.LevelComplate = std::min(state.LevelComplate + open, 9);

    for (int c = 1; c <= 6; ++c) state.CharcterDressupItem[static_cast<std::size_t>(c)] = savedOutfitItem(store, c);

    state.CoinRewardEnable = store.getBool("CoinRewardEnable");
    state.nextCoinRewardSeconds = bridge.GetUserDefaultMillis("nextCoinRewardSeconds");
    state.nextCoinRewardTime = bridge.GetUserDefaultMillis("nextCoinRewardTime");
    if (state.nextCoinRewardSeconds != 0 && state.nextCoinRewardTime != 0 && !state.CoinRewardEnable &&
        state.nextCoinRewardTime <= now()) {
        bridge.stopSpinTimer(0);
        state.CoinRewardEnable = true;
        store.setBool("CoinRewardEnable", true);
    }

    for (int i = 1; i <= 4; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        state.ContestRewardEnable[slot] = store.getBool(fmt::format("ContestRewardEnable_{}", i));
        state.ContestRewardSeconds[slot] = bridge.GetUserDefaultMillis(fmt::format("ContestRewardSeconds_{}", i));
        state.ContestRewardTime[slot] = bridge.GetUserDefaultMillis(fmt::format("ContestRewardTime_{}", i));
        // A slot without a valid kitchen is left alone even when its end time has passed.
        const int kitchen = savedContestKitchen(store, i);
        if (kitchen != 0 && state.ContestRewardSeconds[slot] != 0 && state.ContestRewardTime[slot] != 0 &&
            !state.ContestRewardEnable[slot] && state.ContestRewardTime[slot] <= now()) {
            bridge.stopSpinTimer(i);
            state.ContestRewardEnable[slot] = true;
            store.setBool(fmt::format("ContestRewardEnable_{}", i), true);
            // Empties the slot: savedContestKitchen and savedContestIcon read 0 for it from now
            // on.
            store.setInt(fmt::format("ContestItemView_{}", i), 0);
            store.setInt(fmt::format("ContestItemViewName_{}", i), 0);
            store.setInt(fmt::format("ContestItemViewIcon_{}", i), 0);
        }
    }
}

}  // namespace app
