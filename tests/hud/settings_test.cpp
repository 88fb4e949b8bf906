/*
 * Plays the settings overlay by touch: the gear and the buttons that fan out of it, the exit popup
 * behind the home button, the end-of-view fanfare and the praise voice. The tests tap pictures by
 * name and step game time between taps, because the overlay ignores touches at first and its
 * buttons need time to move. openExitPopup is the shared way to the exit popup, which holds the
 * engine paused until Yes or No is pressed.
 */
#include <gtest/gtest.h>

#include "test_host.h"

namespace hudtest {
namespace {

Game::Options returning(eng::Size frame = {1136, 640}) {
    Game::Options o;
    o.game.returning = true;
    o.game.frame = frame;
    return o;
}

/// Past the overlay's first 1.5 s, the gear, then home: the exit popup is up 0.4 s later.
void openExitPopup(Game& game) {
    game.seconds(1.6);
    ASSERT_TRUE(game.tapOn("SettingItem1.png"));
    game.seconds(0.7);
    ASSERT_TRUE(game.tapOn("SettingItem2.png"));
    game.seconds(0.6);
    ASSERT_TRUE(game.find("Yes_Button.png"));
}

TEST(SettingPanel, TheGearFansOutAndTheMusicButtonSwitchesMusicAndEffectsTogether) {
    Game game(returning());
    game.openHost();
    game.seconds(1);
    // At 1 s this tap comes too early and must do nothing. tapOn still returns true, so its result
    // tells that the picture was there to tap, not that the button reacted.
    ASSERT_TRUE(game.tapOn("SettingItem1.png"));
    game.seconds(1);
    EXPECT_FALSE(game.find("SettingItem2.png")) << "the first 1.5 s take no tap";

    game.seconds(0.6);
    ASSERT_TRUE(game.tapOn("SettingItem1.png"));
    game.seconds(0.7);
    auto gear = game.find("SettingItem1.png");
    auto home = game.find("SettingItem2.png");
    auto music = game.find("SettingItem3.png");
    ASSERT_TRUE(gear && home && music);
    EXPECT_LT(gear->box.centre().x, home->box.centre().x);
    EXPECT_LT(home->box.centre().x, music->box.centre().x);

    game.journal("sound");
    game.tap(music->box.centre());
    EXPECT_FALSE(game.state().isMusicOn);
    EXPECT_FALSE(game.state().isSoundOn);
    EXPECT_EQ(game.saved("isMusicOn"), "false");
    EXPECT_EQ(game.saved("isSoundOn"), "false");
    EXPECT_EQ(game.ctx().audio.musicVolume(), 0);
    EXPECT_EQ(game.ctx().audio.effectsVolume(), 0);
    EXPECT_TRUE(game.find("SettingItem4.png"));

    game.seconds(0.7);
    ASSERT_TRUE(game.tapOn("SettingItem4.png"));
    EXPECT_TRUE(game.state().isMusicOn);
    EXPECT_TRUE(game.state().isSoundOn);
    EXPECT_FLOAT_EQ(game.ctx().audio.musicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(game.ctx().audio.effectsVolume(), 0.7f);
    // The journal was last emptied before the music was switched off, so this covers both presses:
    // off and on again give one pop between them.
    EXPECT_EQ(count(game.journal("sound"), "bubble pop.mp3"), 1);
    EXPECT_TRUE(game.find("SettingItem3.png"));

    // Closed again, home and music fold into the gear and vanish.
    game.seconds(0.7);
    ASSERT_TRUE(game.tapOn("SettingItem1.png"));
    game.seconds(1);
    EXPECT_FALSE(game.find("SettingItem2.png"));
    EXPECT_FALSE(game.find("SettingItem3.png"));
}

// The coin panel has to be shown first, or there is nothing to collide with. The frames run from
// 4:3 (2048x1536) to 20:9 (2400x1080), since the room between gear and panel depends on the shape.
TEST(SettingPanel, TheFannedOutButtonsStandClearOfTheCoinPanelAtEveryFrameShape) {
    for (eng::Size frame : {eng::Size{1136, 640}, eng::Size{2048, 1536}, eng::Size{2400, 1080}}) {
        SCOPED_TRACE(testing::Message() << frame.w << "x" << frame.h);
        Game game(returning(frame));
        TestHost& host = game.openHost();
        host.shop->ShowCoinPenal();
        game.seconds(1.6);
        ASSERT_TRUE(game.tapOn("SettingItem1.png"));
        game.seconds(0.7);
        auto coins = game.find("CoinPenal.png");
        ASSERT_TRUE(coins);
        for (const char* button : {"SettingItem1.png", "SettingItem2.png", "SettingItem3.png"}) {
            auto b = game.find(button);
            ASSERT_TRUE(b) << button;
            EXPECT_FALSE(b->box.intersects(coins->box)) << button << " under the coin panel";
        }
    }
}

TEST(SettingPanel, HomeThenNoLetsTheHeldSceneGoOnWithItsOrderStillDecorated) {
    Game game(returning());
    game.state().OrderPelay = 1;
    game.state().OrderItemComplate = true;
    TestHost& host = game.openHost();
    bool recipeDone = false;
    int ticks = 0;
    // Two witnesses of the pause: a 5 s sequence and a tick every second. The popup stops the
    // sequence at about 2.9 s with 2.1 s to go, so the 10 s wait would finish it if the scene
    // still ran. After No, 1.5 s brings it to 4.4 s, not done, and another 1.5 s to 5.9 s, done.
    host.run(eng::sequence(eng::delay(5), eng::call([&] { recipeDone = true; })));
    host.schedule(
        "tick", [&] { ++ticks; }, 1);

    openExitPopup(game);  // 2.9 s in
    const int ticksAtHome = ticks;
    EXPECT_EQ(game.state().open_check, 1);
    EXPECT_TRUE(game.headless().engine().paused());
    game.seconds(10);
    EXPECT_FALSE(recipeDone);
    EXPECT_EQ(ticks, ticksAtHome);

    ASSERT_TRUE(game.tapOn("No_Button.png"));
    EXPECT_EQ(game.state().open_check, 0);
    EXPECT_FALSE(game.find("Yes_Button.png"));
    EXPECT_TRUE(game.state().OrderItemComplate) << "No keeps the order decorated";
    game.seconds(1.5);
    EXPECT_FALSE(recipeDone);
    game.seconds(1.5);
    EXPECT_TRUE(recipeDone) << "the scene goes on where it stopped";
    EXPECT_GT(ticks, ticksAtHome);
    EXPECT_EQ(game.sceneName(), kHostScene);
}

// Yes drops what No keeps: the decorated order and the contest selection are cleared. The journal
// must hold the map alone, so no transition screen comes in between, and the engine must run again
// or the map would stand still.
TEST(SettingPanel, HomeThenYesOpensTheMapAndGivesUpTheKitchensOrderAndContest) {
    Game game(returning());
    app::GameState& s = game.state();
    s.OrderPelay = 1;
    s.OrderItemComplate = true;
    s.ContestViewSelect = app::kCake;
    s.ContestViewInt = 3;
    game.openHost();
    openExitPopup(game);
    game.journal("scene");
    ASSERT_TRUE(game.tapOn("Yes_Button.png"));
    EXPECT_EQ(game.journal("scene"), std::vector<std::string>{kMapScene});
    EXPECT_EQ(game.sceneName(), kMapScene);
    EXPECT_FALSE(s.OrderItemComplate);
    EXPECT_EQ(s.ContestViewSelect, 0);
    EXPECT_EQ(s.ContestViewInt, 0);
    EXPECT_EQ(s.open_check, 0);
    EXPECT_FALSE(game.headless().engine().paused());
}

TEST(SettingPanel, TheFanfareSoundsLogsItsSceneAndSetsHomePulsingAtTheGearAlsoInTheTutorial) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "after the tutorial");
        Game game(returning());
        game.ctx().store.setBool("isGamePlayFirstTime", tutorial);
        game.state().whichViewComplate = "CakeMakingViewComplate";
        TestHost& host = game.openHost();
        game.seconds(2);
        EXPECT_EQ(game.find("SettingItem1.png").has_value(), !tutorial) << "no gear while the tutorial runs";
        game.journal("sound");
        host.settings->ViewComplete();
        std::vector<std::string> told;
        // Takes the journal entries of both kinds in one pass, because the order matters: the two
        // sounds come before the logged event.
        for (const auto& e : game.headless().game().journal().take())
            if (e.kind == "sound" || e.kind == "event") told.push_back(e.name);
        EXPECT_EQ(told, (std::vector<std::string>{"LevelComplateSound.mp3", "cheer.mp3", "CakeMakingViewComplate"}));
        EXPECT_FALSE(game.find("SettingItem2.png"));
        game.seconds(0.3);
        auto home = game.find("SettingItem2.png");
        EXPECT_EQ(home.has_value(), !tutorial);
        // In the tutorial there is no gear and no home button, so nothing is left to measure.
        if (!home) continue;
        const eng::Vec2 gear = game.find("SettingItem1.png")->box.centre();
        EXPECT_NEAR(home->box.centre().x, gear.x, 0.5) << "under the gear, with the menu closed";
        EXPECT_NEAR(home->box.centre().y, gear.y, 0.5);
        game.seconds(0.95);  // grown to 0.9 of its size, then to all of it
        // Full width at the top of a pulse, 1.25 s after the fanfare began. Half a second later
        // the button must be back at 0.9 of it, within one unit.
        const float full = game.find("SettingItem2.png")->box.w;
        game.seconds(0.5);
        EXPECT_NEAR(game.find("SettingItem2.png")->box.w, 0.9f * full, 1) << "and on, forever";
    }
}

TEST(ExitPopup, ItsButtonsStandWhollyInViewAtEveryFrameShape) {
    // Frames whose visible areas are 1136 x 640, 1136 x 852 and 1422 x 640.
    for (eng::Size frame : {eng::Size{1136, 640}, eng::Size{1136, 852}, eng::Size{2000, 900}}) {
        SCOPED_TRACE(testing::Message() << frame.w << "x" << frame.h);
        Game game(returning(frame));
        game.openHost();
        openExitPopup(game);
        // Boxes are compared with the visible area, not with the frame: a 2000x900 frame is scaled
        // by 640/900, so its right edge lies at about 1422.
        const eng::Size visible = game.headless().engine().visibleSize();
        for (const char* image : {"Yes_Button.png", "No_Button.png", "Moregames.png"}) {
            auto b = game.find(image);
            ASSERT_TRUE(b) << image;
            EXPECT_GE(b->box.minX(), 0) << image;
            EXPECT_LE(b->box.maxX(), visible.w) << image;
            EXPECT_GE(b->box.minY(), 0) << image;
            EXPECT_LE(b->box.maxY(), visible.h) << image;
        }
        ASSERT_TRUE(game.tapOn("No_Button.png"));
        EXPECT_FALSE(game.headless().engine().paused());
    }
}

// Calls come at 0, 3 and 4.1 s; the first and the last are heard. The last comes just 1.1 s after
// the silent one, so a call that plays nothing must not start the four seconds again.
TEST(SettingPanel, ThePraiseVoicePlaysAtMostOnceEveryFourSeconds) {
    const char* praises[] = {"amzing.mp3", "GOOD_JOB.mp3", "owsome.mp3", "perfect.mp3", "Well_Done.mp3"};
    // Adds up all five praises, so the test does not depend on which one is played.
    auto praisesIn = [&](const std::vector<std::string>& sounds) {
        int n = 0;
        for (const char* p : praises) n += count(sounds, p);
        return n;
    };
    Game game(returning());
    TestHost& host = game.openHost();
    game.journal("sound");
    host.settings->play_vocal();
    game.seconds(3);
    host.settings->play_vocal();
    EXPECT_EQ(praisesIn(game.journal("sound")), 1);
    game.seconds(1.1);
    host.settings->play_vocal();
    EXPECT_EQ(praisesIn(game.journal("sound")), 1);
}

}  // namespace
}  // namespace hudtest
