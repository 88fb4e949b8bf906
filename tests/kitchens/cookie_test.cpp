// The cookie kitchen played by touch in the headless game: through the touch bot, and by the finger
// where a test needs to count moves, read the scale, choose the cutters or time a step.

#include <set>

#include "kitchen_game.h"
#include "kitchens/cookie/cookie_making_view.h"

namespace {

using namespace kitchens_test;
using eng::Vec2;
using support::TouchBot;

constexpr std::array<Vec2, 5> kSpotArrows{{{983, -590}, {1105, -590}, {928, -690}, {1047, -690}, {1166, -682}}};
constexpr std::array<Vec2, 5> kSlotArrows{{{463, -567}, {598, -570}, {412, -649}, {536, -666}, {656, -651}}};

/// A cookie kitchen opened as `play` opens it.
struct CookieGame : Game {
    explicit CookieGame(Play play, Scenes scenes = {}, eng::Size frame = {1136, 640})
        : Game(std::move(scenes), kCookieNames, frame) {
        // A book order of cookies asks for a shape too.
        state().OrderItem[1] = orders::toRow({.OrderCustomer = 4,
                                              .OrderScene = app::kCookie,
                                              .OrderCategory = {1},
                                              .OrderCategoryItem = {1},
                                              .OrderExtra1 = 3});
        openKitchen(play);
    }

    /// Presses at a screen point, jumps to a world point and wiggles on it a few frames, then lets
    /// go: a drag whose way meets nothing else.
    void dragTo(Vec2 from, Vec2 world) {
        game.down(from);
        game.frames(1);
        for (const Vec2 by : {Vec2{0, 0}, Vec2{-4, -4}, Vec2{-8, -8}, Vec2{-12, -12}, Vec2{4, -8}}) {
            game.move(screen(world + by));
            game.frames(1);
        }
        game.up(screen(world));
        game.frames(1);
    }
    /// Cuts cookie `slot` with `cutter` at dough spot `spot`, by touch.
    void cut(int cutter, int spot, int slot) {
        auto c = find(fmt::format("FlorShapePanleItem_{}.png", cutter));
        ASSERT_TRUE(c) << "cutter " << cutter;
        dragTo(c->box.centre(), kSpotArrows[static_cast<std::size_t>(spot - 1)]);
        game.seconds(2.6);
        auto loaded = find(fmt::format("MoveShapeB_{}_1.png", cutter));
        ASSERT_TRUE(loaded) << "the cutter holds its shape";
        dragTo(loaded->box.centre(), kSlotArrows[static_cast<std::size_t>(slot - 1)]);
        game.seconds(2.6);
    }
    cookie::CookiMakingView* kitchen() {
        for (const auto& child : game.engine().scene()->children())
            if (auto* k = dynamic_cast<cookie::CookiMakingView*>(child.get())) return k;
        return nullptr;
    }
    /// The scale's read-out, as it shows.
    std::string grams() {
        for (const NodeView& n : game.visibleNodes())
            if (n.isText && n.shown && n.content != ".gm")
                if (const auto* scale = dynamic_cast<const eng::Sprite*>(n.node->parent());
                    scale && scale->image() == "WaigthMachine.png")
                    return n.content;
        return "";
    }
};

TEST(CookieKitchen, TheFirstStepComesAfterTheWalkInOrFourSecondsInAndOnlyAPlayWithAnOrderHasACustomer) {
    struct Case {
        Play play;
        double station;
        double firstStep;
    };
    for (const Case& c : {Case{Play::walkIn, 21, 22.5}, Case{Play::order, 1.5, 4}, Case{Play::contest, 1.5, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.play));
        CookieGame g(c.play);
        EXPECT_EQ(g.state().WhichLevel, app::kCookie);
        EXPECT_EQ(g.state().exitName, "CookiMakingViewExit");
        EXPECT_EQ(g.state().whichViewComplate, "CookiMakingViewComplate");
        EXPECT_FLOAT_EQ(g.world()[2], 0.35f) << "the wide view";
        EXPECT_EQ(g.startingWith("PlayAreaCharacter_").has_value(), c.play != Play::contest);
        if (c.play == Play::order) {
            EXPECT_FALSE(g.find("PlayAreaCharacter_4.png")) << "she stays out of view";
        }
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
        g.game.seconds(2);
        EXPECT_FLOAT_EQ(g.world()[2], 1) << "every station is at full size";
    }
}

TEST(CookieKitchen, EachWorkingStepEndsOnItsOwnMoveAndAStirMixOrRollKeepsItsCountOverALift) {
    struct Case {
        int step;
        const char* tool;
        Vec2 work;  // a world point where every move counts
        Vec2 wiggle;
        int moves;  // the move that ends the step; the count starts at the unset tag
        bool lift;
    };
    for (const Case& c : {Case{2, "MakingSpoonPenal.png", {850, 200}, {15, 0}, 202, true},
                          Case{9, "FlowerCharni_4.png", {772, -500}, {15, 0}, 214, false},
                          Case{12, "ChoclateMixer_1.png", {815, -476}, {15, 0}, 202, true},
                          Case{14, "FlorStick_Anim_1.png", {1040, -680}, {0, 15}, 301, true}}) {
        SCOPED_TRACE(c.step);
        CookieGame g(Play::none);
        g.cook(c.step);
        // The dough's landing leaves 2 s before the rolling pin comes in, 1.4 s before it is armed.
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
        auto pickUp = [&] {
            auto tool = g.find(c.tool);
            ASSERT_TRUE(tool) << c.tool;
            g.game.down(tool->box.centre());
            g.game.frames(1);
        };
        pickUp();
        int done = 0;
        if (c.lift) {
            work(100);
            done = 100;
            g.game.up(g.screen(c.work));
            g.game.seconds(2.5);
            g.settle();
            EXPECT_EQ(g.step(), c.step);
            pickUp();
        }
        work(c.moves - 1 - done);
        g.game.seconds(0.5);
        EXPECT_EQ(g.step(), c.step) << "one move short";
        work(1);
        EXPECT_TRUE(g.until([&] { return g.step() == c.step + 1; }, 0.4));
        g.game.up(g.screen(c.work));
    }
}

TEST(CookieKitchen, AToolLetGoShortOfItsTargetGoesBackAndTheRecipeStillFinishes) {
    // A butter piece, the weighed bowl, the sugar poured, the dough, a cutter and the tray.
    for (int step : {0, 6, 10, 13, 15, 17}) {
        SCOPED_TRACE(step);
        CookieGame g(Play::none);
        g.bot.slipAt(step);
        const TouchBot::Outcome o = g.bot.cook();
        ASSERT_TRUE(o.reached) << o.why;
        EXPECT_EQ(o.slips, 1);
        EXPECT_TRUE(g.decorating());
    }
}

TEST(CookieKitchen, TheScaleCountsToFortyByTwosAndReadsNoughtWhileTheBowlIsLifted) {
    CookieGame g(Play::none);
    g.cook(5);
    g.game.seconds(5.5);
    g.settle();
    EXPECT_EQ(g.grams(), "0");
    auto spoon = g.find("FlourSpoon_1.png");
    ASSERT_TRUE(spoon);
    g.dragTo(spoon->box.centre(), {1124, -423});
    g.game.seconds(1.5);
    spoon = g.find("FlourSpoon_1.png");
    ASSERT_TRUE(spoon);
    g.game.down(spoon->box.centre());
    g.game.frames(1);
    g.settle();
    std::vector<std::string> shown{g.grams()};
    g.game.move(g.screen(Vec2{759, -509} + Vec2{-4, -4}));
    for (int i = 0; i < 5 * 60; ++i) {
        g.game.frames(1);
        if (g.grams() != shown.back()) shown.push_back(g.grams());
    }
    g.game.up(g.screen({759, -509}));
    std::vector<std::string> expected;
    for (int grams = 0; grams <= 40; grams += 2) expected.push_back(std::to_string(grams));
    EXPECT_EQ(shown, expected);

    ASSERT_TRUE(g.until([&] { return g.step() == 6; }, 3));
    g.game.seconds(2);
    auto bowl = g.find("SugerBowl_Back.png");
    ASSERT_TRUE(bowl);
    g.game.down(bowl->box.centre());
    g.game.frames(1);
    EXPECT_EQ(g.grams(), "0") << "lifted";
    g.game.move(bowl->box.centre() + Vec2{10, 0});
    g.game.frames(1);
    g.game.up(bowl->box.centre() + Vec2{10, 0});
    g.game.seconds(1);
    EXPECT_EQ(g.grams(), "40") << "put back";
}

TEST(CookieKitchen, TheMixingBowlCannotBeLiftedBeforeItsStepArmsItAndTheDoughIsLaidOnce) {
    CookieGame g(Play::none);
    g.cook(13);
    EXPECT_EQ(g.find("FloarBowal_Back_1.png")->tag, 0) << "mixing leaves the bowl unarmed";
    // The step starts 1 s after the mixing; the bowl is in place 0.9 s later and armed at 1.4 s.
    g.game.seconds(2.1);
    auto bowl = g.find("FloarBowal_Back_1.png");
    ASSERT_TRUE(bowl);
    g.dragTo(bowl->box.centre(), {1050, -550});
    g.game.seconds(0.1);
    EXPECT_FALSE(g.shown("FlorPenalAnimation_0.png")) << "no dough lifted before the bowl is armed";
    EXPECT_EQ(g.step(), 13);
    g.game.seconds(1);
    g.settle();
    bowl = g.find("FloarBowal_Back_1.png");
    g.dragTo(bowl->box.centre(), {1050, -550});
    EXPECT_TRUE(g.until([&] { return g.step() == 14; }, 3)) << "the dough is on the table";
    g.game.seconds(6);
    EXPECT_EQ(g.step(), 14);
}

TEST(CookieKitchen, EachCookieTakesTheShapeOfItsCutterByItsTraySlotAndTheCuttersRestOnceAllAreLaid) {
    CookieGame g(Play::none);
    g.cook(15);
    g.game.seconds(3.5);
    g.settle();
    g.cut(3, 1, 1);
    EXPECT_EQ(g.state().RankItem[10], 3);
    EXPECT_TRUE(g.shown("CookiShapeDish_3.png"));
    // While a stamped cutter waits at the dough no other cutter is taken.
    auto heart = g.find("FlorShapePanleItem_2.png");
    ASSERT_TRUE(heart);
    g.dragTo(heart->box.centre(), kSpotArrows[1]);
    g.game.seconds(2.6);
    ASSERT_TRUE(g.find("MoveShapeB_2_1.png"));
    auto uncut = [&] {
        int n = 0;
        for (const NodeView& v : g.game.visibleNodes()) n += v.shown && v.content == "FlorPenalShape_0.png";
        return n;
    };
    EXPECT_EQ(uncut(), 3);
    auto cutter4 = g.find("FlorShapePanleItem_4.png");
    ASSERT_TRUE(cutter4);
    g.dragTo(cutter4->box.centre(), kSpotArrows[2]);
    g.game.seconds(1);
    EXPECT_TRUE(g.find("FlorShapePanleItem_4.png")) << "cutter 4 stays on the panel";
    EXPECT_EQ(uncut(), 3);
    g.dragTo(g.find("MoveShapeB_2_1.png")->box.centre(), kSlotArrows[4]);
    g.game.seconds(2.6);
    g.cut(5, 3, 2);
    g.cut(1, 4, 3);
    // The fifth by hand, to time what follows it.
    g.dragTo(g.find("FlorShapePanleItem_3.png")->box.centre(), kSpotArrows[4]);
    g.game.seconds(2.6);
    g.dragTo(g.find("MoveShapeB_3_1.png")->box.centre(), kSlotArrows[3]);
    ASSERT_TRUE(g.until([&] { return g.step() == 16; }, 2));
    EXPECT_EQ((std::array{g.state().RankItem[10], g.state().RankItem[20], g.state().RankItem[30],
                          g.state().RankItem[40], g.state().RankItem[50]}),
              (std::array{3, 5, 1, 3, 2}));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(g.startingWith(fmt::format("FlorShapePanleItem_{}.png", i))->tag, 0) << "cutter " << i;
    // A cutter touched as the panel leaves does not stop the hand that arms the oven door.
    g.game.seconds(0.72);
    ASSERT_TRUE(g.tap("FlorShapePanleItem_5.png"));
    g.game.seconds(3);
    g.settle();
    ASSERT_TRUE(g.tap("OvenDoor_1.png"));
    EXPECT_TRUE(g.until([&] { return g.shown("OvenDoor_2.png"); }, 0.2));

    g.cook();
    g.game.seconds(1.5);
    for (int k = 1; k <= 5; ++k) {
        auto c = decorationCookie(g, k);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->content,
                  fmt::format("DecorationCooki_{}.png", g.state().RankItem[static_cast<std::size_t>(10 * k)]));
    }
}

TEST(CookieKitchen, ItemsFollowEachCookiesShapeAndTheBoxedCookiesKeepThem) {
    CookieGame g(Play::order);
    g.cook(15);
    g.game.seconds(3.5);
    g.settle();
    const int shapes[] = {3, 1, 5, 2, 4};
    for (int k = 1; k <= 5; ++k) g.cut(shapes[k - 1], k, k);
    g.cook();
    g.game.seconds(1.5);
    EXPECT_TRUE(g.state().OrderItemComplate);

    tapCookie(g, 1);
    for (int c = 1; c <= 4; ++c) decorateCookie(g, c, c + 1);
    tapCookie(g, 1, 2.5);
    // The next cookie's panels open with no category and no item chosen: the category and item
    // last used on cookie 1 are taken again.
    tapCookie(g, 2);
    decorateCookie(g, 4, 5);
    decorateCookie(g, 1, 2);
    for (auto [slot, item] : {std::pair{11, 2}, {12, 3}, {13, 4}, {14, 5}, {21, 2}, {24, 5}})
        EXPECT_EQ(g.state().RankItem[static_cast<std::size_t>(slot)], item) << slot;
    EXPECT_EQ(g.state().RankItem[22], 0);
    const std::vector<std::string> onCookies{"CookiDecorationItem_3_1_2.png", "CookiDecorationItem_3_2_3.png",
                                             "CookiDecorationItem_3_3_4.png", "CookiDecorationItem_4_5.png",
                                             "CookiDecorationItem_1_1_2.png"};
    for (const std::string& item : onCookies) EXPECT_TRUE(g.shown(item)) << item;

    ASSERT_TRUE(g.tap("CommonDoneButton.png"));
    // The box comes 6.3 s after Done and stands 2 s later.
    g.game.seconds(8.5);
    std::vector<std::string> boxed;
    for (const NodeView& n : g.game.visibleNodes()) {
        if (!n.shown || n.box.w <= 0) continue;
        for (const eng::Node* up = n.node->parent(); up; up = up->parent())
            if (const auto* tray = dynamic_cast<const eng::Sprite*>(up); tray && tray->image() == "ShapeDish_0.png") {
                boxed.push_back(n.content);
                break;
            }
    }
    auto has = [&](const std::string& image) { return std::count(boxed.begin(), boxed.end(), image); };
    EXPECT_EQ(has("PakingPart_Up_4.png"), 1) << "the box";
    for (int shape : shapes) EXPECT_EQ(has(fmt::format("DecorationCooki_{}.png", shape)), 1) << shape;
    for (const std::string& item : onCookies)
        EXPECT_EQ(has(item), item == "CookiDecorationItem_4_5.png" ? 2 : 1) << item;

    // Where the box comes to rest it is wholly in view, and its five cookies lie apart enough for
    // each one's decoration to show.
    g.game.seconds(0.5);
    const eng::Size view = g.game.engine().visibleSize();
    const std::optional<NodeView> box = g.find("PakingPart_Up_4.png");
    ASSERT_TRUE(box);
    EXPECT_GE(box->box.minY(), 0);
    EXPECT_GE(box->box.minX(), 0);
    EXPECT_LE(box->box.maxY(), view.h);
    EXPECT_LE(box->box.maxX(), view.w);
    std::vector<eng::Rect> cookies;
    for (const NodeView& n : g.game.visibleNodes())
        if (n.shown && n.content.starts_with("DecorationCooki_") && n.box.minY() >= box->box.minY() &&
            n.box.maxY() <= box->box.maxY() && n.box.minX() >= box->box.minX() && n.box.maxX() <= box->box.maxX())
            cookies.push_back(n.box);
    ASSERT_EQ(cookies.size(), 5u) << "every cookie within its box";
    for (std::size_t a = 0; a < cookies.size(); ++a)
        for (std::size_t b = a + 1; b < cookies.size(); ++b) {
            const Vec2 d = cookies[a].centre() - cookies[b].centre();
            EXPECT_GE(std::hypot(d.x, d.y), 0.5f * cookies[a].h) << a + 1 << " and " << b + 1;
        }
}

TEST(CookieKitchen, NoDecorationIsTakenWithoutACookieInFocusNorAfterDone) {
    CookieGame g(Play::walkIn);
    g.cook();
    g.game.seconds(1.5);
    cookie::CookiMakingView* k = g.kitchen();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->focusedCookie(), 0);
    k->ApplyItem(1, 3);
    g.game.seconds(1.5);
    for (int i = 11; i < 60; ++i)
        if (i % 10 != 0) {
            EXPECT_EQ(g.state().RankItem[static_cast<std::size_t>(i)], 0) << i;
        }

    // A cookie let go while its panel still slides in leaves nothing to tap.
    tapCookie(g, 3, 1.25);
    tapCookie(g, 3, 3);
    EXPECT_EQ(k->focusedCookie(), 0);
    EXPECT_FALSE(g.find("CommonDoneButton.png")) << "Done went with the panel";

    tapCookie(g, 2);
    decorateCookie(g, 3, 6);
    EXPECT_EQ(g.state().RankItem[23], 6);
    ASSERT_TRUE(g.tap("CommonDoneButton.png"));
    const double done = g.time();
    auto cookie2 = decorationCookie(g, 2);
    ASSERT_TRUE(cookie2);
    g.game.seconds(7.1 - (g.time() - done));
    g.game.tap(cookie2->box.centre());
    g.game.seconds(0.5);
    EXPECT_EQ(decorationCookie(g, 2)->tag, 20) << "still as Done left it";
    EXPECT_EQ(k->focusedCookie(), 2);
}

TEST(CookieKitchen, AfterDoneTheKitchenEndsOnTimeForEachKindOfPlay) {
    struct Case {
        Play play;
        double ends;
        std::string next;
    };
    auto standIn = [](app::Context& ctx) { return std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize); };
    for (const Case& c : {Case{Play::order, 9.6, "Loding_Screen"}, Case{Play::contest, 6.3, "ContestView"}}) {
        SCOPED_TRACE(static_cast<int>(c.play));
        CookieGame g(c.play, {{"ContestView", standIn}});
        g.cook();
        g.game.seconds(1.5);
        tapCookie(g, 1);
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        const double done = g.time();
        // Within a few frames: the tap itself takes two.
        g.game.seconds(c.ends - 0.1 - (g.time() - done));
        EXPECT_EQ(g.scene(), "CookiMakingView");
        EXPECT_TRUE(g.until([&] { return g.scene() == c.next; }, 0.2));
        if (c.play == Play::contest) {
            EXPECT_EQ(g.state().WhichFullAdDisplay, 0) << "never boxed";
        }
    }
}

}  // namespace

TEST(CookieKitchen, AFingerThatFollowsTheHandDoesWhatItShows) {
    // Steps and how many drags their hands show: the sugar scooped and poured, the bowl set aside,
    // two spoonfuls of flour, and five cookies cut and laid, the hand going to a free spot and slot each time.
    struct Case {
        int step;
        int drags;
    };
    const Case cases[] = {{5, 2}, {6, 1}, {8, 4}, {15, 10}};
    for (const eng::Size frame : {eng::Size{1136, 640}, eng::Size{2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        CookieGame g(Play::none, {}, frame);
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

TEST(CookieKitchen, EachCutterHandStopsAtTheSpotAndTheSlotThatAFingerFollowingItCutsAndFills) {
    // The arrows' boxes reach well past their drawings, so a finger on its way to one spot or
    // slot passes over the boxes of others: the hand must stop at the one the finger meets first.
    constexpr std::array<Vec2, 5> kSpots{{{979, -640}, {1104, -640}, {929, -723}, {1047, -724}, {1161, -725}}};
    const auto nearest = [](const std::array<Vec2, 5>& at, Vec2 p) {
        int best = 0;
        for (int i = 1; i < 5; ++i)
            if (eng::distance(at[static_cast<std::size_t>(i)], p) <
                eng::distance(at[static_cast<std::size_t>(best)], p))
                best = i;
        return best + 1;
    };
    for (const eng::Size frame : {eng::Size{1136, 640}, eng::Size{2400, 1080}, eng::Size{2048, 1536}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        CookieGame g(Play::none, {}, frame);
        g.cook(15);
        const auto toWorld = [&](Vec2 s) {
            const auto w = g.world();
            return Vec2{(s.x - w[0]) / w[2], (s.y - w[1]) / w[2]};
        };
        // The spots cut so far, by their cut marks; the slots filled, by the shapes they number.
        const auto cutSpots = [&] {
            std::set<int> out;
            for (const NodeView& n : g.game.visibleNodes())
                if (n.shown && n.content.starts_with("FlorPenalShape_") && n.content.ends_with("_1.png"))
                    out.insert(nearest(kSpots, toWorld(n.box.centre())));
            return out;
        };
        const auto filledSlots = [&] {
            std::set<int> out;
            for (int i = 1; i <= 5; ++i)
                if (g.state().RankItem[static_cast<std::size_t>(10 * i)] != 0) out.insert(i);
            return out;
        };
        const auto follow = [&](std::set<int> before, const std::array<Vec2, 5>& arrows, auto now) {
            const std::vector<Vec2> way = handWay(g);
            ASSERT_GE(way.size(), 2u) << "a drag hint is shown";
            const int shown = nearest(arrows, toWorld(way.back()));
            EXPECT_FALSE(before.count(shown)) << "the hand stops at a free one";
            g.game.down(way.front());
            g.game.frames(1);
            for (const Vec2 p : way) {
                g.game.move(p);
                g.game.frames(1);
            }
            g.game.frames(10);
            g.game.up(way.back());
            g.game.seconds(2.6);
            std::set<int> after = now();
            for (const int i : before) after.erase(i);
            EXPECT_EQ(after, std::set<int>{shown}) << "the hand stopped at " << shown;
        };
        for (int cookie = 1; cookie <= 5 && !testing::Test::HasFatalFailure(); ++cookie) {
            SCOPED_TRACE(fmt::format("cookie {}", cookie));
            follow(cutSpots(), kSpotArrows, cutSpots);
            follow(filledSlots(), kSlotArrows, filledSlots);
        }
        EXPECT_TRUE(g.until([&] { return g.step() == 16; }, 3));
    }
}
