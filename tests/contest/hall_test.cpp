// The contest hall: the four slots drawn and kept in the save, their cooldown across a restart
// and to its end by the clock, the lock popup, and the HUD's store over the hall.

#include <regex>
#include <set>

#include "contest_game.h"
#include "support/temp_dir.h"

namespace {

using namespace contest_test;

// In milliseconds, like nowMillis() and the GetUserDefaultMillis values it is added to and
// compared with, so two hours come to 7,200,000.
constexpr std::int64_t kHour = 3600 * 1000;

int savedKitchen(HeadlessGame& game, int slot) {
    return game.context().store.getInt(fmt::format("ContestItemView_{}", slot));
}

/// The panel of the slot whose icon is `icon`, where a person sees it in the list.
std::optional<NodeView> slotIcon(HeadlessGame& game, int slot) {
    const eng::Store& store = game.context().store;
    // The picture's name is put together from the save at the moment of the call: kitchen 2 with
    // icon 1 gives ContestPopupItem_2_1.png. Once a slot's saved values change, the same call
    // looks for the new picture.
    return find(game, fmt::format("ContestPopupItem_{}_{}.png", store.getInt(fmt::format("ContestItemView_{}", slot)),
                                  store.getInt(fmt::format("ContestItemViewIcon_{}", slot))));
}

TEST(ContestHall, TheFirstVisitDrawsFourDifferentKitchensOneOfThemOpenAndKeepsThem) {
    support::TempDir dir;
    std::array<int, 5> drawn{};
    {
        // The braces end this game before the second one starts on the same directory, so what the
        // second knows of the draw comes from the save.
        HeadlessGame game(returning(dir.path));
        ASSERT_TRUE(game.context().open("ContestView"));
        game.seconds(3.5);
        std::set<int> kitchens;
        bool open = false;
        for (int slot = 1; slot <= 4; ++slot) {
            const int k = savedKitchen(game, slot);
            drawn[static_cast<std::size_t>(slot)] = k;
            EXPECT_GE(k, app::kCake);
            EXPECT_LE(k, app::kWeddingCake);
            kitchens.insert(k);
            // A kitchen counts as open up to LevelComplate + 1, so with LevelComplate at 1 kitchen
            // 2 passes and 3 does not. One such slot among the four is enough.
            open = open || k <= game.game().state().LevelComplate + 1;
        }
        EXPECT_EQ(kitchens.size(), 4u);
        EXPECT_TRUE(open);
        EXPECT_TRUE(hasText(game, "Special Contest"));
    }
    HeadlessGame again(returning(dir.path));
    ASSERT_TRUE(again.context().open("ContestView"));
    again.seconds(1);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(savedKitchen(again, slot), drawn[static_cast<std::size_t>(slot)]);
}

TEST(ContestHall, InTheTutorialsVisitTheHallCanOnlyBeLeftThroughASlot) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        HeadlessGame game(returning());
        if (tutorial) {
            game.context().store.setBool("isGamePlayFirstTime", true);
            game.game().state().FirstTimeStart = 8;
        }
        ASSERT_TRUE(game.context().open("ContestView"));
        game.seconds(3.5);
        EXPECT_EQ(find(game, "ClosePopupButton.png").has_value(), !tutorial);
        // Tapped by position, since in the tutorial there is no button to find: the same touch
        // that leaves the hall in the first pass must do nothing in the second.
        game.tap({902, 519});
        game.seconds(1);
        EXPECT_EQ(sceneName(game), tutorial ? "ContestView" : "Loding_Screen");
    }
}

TEST(ContestHall, ALockedSlotAnswersSorryAndADragOnTheListEntersNothing) {
    HeadlessGame game(returning());
    eng::Store& store = game.context().store;
    // Slot 1 a cake (open), slot 2 a wedding cake (locked for a player with two bakeries).
    for (int slot = 1; slot <= 4; ++slot) {
        // Kitchen, name and icon are all written before the hall opens, so the test knows which
        // slot is open and which is locked instead of depending on a draw.
        store.setInt(fmt::format("ContestItemView_{}", slot),
                     std::array{2, 10, 9, 8}[static_cast<std::size_t>(slot - 1)]);
        store.setInt(fmt::format("ContestItemViewName_{}", slot), 1);
        store.setInt(fmt::format("ContestItemViewIcon_{}", slot), 2);
    }
    ASSERT_TRUE(game.context().open("ContestView"));
    game.seconds(3.5);
    auto cake = slotIcon(game, 1);
    ASSERT_TRUE(cake);
    const Vec2 from = cake->box.centre();
    game.down(from);
    for (int i = 1; i <= 6; ++i) {
        game.frames(1);
        // Six moves of 2 units, one a frame, carry the finger 12 units before it lifts where the
        // last move ended. Slot 1 is used because it is open: a touch taken for a tap would enter
        // the kitchen and change the scene.
        game.move(from + Vec2{0, 2.0f * static_cast<float>(i)});
    }
    game.up(from + Vec2{0, 12});
    game.seconds(1);
    EXPECT_EQ(sceneName(game), "ContestView") << "a drag is no tap";

    auto wedding = slotIcon(game, 2);
    ASSERT_TRUE(wedding);
    game.tap(wedding->box.centre());
    game.seconds(1);
    EXPECT_TRUE(hasText(game, "Sorry!!!"));
    EXPECT_EQ(sceneName(game), "ContestView");
}

TEST(ContestHall, APlayedSlotCoolsDownForTwoHoursAcrossARestartAndOpensAgainByTheClock) {
    support::TempDir dir;
    std::int64_t ends = 0;
    {
        HeadlessGame game(returning(dir.path));
        game.context().store.setBool("IsRivewDone", true);
        for (int slot = 1; slot <= 4; ++slot) {
            game.context().store.setInt(fmt::format("ContestItemView_{}", slot), slot + 1);
            game.context().store.setInt(fmt::format("ContestItemViewName_{}", slot), 1);
            game.context().store.setInt(fmt::format("ContestItemViewIcon_{}", slot), 1);
        }
        openJudging(game, app::kCake, 3, cakeOf(6));
        contest::ContestView* v = view(game);
        voteFive(game, [](int) { return true; });
        ASSERT_TRUE(until(
            game, [&] { return v->resultOpen(); }, 45));
        ASSERT_TRUE(until(
            game, [&] { return find(game, "ClosePopupButton.png").has_value(); }, 7));
        game.seconds(0.3);
        const std::int64_t now = game.context().clock.nowMillis();
        ends = game.context().bridge.GetUserDefaultMillis("ContestRewardTime_3");
        // The end was written before the clock is read here, so the difference can fall a little
        // short of two hours; a second of slack covers it.
        EXPECT_NEAR(static_cast<double>(ends - now), 2.0 * kHour, 1000);
        EXPECT_EQ(game.context().bridge.GetUserDefaultMillis("ContestRewardSeconds_3"), 2 * kHour);
        EXPECT_FALSE(game.context().store.getBool("ContestRewardEnable_3"));
    }
    {
        // An hour later: the slot still counts down, and a tap on it does nothing.
        HeadlessGame game(returning(dir.path, ends - kHour));
        // The kitchen is read before the hall opens and again after the tap, so a new draw during
        // the cooldown, whether at the opening or by the touch, would show.
        const int kitchen = savedKitchen(game, 3);
        ASSERT_TRUE(game.context().open("ContestView"));
        game.seconds(3.5);
        bool counting = false;
        // Started one hour before the end and 3.5 seconds in, the text is about " 59:56". The
        // pattern takes 59:50 to 59:59 and must match the whole text, leading space included.
        for (const NodeView& n : game.visibleNodes())
            counting = counting || (n.isText && n.shown && std::regex_match(n.content, std::regex(R"( 59:5\d)")));
        EXPECT_TRUE(counting) << "an hour to go, less the hall's three seconds";
        auto icon = slotIcon(game, 3);
        ASSERT_TRUE(icon);
        game.tap(icon->box.centre());
        game.seconds(1);
        EXPECT_EQ(sceneName(game), "ContestView");
        EXPECT_EQ(savedKitchen(game, 3), kitchen);
    }
    {
        // Five seconds before the end: the countdown runs out while the hall is open.
        HeadlessGame game(returning(dir.path, ends - 5000));
        ASSERT_TRUE(game.context().open("ContestView"));
        game.seconds(3.5);
        // 3.5 of the 5 seconds are gone, so the slot is still shut. The next 2.5 make 6 in all, a
        // second past the end, and the open hall must have noticed without being entered again.
        EXPECT_FALSE(game.game().state().ContestRewardEnable[3]);
        game.seconds(2.5);
        EXPECT_TRUE(game.game().state().ContestRewardEnable[3]);
        EXPECT_TRUE(game.context().store.getBool("ContestRewardEnable_3"));
        EXPECT_EQ(game.context().bridge.GetUserDefaultMillis("ContestRewardTime_3"), 0);
        auto icon = slotIcon(game, 3);
        ASSERT_TRUE(icon) << "the slot's panel shows its new kitchen";
    }
}

TEST(ContestHall, ACoolingSlotsCountdownLeavesItsDishNameAndPrizesClear) {
    support::TempDir dir;
    // One fixed clock for the game that writes the save and for those that read it, so each of the
    // later games starts with exactly an hour left on every slot.
    const std::int64_t now = HeadlessGame::kDefaultNow;
    {
        HeadlessGame game(returning(dir.path, now));
        app::NativeBridge& bridge = game.context().bridge;
        for (int slot = 1; slot <= 4; ++slot) {
            game.context().store.setInt(fmt::format("ContestItemView_{}", slot), slot + 1);
            game.context().store.setInt(fmt::format("ContestItemViewName_{}", slot), 2);
            bridge.SetUserDefaultMillis(fmt::format("ContestRewardSeconds_{}", slot), 2 * kHour);
            bridge.SetUserDefaultMillis(fmt::format("ContestRewardTime_{}", slot), now + kHour);
        }
    }
    for (eng::Size frame : {eng::Size{1136, 640}, eng::Size{2048, 1536}, eng::Size{2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        HeadlessGame game(returning(dir.path, now, frame));
        ASSERT_TRUE(game.context().open("ContestView"));
        game.seconds(3.5);
        std::vector<eng::Rect> timers, others;
        for (const NodeView& n : game.visibleNodes()) {
            if (!n.isText || !n.shown || n.box.w <= 0) continue;
            // A countdown such as " 59:56" is exactly six characters long. The length test below
            // asks for more than six, which leaves out other short texts and takes the dish names;
            // prizes are known by their plus sign.
            if (std::regex_match(n.content, std::regex(R"( \d\d:\d\d)")))
                timers.push_back(n.box);
            else if (n.content.starts_with("+") || n.content.size() > 6)
                others.push_back(n.box);  // the prizes and the dish names
        }
        // Stops here if a countdown was not found, since the loops below would pass with nothing
        // to compare.
        ASSERT_EQ(timers.size(), 4u);
        for (const eng::Rect& t : timers)
            for (const eng::Rect& o : others)
                EXPECT_FALSE(t.minX() < o.maxX() && o.minX() < t.maxX() && t.minY() < o.maxY() && o.minY() < t.maxY())
                    << "a countdown over a name or prize at " << o.x << ", " << o.y;
    }
}

TEST(ContestHall, WhileTheStoreIsUpTheHallTakesNoTouchSoClosingTheStoreStaysInTheHall) {
    HeadlessGame game(returning());
    for (int slot = 1; slot <= 4; ++slot) {
        game.context().store.setInt(fmt::format("ContestItemView_{}", slot), slot + 1);
        game.context().store.setInt(fmt::format("ContestItemViewName_{}", slot), 1);
        game.context().store.setInt(fmt::format("ContestItemViewIcon_{}", slot), 1);
    }
    ASSERT_TRUE(game.context().open("ContestView"));
    game.seconds(3.5);
    hud::ShopView* hud = hudOf(game);
    ASSERT_TRUE(hud);
    hud->ShopPopupCreate(1);
    game.seconds(3.2);
    ASSERT_TRUE(hud->storeOpen());
    // A tap where the cake's slot lies under the store enters nothing.
    auto slot = slotIcon(game, 1);
    ASSERT_TRUE(slot);
    // Slot 1 holds the open cake kitchen, so this touch would change the scene if it went through
    // the store to the hall.
    game.tap(slot->box.centre());
    game.seconds(1);
    EXPECT_EQ(sceneName(game), "ContestView");
    // Both close buttons stand at (902, 519).
    game.tap({902, 519});
    game.seconds(2);
    EXPECT_FALSE(hud->storeOpen());
    // Had the hall taken the same touch, its own close button would have led to Loding_Screen, and
    // the 2 seconds waited are enough for that to show.
    EXPECT_EQ(sceneName(game), "ContestView");
    EXPECT_TRUE(hasText(game, "Special Contest")) << "the hall's popup is still up";
}

}  // namespace
