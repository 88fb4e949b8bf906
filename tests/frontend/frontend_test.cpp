/*
 * Plays the game's front screens without a window: the studio screen, the main menu, the intro
 * story and the transition screen, and their layout at three frame shapes. A test starts a game
 * through Started, opens a scene or lets the first one run, lets time pass, finds pictures by file
 * name and taps their centres. Results are read from the current scene's name, the game state and
 * a journal of host calls, music and events. Reading the journal empties it, so the order of reads
 * matters. Many waits sit just before or after a known moment.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/headless_game.h"

namespace {

using support::HeadlessGame;

/// The host calls and scene changes since the last look, by name.
std::vector<std::string> journal(HeadlessGame& game, std::string_view kind) {
    std::vector<std::string> out;
    // take() empties the journal of all kinds, so entries of another kind are lost here. A test
    // that needs two kinds must take once and sort them itself.
    for (const auto& e : game.game().journal().take())
        if (e.kind == kind) out.push_back(e.name);
    return out;
}

std::string sceneName(HeadlessGame& game) { return game.engine().scene() ? game.engine().scene()->name() : ""; }

// The first shown node with that picture, or null. The pointer leads into nodes and dangles once
// that vector is assigned anew, so search again after each refresh.
const support::NodeView* find(std::vector<support::NodeView>& nodes, std::string_view image) {
    for (auto& n : nodes)
        if (n.content == image && n.shown) return &n;
    return nullptr;
}

eng::Vec2 centre(const support::NodeView& n) { return n.box.centre(); }

/// Opens a scene as a router would, and lets it run that long.
void openFor(HeadlessGame& game, std::string_view scene, double seconds) {
    game.context().open(scene);
    // One frame lets the scene change take effect before the time is counted.
    game.frames(1);
    game.seconds(seconds);
}

// Starts a game and, when the test ends, checks that no asset was missing, so each test here also
// covers the files its scenes load. The check runs in the destructor, before the game itself is
// destroyed.
struct Started {
    explicit Started(HeadlessGame::Options o = {}) : game(o) { EXPECT_TRUE(game.started()) << game.error(); }
    ~Started() {
        EXPECT_TRUE(game.missingAssets().empty()) << fmt::format("{}", fmt::join(game.missingAssets(), ", "));
    }
    HeadlessGame game;
};

TEST(StudioScene, StartsTheAdsOnceWhenTheBarIsFullThenOffersPlay) {
    Started s;
    HeadlessGame& game = s.game;
    EXPECT_EQ(sceneName(game), "LodingScreen_landscape_Kelvaro");
    // Drops what starting the game recorded, so the check below sees only the count itself.
    game.game().journal().take();
    game.seconds(7.5);
    EXPECT_TRUE(journal(game, "host").empty());
    // The bar fills between 7.5 and 7.7 s, and both calls must come in this order.
    game.seconds(0.2);
    EXPECT_EQ(journal(game, "host"), (std::vector<std::string>{"IntAllAds", "LoadAllAds"}));
    game.seconds(3);
    EXPECT_TRUE(journal(game, "host").empty()) << "the ads start once";

    auto nodes = game.visibleNodes();
    const auto* play = find(nodes, "Tev_play_button_kelvaro.png");
    ASSERT_NE(play, nullptr);
    game.tap(centre(*play));
    const auto calls = journal(game, "host");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "ShowAlertAD") << "the overlay ad is asked for before the menu opens";
    EXPECT_EQ(sceneName(game), "MainScreen");
}

TEST(StudioScene, AKeyDuringTheCountEndsTheGameWithoutAds) {
    Started s;
    // Well before the ads start at about 7.5 s.
    s.game.seconds(4);
    s.game.back();
    s.game.frames(1);
    EXPECT_FALSE(s.game.running());
    // The journal has not been read before, so this covers the time since launch.
    for (const auto& e : s.game.game().journal().take()) EXPECT_NE(e.kind, "host");
}

TEST(MainScreen, QuitPopupOpensOnBackAndItsButtonsWork) {
    Started s;
    HeadlessGame& game = s.game;
    openFor(game, "MainScreen", 3);
    game.back();
    game.seconds(1);
    auto nodes = game.visibleNodes();
    const auto* stay = find(nodes, "QuitPopupBtn_2.png");
    ASSERT_NE(stay, nullptr);
    game.tap(centre(*stay));
    game.seconds(1);
    game.back();  // a fresh popup
    game.seconds(1);
    // The popup is a new one, so its nodes must be fetched again; the old pointers are no use.
    nodes = game.visibleNodes();
    const auto* quit = find(nodes, "QuitPopupBtn_1.png");
    ASSERT_NE(quit, nullptr);
    game.tap(centre(*quit));
    game.seconds(0.5);
    EXPECT_FALSE(game.running());
    auto calls = journal(game, "host");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "QuitGame"), calls.end());
}

TEST(MainScreen, AReturningPlayersPlayOpensTheMapAndTheMusicStartsOnceAProcess) {
    HeadlessGame::Options o;
    o.returning = true;
    Started s(o);
    HeadlessGame& game = s.game;
    app::GameState& state = game.game().state();
    // Both visits happen in one game, which is what lets the second show that the music is not
    // started again.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(testing::Message() << "visit " << visit);
        // A value other than 0, so that the reset by the Play button can be seen.
        state.LastTapLevelInt = 4;
        openFor(game, "MainScreen", 1);
        auto nodes = game.visibleNodes();
        const auto* more = find(nodes, "More_button_Vantelo.png");
        ASSERT_NE(more, nullptr);
        // Falls about 1 s after opening, so it must be ignored; the count of "moreApps" below
        // confirms it.
        game.tap(centre(*more));  // the first 2.5 s take no tap
        game.seconds(2);
        std::vector<std::string> music, host;
        // Both kinds are sorted out of a single take, as a second would find nothing.
        for (const auto& e : game.game().journal().take()) {
            if (e.kind == "music") music.push_back(e.name);
            if (e.kind == "host") host.push_back(e.name);
        }
        EXPECT_EQ(music, visit == 1 ? std::vector<std::string>{"CakeGameMusic.mp3"} : std::vector<std::string>{});
        EXPECT_EQ(std::count(host.begin(), host.end(), "moreApps"), 0);
        EXPECT_TRUE(state.isFirstTime);

        nodes = game.visibleNodes();
        game.tap(centre(*find(nodes, "More_button_Vantelo.png")));
        EXPECT_TRUE(state.IsAdsPlay);
        EXPECT_EQ(journal(game, "host"), std::vector<std::string>{"moreApps"});
        // The tap on More set this flag; the test clears it before going on to Play.
        state.IsAdsPlay = false;
        game.seconds(0.6);
        nodes = game.visibleNodes();
        game.tap(centre(*find(nodes, "MainScreenPlayBtn.png")));
        EXPECT_EQ(state.LastTapLevelInt, 0);
        // The map opens between 0.85 and 0.95 s after the tap.
        game.seconds(0.85);
        EXPECT_EQ(sceneName(game), "MainScreen") << "the press and a wait first";
        game.seconds(0.1);
        EXPECT_EQ(sceneName(game), "LevelScreen");
        EXPECT_EQ(state.WhichFullAdDisplay, 0);
    }
}

TEST(IntroStory, AFirstPlayCannotSkipAndRunsTwentyNineSeconds) {
    Started s;
    HeadlessGame& game = s.game;
    openFor(game, "MainScreen", 3);
    auto nodes = game.visibleNodes();
    const auto* play = find(nodes, "MainScreenPlayBtn.png");
    ASSERT_NE(play, nullptr);
    // The button's node is found even on a first play, but its box has no width.
    EXPECT_EQ(find(nodes, "SoryIntroBtn.png")->box.w, 0) << "no Story button on a first play";
    game.tap(centre(*play));
    game.seconds(1);
    EXPECT_EQ(sceneName(game), "StoryView");
    EXPECT_EQ(game.saved()["isGamePlayFirstTimeStart"], "false");
    game.game().journal().take();
    game.tap({1040, 60});  // where the skip button would be
    // 28.5 s after the tap on Play, and the story opened later than that tap, so it must still be
    // running.
    game.seconds(27.5);
    EXPECT_EQ(sceneName(game), "StoryView");
    // Now 30.5 s after the tap. The story opened within a second of it and so ended between 29 and
    // 30 s, and the transition screen is still inside its 1.5 s.
    game.seconds(2);  // the story ends 29 s after it opened; the transition screen then stays 1.5 s
    EXPECT_EQ(sceneName(game), "Loding_Screen");
    EXPECT_EQ(game.game().state().WhichFullAdDisplay, 0);
    for (const auto& event : journal(game, "event")) EXPECT_FALSE(event.empty()) << "an event without a name";
}

TEST(IntroStory, FromTheStoryButtonASkipReturnsToTheMenu) {
    HeadlessGame::Options o;
    o.returning = true;
    Started s(o);
    HeadlessGame& game = s.game;
    EXPECT_EQ(game.game().state().FirstTimeStart, 15);
    openFor(game, "MainScreen", 3);
    auto nodes = game.visibleNodes();
    const auto* story = find(nodes, "SoryIntroBtn.png");
    ASSERT_NE(story, nullptr);
    game.tap(centre(*story));
    game.seconds(1);
    ASSERT_EQ(sceneName(game), "StoryView");
    game.seconds(12);
    nodes = game.visibleNodes();
    const auto* skip = find(nodes, "StorySkipBtn.png");
    ASSERT_NE(skip, nullptr);
    game.tap(centre(*skip));
    // A skip goes straight back to the menu, without the transition screen a finished story leads
    // to.
    game.seconds(0.6);
    EXPECT_EQ(sceneName(game), "MainScreen");
}

TEST(TransitionScreen, OpensTheMapAfterOneAndAHalfSecondsUnlessTheMapsRouterChoseAScene) {
    struct Case {
        int fullAd;
        int redirect;
        const char* opens;
        bool ads;
    };
    // Only a WhichFullAdDisplay of 1 keeps the chosen scene and shows ads. With 0 or 2 the screen
    // clears RedrctLevel, which starts at 5 so that the change shows, and opens the map.
    for (const Case& c : {Case{0, 5, "LevelScreen", false}, Case{2, 5, "LevelScreen", false},
                          Case{1, app::kCake, "CakeMakingView", true}}) {
        SCOPED_TRACE(fmt::format("WhichFullAdDisplay {}", c.fullAd));
        HeadlessGame::Options o;
        o.returning = true;
        Started s(o);
        HeadlessGame& game = s.game;
        app::GameState& state = game.game().state();
        // The state must be set before the scene opens: the exit event and the reset are checked
        // one frame later.
        state.WhichFullAdDisplay = c.fullAd;
        state.RedrctLevel = c.redirect;
        state.exitName = "CupCakeMakingViewExit";
        game.context().open("Loding_Screen");
        game.frames(1);
        EXPECT_EQ(journal(game, "event"), std::vector<std::string>{"CupCakeMakingViewExit"});
        EXPECT_EQ(state.RedrctLevel, c.ads ? c.redirect : 0);
        // With the frame above this stays just short of 1.5 s; the 0.1 s below goes past it.
        game.seconds(1.45);
        EXPECT_EQ(sceneName(game), "Loding_Screen");
        // Emptied here so that the host calls read below belong to the scene change.
        game.game().journal().take();
        game.seconds(0.1);
        EXPECT_EQ(sceneName(game), c.opens);
        const auto calls = journal(game, "host");
        const bool interstitial = std::find(calls.begin(), calls.end(), "interstitialAd") != calls.end();
        const bool banner = std::find(calls.begin(), calls.end(), "bannerAdTop") != calls.end();
        EXPECT_EQ(interstitial, c.ads);
        EXPECT_EQ(banner, c.ads);
    }
}

/// At every frame shape the game supports, each scene's backdrop covers the visible area and
/// what can be tapped or read lies wholly inside it.
TEST(Layout, NoGapAndNothingCutOffAtThreeFrameShapes) {
    // A scene, the seconds to let it run, the picture that must fill the view and those that must
    // fit inside it.
    struct Stage {
        const char* scene;
        double at;
        const char* backdrop;
        std::vector<const char*> whole;
    };
    // Each time falls where the listed pictures are up: 9.5 s is after the bar has filled, 12 s is
    // within the 29 s story, and 0.5 s is before the transition screen moves on at 1.5 s.
    const std::vector<Stage> stages = {
        {"LodingScreen_landscape_Kelvaro",
         9.5,
         "Tev_bg_kelvaro.png",
         {"Tev_title_kelvaro.png", "Tev_progress_bar_back_part_kelvaro.png", "Tev_play_button_kelvaro.png",
          "Tev_more_games_kelvaro.png"}},
        {"MainScreen",
         3,
         "MainScreen_Bg.png",
         {"MainScreenTitle.png", "MainScreenPlayBtn.png", "More_button_Vantelo.png", "YoutubeButton.png",
          "SoryIntroBtn.png"}},
        {"StoryView",
         12,
         "StoryView_Bg_3.png",
         {"GirlHint1.png", "GirlHintPopup_1.png", "GirlHintPopup_2.png", "GirlHintPopup_3.png", "StorySkipBtn.png"}},
        {"Loding_Screen", 0.5, "SplascScreen_Bg.png", {"SPTitle.png", "SPGirl.png"}},
    };
    // Width to height of about 1.78, 1.33 and 2.22, so both a squarer and a wider frame than the
    // first are covered.
    for (eng::Size frame : {eng::Size{1136, 640}, eng::Size{2048, 1536}, eng::Size{2400, 1080}}) {
        for (const Stage& stage : stages) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", stage.scene, frame.w, frame.h));
            HeadlessGame::Options o;
            o.frame = frame;
            // A new player's Story button has no width, which would make its check meaningless.
            o.returning = true;
            Started s(o);
            HeadlessGame& game = s.game;
            // The game starts in this scene, so it is not opened again.
            if (std::string_view(stage.scene) != "LodingScreen_landscape_Kelvaro") {
                game.context().open(stage.scene);
                game.frames(1);
            }
            game.seconds(stage.at);
            ASSERT_EQ(sceneName(game), stage.scene);
            // Boxes are compared with the engine's visible size, not with the frame's pixels.
            const eng::Size visible = game.engine().visibleSize();
            auto nodes = game.visibleNodes();
            const auto* back = find(nodes, stage.backdrop);
            ASSERT_NE(back, nullptr) << stage.backdrop;
            // The backdrop must reach each edge or go beyond it, while the pictures below must
            // stay within; half a unit allows for rounding.
            EXPECT_LE(back->box.minX(), 0.5);
            EXPECT_LE(back->box.minY(), 0.5);
            EXPECT_GE(back->box.maxX(), visible.w - 0.5);
            EXPECT_GE(back->box.maxY(), visible.h - 0.5);
            for (const char* image : stage.whole) {
                const auto* n = find(nodes, image);
                ASSERT_NE(n, nullptr) << image;
                EXPECT_GE(n->box.minX(), -0.5) << image;
                EXPECT_GE(n->box.minY(), -0.5) << image;
                EXPECT_LE(n->box.maxX(), visible.w + 0.5) << image;
                EXPECT_LE(n->box.maxY(), visible.h + 0.5) << image;
            }
        }
    }
}

}  // namespace
