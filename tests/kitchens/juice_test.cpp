// The juice kitchen played by touch: each fruit cut its own number of times, the blender that can
// be stopped only once its blend has run, the glass that may be changed until it is confirmed,
// the decoration recorded by category, and the tutorial's stop before the fruit is chosen.

#include "kitchen_game.h"

#include <regex>

#include "orders/judge.h"
#include "support/driver.h"

namespace {

using namespace kitchens_test;
using eng::Vec2;
using support::NodeView;

constexpr int kUsable = 255;
// One step below full opacity: the eye sees no difference, but the tests can tell that a picture
// may not be taken. Checking for exactly this value also rules out a picture that is absent, which
// gives -1.
constexpr int kUnusable = 254;

struct Juice : Game {
    Juice() : Game(kJuiceNames) {}
    explicit Juice(eng::Size frame) : Game(kJuiceNames, frame) {}
    // Ignores `shown` and the box, so a hidden node is found too. Where several nodes share the
    // image, as the three baskets do, the first one in the list answers for all.
    std::optional<NodeView> any(const std::string& image) {
        for (const NodeView& n : game.visibleNodes())
            if (n.content == image) return n;
        return std::nullopt;
    }
    int opacityOf(const std::string& image) {
        auto n = any(image);
        return n ? n->opacity : -1;
    }
    // Slots as read below: 10 is the fruit, 16 the glass, and 11 to 15 the decoration of
    // categories 1 to 5.
    int rank(int slot) { return state().RankItem[static_cast<std::size_t>(slot)]; }
    /// The baskets have come and stand ready to be chosen.
    bool basketsReady() { return opacityOf("JM_FruitBasket_1.png") == kUsable; }
    /// Pieces of fruit in view on the plate.
    int onPlate(int fruit) {
        // Pieces that are hidden or have an empty box are left out, so the count is what a player
        // would see on the plate.
        int n = 0;
        for (const NodeView& v : game.visibleNodes())
            if (v.content == fmt::format("JM_Plat_Fruit_{}.png", fruit) && v.shown && !v.box.empty()) ++n;
        return n;
    }
    // The baskets share one image name, so they are told apart by sorting them from left to right.
    // `b` runs from 1 to 3 and is not checked: basket 2 is index 1 after the sort.
    void tapBasket(int b) {
        std::vector<NodeView> baskets;
        for (const NodeView& v : game.visibleNodes())
            if (v.content == "JM_FruitBasket_1.png") baskets.push_back(v);
        // A failed assertion here returns from this helper but not from the test that called it,
        // so the test goes on without a basket tapped and fails at a later step too.
        ASSERT_EQ(baskets.size(), 3u);
        std::sort(baskets.begin(), baskets.end(), [](auto& a, auto& c) { return a.box.x < c.box.x; });
        game.tap(baskets[static_cast<std::size_t>(b - 1)].box.centre());
    }
};

// Starts a new kitchen for each fruit, because a choice closes the baskets for the rest of the
// visit.
TEST(JuiceKitchen, EachFruitIsCutIntoItsOwnNumberOfPiecesAndRecorded) {
    for (const auto& [fruit, pieces] : {std::pair{1, 4}, std::pair{2, 6}, std::pair{3, 7}}) {
        SCOPED_TRACE(fruit);
        Juice g;
        g.openKitchen(Play::none);
        ASSERT_TRUE(g.until([&] { return g.basketsReady(); }, 10));
        g.tapBasket(fruit);
        g.game.frames(1);
        // One frame after the tap is enough: the fruit is recorded at the touch, before any
        // cutting.
        EXPECT_EQ(g.rank(10), fruit);
        EXPECT_EQ(g.opacityOf("JM_FruitBasket_1.png"), kUnusable) << "one fruit only";
        g.cook(1);  // station 1: the plate comes to the blender
        g.game.seconds(1);
        EXPECT_EQ(g.onPlate(fruit), pieces);
    }
}

// Drives the leaf knife by single moves instead of the bot, to pin both ends of its slide: its
// resting place at 552 and the cutting mark at 590.
TEST(JuiceKitchen, TheLeafKnifeSlidesOnlyRightAndCutsOnItsFirstMovePastItsMark) {
    Juice g;
    g.openKitchen(Play::none);
    ASSERT_TRUE(g.until([&] { return g.basketsReady(); }, 10));
    g.tapBasket(1);  // the strawberry: its leaf comes off first
    ASSERT_TRUE(g.until([&] { return g.opacityOf("JM_Pnl_Knief_1.png") == kUsable; }, 6));
    g.settle();
    auto panel = g.find("JM_Pnl_Knief_1.png");
    ASSERT_TRUE(panel);
    // The height is kept for all the moves, so that just the sideways part of the finger's path
    // changes.
    const float y = panel->box.centre().y;
    // Reads the node's own position, not its box on screen, so the value can be compared with 552
    // directly. The node is looked up again at each call.
    auto panelX = [&] { return g.any("JM_Pnl_Knief_1.png")->node->position().x; };
    g.game.down(panel->box.centre());
    g.game.frames(1);
    g.game.move({g.screen({300, 0}).x, y});
    g.game.frames(1);
    // The finger was led to 300, far left of the start, and the panel has to stay at 552 instead
    // of following it.
    EXPECT_FLOAT_EQ(panelX(), 552) << "never left of its place";
    g.game.move({g.screen({590, 0}).x, y});
    g.game.frames(1);
    // Exactly at 590 nothing is cut yet, and one unit further, at 591, it is: the comparison is
    // strict, and these two moves are what hold it so.
    EXPECT_EQ(g.opacityOf("JM_Pnl_Knief_1.png"), kUsable) << "at the mark, not past it";
    g.game.move({g.screen({591, 0}).x, y});
    g.game.frames(1);
    // The cut comes with the move itself, while the finger is still down; the lift that follows is
    // not needed for it.
    EXPECT_EQ(g.opacityOf("JM_Pnl_Knief_1.png"), kUnusable) << "the leaf is cut";
    g.game.up({g.screen({591, 0}).x, y});
    EXPECT_TRUE(g.until([&] { return g.opacityOf("JM_Use_Knief.png") == kUsable; }, 3)) << "the knife comes next";
}

TEST(JuiceKitchen, AFingerThatFollowsTheHandCutsEachFruitAndTipsTheBoardOntoThePlateAtEveryShape) {
    // Three frame sizes with three fruits make nine kitchens, each opened anew, since a hand that
    // points right at one shape may miss at another.
    for (const eng::Size frame : {eng::Size{1136, 640}, eng::Size{2400, 1080}, eng::Size{2048, 1536}})
        for (const auto& [fruit, cuts] : {std::pair{1, 4}, std::pair{2, 6}, std::pair{3, 7}}) {
            SCOPED_TRACE(fmt::format("{}x{}, fruit {}", frame.w, frame.h, fruit));
            Juice g(frame);
            g.openKitchen(Play::none);
            ASSERT_TRUE(g.until([&] { return g.basketsReady(); }, 10));
            g.tapBasket(fruit);
            // Fruit 1 is the one with a leaf, so it has a step with the leaf knife before the
            // ordinary cuts.
            if (fruit == 1) {
                ASSERT_TRUE(g.until([&] { return g.opacityOf("JM_Pnl_Knief_1.png") == kUsable; }, 6));
                followHand(g);
                EXPECT_EQ(g.opacityOf("JM_Pnl_Knief_1.png"), kUnusable) << "the leaf is cut";
            }
            const std::string piece = fmt::format("JM_UseFruit_{}_Peace.png", fruit);
            for (int cut = 1; cut <= cuts; ++cut) {
                // The knife is unusable after each cut until it is offered again. Following the
                // hand without this wait would spend a touch on a knife that cannot be taken.
                ASSERT_TRUE(g.until([&] { return g.opacityOf("JM_Use_Knief.png") == kUsable; }, 6)) << cut;
                followHand(g);
                // Asserted, not expected: once a cut is missed, the later ones would each wait for
                // a knife in the wrong state and bury the first failure.
                ASSERT_EQ(g.opacityOf("JM_Use_Knief.png"), kUnusable) << "cut " << cut << " is made";
            }
            g.game.seconds(1);
            // Counted on the board before it is tipped, so a wrong number of pieces can be put
            // down to the cutting and not to the tipping.
            int onBoard = 0;
            for (const NodeView& v : g.game.visibleNodes())
                if (v.content == piece && v.shown && !v.box.empty()) ++onBoard;
            EXPECT_EQ(onBoard, cuts);
            // The board's hand, though the camera closes in on the plate as the board is taken up.
            ASSERT_TRUE(g.until([&] { return g.opacityOf("JM_Wood_Plat.png") == kUsable; }, 4));
            followHand(g);
            EXPECT_EQ(g.opacityOf("JM_Wood_Plat.png"), kUnusable) << "the board is tipped over the plate";
            g.game.seconds(3);
            // The same number again, now on the plate: the 7 pieces of fruit 3, for example, must
            // all arrive, none lost and none doubled.
            EXPECT_EQ(g.onPlate(fruit), cuts);
        }
}

TEST(JuiceKitchen, TheBlenderStopsOnlyOnceItsBlendHasRun) {
    Juice g;
    g.openKitchen(Play::none);
    // The second picture of the button stands for a running blender, so its presence in the scene
    // is the test, whatever its opacity.
    auto running = [&] { return g.any("JM_Mixure_Btn_2.png").has_value(); };
    // The bot cooks up to the blender's button and leaves it alone, so that the press and its
    // timing belong to this test.
    const auto o = g.bot.cookUntil([&] { return g.opacityOf("JM_Mixure_Btn_1.png") == kUsable; });
    ASSERT_TRUE(o.reached) << o.why;
    g.settle();
    // The hand points at the button; a press there starts the blend.
    auto button = g.any("JM_Mixure_Btn_1.png");
    ASSERT_TRUE(button);
    const Vec2 at = button->box.centre();
    g.game.tap(at);
    const double pressed = g.time();
    g.game.frames(1);
    ASSERT_TRUE(running());
    // Subtracts the time already spent since the press, so the early tap falls at 8.6 seconds,
    // shortly before the blend ends at about 9.
    g.game.seconds(8.6 - (g.time() - pressed));
    g.game.tap(at);
    g.game.frames(2);
    EXPECT_TRUE(running()) << "a tap during the blend does nothing";
    ASSERT_TRUE(g.until([&] { return g.opacityOf("JM_Mixure_Btn_2.png") == kUsable; }, 2));
    // The button must not become usable early; the three frames allow for the steps in which the
    // game's time advances.
    EXPECT_GE(g.time() - pressed, 9 - 3 * kFrame);
    auto hand = g.startingWith("head_click");
    ASSERT_TRUE(hand);
    // The same touch that did nothing at 8.6 seconds now stops the blender, so the time that has
    // passed is what makes the difference.
    g.game.tap(at);
    g.game.frames(2);
    EXPECT_FALSE(running()) << "stopped";
    EXPECT_TRUE(g.until([&] { return g.station() == 2; }, 1.5));
}

TEST(JuiceKitchen, TheGlassMayBeChangedUntilItIsConfirmed) {
    Juice g;
    g.openKitchen(Play::none);
    const auto o = g.bot.cookUntil([&] { return g.opacityOf("JM_Pnl_Glass_1.png") == kUsable; });
    ASSERT_TRUE(o.reached) << o.why;
    g.settle();
    // Goes to 5 and back to 2: a record that kept the first choice would also end in 2, but one
    // that ignored a return to an earlier glass would be left at 5.
    for (int glass : {2, 5, 2}) {
        auto choice = g.find(fmt::format("JM_Pnl_Glass_{}.png", glass));
        ASSERT_TRUE(choice);
        g.game.tap(choice->box.centre());
        g.game.seconds(0.8);
    }
    EXPECT_EQ(g.rank(16), 2);
    EXPECT_TRUE(g.any("JM_UseGlass_2_1.png"));
    auto confirm = g.find("CommonDoneButton.png");
    ASSERT_TRUE(confirm);
    g.game.tap(confirm->box.centre());
    g.game.seconds(1.2);
    // All six glasses are checked, the chosen one too, and each must still be there at 254; a
    // glass that had vanished would give -1 and fail.
    for (int glass = 1; glass <= 6; ++glass)
        EXPECT_EQ(g.opacityOf(fmt::format("JM_Pnl_Glass_{}.png", glass)), kUnusable) << glass;
    EXPECT_FALSE(g.find("CommonDoneButton.png")) << "the confirmation has gone";
}

TEST(JuiceKitchen, AToolLetGoShortOrClickedDuringItsLockIsPutBackAndTheJuiceIsStillMade) {
    // Let go short at the fruit's board and at the blender's plate.
    for (int step : {0, 1}) {
        SCOPED_TRACE(step);
        Juice g;
        g.openKitchen(Play::none);
        g.bot.slipAt(step);
        const TouchBot::Outcome o = g.bot.cook();
        ASSERT_TRUE(o.reached) << o.why;
        // Proves that the slip was really made. Without it the test would pass just as well if the
        // bot had cooked straight through.
        EXPECT_EQ(o.slips, 1);
    }
    // A short click on the jug ends within the lock of its pick-up: the jug stays taken, its cap
    // off, until the next touch puts both back.
    Juice g;
    g.openKitchen(Play::none);
    const auto o = g.bot.cookUntil([&] { return g.opacityOf("JM_Mixure_Jug_1.png") == kUsable; });
    ASSERT_TRUE(o.reached) << o.why;
    g.settle();
    auto jug = g.find("JM_Mixure_Jug_1.png");
    ASSERT_TRUE(jug);
    const Vec2 home = jug->box.centre();
    g.game.tap(home);
    g.game.seconds(1);
    // The tag is 1 while the jug is taken and 0 when it is back, which is how a click too short
    // for the lock shows a full second later.
    EXPECT_EQ(g.any("JM_Mixure_Jug_1.png")->tag, 1) << "still held";
    g.game.tap(home + Vec2{0, -150});
    g.game.seconds(1.2);
    EXPECT_EQ(g.any("JM_Mixure_Jug_1.png")->tag, 0) << "put back";
    EXPECT_LT(eng::distance(g.find("JM_Mixure_Jug_1.png")->box.centre(), home), 8) << "at its place";
    // Carries on in the same kitchen from the jug, so the recipe has to accept it after it was put
    // back.
    g.cook();
    EXPECT_TRUE(g.decorating());
}

TEST(JuiceKitchen, DecorationRecordsEachCategoryAndDoneServesTheGlass) {
    Juice g;
    g.openKitchen(Play::order);
    g.cook();
    g.game.seconds(1.6);
    // Each category gets a different item, 3 for the first up to 7 for the fifth, so ranks written
    // to the wrong slot cannot match by chance.
    for (int c = 1; c <= 5; ++c) decorate(g, c, c + 2);
    decorate(g, 1, 4);
    // Begins at 2 because the line above changed category 1 from item 3 to 4; the others must have
    // kept theirs.
    for (int c = 2; c <= 5; ++c) EXPECT_EQ(g.rank(10 + c), c + 2) << c;
    EXPECT_EQ(g.rank(11), 4) << "the later item replaces the earlier";
    EXPECT_TRUE(g.find("JM_Deco_Itms_1_4.png"));
    ASSERT_TRUE(g.tap("CommonDoneButton.png"));
    EXPECT_TRUE(g.until([&] { return g.scene() == "Loding_Screen"; }, 12));
    // Leaving for the loading screen is not enough: the kitchen was opened for an order, and it
    // has to be marked as done.
    EXPECT_TRUE(g.state().OrderItemComplate);
}

TEST(JuiceKitchen, TheFirstPlayStopsBeforeTheFruitUntilTheOrderBookIsOpened) {
    Juice g;
    // The flag and the stage are set before the kitchen opens, so that it starts as part of the
    // first play and not as an ordinary visit.
    g.game.context().bridge.SetUserDefaultBool("isGamePlayFirstTime", true);
    g.state().FirstTimeStart = 5;
    g.openKitchen(Play::walkIn);
    ASSERT_TRUE(g.until([&] { return g.find("LevelPopupTranstar_5.png").has_value(); }, 40));
    // The baskets have arrived but stand at 254: the tutorial holds them back, and a check for
    // mere presence would miss that.
    EXPECT_EQ(g.opacityOf("JM_FruitBasket_1.png"), kUnusable);
    EXPECT_FALSE(g.find("common_ArrowIndication.png")) << "no basket is marked yet";
    // The girl's line, her bubble tapped, and the order book.
    ASSERT_TRUE(g.until([&] { return g.state().FirstTimeStart == 6 || g.find("Dilouge_Popup_1.png"); }, 20));
    // Waits up to 40 half seconds, 20 in all, and taps the bubble whenever it is there, since one
    // tap may not carry the dialogue to stage 6. The loop ends quietly at the limit, and the
    // assertion after it decides.
    for (int i = 0; i < 40 && g.state().FirstTimeStart != 6; ++i) {
        if (auto bubble = g.find("Dilouge_Popup_1.png")) g.game.tap(bubble->box.centre());
        g.game.seconds(0.5);
    }
    ASSERT_EQ(g.state().FirstTimeStart, 6);
    g.game.seconds(1);
    ASSERT_TRUE(g.tap("OrderBookIcon.png"));
    g.game.seconds(0.5);
    EXPECT_EQ(g.state().FirstTimeStart, 7);
    // The baskets are released by opening the order book, while the order is still on screen, not
    // by closing it.
    EXPECT_EQ(g.opacityOf("JM_FruitBasket_1.png"), kUsable);
    EXPECT_FALSE(g.find("LevelPopupTranstar_5.png"));
    // The order read and closed, the juice is made from the fruit the arrows mark.
    ASSERT_TRUE(g.until([&] { return g.find("ClosePopupButton.png").has_value(); }, 4));
    g.game.seconds(1);
    ASSERT_TRUE(g.tap("ClosePopupButton.png"));
    g.game.seconds(1.5);
    g.cook();
    EXPECT_TRUE(g.decorating());
    // The glass's confirmation took the order book away; decoration offers it again, first play
    // or not.
    g.game.seconds(0.5);
    const auto book = g.find("OrderBookIcon.png");
    ASSERT_TRUE(book);
    EXPECT_FALSE(book->box.empty());
    EXPECT_EQ(book->tag, 10);
}

}  // namespace

namespace {

using namespace kitchens_test;

/// The glass and the fruit that an order shows, and its items: read off the order's pictures.
struct JuiceOrder {
    // Zero marks a part that was not found in the pictures; the test asserts both before it picks
    // a basket or names a glass.
    int glass = 0, fruit = 0;
    std::vector<std::pair<int, int>> items;
};

JuiceOrder readOrder(Game& g) {
    JuiceOrder o;
    // In this name the fruit comes first and the glass second: `_3_5` is fruit 3 in glass 5.
    // Swapping the groups would still match and would serve the wrong juice.
    const std::regex juice(R"(JM_UseGlass_Juice_Conterst_(\d+)_(\d+)\.png)");
    const std::regex thumb(R"(JuiceDecoSubThmb_(\d+)_(\d+)\.png)");
    const std::regex sprinkles(R"(CakeDecoSubThmb_4_(\d+)\.png)");
    for (const support::NodeView& n : g.game.visibleNodes()) {
        if (!n.shown || n.box.empty()) continue;
        std::smatch m;
        if (std::regex_match(n.content, m, juice)) {
            o.fruit = std::stoi(m[1]);
            o.glass = std::stoi(m[2]);
        } else if (std::regex_match(n.content, m, thumb) && !stripThumb(g, n.content)) {
            // The strip's own thumbnails match this pattern as well, so they are excluded here;
            // otherwise items nobody ordered would be added and the expected pay would drop.
            o.items.emplace_back(std::stoi(m[1]), std::stoi(m[2]));
        } else if (std::regex_match(n.content, m, sprinkles) && !stripThumb(g, n.content)) {
            // These sprinkles are category 2 in this kitchen, whatever the 4 in the picture's name
            // says: `CakeDecoSubThmb_4_6.png` becomes item 6 of category 2.
            o.items.emplace_back(2, std::stoi(m[1]));
        }
    }
    return o;
}

TEST(JuiceKitchen, AWalkInServedTheFruitGlassAndItemsSheAskedForIsPaidInFullAtEveryFrameSize) {
    for (const eng::Size frame : {eng::Size{1136, 640}, eng::Size{2048, 1536}, eng::Size{2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        Juice g(frame);
        g.openKitchen(Play::walkIn);
        // A long limit, because with a walk-in the baskets come much later than in a kitchen
        // opened without a customer.
        ASSERT_TRUE(g.until([&] { return g.basketsReady(); }, 40));
        ASSERT_TRUE(g.tap("OrderBookIcon.png"));
        g.game.seconds(2.5);
        // The order is read before the first basket is touched, since the choice of fruit cannot
        // be taken back.
        const JuiceOrder order = readOrder(g);
        ASSERT_GE(order.fruit, 1);
        ASSERT_GE(order.glass, 1);
        ASSERT_TRUE(g.tap("ClosePopupButton.png"));
        g.game.seconds(1.5);
        g.tapBasket(order.fruit);
        const auto o = g.bot.cookUntil([&] { return g.opacityOf("JM_Pnl_Glass_1.png") == kUsable; });
        ASSERT_TRUE(o.reached) << o.why;
        g.settle();
        ASSERT_TRUE(g.tap(fmt::format("JM_Pnl_Glass_{}.png", order.glass)));
        g.game.seconds(0.8);
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        // The bot takes over again after the glass is confirmed, so the fruit and the glass are
        // the order's and the remaining steps are its own.
        g.cook();
        g.game.seconds(1.6);
        for (auto [c, n] : order.items) decorate(g, c, n);

        // Taken just before Done, so the checks below measure what this one customer pays.
        const int coins = g.state().TotalCoin, stars = g.state().TotalStar;
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        ASSERT_TRUE(g.until([&] { return g.find("SubPopupCloseBtn.png").has_value(); }, 40))
            << "the double-coins offer";
        g.game.seconds(1);
        const std::size_t count = order.items.size();
        // The fewer the items, the higher the pay: up to one gives 100 coins and 50 stars, two
        // give 80 and 40, and more give 70 and 30.
        const orders::Reward pay = count <= 1   ? orders::Reward{100, 50}
                                   : count == 2 ? orders::Reward{80, 40}
                                                : orders::Reward{70, 30};
        EXPECT_EQ(g.state().TotalCoin, coins + pay.coins);
        EXPECT_EQ(g.state().TotalStar, stars + pay.stars);
    }
}

// Uses the driver's text commands in place of touches; each answers with an `ok` that tells
// whether it was carried out.
TEST(JuiceKitchen, TheDriverCooksUpToAStationAndNoFurther) {
    Juice g;
    support::Driver drive(g.game);
    ASSERT_TRUE(drive.execute("open 3")["ok"].get<bool>());
    for (int station : {1, 2}) {
        SCOPED_TRACE(station);
        ASSERT_TRUE(drive.execute(fmt::format("cook station {}", station))["ok"].get<bool>());
        // Tested for equality, so cooking past the station fails as well as stopping short.
        // Station 2 is reached from station 1 in the same kitchen.
        EXPECT_EQ(drive.state()["stationIndex"].get<int>(), station);
    }
    // A missing station and one that is not a number must both be refused with `ok` false, not
    // taken as some default station.
    EXPECT_FALSE(drive.execute("cook station")["ok"].get<bool>());
    EXPECT_FALSE(drive.execute("cook station two")["ok"].get<bool>());
}

}  // namespace
