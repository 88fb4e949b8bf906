/*
 * Tests the app layer on an in-memory store, a silent audio device and a clock that a test moves
 * by hand. Through AppFixture a test launches a game, acts on its bridge, ads or state, and reads
 * the outcome from the store, the audio volumes or the journal of host calls. The store and the
 * clock outlive a game, so a second start() on one fixture plays a later launch of the same
 * installation.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/ad_network.h"
#include "app/game_app.h"
#include "app/load_game_data.h"
#include "engine/memory_store.h"
#include "engine/null_audio.h"
#include "support/mono_fonts.h"

namespace {

constexpr app::Millis kNow = 1767261600000;  // 2026-01-01 10:00 UTC
constexpr app::Millis kHour = 3600000;

/// A game around memory devices, launched on a frame of the given size.
struct AppFixture {
    eng::MemoryStore store;
    eng::NullAudio audio;
    eng::ManualClock clock{kNow};
    test::MonoFonts fonts;
    eng::Textures textures;
    // Declared last so that it is destroyed first, while the devices above that it works with
    // still exist.
    std::unique_ptr<app::GameApp> game;

    // May be called again to relaunch. The new game is constructed before the assignment destroys
    // the old one, so references taken from the old game, such as its bridge or ads, must not be
    // used afterwards; state() fetches the current one each time.
    void start(eng::Size frame = {1136, 640}) {
        app::SceneTable scenes;
        // An empty scene is enough for a launch. Its name must equal config.firstScene below.
        scenes.add("First",
                   [](app::Context& ctx) { return std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize); });
        app::GameApp::Config config;
        config.frame = frame;
        config.firstScene = "First";
        game = std::make_unique<app::GameApp>(app::Devices{textures, fonts, audio, store, clock, {}, {}}, config,
                                              std::move(scenes));
        game->launch();
    }
    app::GameState& state() { return game->state(); }
};

TEST(ScreenMetrics, FramesOfCommonDevices) {
    struct Case {
        // Frame size in pixels, then the expected visible size, layer offset and edge shifts.
        float fw, fh, visibleW, visibleH, offsetX, offsetY, shiftX, shiftY;
    };
    // A frame narrower than 1136:640 keeps the width 1136 and grows in height: 2048x1536 gives
    // 1136 * 1536 / 2048 = 852, and the layer is centred by (852 - 640) / 2 = 106. A wider one
    // keeps the height 640: 2160x1080 gives a width of 1280 and an offset of (1280 - 1136) / 2 =
    // 72. 1920x1080 is wider by less than two units, too little for a shift.
    const Case cases[] = {
        {1136, 640, 1136, 640, 0, 0, 0, 0},          {2048, 1536, 1136, 852, 0, 106, 0, 33},
        {960, 640, 1136, 757.33f, 0, 58.67f, 0, 33}, {1920, 1200, 1136, 710, 0, 35, 0, 33},
        {1280, 768, 1136, 681.6f, 0, 20.8f, 0, 33},  {1920, 1080, 1137.78f, 640, 0.89f, 0, 0, 0},
        {2160, 1080, 1280, 640, 72, 0, 35, 0},       {2400, 1080, 1422.22f, 640, 143.11f, 0, 35, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}x{}", c.fw, c.fh));
        auto m = app::ScreenMetrics::forFrame(c.fw, c.fh);
        EXPECT_NEAR(m.ViewResolutionSize.w, c.visibleW, 0.01);
        EXPECT_NEAR(m.ViewResolutionSize.h, c.visibleH, 0.01);
        EXPECT_NEAR(m.GameLayerPositionX, c.offsetX, 0.01);
        EXPECT_NEAR(m.GameLayerPositionY, c.offsetY, 0.01);
        EXPECT_EQ(m.LongdeviceScaleXDiff, c.shiftX);
        EXPECT_EQ(m.LongdeviceScaleYDiff, c.shiftY);
        EXPECT_EQ(m.U(), 1);
    }
    // The edge tests are strict: a visible height of exactly 675 gets no shift.
    EXPECT_EQ(app::ScreenMetrics::forFrame(1136, 675).LongdeviceScaleYDiff, 0);
}

TEST(LoadGameData, FirstLaunchWritesANewPlayerInOneCommit) {
    AppFixture f;
    f.start();
    EXPECT_EQ(f.state().TotalCoin, 500);
    EXPECT_EQ(f.state().TotalStar, 0);
    EXPECT_EQ(f.state().LevelComplate, 1);
    EXPECT_EQ(f.state().FirstTimeStart, 0);
    // Items 1 and 2 start at 1, not 0. These are also the values that an unusable saved item falls
    // back to, as SavedValuesOutOfRangeReadAsANewPlayers checks for items 1 and 3.
    const std::array<int, 10> outfit{0, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(f.state().CharcterDressupItem, outfit);
    EXPECT_TRUE(f.state().isMusicOn && f.state().isSoundOn);
    EXPECT_FLOAT_EQ(f.state().MusicSound, 0.1f);
    EXPECT_FLOAT_EQ(f.state().SFXSound, 0.7f);
    EXPECT_TRUE(f.state().CoinRewardEnable);
    EXPECT_TRUE(f.state().isAdmobEnable);
    EXPECT_TRUE(f.store.getBool("isGamePlayFirstTime"));
    EXPECT_EQ(f.store.getInt("LevelComplate_2"), 1);
    EXPECT_EQ(f.store.getInt("LevelComplate_3"), 0);
    // Order items are kept as text, so a new player's cell holds the string "0", not the number.
    EXPECT_EQ(f.store.getString("OrderItem_4_9"), "0");
    // A kill after the launch can never find half a new player: it was one transaction.
    EXPECT_EQ(f.store.commits(), 1);
    EXPECT_FALSE(f.store.dirty());
}

TEST(LoadGameData, LaterLaunchesEndOrKeepTheTutorial) {
    // Each pass has its own fixture and so an empty store: the first start creates the player and
    // the second loads it. The key changed in between decides whether the tutorial step becomes 15
    // or stays 0. The coins stay at 500 either way, so loading does not grant them again.
    for (bool pressedPlay : {false, true}) {
        SCOPED_TRACE(pressedPlay ? "after Play" : "before Play");
        AppFixture f;
        f.start();
        if (pressedPlay) f.store.setBool("isGamePlayFirstTimeStart", false);
        f.start();
        EXPECT_EQ(f.state().FirstTimeStart, pressedPlay ? 15 : 0);
        EXPECT_EQ(f.store.getBool("isGamePlayFirstTime"), !pressedPlay);
        EXPECT_EQ(f.state().TotalCoin, 500);
    }
}

TEST(LoadGameData, CooldownsThatRanOutWhileClosedEndAtTheStart) {
    AppFixture f;
    f.start();
    app::NativeBridge& bridge = f.game->bridge();
    f.store.setBool("CoinRewardEnable", false);
    // Slot 0 is the coin reward, slots 1 to 3 here are contest slots, and the call without a slot
    // further down times the pause of the ads.
    bridge.startSpinTimer(24, 0);
    f.store.setInt("ContestItemView_1", 4);
    f.store.setInt("ContestItemViewName_1", 3);
    bridge.startSpinTimer(2, 1);
    bridge.startSpinTimer(2, 2);  // slot 2 has no kitchen: never ended this way
    f.store.setInt("ContestItemView_3", 5);
    bridge.startSpinTimer(5, 3);  // still running at the next start
    f.store.setBool("isAdmobEnable", false);
    bridge.startSpinTimer(0.05f);

    // Three hours are past the 2 hour timers and the ad pause of 0.05 hours, but short of the 5
    // and 24 hour ones. Ending happens during the launch, so the clock has to move before start().
    f.clock.advance(3 * kHour);
    f.start();
    EXPECT_FALSE(f.state().CoinRewardEnable) << "24 hours have not passed";
    EXPECT_TRUE(f.state().ContestRewardEnable[1]);
    EXPECT_EQ(f.store.getString("ContestRewardTime_1"), "0");
    EXPECT_EQ(f.store.getInt("ContestItemView_1"), 0);
    EXPECT_EQ(f.store.getInt("ContestItemViewName_1"), 0);
    // Slot 2 ran out an hour ago like slot 1, yet stays disabled and keeps its end time, because
    // no kitchen was saved for it.
    EXPECT_FALSE(f.state().ContestRewardEnable[2]);
    EXPECT_NE(f.store.getString("ContestRewardTime_2"), "0");
    EXPECT_FALSE(f.state().ContestRewardEnable[3]);
    EXPECT_TRUE(f.state().isAdmobEnable);
    EXPECT_EQ(f.store.getString("nextAdmobTime"), "0");

    // The clock now stands 27 hours after the coin timer was set, beyond its 24.
    f.clock.advance(24 * kHour);
    f.start();
    EXPECT_TRUE(f.state().CoinRewardEnable);
    EXPECT_EQ(f.store.getString("nextCoinRewardSeconds"), "0");
    EXPECT_EQ(f.store.getString("nextCoinRewardTime"), "0");
}

TEST(LoadGameData, SavedValuesOutOfRangeReadAsANewPlayers) {
    AppFixture f;
    f.start();
    // All fifteen flags are set, yet the level reads as 9, the highest this test allows.
    for (int b = 1; b <= 15; ++b) f.store.setInt(fmt::format("LevelComplate_{}", b), 1);
    f.store.setInt("CharcterDressupItem_1", 99);
    f.store.setInt("CharcterDressupItem_3", -4);
    // The control case: 7 is a valid choice for item 4 and must survive the load, while the 99 and
    // -4 above are replaced.
    f.store.setInt("CharcterDressupItem_4", 7);
    // Text that is no number must read as time 0 instead of stopping the launch.
    f.store.setString("nextCoinRewardTime", "soon");
    f.store.setInt("ContestItemView_2", 42);
    f.store.setInt("ContestItemViewIcon_2", 6);
    f.start();
    EXPECT_EQ(f.state().LevelComplate, 9);
    EXPECT_EQ(f.state().CharcterDressupItem[1], 1);
    EXPECT_EQ(f.state().CharcterDressupItem[3], 0);
    EXPECT_EQ(f.state().CharcterDressupItem[4], 7);
    EXPECT_EQ(f.state().nextCoinRewardTime, 0);
    EXPECT_EQ(app::savedContestKitchen(f.store, 2), 0);
    EXPECT_EQ(app::savedContestIcon(f.store, 2), 0);
}

TEST(NativeBridge, TimersCountdownTextAndDate) {
    AppFixture f;
    f.start();
    app::NativeBridge& bridge = f.game->bridge();
    bridge.startSpinTimer(2, 3);
    // A timer saves two strings in milliseconds: its length, here 7200000, and the moment it ends,
    // which is the clock's time plus that length. Stopping sets both to "0" and leaves the keys in
    // place.
    EXPECT_EQ(f.store.getString("ContestRewardSeconds_3"), std::to_string(2 * kHour));
    EXPECT_EQ(f.store.getString("ContestRewardTime_3"), std::to_string(kNow + 2 * kHour));
    bridge.stopSpinTimer(3);
    EXPECT_EQ(f.store.getString("ContestRewardSeconds_3"), "0");
    EXPECT_EQ(f.store.getString("ContestRewardTime_3"), "0");
    bridge.startSpinTimer(1, -1);
    bridge.startSpinTimer(1, 5);
    EXPECT_FALSE(f.store.has("ContestRewardTime_5"));
    EXPECT_EQ(app::NativeBridge::hoursToMillis(24), 24 * kHour);
    // 0.05 hours are three minutes, the pause that the third banner opening sets in the AdNetwork
    // test.
    EXPECT_EQ(app::NativeBridge::hoursToMillis(0.05f), 180000);

    // Part seconds are dropped, not rounded: 59999 ms is 59 whole seconds and shows "00:59". The
    // hours field appears only from a full hour on, so one millisecond less still shows "59:59".
    const std::pair<app::Millis, const char*> texts[] = {
        {61000, "01:01"},
        {59999, "00:59"},
        {0, "00:00"},
        {kHour - 1, "59:59"},
        {kHour + 30 * 60000 + 9000, "01:30:09"},
        {2 * kHour, "02:00:00"},
        {24 * kHour - 2000, "23:59:58"},
    };
    for (auto [ms, text] : texts) EXPECT_EQ(app::NativeBridge::getSecondsToHoures(ms), text) << ms;

    // The last four digits are the year and the two before them the month: a value such as 1012026
    // gives 2026, then 101 % 100 = 1. The digits in front of those are not checked.
    const int date = bridge.getDate();
    EXPECT_EQ(date % 10000, 2026);
    EXPECT_EQ(date / 10000 % 100, 1);
}

TEST(NativeBridge, SoundOnRestoresOnlyWhatTheSwitchesAllow) {
    AppFixture f;
    f.start();
    // Switching the music off saves volume 0, which is what SoundOn must bring back; the effects
    // were left on and return to 0.7.
    app::GameApp::setMusicStatus(f.game->context(), 0);
    EXPECT_EQ(f.store.getFloat("MusicSound"), 0);
    f.game->bridge().SoundOff();
    f.game->bridge().SoundOn();
    EXPECT_EQ(f.audio.musicVolume(), 0);
    EXPECT_FLOAT_EQ(f.audio.effectsVolume(), 0.7f);
    app::GameApp::setMusicStatus(f.game->context(), 1);
    EXPECT_FLOAT_EQ(f.audio.musicVolume(), 0.1f);
    // Back from the background: the switches decide again.
    f.game->applicationDidEnterBackground();
    EXPECT_EQ(f.audio.effectsVolume(), 0);
    f.game->applicationWillEnterForeground();
    EXPECT_FLOAT_EQ(f.audio.effectsVolume(), 0.7f);
}

TEST(AdNetwork, BannersSqueezeAndEveryThirdOpeningPausesThem) {
    AppFixture f;
    f.start({1920, 1080});
    app::AdNetwork& ads = f.game->ads();
    app::bannerAdScaleGet(ads, 1, 150);
    app::admobAdReceive(ads, 1);
    // The scale is the share of the frame's height left beside the banner: 1 - 150 / 1080 is about
    // 0.861. The 100 pixel banner below replaces that with about 0.907; the two do not add up.
    EXPECT_NEAR(f.store.getFloat("AdScale"), 1 - 150.0f / 1080, 1e-4);
    app::bannerAdScaleGet(ads, 2, 100);
    EXPECT_NEAR(f.store.getFloat("AdScale"), 1 - 100.0f / 1080, 1e-4);

    // None of these values may change the scale, not even 1.5, which would count as 1 if it were
    // cut to a whole number.
    for (float ignored : {0.0f, 4.0f, 1.5f, 2.0f, 3.0f}) app::admobAdReceive(ads, ignored);
    EXPECT_NEAR(f.store.getFloat("AdScale"), 1 - 100.0f / 1080, 1e-4);

    app::adViewWillPresentScreen(ads, 1);
    app::adViewWillPresentScreen(ads, 1);
    EXPECT_TRUE(f.state().isAdmobEnable);
    EXPECT_TRUE(f.state().IsAdsPlay);
    // The third opening disables the banners, sets the counter back to 0, starts a pause of 180000
    // ms and gives the layer its full scale again.
    app::adViewWillPresentScreen(ads, 1);
    EXPECT_FALSE(f.state().isAdmobEnable);
    EXPECT_EQ(f.state().TapBannerAds, 0);
    EXPECT_EQ(f.store.getString("nextAdmobSeconds"), "180000");
    EXPECT_EQ(f.store.getFloat("AdScale"), 1);
    // During the pause a received banner is hidden, not squeezed in.
    app::admobAdReceive(ads, 1);
    EXPECT_EQ(f.store.getFloat("AdScale"), 1);

    app::adViewWillPresentScreen(ads, 2);
    EXPECT_EQ(f.audio.musicVolume(), 0);
    app::fulladCloseAnroid(ads);
    EXPECT_FLOAT_EQ(f.audio.musicVolume(), 0.1f);
    EXPECT_EQ(app::firebaseid(), "");
}

TEST(Ombrix, IconRectangleListenerAndLoadedReport) {
    AppFixture f;
    f.start({2160, 1080});
    // Empties the journal of what the launch wrote, so that the list compared at the end holds
    // only the calls made from here on.
    f.game->journal().take();
    f.game->ombrix().showIconAd(100, 500, 80, 80);
    EXPECT_FALSE(f.game->ombrix().isIconADLoaded());

    struct Listener : app::OmbrixRewardListener {
        int earned = 0;
        void onRewardAdLoaded() override {}
        void onRewardAdFailedToLoad() override {}
        void onUserEarnedReward() override { ++earned; }
    };
    app::Ombrix& ombrix = f.game->ombrix();
    {
        Listener gone;
        ombrix.setOmbrixRewardListener(&gone);
    }
    EXPECT_EQ(ombrix.rewardListener(), nullptr) << "a listener that went away unregistered itself";
    app::OmbrixOnUserEarnedReward(ombrix);  // nobody to tell: harmless
    // The second registration replaces the first, so only b hears of the reward. Both are declared
    // after the fixture and so are destroyed before the Ombrix they unregister from.
    Listener a, b;
    ombrix.setOmbrixRewardListener(&a);
    ombrix.setOmbrixRewardListener(&b);
    app::OmbrixOnUserEarnedReward(ombrix);
    EXPECT_EQ(a.earned, 0);
    EXPECT_EQ(b.earned, 1);

    EXPECT_FALSE(f.state().LockManage);
    f.game->ads().InitAllAdSdk();
    f.game->ads().IntloadSDKBox();
    EXPECT_TRUE(f.state().LockManage) << "rewarded videos count as loaded once ads were asked to load";
    std::vector<std::string> calls;
    for (const auto& e : f.game->journal().take())
        if (e.kind == "host") calls.push_back(e.name);
    EXPECT_EQ(calls, (std::vector<std::string>{"showIconAd", "isIconLoaded", "IntAllAds", "LoadAllAds"}));
    EXPECT_FALSE(f.game->host().call(app::kHostActivity, "callShare", "(Ljava/lang/String;)V").has_value());
}

TEST(Ombrix, IconAdRectangleInFramePixelsAndTheExactYes) {
    struct RecordingHost : app::Host {
        std::vector<app::HostArg> last;
        std::string answer;
        std::optional<std::string> call(std::string_view, std::string_view method, std::string_view,
                                        const std::vector<app::HostArg>& args) override {
            // Only the latest call's arguments are kept, so a rectangle must be compared before
            // another host call is made.
            last = args;
            return method == "isIconLoaded" ? answer : "";
        }
    };
    app::GameState state;
    const auto metrics = app::ScreenMetrics::forFrame(2160, 1080);
    RecordingHost host;
    app::Ombrix ombrix(state, host, metrics);
    ombrix.showIconAd(100, 500, 80, 80);
    // The numbers fit the order top, left, width, height at 1080 / 640 = 1.6875 pixels per unit.
    // The input counts y upwards, so the top is 1080 - (500 + 80) * 1.6875 = 101.25, cut to 101;
    // the left is 168.75, cut to 168, and 80 units become 135 pixels.
    EXPECT_EQ(host.last, (std::vector<app::HostArg>{101, 168, 135, 135}));
    ombrix.hideIconAd();
    EXPECT_EQ(host.last, (std::vector<app::HostArg>{0, 1080, 0, 0}));
    // Only the exact text "YES" counts as loaded; another case or a trailing space means no.
    for (auto [answer, loaded] : {std::pair{"YES", true}, {"yes", false}, {"YES ", false}, {"", false}}) {
        host.answer = answer;
        EXPECT_EQ(ombrix.isIconADLoaded(), loaded) << answer;
    }
}

}  // namespace

TEST(GameApp, TheBannerHookKeepsALayerUnsqueezedOnItsBottomCentreAndTheBannerHidden) {
    AppFixture f;
    f.start();
    eng::Layer layer({1136, 640});
    layer.setPosition(30, 40);
    layer.setScale(1, 0.8f);
    f.game->journal().take();
    // The second call finds the layer already corrected and must leave it so, yet it still asks
    // the host to hide the banner.
    for (int call = 0; call < 2; ++call) {
        app::GameApp::GetBannerHeight(layer, f.game->context());
        EXPECT_EQ(layer.anchor(), (eng::Vec2{0.5f, 0}));
        EXPECT_EQ(layer.scaleY(), 1);
        EXPECT_EQ(layer.position(), (eng::Vec2{30, 40})) << "changing the anchor does not move it";
    }
    std::vector<std::string> calls;
    for (const auto& e : f.game->journal().take())
        if (e.kind == "host") calls.push_back(e.name);
    EXPECT_EQ(calls, (std::vector<std::string>{"hideBanner", "hideBanner"}));
}
