// The sandwich kitchen played by touch in the headless game: through the touch bot, and by the
// finger where a test needs to count cuts and strokes, time a lock or lose a release.

#include <algorithm>

#include "engine/bar.h"
#include "kitchen_game.h"

#include "contest/contest_view.h"

namespace {

using namespace kitchens_test;
using eng::Vec2;
using support::TouchBot;

/// A sandwich kitchen opened as `play` opens it.
struct SandwichGame : Game {
    explicit SandwichGame(Play play, Scenes scenes = {}) : Game(std::move(scenes), kSandwichNames) {
        openKitchen(play);
    }
    SandwichGame(Play play, eng::Size frame) : Game(Scenes{}, kSandwichNames, frame) { openKitchen(play); }

    /// A sprite by its picture, seen or not; the `nth` of that picture.
    const eng::Sprite* sprite(std::string_view image, int nth = 0) {
        for (const NodeView& n : game.visibleNodes())
            if (n.content == image)
                if (const auto* s = dynamic_cast<const eng::Sprite*>(n.node); s && nth-- == 0) return s;
        return nullptr;
    }
    int tagOf(std::string_view image) {
        const eng::Sprite* s = sprite(image);
        return s ? s->tag() : -2;
    }
    bool holding() { return game.sceneState().value("holding", false); }
    bool press(std::string_view image) {
        auto t = find(image);
        if (!t) return false;
        game.down(t->box.centre());
        game.frames(1);
        return true;
    }
    /// The finger to a world point, one move.
    void moveTo(Vec2 world) {
        last = world;
        game.move(screen(world));
        game.frames(1);
    }
    bool dropAt(Vec2 world) {
        for (int i = 0; i < 60 && holding(); ++i)
            moveTo(world + Vec2{static_cast<float>(i % 3) * 4, static_cast<float>(i % 2) * 4});
        return !holding();
    }
    void lift() {
        game.up(screen(last));
        game.frames(1);
    }
    int sounds(std::string_view name) {
        int n = 0;
        for (const auto& e : game.game().journal().entries())
            if (e.kind == "sound" && e.name == name) ++n;
        return n;
    }
    /// The icon of category `c` opens its strip when tapped.
    bool opens(int c) {
        if (!tap(names.iconOf(c))) return false;
        game.seconds(2.6);
        const auto thumb = stripThumb(*this, names.thumbOf(c, 1));
        return thumb && find(names.thumbOf(c, 1)) && thumb->box.w > 0;
    }
    /// The hint hand of the world, not the decoration panels' hand.
    const eng::Sprite* hand() {
        for (const NodeView& n : game.visibleNodes())
            if (n.content.starts_with("head_click") && n.node->parent() == game.kitchenWorld())
                return dynamic_cast<const eng::Sprite*>(n.node);
        return nullptr;
    }
    std::vector<const eng::Sprite*> arrows() {
        std::vector<const eng::Sprite*> out;
        for (const NodeView& n : game.visibleNodes())
            if (n.content == "common_ArrowIndication.png" && n.node->parent() == game.kitchenWorld())
                out.push_back(dynamic_cast<const eng::Sprite*>(n.node));
        return out;
    }
    /// The arrow that stands at a world point, if one does.
    const eng::Sprite* arrowAt(Vec2 world) {
        for (const eng::Sprite* a : arrows())
            if (a->position() == world) return a;
        return nullptr;
    }
    /// The flavour's thumbnail tapped, in the ice cream's open strip; the time of the tap.
    double tapFlavour(int n) {
        auto t = scrolledIntoView(*this, names.thumbOf(3, n), "Decoration_SubPenal.png");
        EXPECT_TRUE(t) << n;
        if (!t) return time();
        game.tap(t->box.centre());
        return time() - 1.0 / 60;
    }
    Vec2 last;
};

/// The lower layer's spread and topping on, and the ice cream's strip open.
void openIceCream(SandwichGame& g) {
    g.cook();
    g.game.seconds(1.6);
    decorate(g, 1, 1);
    decorate(g, 2, 1);
    openCategory(g, 3);
}

TEST(SandwichKitchen, EachWorkingStepEndsOnItsOwnMoveAndAStirMixOrRollKeepsItsCountOverALift) {
    struct Case {
        int step;
        const char* tool;
        Vec2 work;  // a world point where every move counts
        Vec2 wiggle;
        int moves;  // the move that ends the step; the counts start at 0
        bool lift;
    };
    for (const Case& c : {Case{2, "MakingSpoonPenal.png", {850, 200}, {15, 0}, 201, true},
                          Case{9, "FlowerCharni_3.png", {772, -500}, {15, 0}, 213, false},
                          Case{16, "ChoclateMixer_1.png", {815, -476}, {15, 0}, 201, true},
                          Case{18, "FlorStick_Anim_1.png", {1040, -680}, {0, 15}, 300, true}}) {
        SCOPED_TRACE(c.step);
        SandwichGame g(Play::none);
        g.cook(c.step);
        g.game.seconds(4);
        g.settle();
        int side = 1;
        auto work = [&](int moves) {
            for (int i = 0; i < moves; ++i) {
                side = -side;
                g.moveTo(c.work + c.wiggle * static_cast<float>(side));
            }
        };
        ASSERT_TRUE(g.press(c.tool)) << c.tool;
        int done = 0;
        if (c.lift) {
            work(100);
            done = 100;
            g.lift();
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
        g.lift();
    }
}

TEST(SandwichKitchen, TheKnifeCutsSixTimesInTheMarkersOrderAndALiftKeepsTheCuts) {
    SandwichGame g(Play::none);
    g.cook(28);
    ASSERT_TRUE(g.until([&] { return g.tagOf("SandWhichKinfe.png") == 10; }, 6));
    g.settle();
    // The knife's probe, 115 across, stands 128 right of and 52 above the finger: these fingers
    // bring its leading edge onto the markers after the first, one more each, left to right.
    const Vec2 finger[] = {{641, 15}, {685, -2}, {725, -28}, {776, -50}, {827, -59}, {863, -37}};
    // The top layer that stands free beside the dish, not the dish's picture of it.
    const eng::Sprite* top = g.sprite("SandWichComplate_2.png", 1);
    ASSERT_TRUE(top && top->parent() == g.game.kitchenWorld());
    const float x0 = top->position().x;
    ASSERT_TRUE(g.press("SandWhichKinfe.png"));
    // From the right end first: out of order, nothing is cut.
    for (int i = 5; i >= 3; --i) g.moveTo(finger[i]);
    EXPECT_EQ(top->position().x, x0);
    EXPECT_EQ(g.sounds("Knife.mp3"), 0);
    // The first two in order, then the knife is let go.
    g.moveTo(finger[0]);
    g.moveTo(finger[1]);
    EXPECT_EQ(top->position().x, x0 + 20);
    g.lift();
    g.game.seconds(1);
    EXPECT_EQ(g.step(), 28);
    ASSERT_TRUE(g.press("SandWhichKinfe.png"));
    for (int i = 2; i < 5; ++i) g.moveTo(finger[i]);
    EXPECT_EQ(top->position().x, x0 + 50) << "it goes on from the first marker not yet cut";
    EXPECT_EQ(g.sounds("Knife.mp3"), 5);
    g.moveTo(finger[5]);
    EXPECT_EQ(g.sounds("Knife.mp3"), 6);
    g.lift();
    // The top layer slides off; the next step follows 0.5 s after the knife is back.
    EXPECT_TRUE(g.until([&] { return g.step() == 29; }, 0.9));
    EXPECT_FLOAT_EQ(top->rotation(), 30);
}

TEST(SandwichKitchen, TheLowerLayerOpensItsCategoriesInTurnAndTheUpperLayerOnlyTheLastTwo) {
    SandwichGame g(Play::order);
    g.cook();
    g.game.seconds(1.6);
    EXPECT_EQ(g.step(), 29);
    EXPECT_FALSE(g.find("SendWichDecoIcon_4.png")) << "not in this stage";
    EXPECT_FALSE(g.find("SendWichDecoIcon_5.png"));
    EXPECT_FALSE(g.opens(2));
    EXPECT_FALSE(g.opens(3));
    decorate(g, 1, 3);
    EXPECT_FALSE(g.opens(3));
    EXPECT_TRUE(g.opens(2));
    applyItem(g, 2, 4);
    EXPECT_TRUE(g.opens(3));
    EXPECT_FALSE(g.find("CommonDoneButton.png")) << "the ice cream comes first";
    iceCream(g, 6);
    finishLowerLayer(g);
    EXPECT_FALSE(g.opens(1)) << "the lower layer is done";
    EXPECT_FALSE(g.opens(3));
    decorate(g, 4, 2);
    decorate(g, 5, 7);
    const auto& rank = g.state().RankItem;
    EXPECT_EQ((std::array{rank[11], rank[12], rank[13], rank[14], rank[15], rank[16], rank[17]}),
              (std::array{3, 4, 6, 2, 7, 6, 6}));
    for (const char* item :
         {"SandWDcoration_1_3.png", "SandWDcoration_2_4.png", "SandWDcoration_3_6_1.png", "SandWDcoration_3_6_2.png",
          "SandWDcoration_3_6_3.png", "SandWDcoration_4_2.png", "SandWDcoration_5_7.png"})
        EXPECT_TRUE(g.find(item)) << item;
}

TEST(SandwichKitchen, EachScoopTakesTwentyStrokesAndOnlyThenRecordsItsFlavourWhichMayDifferFromSpotToSpot) {
    SandwichGame g(Play::none);
    g.cook();
    g.game.seconds(1.6);
    decorate(g, 1, 1);
    decorate(g, 2, 1);
    decorate(g, 3, 2);
    // The first scoop in flavour 2, the other two in flavour 9.
    const TouchBot::Outcome o = g.bot.cookUntil([&] { return g.shown("SandWDcoration_3_2_0.png") && !g.holding(); });
    ASSERT_TRUE(o.reached) << o.why;
    g.game.seconds(2.2);
    applyItem(g, 3, 9);
    g.cook(30);
    ASSERT_TRUE(g.until([&] { return g.tagOf("IceCreamKnifePenal.png") == 10; }, 5));
    g.settle();
    // The ice-cream knife works 120 right of and above the finger: over each scoop in turn.
    const Vec2 finger[] = {{2168, -409}, {2080, -390}, {2005, -358}};
    const std::size_t slot[] = {13, 16, 17};
    const int flavour[] = {2, 9, 9};
    ASSERT_TRUE(g.press("IceCreamKnifePenal.png"));
    for (int spot = 0; spot < 3; ++spot) {
        SCOPED_TRACE(spot);
        for (int stroke = 1; stroke < 20; ++stroke)
            g.moveTo(finger[spot] + Vec2{static_cast<float>(stroke % 2) * 6, 0});
        EXPECT_EQ(g.state().RankItem[slot[spot]], 0) << "one stroke short";
        g.moveTo(finger[spot]);
        EXPECT_EQ(g.state().RankItem[slot[spot]], flavour[spot]);
        EXPECT_TRUE(g.shown(fmt::format("SandWDcoration_3_{}_{}.png", flavour[spot], spot + 1)));
    }
    g.lift();
    EXPECT_TRUE(g.until([&] { return doneAt(g, 30); }, 3)) << "Done is back";
}

TEST(SandwichKitchen, AFlavourSendsThePanelsAsideAtItsTapBringsTheBoxAfterItsSquashAndLocksInputForOnePointTwoSeconds) {
    SandwichGame g(Play::none);
    openIceCream(g);
    const eng::Sprite* items = g.sprite("Decoration_SubPenal.png");
    const eng::Sprite* icons = g.sprite("SendWhich_MainPenal.png");
    const eng::Sprite* box = g.sprite("IceCreamBox_Up.png");
    ASSERT_TRUE(items && icons && box);
    const Vec2 itemsAt = items->position(), iconsAt = icons->position(), boxAt = box->position();
    const double tapped = g.tapFlavour(5);
    g.game.seconds(0.35 - (g.time() - tapped));
    EXPECT_GT(items->position().x, itemsAt.x) << "the strip moves aside at the tap";
    EXPECT_GT(icons->position().x, iconsAt.x) << "and the icons' panel";
    EXPECT_FALSE(box->runsAnyAction()) << "the box waits for the thumbnail's squash";
    g.game.seconds(0.45 - (g.time() - tapped));
    EXPECT_TRUE(box->runsAnyAction());
    g.game.seconds(0.7 - (g.time() - tapped));
    EXPECT_GT(box->position().x, boxAt.x) << "on its way in";
    // The scoop's holder is in by 1.1 s; input opens at 1.2 s.
    g.game.seconds(1.15 - (g.time() - tapped));
    ASSERT_TRUE(g.press("IceCreamSpponPenal.png"));
    EXPECT_FALSE(g.holding()) << "still locked";
    g.game.up(g.find("IceCreamSpponPenal.png")->box.centre());
    g.game.seconds(1.25 - (g.time() - tapped));
    ASSERT_TRUE(g.press("IceCreamSpponPenal.png"));
    EXPECT_TRUE(g.holding()) << "open after 1.2 s";
}

TEST(SandwichKitchen, TheScoopsHandWaitsAtItsStartBeforeEveryPassAndTheScoopsTakeArrowsZeroToTwo) {
    SandwichGame g(Play::none);
    openIceCream(g);
    EXPECT_EQ(g.arrows().size(), 11u) << "arrows 0 to 10";
    g.tapFlavour(4);
    // The hand's pass, from where it waits, the wait and the pass's length.
    auto waitsBeforeEveryPass = [&](Vec2 from, double wait, double pass) {
        const eng::Sprite* hand = g.hand();
        ASSERT_TRUE(hand);
        const Vec2 parked{100000, 100000};
        ASSERT_TRUE(
            g.until([&] { return hand->visible() && hand->position() != from && hand->position() != parked; }, 3))
            << "on its way";
        // Back where it starts: it waits there, then goes again.
        ASSERT_TRUE(g.until([&] { return hand->position() == from; }, pass + 0.1)) << "back";
        g.game.seconds(wait - 0.1);
        EXPECT_EQ(hand->position(), from) << "waiting before the second pass";
        g.game.seconds(0.2);
        EXPECT_NE(hand->position(), from) << "on its second pass";
    };
    {
        SCOPED_TRACE("the holder's hand");
        waitsBeforeEveryPass({2227, -181}, 0.5, 2);
    }
    // Each scoop's arrow, by spot, at the box and over the cake.
    std::array<const eng::Sprite*, 3> atBox{}, atCake{};
    const Vec2 box[] = {{1912, -63}, {1884, -135}, {1863, -192}};
    const Vec2 cake[] = {{2292, -241}, {2204, -224}, {2125, -205}};
    auto watchArrows = [&] {
        for (std::size_t k = 0; k < 3; ++k) {
            if (const eng::Sprite* a = g.arrowAt(box[k])) atBox[k] = a;
            if (const eng::Sprite* a = g.arrowAt(cake[k])) atCake[k] = a;
        }
    };
    TouchBot::Outcome o = g.bot.cookUntil([&] {
        watchArrows();
        return g.tagOf("IceCreamSpponMove_1.png") == 10 && !g.holding();
    });
    ASSERT_TRUE(o.reached) << o.why;
    {
        SCOPED_TRACE("the full scoop's hand");
        waitsBeforeEveryPass({1883, -189}, 0.2, 2);
    }
    o = g.bot.cookUntil([&] {
        watchArrows();
        return g.step() == 30;
    });
    ASSERT_TRUE(o.reached) << o.why;
    ASSERT_TRUE(g.until([&] { return g.tagOf("IceCreamKnifePenal.png") == 10; }, 5));
    g.settle();
    ASSERT_TRUE(g.press("IceCreamKnifePenal.png"));
    std::array<const eng::Sprite*, 3> knife{};
    for (std::size_t k = 0; k < 3; ++k) knife[k] = g.arrowAt(cake[k]);
    const std::vector<const eng::Sprite*> all = g.arrows();
    auto index = [&](const eng::Sprite* a) {
        return static_cast<int>(std::find(all.begin(), all.end(), a) - all.begin());
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const auto s = static_cast<std::size_t>(k);
        ASSERT_TRUE(atBox[s] && atCake[s] && knife[s]);
        EXPECT_EQ(atBox[s], atCake[s]) << "one arrow for a scoop, at the box and over the cake";
        // The arrows are made in their order, 0 first, and drawn so.
        EXPECT_EQ(index(atBox[s]), k) << "a scoop's arrow is its spot's";
        EXPECT_EQ(index(knife[s]), k + 1) << "the knife's arrows are 1 to 3";
    }
    g.lift();
}

TEST(SandwichKitchen, TheIceCreamMayBeMadeAgainAfterItIsSmoothedAndTheNewFlavourIsRecorded) {
    SandwichGame g(Play::none);
    g.cook();
    g.game.seconds(1.6);
    iceCream(g, 3);
    EXPECT_EQ((std::array{g.state().RankItem[13], g.state().RankItem[16], g.state().RankItem[17]}),
              (std::array{3, 3, 3}));
    // The ice cream's strip is still open: a flavour tapped brings the box back.
    applyItem(g, 3, 8);
    EXPECT_FALSE(g.find("CommonDoneButton.png")) << "Done waits for the new ice cream";
    EXPECT_EQ(g.state().RankItem[13], 3) << "nothing is recorded before it is smoothed";
    g.cook();
    ASSERT_TRUE(g.until([&] { return doneAt(g, 30); }, 5));
    EXPECT_EQ((std::array{g.state().RankItem[13], g.state().RankItem[16], g.state().RankItem[17]}),
              (std::array{8, 8, 8}));
    EXPECT_TRUE(g.find("SandWDcoration_3_8_1.png"));
}

TEST(SandwichKitchen, DoneEndsTheKitchenByTheContestHalfASecondIntoTheLastStepOrByTheBoxThreeSecondsLater) {
    struct Case {
        Play play;
        double ends;  // after the tap: the press, 6 s to the last step, then its own time
        std::string next;
    };
    for (const Case& c :
         {Case{Play::contest, 0.3 + 6 + 0.5, "ContestView"}, Case{Play::order, 0.3 + 6 + 3.3, "Loding_Screen"}}) {
        SCOPED_TRACE(c.next);
        SandwichGame g(c.play);
        g.cook();
        g.game.seconds(1.6);
        iceCream(g, 4);
        finishLowerLayer(g);
        decorate(g, 5, 2);
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        const double done = g.time();
        if (c.play == Play::order) {
            g.game.seconds(0.3 + 6 + 2.1 - (g.time() - done));
            EXPECT_EQ(g.station(), 5) << "at the counter";
            EXPECT_EQ(g.sprite("PakingPart_Up_2.png")->scale(), 1) << "the cake is in its box";
        }
        g.game.seconds(c.ends - 0.1 - (g.time() - done));
        EXPECT_EQ(g.scene(), "SendwichMakingView");
        if (c.play == Play::contest) {
            EXPECT_EQ(g.station(), 4) << "the camera stays at the decoration";
            EXPECT_EQ(g.sprite("PakingPart_Up_2.png")->scale(), 0) << "no box";
        }
        EXPECT_TRUE(g.until([&] { return g.scene() == c.next; }, 0.2));
        EXPECT_EQ(g.state().WhichFullAdDisplay, c.play == Play::order ? 2 : 0);
    }
}

TEST(SandwichKitchen, ASpreadPutOnAgainBringsTheToppingBackWithOnePutAndLeavesNoSoundLooping) {
    SandwichGame g(Play::none);
    g.cook();
    g.game.seconds(1.6);
    decorate(g, 1, 2);
    decorate(g, 2, 5);
    const int puts = g.sounds("put sound.mp3");
    auto topping = [&] {
        for (const NodeView& n : g.game.visibleNodes())
            if (n.content == "SandWDcoration_2_5.png") return n;
        return NodeView{};
    };
    ASSERT_TRUE(topping().node);
    const float home = topping().node->position().y;
    openCategory(g, 1);
    auto t = scrolledIntoView(g, g.names.thumbOf(1, 8), "Decoration_SubPenal.png");
    ASSERT_TRUE(t);
    g.game.tap(t->box.centre());
    // Once the spread is on, the topping comes down onto it again, in sight from the top.
    ASSERT_TRUE(g.until(
        [&] {
            const NodeView v = topping();
            return v.node && v.node->position().y > home + 50;
        },
        2));
    EXPECT_EQ(topping().opacity, 255);
    g.game.seconds(2);
    EXPECT_TRUE(g.game.loopingSounds().empty()) << g.game.loopingSounds().front();
    EXPECT_EQ(g.sounds("put sound.mp3"), puts + 1);
    EXPECT_TRUE(g.find("SandWDcoration_2_5.png")) << "the topping is back";
    EXPECT_EQ(g.state().RankItem[12], 5);
}

TEST(SandwichKitchen, TheUpperLayersSpreadIsWipedOnAboveItsTopping) {
    SandwichGame g(Play::none);
    g.cook();
    g.game.seconds(1.6);
    finishLowerLayer(g);
    decorate(g, 5, 3);
    openCategory(g, 4);
    const std::string thumb = g.names.thumbOf(4, 6);
    auto t = scrolledIntoView(g, thumb, "Decoration_SubPenal.png");
    ASSERT_TRUE(t);
    g.game.tap(t->box.centre());
    const eng::Bar* wipe = nullptr;
    ASSERT_TRUE(g.until(
        [&] {
            for (const NodeView& n : g.game.visibleNodes())
                if (n.content == "SandWDcoration_4_6.png")
                    if (const auto* bar = dynamic_cast<const eng::Bar*>(n.node)) wipe = bar;
            return wipe != nullptr;
        },
        1));
    EXPECT_EQ(wipe->parent(), g.sprite("SandWDcoration_5_3.png")->parent()) << "on the upper layer";
    EXPECT_EQ(wipe->z(), 4);
    g.game.seconds(1.5);
    EXPECT_TRUE(g.find("SandWDcoration_4_6.png")) << "the spread is on";
    EXPECT_EQ(g.state().RankItem[14], 6);
}

TEST(SandwichKitchen, TheMixingBowlTakesNoLiftBetweenTheMixingAndItsOwnStep) {
    SandwichGame g(Play::none);
    g.cook(17);
    g.game.seconds(1.1);
    EXPECT_EQ(g.tagOf("FloarBowal_Back_1.png"), 0) << "the drill's mark went with the mixing";
    ASSERT_TRUE(g.press("FloarBowal_Back_1.png"));
    EXPECT_FALSE(g.holding());
    g.game.up(g.find("FloarBowal_Back_1.png")->box.centre());
    g.cook(18);
    EXPECT_EQ(g.step(), 18);
}

TEST(SandwichKitchen, AScoopKeepsInputShutUntilTheSpoonIsBackAndFullSoItScoopsOnce) {
    SandwichGame g(Play::none);
    g.cook(5);
    ASSERT_TRUE(g.until([&] { return g.tagOf("FlourSpoon_1.png") == 10; }, 6));
    g.settle();
    ASSERT_TRUE(g.press("FlourSpoon_1.png"));
    ASSERT_TRUE(g.dropAt({1124, -423})) << "the scoop at the bag";
    const double scooped = g.time();
    g.lift();
    g.game.seconds(1.05 - (g.time() - scooped));
    ASSERT_TRUE(g.press("FlourSpoon_1.png"));
    EXPECT_FALSE(g.holding()) << "no grab while the spoon comes back";
    g.game.up(g.find("FlourSpoon_1.png")->box.centre());
    g.game.seconds(0.3);
    EXPECT_EQ(g.tagOf("FlourSpoon_1.png"), 20) << "full once, and ready to pour";
}

TEST(SandwichKitchen, APickUpWhileAnEggIsStillHeldPutsThatEggBackOnItsDish) {
    SandwichGame g(Play::none);
    g.cook(7);
    ASSERT_TRUE(g.until([&] { return g.tagOf("EggPenalDish.png") == 10; }, 8));
    g.settle();
    ASSERT_TRUE(g.press("EggOnDish.png"));
    ASSERT_TRUE(g.holding());
    g.moveTo({1000, -600});
    // The lift comes while a popup shuts input, and is lost; the next press finds the egg held.
    g.state().isPlayAreaPopupOpen = true;
    g.lift();
    g.state().isPlayAreaPopupOpen = false;
    ASSERT_TRUE(g.holding());
    ASSERT_TRUE(g.press("EggPenalDish.png"));
    g.game.seconds(0.7);
    EXPECT_FALSE(g.holding());
    EXPECT_TRUE(g.find("EggOnDish.png")) << "the egg is back";
    EXPECT_TRUE(g.find("EggOnDish.png") && g.sprite("EggOnDish.png", 1) && g.sprite("EggOnDish.png", 0)->visible() &&
                g.sprite("EggOnDish.png", 1)->visible())
        << "both eggs on the dish";
    g.lift();
    // Both eggs still reach the bowl: each carried there, then knocked and poured as the hand
    // shows.
    for (int egg = 0; egg < 2; ++egg) {
        SCOPED_TRACE(egg);
        g.game.seconds(2.5);  // the last pour's lock
        g.settle();
        ASSERT_TRUE(g.press("EggOnDish.png"));
        // Set down on the bowl's rim, the egg keeps the dish busy until it is poured.
        for (int i = 0; i < 60 && g.tagOf("EggPenalDish.png") == 10; ++i)
            g.moveTo(Vec2{772, -544} + Vec2{static_cast<float>(i % 3) * 4, static_cast<float>(i % 2) * 4});
        ASSERT_NE(g.tagOf("EggPenalDish.png"), 10) << "on the rim";
        g.lift();
        const TouchBot::Outcome o =
            g.bot.cookUntil([&] { return g.step() == 8 || (egg == 0 && g.tagOf("EggPenalDish.png") == 10); });
        ASSERT_TRUE(o.reached) << o.why;
    }
    EXPECT_TRUE(g.until([&] { return g.step() == 8; }, 1));
}

TEST(SandwichKitchen, AToolLetGoShortOfItsTargetGoesBackAndTheCakeIsStillMade) {
    // The cutter both ways, the dish, a scoop, and the upper layer.
    for (int step : {19, 20, 22, 29, 31}) {
        SCOPED_TRACE(step);
        SandwichGame g(Play::none);
        g.bot.slipAt(step);
        g.cook();
        g.game.seconds(1.6);
        finishLowerLayer(g);
        EXPECT_EQ(g.step(), 32);
        // The bot counts its slips over all its plays of this kitchen.
        EXPECT_EQ(g.bot.cook().slips, 1);
    }
}

}  // namespace

TEST(SandwichKitchen, AFingerThatFollowsTheHandsScoopsSpreadsAndLaysTheTopLayer) {
    for (const eng::Size frame : {eng::Size{1136, 640}, eng::Size{2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        SandwichGame g(Play::none, frame);
        openIceCream(g);
        g.tapFlavour(2);
        for (int spot = 0; spot < 3; ++spot) {
            SCOPED_TRACE(fmt::format("scoop {}", spot + 1));
            // The empty scoop to the box, where it fills; then the full scoop to its spot on the cake.
            ASSERT_TRUE(g.followHand()) << "the holder's hand";
            ASSERT_TRUE(g.until([&] { return g.tagOf("IceCreamSpponMove_1.png") == 10; }, 3)) << "not filled";
            ASSERT_TRUE(g.followHand()) << "the full scoop's hand";
            ASSERT_TRUE(g.until([&] { return g.tagOf("IceCreamSpponMove_1.png") != 10; }, 3)) << "not dropped";
            g.game.seconds(1.5);
        }
        ASSERT_TRUE(g.until([&] { return g.step() == 30; }, 2));
        // The knife's hand crosses all three scoops: each pass counts on each, and a second pass
        // along the same path, with no hand to show it again, finishes them.
        g.game.seconds(1.5);
        const auto knife = g.handDrag();
        ASSERT_TRUE(knife) << "the knife's hand";
        for (int pass = 0; pass < 2; ++pass) {
            const auto [from, to] = *knife;
            g.game.down(from);
            g.game.frames(1);
            for (int i = 1; i <= 50; ++i) {
                g.game.move(from + (to - from) * (static_cast<float>(i) / 50));
                g.game.frames(1);
            }
            g.game.up(to);
            g.game.seconds(2);
        }
        g.game.seconds(2);
        for (int slot : {13, 16, 17}) EXPECT_EQ(g.state().RankItem[static_cast<std::size_t>(slot)], 2) << slot;
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        ASSERT_TRUE(g.until([&] { return g.step() == 31; }, 3));
        ASSERT_TRUE(g.followHand()) << "the top layer's hand";
        EXPECT_TRUE(g.until([&] { return g.step() == 32; }, 4));
    }
}

TEST(SandwichKitchen, TheCategoryHandsFingertipStandsWellInsideTheIconItShowsAndATapThereOpensIt) {
    // The hand stands 37 to 39 below each icon's middle: the icon's box must reach past it.
    constexpr float kRoom = 8;
    for (const eng::Size frame : {eng::Size{1136, 640}, eng::Size{2400, 1080}, eng::Size{2048, 1536}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        SandwichGame g(Play::none, frame);
        g.cook();
        for (int c = 1; c <= 3; ++c) {
            SCOPED_TRACE(fmt::format("icon {}", c));
            // The panels' hand, on screen.
            const auto tapHand = [&]() -> std::optional<Vec2> {
                for (const NodeView& n : g.game.visibleNodes())
                    if (n.shown && n.opacity > 0 && n.content.starts_with("head_click") &&
                        n.node->parent() != g.game.kitchenWorld() && n.box.centre().x < 5000)
                        return n.box.centre();
                return std::nullopt;
            };
            ASSERT_TRUE(g.until([&] { return tapHand().has_value(); }, 6)) << "the hand shows";
            g.game.seconds(1);  // a child watches it tap once or twice, as the icon pops in
            const std::optional<Vec2> tip = tapHand();
            const auto icon = g.find(g.names.iconOf(c));
            ASSERT_TRUE(tip && icon);
            const eng::Rect& b = icon->box;
            EXPECT_GE(std::min({tip->x - b.x, b.x + b.w - tip->x, tip->y - b.y, b.y + b.h - tip->y}), kRoom)
                << "fingertip (" << tip->x << ", " << tip->y << "), icon [" << b.x << ", " << b.y << ", " << b.w
                << " x " << b.h << "]";
            g.game.tap(*tip);
            g.game.seconds(2.6);
            const auto thumb = stripThumb(g, g.names.thumbOf(c, 1));
            ASSERT_TRUE(thumb && g.find(g.names.thumbOf(c, 1))) << "its strip opened";
            if (c < 3) applyItem(g, c, 1);
        }
    }
}
