// The donut kitchen played by touch in the headless game: through the touch bot, and by the finger
// where a test needs to count moves, time a lock or lose a release.

#include "engine/bar.h"
#include "kitchen_game.h"

namespace {

using namespace kitchens_test;
using eng::Vec2;
using support::TouchBot;

/// A donut kitchen opened as `play` opens it.
struct DonutGame : Game {
    explicit DonutGame(Play play, Scenes scenes = {}) : Game(std::move(scenes), kDonutNames) { openKitchen(play); }
    DonutGame(Play play, eng::Size frame) : Game(Scenes{}, kDonutNames, frame) { openKitchen(play); }

    /// A world sprite by its picture, seen or not.
    const eng::Sprite* sprite(std::string_view image) {
        for (const NodeView& n : game.visibleNodes())
            if (n.content == image)
                if (const auto* s = dynamic_cast<const eng::Sprite*>(n.node)) return s;
        return nullptr;
    }
    int tagOf(std::string_view image) {
        const eng::Sprite* s = sprite(image);
        return s ? s->tag() : -2;
    }
    bool holding() { return game.sceneState().value("holding", false); }
    /// Presses on a tool where it is seen; false when it is not.
    bool press(std::string_view image) {
        auto t = find(image);
        if (!t) return false;
        game.down(t->box.centre());
        game.frames(1);
        return true;
    }
    /// Moves the finger about a world point until the kitchen takes what it holds; false if it
    /// never does.
    bool dropAt(Vec2 world) {
        for (int i = 0; i < 60 && holding(); ++i) {
            last = world + Vec2{static_cast<float>(i % 3) * 4, static_cast<float>(i % 2) * 4};
            game.move(screen(last));
            game.frames(1);
        }
        return !holding();
    }
    void lift() {
        game.up(screen(last));
        game.frames(1);
    }
    Vec2 last;
};

TEST(DonutKitchen, TheFirstStepComesAfterTheWalkInOrFourSecondsInAndOnlyAPlayWithAnOrderHasACustomer) {
    struct Case {
        Play play;
        double station;
        double firstStep;
    };
    for (const Case& c : {Case{Play::walkIn, 21, 22.5}, Case{Play::order, 1.5, 4}, Case{Play::contest, 1.5, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.play));
        DonutGame g(c.play);
        EXPECT_EQ(g.state().WhichLevel, app::kDonut);
        EXPECT_EQ(g.state().exitName, "DonetMakingViewExit");
        EXPECT_EQ(g.state().whichViewComplate, "DonetMakingViewComplate");
        EXPECT_FLOAT_EQ(g.world()[2], 0.35f) << "the wide view";
        EXPECT_EQ(g.startingWith("PlayAreaCharacter_").has_value(), c.play != Play::contest);
        const auto wide = g.world();
        g.game.seconds(c.station - 2 * kFrame - (g.time() - g.opened));
        EXPECT_EQ(g.world(), wide);
        g.game.seconds(4 * kFrame);
        EXPECT_NE(g.world(), wide) << "on the way to the stove";
        // The pan slides in 0.2 s into step 0.
        g.game.seconds(c.firstStep + 0.2 - 2 * kFrame - (g.time() - g.opened));
        EXPECT_FALSE(g.shown("MakingPanBack.png"));
        g.game.seconds(4 * kFrame);
        EXPECT_TRUE(g.shown("MakingPanBack.png"));
    }
}

TEST(DonutKitchen, EachWorkingStepEndsOnItsOwnMoveAndAStirMixOrRollKeepsItsCountOverALift) {
    struct Case {
        int step;
        const char* tool;
        Vec2 work;  // a world point where every move counts
        Vec2 wiggle;
        int moves;  // the move that ends the step; the count starts at the unset tag
        bool lift;
    };
    for (const Case& c : {Case{2, "MakingSpoonPenal.png", {850, 200}, {15, 0}, 202, true},
                          Case{9, "FlowerCharni_3.png", {772, -500}, {15, 0}, 214, false},
                          Case{16, "ChoclateMixer_1.png", {815, -476}, {15, 0}, 202, true},
                          Case{18, "FlorStick_Anim_1.png", {1040, -680}, {0, 15}, 301, true}}) {
        SCOPED_TRACE(c.step);
        DonutGame g(Play::none);
        g.cook(c.step);
        g.game.seconds(4);
        g.settle();
        int side = 1;
        auto work = [&](int moves) {
            for (int i = 0; i < moves; ++i) {
                side = -side;
                g.game.move(g.screen(c.work + c.wiggle * static_cast<float>(side)));
                g.game.frames(1);
            }
        };
        ASSERT_TRUE(g.press(c.tool)) << c.tool;
        int done = 0;
        if (c.lift) {
            work(100);
            done = 100;
            g.game.up(g.screen(c.work));
            g.game.seconds(2.5);
            g.settle();
            EXPECT_EQ(g.step(), c.step);
            ASSERT_TRUE(g.press(c.tool)) << c.tool;
        }
        work(c.moves - 1 - done);
        g.game.seconds(0.5);
        EXPECT_EQ(g.step(), c.step) << "one move short";
        work(1);
        EXPECT_TRUE(g.until([&] { return g.step() == c.step + 1; }, 0.4));
        g.game.up(g.screen(c.work));
    }
}

TEST(DonutKitchen, ASlidingToolIsArmedOnlyOnceItHasArrived) {
    struct Case {
        int step;
        const char* tool;
        double arms;  // after it starts to slide in: the slide, and any wait for the hand
    };
    for (const Case& c : {Case{5, "FlourSpoon_1.png", 0.5}, Case{11, "Salt_Bottel_Panle.png", 0.3},
                          Case{14, "VanilaBottel.png", 0.3}, Case{15, "JM_MilkJug_1.png", 0.3},
                          Case{18, "FlorStick_Anim_1.png", 0.3 + 0.5}, Case{19, "DonetBibu_1.png", 0.3 + 0.5}}) {
        SCOPED_TRACE(c.step);
        DonutGame g(Play::none);
        g.cook(c.step);
        ASSERT_TRUE(g.until([&] { return g.shown(c.tool); }, 6));
        const double in = g.time();
        g.game.seconds(c.arms - 2 * kFrame - (g.time() - in));
        EXPECT_NE(g.tagOf(c.tool), 10);
        g.game.seconds(4 * kFrame);
        EXPECT_EQ(g.tagOf(c.tool), 10);
    }
}

TEST(DonutKitchen, AToolLetGoShortOfItsTargetGoesBackAndTheRecipeStillFinishes) {
    // A butter piece, the pan, the weighed bowl, the salt, the vanilla, the milk, the batter, the
    // cutter both ways and the dish.
    for (int step : {0, 4, 6, 11, 14, 15, 17, 19, 20, 22}) {
        SCOPED_TRACE(step);
        DonutGame g(Play::none);
        g.bot.slipAt(step);
        const TouchBot::Outcome o = g.bot.cook();
        ASSERT_TRUE(o.reached) << o.why;
        EXPECT_EQ(o.slips, 1);
        EXPECT_TRUE(g.decorating());
    }
}

TEST(DonutKitchen, TheMixingBowlTakesNoLiftBetweenTheMixingAndItsOwnStep) {
    DonutGame g(Play::none);
    g.cook(17);
    // The camera is back from the mixing; the bowl is not yet armed for the lift.
    g.game.seconds(1.1);
    EXPECT_EQ(g.tagOf("FloarBowal_Back_1.png"), 0) << "the drill's mark went with the mixing";
    ASSERT_TRUE(g.press("FloarBowal_Back_1.png"));
    EXPECT_FALSE(g.holding());
    EXPECT_FALSE(g.shown("SendWhichPenalAnimation_0.png")) << "the batter stays in the bowl";
    g.game.up(g.find("FloarBowal_Back_1.png")->box.centre());
    g.cook(18);
    EXPECT_EQ(g.step(), 18);
}

TEST(DonutKitchen, AScoopKeepsInputShutUntilTheSpoonIsBackAndFullSoItScoopsOnce) {
    DonutGame g(Play::none);
    g.cook(5);
    ASSERT_TRUE(g.until([&] { return g.tagOf("FlourSpoon_1.png") == 10; }, 6));
    g.settle();
    ASSERT_TRUE(g.press("FlourSpoon_1.png"));
    ASSERT_TRUE(g.holding());
    ASSERT_TRUE(g.dropAt({1124, -423})) << "the scoop at the bag";
    const double scooped = g.time();
    g.lift();
    // Just before the spoon comes to rest a grab finds the input shut.
    g.game.seconds(1.05 - (g.time() - scooped));
    ASSERT_TRUE(g.press("FlourSpoon_1.png"));
    EXPECT_FALSE(g.holding()) << "no grab while the spoon comes back";
    g.game.up(g.find("FlourSpoon_1.png")->box.centre());
    g.game.seconds(0.3);
    EXPECT_EQ(g.tagOf("FlourSpoon_1.png"), 20) << "full once, and ready to pour";
    g.cook(6);
    EXPECT_EQ(g.step(), 6);
}

TEST(DonutKitchen, APickUpWhileAPieceIsStillHeldPutsThatPieceBackOnTheBoard) {
    DonutGame g(Play::none);
    ASSERT_TRUE(g.until([&] { return g.tagOf("PanButterPanle.png") == 10; }, 8));
    g.settle();
    ASSERT_TRUE(g.press("PanButterPanle_1.png"));
    ASSERT_TRUE(g.holding());
    g.game.move(g.screen({600, 60}));
    g.game.frames(1);
    EXPECT_FALSE(g.find("PanButterPanle_1.png").has_value() &&
                 g.find("PanButterPanle_1.png")->node->parent() == g.sprite("PanButterPanle.png"))
        << "the piece is in the finger";
    // The lift comes while a popup shuts input, and is lost; the next press finds the piece held.
    g.state().isPlayAreaPopupOpen = true;
    g.game.up(g.screen({600, 60}));
    g.game.frames(1);
    g.state().isPlayAreaPopupOpen = false;
    ASSERT_TRUE(g.holding());
    ASSERT_TRUE(g.press("PanButterPanle_2.png"));
    g.game.seconds(0.7);
    EXPECT_FALSE(g.holding());
    int onBoard = 0;
    for (const NodeView& n : g.game.visibleNodes())
        if (n.shown && n.content.starts_with("PanButterPanle_") && n.node->parent() == g.sprite("PanButterPanle.png"))
            ++onBoard;
    EXPECT_EQ(onBoard, 4) << "the piece went back to the board";
    g.game.up(g.screen({600, 60}));
    g.game.frames(1);
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(g.press(fmt::format("PanButterPanle_{}.png", k))) << k;
        ASSERT_TRUE(g.dropAt({858, 98})) << k;
        g.lift();
        g.game.seconds(0.7);
    }
    EXPECT_TRUE(g.until([&] { return g.step() == 1; }, 1.5)) << "all four pieces still reach the pan";
}

TEST(DonutKitchen, EveryItemComesOnTheDonutsAndOnlyTheFiveDecorationSlotsAreRecorded) {
    DonutGame g(Play::order);
    std::array<int, 100> before{};
    g.cook();
    g.game.seconds(1.6);
    before = g.state().RankItem;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        for (int c = 1; c <= 5; ++c) {
            openCategory(g, c);
            auto t = scrolledIntoView(g, g.names.thumbOf(c, n), "Decoration_SubPenal.png");
            ASSERT_TRUE(t) << c;
            g.game.tap(t->box.centre());
            if (c == 5) {
                // The topping falls in its falling picture and then shows its own.
                EXPECT_TRUE(g.until([&] { return g.shown(fmt::format("DonetDecorationItem_5_1_{}.png", n)); }, 0.8));
            }
            g.game.seconds(1.9);
            EXPECT_TRUE(g.find(fmt::format("DonetDecorationItem_{}_{}.png", c, n))) << c;
            EXPECT_EQ(g.state().RankItem[static_cast<std::size_t>(10 + c)], n);
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i < 11 || i > 15) {
            EXPECT_EQ(g.state().RankItem[i], before[i]) << i;
        }
    }
}

TEST(DoughKitchens, TheOverlayAndTheItemPanelDrawOverOrUnderTheirNeighboursAsEachKitchenLaysThemOut) {
    struct Case {
        const KitchenNames* kitchen;
        bool overlayOverHud;
        std::string mainPanel;
        bool itemPanelOverMainPanel;
    };
    for (const Case& c : {Case{&kDonutNames, true, "Decoration_MainPenal.png", false},
                          Case{&kSandwichNames, true, "SendWhich_MainPenal.png", true},
                          Case{&kCookieNames, false, "Decoration_MainPenal.png", false}}) {
        SCOPED_TRACE(c.kitchen->className);
        Game g(*c.kitchen);
        g.openKitchen(Play::order);
        // The last of the gear's picture: the world's probe is one too.
        std::optional<std::size_t> gear, coins, mainPanel, itemPanel;
        const std::vector<NodeView> nodes = g.game.visibleNodes();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].content == "SettingItem1.png") gear = i;
            if (nodes[i].content == "CoinPenal.png") coins = i;
            if (nodes[i].content == c.mainPanel) mainPanel = i;
            if (nodes[i].content == "Decoration_SubPenal.png") itemPanel = i;
        }
        ASSERT_TRUE(gear && coins && mainPanel && itemPanel);
        EXPECT_EQ(*gear > *coins, c.overlayOverHud);
        EXPECT_EQ(*itemPanel > *mainPanel, c.itemPanelOverMainPanel);
    }
}

TEST(DoughKitchens, TheHandStandsAtTheCutterAsSoonAsItIsInAndTheCutterIsArmedHalfASecondLater) {
    struct Case {
        const KitchenNames* kitchen;
        std::string cutter;
    };
    for (const Case& c : {Case{&kDonutNames, "DonetBibu_{}.png"}, Case{&kSandwichNames, "SandWichBibu_{}.png"}}) {
        SCOPED_TRACE(c.kitchen->className);
        Game g(*c.kitchen);
        g.openKitchen(Play::order);
        // Step 19 cuts with the empty cutter, step 20 carries the cut piece with the loaded one.
        for (const auto& [step, image, armed] : {std::tuple{19, 1, 10}, std::tuple{20, 3, 20}}) {
            SCOPED_TRACE(step);
            const int armTag = armed;  // a lambda below takes it, which a structured binding can't be
            g.cook(step);
            const std::string cutter = fmt::format(fmt::runtime(c.cutter), image);
            auto tag = [&] { return g.find(cutter) ? g.find(cutter)->tag : -2; };
            ASSERT_TRUE(g.until([&] { return g.find("head_click1.png").has_value(); }, 3));
            const double handIn = g.time();
            EXPECT_NE(tag(), armTag) << "the hand shows before the cutter answers";
            EXPECT_TRUE(g.until([&] { return tag() == armTag; }, 0.6));
            EXPECT_NEAR(g.time() - handIn, 0.5, 0.05);
        }
    }
}

TEST(DoughKitchens, SwitchingTheOvenOffLeavesTheHandTappingUntilTheNextStepMovesIt) {
    struct Case {
        const KitchenNames* kitchen;
        int step;
    };
    for (const Case& c : {Case{&kDonutNames, 25}, Case{&kSandwichNames, 25}, Case{&kCookieNames, 20}}) {
        SCOPED_TRACE(c.kitchen->className);
        Game g(*c.kitchen);
        g.openKitchen(Play::order);
        g.cook(c.step);
        auto tag = [&] { return g.find("OvenBtn.png") ? g.find("OvenBtn.png")->tag : -2; };
        ASSERT_TRUE(g.until([&] { return tag() == 20; }, 2));
        g.settle();
        auto hand = [&] { return g.find("head_click1.png") ? g.find("head_click1.png") : g.find("head_click2.png"); };
        ASSERT_TRUE(hand());
        const Vec2 at = hand()->node->position();
        ASSERT_TRUE(g.tap("OvenBtn.png"));
        EXPECT_EQ(g.step(), c.step + 1);
        ASSERT_TRUE(hand()) << "the hand is still in view";
        EXPECT_EQ(hand()->node->position(), at);
    }
}

TEST(DonutKitchen, AGlazeOrAnIcingWipesOnAboveTheToppingAlreadyOnTheDonuts) {
    DonutGame g(Play::order);
    g.cook();
    g.game.seconds(1.6);
    decorate(g, 3, 2);
    const std::string topping = "DonetDecorationItem_3_2.png";
    for (int c : {1, 2}) {
        SCOPED_TRACE(c);
        openCategory(g, c);
        auto t = scrolledIntoView(g, g.names.thumbOf(c, 4), "Decoration_SubPenal.png");
        ASSERT_TRUE(t);
        g.game.tap(t->box.centre());
        // Past the thumbnail's pulse, half-way through the wipe.
        g.game.seconds(0.9);
        const std::string wiped = fmt::format("DonetDecorationItem_{}_4.png", c);
        std::optional<std::size_t> wipe, onTop;
        const std::vector<NodeView> nodes = g.game.visibleNodes();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].content == wiped && dynamic_cast<const eng::Bar*>(nodes[i].node)) wipe = i;
            if (nodes[i].content == topping) onTop = i;
        }
        ASSERT_TRUE(wipe && onTop);
        EXPECT_GT(*wipe, *onTop) << "the wipe draws over the topping";
        g.game.seconds(1.2);
    }
}

TEST(DonutKitchen, DoneBoxesTheDonutsAndLeavesNineAndAHalfSecondsLaterOrReturnsToTheContest) {
    struct Case {
        Play play;
        double ends;
        std::string next;
    };
    auto standIn = [](app::Context& ctx) { return std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize); };
    for (const Case& c : {Case{Play::order, 9.6, "Loding_Screen"}, Case{Play::contest, 6.3, "ContestView"}}) {
        SCOPED_TRACE(static_cast<int>(c.play));
        DonutGame g(c.play, {{"ContestView", standIn}});
        g.cook();
        g.game.seconds(1.6);
        decorate(g, 1, 2);
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        const double done = g.time();
        // The box closes 2 s into the last step, 6.3 s after the tap; a contest play never gets there.
        if (c.play == Play::order) {
            g.game.seconds(6.3 + 2.05 - (g.time() - done));
            EXPECT_EQ(g.station(), 4) << "at the counter";
            EXPECT_EQ(g.sprite("PakingPart_Up_4.png")->scale(), 1) << "the donuts are in their box";
        }
        // Within a few frames: the tap itself takes two.
        g.game.seconds(c.ends - 0.1 - (g.time() - done));
        EXPECT_EQ(g.scene(), "DonetMakingView");
        EXPECT_TRUE(g.until([&] { return g.scene() == c.next; }, 0.2));
    }
}

}  // namespace

TEST(DonutKitchen, AFingerThatFollowsTheHandDoesWhatItShows) {
    // Steps and how many drags their hands show: the sugar scooped and poured, the bowl set aside,
    // two spoonfuls of flour into the sieve, and the cutter's two trips, to the sheet and on to the dish.
    struct Case {
        int step;
        int drags;
    };
    const Case cases[] = {{5, 2}, {6, 1}, {8, 4}, {19, 1}, {20, 1}};
    for (const eng::Size frame : {eng::Size{1136, 640}, eng::Size{2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        DonutGame g(Play::none, frame);
        for (const Case& c : cases) {
            SCOPED_TRACE(fmt::format("step {}", c.step));
            g.cook(c.step);
            for (int d = 0; d < c.drags; ++d) {
                // A child watches the hand go once, then follows it: on its first pass after a
                // pour the flour scoop may still be under the pour's input lock.
                ASSERT_TRUE(g.handDrag()) << "drag " << d + 1;
                ASSERT_TRUE(g.followHand()) << "drag " << d + 1;
            }
            EXPECT_TRUE(g.until([&] { return g.step() == c.step + 1; }, 8));
        }
    }
}
