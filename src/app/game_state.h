#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace app {

/// A wall-clock time or length in milliseconds.
using Millis = std::int64_t;

/// Star targets by open bakeries: the star panel's maximum and the cap of the star payouts.
inline constexpr std::array<int, 12> TotalStarlevel{0, 50, 1000, 3500, 4500, 6000, 8000, 10000, 12000, 15000, 20000, 0};

/// The state that lives across scenes. Members carry the names the whole game uses for them;
/// a test gets a fresh game by making a fresh one. What must survive a restart is also saved
/// (the keys are in LoadGameData and in the code that writes them).
struct GameState {
    // Audio and start-up.
    bool isMusicOn = true;
    bool isSoundOn = true;
    float MusicSound = 0;
    float SFXSound = 0;
    bool isFirstTime = false;  ///< the background music has been started in this process

    // Economy and progress.
    int TotalCoin = 0;
    int TotalStar = 0;
    int LevelComplate = 0;  ///< open bakeries after the first, 0 to 9
    std::array<int, 10> CharcterDressupItem{};

    // Orders and kitchen results.
    std::array<std::array<int, 15>, 6> OrderItem{};
    int MaxOrder = 0;
    int OrderPelay = 0;
    bool DirectTapLevel = true;
    bool OrderItemComplate = false;
    int LevelOrderCharcter = 0;
    std::array<int, 100> RankItem{};

    // Contest.
    int ContestViewSelect = 0;
    int ContestViewInt = 0;
    std::array<Millis, 6> ContestRewardSeconds{};
    std::array<Millis, 6> ContestRewardTime{};
    std::array<bool, 6> ContestRewardEnable{};
    bool IsContest = false;
    int IsContestInt = 0;

    // Routing, screens and tutorial.
    int WhichLevel = 0;
    int RedrctLevel = 0;
    int WhichFullAdDisplay = 0;
    int LastTapLevelInt = 2;
    bool isPlayAreaPopupOpen = false;
    int open_check = 0;
    int FirstTimeStart = 0;
    std::string exitName;
    std::string whichViewComplate;

    // Ads and rewards.
    bool isAdmobEnable = false;
    Millis nextAdmobSeconds = 0;
    Millis nextAdmobTime = 0;
    int TapBannerAds = 0;
    bool IsAdsPlay = false;
    Millis nextCoinRewardSeconds = 0;
    Millis nextCoinRewardTime = 0;
    bool CoinRewardEnable = false;
    bool LockManage = false;
};

}  // namespace app
