// The ice-gola kitchen played by touch: the machine's handle that goes onto the crank only once the
// tray is in, the colours poured one over another, the decoration that follows the shape, and a
// Done that acts once.

#include "kitchen_game.h"

#include <regex>

#include "orders/judge.h"

namespace {

using namespace kitchens_test;
using eng::Vec2;
using support::NodeView;

// The opacity the tests wait for before they touch a tool or a choice. It is compared for
// equality, so a picture still fading in, or standing at 254, counts as not ready.
constexpr int kUsable = 255;

struct Gola : Game {
    Gola() : Game(kGolaNames) {}
    explicit Gola(eng::Size frame) : Game(kGolaNames, frame) {}
    // Takes the first node that carries the image and does not look at its `shown` or its box, so
    // it also finds a picture that is hidden or has no area on screen. Use it for a node's state,
    // not as proof that a player sees it.
    std::optional<NodeView> any(const std::string& image) {
        for (const NodeView& n : game.visibleNodes())
            if (n.content == image) return n;
        return std::nullopt;
    }
    // An absent picture gives -1, which no real opacity equals, so a wait for `kUsable` simply
    // goes on until the picture exists. A check that the opacity is not `kUsable` therefore also
    // passes when the picture is missing.
    int opacityOf(const std::string& image) {
        auto n = any(image);
        return n ? n->opacity : -1;
    }
    // Slots as the tests below read them: 10 holds the shape, 16 the colour, and 10 plus the
    // category a decoration, so category 3 is in slot 13.
    int rank(int slot) { return state().RankItem[static_cast<std::size_t>(slot)]; }
    /// A press, a drag of `frames` moves to a screen point, and a lift; `hold` first waits out
    /// the lock that some pick-ups take.
    void drag(Vec2 from, Vec2 to, int frames = 20, double hold = 0) {
        game.down(from);
        game.frames(1);
        // The wait comes after the press and before the first move: moves made while a pick-up is
        // still locked would be lost to the drag.
        if (hold > 0) game.seconds(hold);
        // Starts at 1 because the press already stands at `from`. With 20 frames and a distance of
        // 200 the finger goes 10 a frame, and the last move, 20/20, lands on `to` before the lift.
        for (int i = 1; i <= frames; ++i) {
            game.move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            game.frames(1);
        }
        game.up(to);
        game.frames(1);
    }
    // Counts over the journal as it stands, from the start of this game, so an event that came
    // twice shows as 2 where a simple search would hide it.
    int events(const std::string& name) {
        int n = 0;
        for (const auto& e : game.game().journal().entries())
            if (e.kind == "event" && e.name == name) ++n;
        return n;
    }
};

// Tries the same drag onto the crank twice, once before the tray is in and once after, so that the
// tray is what makes the difference.
TEST(IceGolaKitchen, TheHandleGoesOntoTheCrankOnlyOnceTheTrayIsIn) {
    Gola g;
    g.openKitchen(Play::none);
    ASSERT_TRUE(g.until([&] { return g.opacityOf("IceGola_Machine_Handle.png") == kUsable; }, 10));
    g.settle();
    // Straight onto the crank: the handle goes back, the crank stays hidden.
    auto handle = g.find("IceGola_Machine_Handle.png");
    ASSERT_TRUE(handle);
    const Vec2 home = handle->box.centre();
    // `screen` turns a point of the kitchen into one on the screen, so the drop points here are
    // written in the kitchen's own coordinates.
    g.drag(home, g.screen({576, -408}));
    g.game.seconds(1.2);
    // Compared exactly, with no tolerance: the handle has to be back on its very place after 1.2
    // seconds, since `home` is where the next drag picks it up.
    EXPECT_EQ(g.find("IceGola_Machine_Handle.png")->box.centre(), home);
    EXPECT_FALSE(g.find("IceGola_Use_HandleAnim_1.png")) << "no crank yet";
    // Into its slot, then the tray in, then onto the crank.
    g.drag(home, g.screen({858, -732}));
    ASSERT_TRUE(g.until([&] { return g.opacityOf("IceGola_Pnl_Ice.png") == kUsable; }, 4));
    // Checked between the two steps: the tray can be taken already, while the handle in its slot
    // cannot. Without this line a handle that was free all the time would pass.
    EXPECT_NE(g.opacityOf("IceGola_Machine_Handle.png"), kUsable) << "the handle waits for the tray";
    g.settle();
    g.drag(g.find("IceGola_Pnl_Ice.png")->box.centre(), g.screen({575, -455}));
    ASSERT_TRUE(g.until([&] { return g.opacityOf("IceGola_Machine_Handle.png") == kUsable; }, 4));
    // The handle is looked up afresh because it has left `home` for its slot; a press at the old
    // place would miss it.
    g.drag(g.find("IceGola_Machine_Handle.png")->box.centre(), g.screen({576, -408}));
    ASSERT_TRUE(g.until([&] { return g.opacityOf("IceGola_Use_HandleAnim_1.png") == kUsable; }, 2));
    EXPECT_TRUE(g.find("IceGola_Use_HandleAnim_1.png")) << "the crank is on";
}

// Follows one order from the shape to the Done button, checking at each choice both the recorded
// rank and the picture drawn for it.
TEST(IceGolaKitchen, ColoursPouredOneOverAnotherAndItemsThatFollowTheShape) {
    Gola g;
    g.openKitchen(Play::order);
    // The shape is chosen by the bot's first tap: shape 1; choose 4 instead and confirm.
    const auto shapes = g.bot.cookUntil([&] { return g.opacityOf("IceGola_S2_PnlShap_4.png") == kUsable; });
    ASSERT_TRUE(shapes.reached) << shapes.why;
    g.settle();
    ASSERT_TRUE(g.tap("IceGola_S2_PnlShap_4.png"));
    g.game.seconds(0.8);
    // Shape 4 was tapped before the confirmation, so the slot must hold 4 already while the choice
    // can still be changed.
    EXPECT_EQ(g.rank(10), 4);
    ASSERT_TRUE(g.tap("CommonDoneButton.png"));
    const auto colours = g.bot.cookUntil([&] { return g.opacityOf("IceGola_ColorBottol_2_1.png") == kUsable; });
    ASSERT_TRUE(colours.reached) << colours.why;
    g.settle();
    for (int colour : {2, 7}) {
        SCOPED_TRACE(colour);
        auto bottle = g.find(fmt::format("IceGola_ColorBottol_{}_1.png", colour));
        ASSERT_TRUE(bottle);
        // The half second of hold outlasts the lock of the bottle's pick-up; the test of the short
        // click below shows what a shorter touch does.
        g.drag(bottle->box.centre(), g.screen({2195, -257}), 20, 0.5);
        // Done coming into view is the sign that the pour has ended, so the next bottle is not
        // taken in the middle of one.
        ASSERT_TRUE(g.until([&] { return g.find("CommonDoneButton.png").has_value(); }, 9)) << "poured";
    }
    // One slot serves both pours: colour 2 is written first and 7 replaces it, though both layers
    // stay in the scene.
    EXPECT_EQ(g.rank(16), 7);
    // The picture's name carries the shape and then the colour, so `4_7` is colour 7 on shape 4.
    // These two lines prove that the layers exist, not which of them is drawn above.
    EXPECT_TRUE(g.any("IceGola_Deco_Use_Color_4_7.png")) << "the last colour on top";
    EXPECT_TRUE(g.any("IceGola_Deco_Use_Color_4_2.png")) << "the first under it";
    ASSERT_TRUE(g.tap("CommonDoneButton.png"));
    ASSERT_TRUE(g.until([&] { return g.decorating(); }, 4));
    g.game.seconds(1.6);
    decorate(g, 3, 5);
    EXPECT_EQ(g.rank(13), 5);
    // The name reads category 3, item 5, shape 4. An item drawn for another shape would end in a
    // different number and fail here, even with the right rank recorded.
    EXPECT_TRUE(g.find("IceGola_Deco_UseItm_3_5_4.png")) << "category 3 drawn for shape 4";
    decorate(g, 1, 2);
    EXPECT_EQ(g.rank(11), 2);
    // Done acts once, even when tapped again after its lock.
    auto done = g.find("CommonDoneButton.png");
    ASSERT_TRUE(done);
    g.game.tap(done->box.centre());
    g.game.seconds(4.7);
    // Taps the remembered centre instead of searching again, so the second touch is made whether
    // or not the button is still there.
    g.game.tap(done->box.centre());
    EXPECT_TRUE(g.until([&] { return g.scene() == "Loding_Screen"; }, 8));
    // The change of scene alone would not show a repeated Done, so the completion event is counted
    // as well.
    EXPECT_EQ(g.events("IceGolaMakerViewComplate"), 1);
}

/// The shape and the colour that an order shows, and its items: read off the order's pictures.
struct GolaOrder {
    // Zero means that no picture of the gola was found; the caller asserts at least 1 before it
    // uses these in an image name.
    int shape = 0, colour = 0;
    std::vector<std::pair<int, int>> items;
};

GolaOrder readOrder(Gola& g) {
    GolaOrder o;
    const std::regex gola(R"(IceGola_Deco_Use_Color_(\d+)_(\d+)\.png)");
    const std::regex own(R"(IceGolaDecoSubThmb_(\d+)_(\d+)\.png)");
    const std::regex scoops(R"(SendWhichDecoSubThmb_3_(\d+)\.png)");
    const std::regex sprinkles(R"(CakeDecoSubThmb_4_(\d+)\.png)");
    for (const NodeView& n : g.game.visibleNodes()) {
        // Thumbnails of the kitchen's own decoration strip have the same kind of names as the
        // order's pictures. Without `stripThumb` they would be read as items that the customer
        // asked for.
        if (!n.shown || n.box.empty() || stripThumb(g, n.content)) continue;
        std::smatch m;
        if (std::regex_match(n.content, m, gola)) {
            // `regex_match` wants the whole name to fit, so `IceGola_Deco_Use_Color_4_7.png` gives
            // shape 4 and colour 7, while a name with anything added is passed over.
            o.shape = std::stoi(m[1]);
            o.colour = std::stoi(m[2]);
        } else if (std::regex_match(n.content, m, own)) {
            o.items.emplace_back(std::stoi(m[1]), std::stoi(m[2]));
        } else if (std::regex_match(n.content, m, scoops)) {
            // The order shows this category with pictures borrowed from another kitchen, so the
            // number in the name is not the category here: `SendWhichDecoSubThmb_3_5.png` becomes
            // item 5 of category 2.
            o.items.emplace_back(2, std::stoi(m[1]));
        } else if (std::regex_match(n.content, m, sprinkles)) {
            // Renumbered in the same way: `CakeDecoSubThmb_4_6.png` becomes item 6 of category 3.
            o.items.emplace_back(3, std::stoi(m[1]));
        }
    }
    return o;
}

TEST(IceGolaKitchen, AWalkInServedTheShapeColourAndItemsSheAskedForIsPaidInFullAtEveryFrameSize) {
    for (const eng::Size frame : {eng::Size{1136, 640}, eng::Size{2048, 1536}, eng::Size{2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        Gola g(frame);
        g.openKitchen(Play::walkIn);
        const auto shapes = g.bot.cookUntil([&] { return g.opacityOf("IceGola_S2_PnlShap_1.png") == kUsable; });
        ASSERT_TRUE(shapes.reached) << shapes.why;
        g.settle();
        ASSERT_TRUE(g.tap("OrderBookIcon.png"));
        // Gives the order popup time to open, as `readOrder` takes in just the pictures that are
        // shown when it is called.
        g.game.seconds(2.5);
        const GolaOrder order = readOrder(g);
        ASSERT_GE(order.shape, 1);
        ASSERT_GE(order.colour, 1);
        ASSERT_TRUE(g.tap("ClosePopupButton.png"));
        g.game.seconds(1.5);
        ASSERT_TRUE(g.tap(fmt::format("IceGola_S2_PnlShap_{}.png", order.shape)));
        g.game.seconds(0.8);
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        // Bottle 1 stands for the whole row here; the ordered bottle is looked up by its own
        // number once the camera and the row have settled.
        const auto colours = g.bot.cookUntil([&] { return g.opacityOf("IceGola_ColorBottol_1_1.png") == kUsable; });
        ASSERT_TRUE(colours.reached) << colours.why;
        g.settle();
        const auto bottle = g.find(fmt::format("IceGola_ColorBottol_{}_1.png", order.colour));
        ASSERT_TRUE(bottle);
        g.drag(bottle->box.centre(), g.screen({2195, -257}), 20, 0.5);
        ASSERT_TRUE(g.until([&] { return g.find("CommonDoneButton.png").has_value(); }, 9)) << "poured";
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        ASSERT_TRUE(g.until([&] { return g.decorating(); }, 4));
        g.game.seconds(1.6);
        for (auto [c, n] : order.items) decorate(g, c, n);

        // Read after the decorating and before Done, so that the difference checked below is this
        // customer's pay alone.
        const int coins = g.state().TotalCoin, stars = g.state().TotalStar;
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        ASSERT_TRUE(g.until([&] { return g.find("SubPopupCloseBtn.png").has_value(); }, 40))
            << "the double-coins offer";
        g.game.seconds(1);
        const std::size_t count = order.items.size();
        // The pay falls as the order grows: no item or one brings 100 coins and 50 stars, two
        // bring 80 and 40, three or more 70 and 30.
        const orders::Reward pay = count <= 1   ? orders::Reward{100, 50}
                                   : count == 2 ? orders::Reward{80, 40}
                                                : orders::Reward{70, 30};
        // The totals are compared while the double-coins offer is still unanswered, so its extra
        // coins cannot be in them.
        EXPECT_EQ(g.state().TotalCoin, coins + pay.coins);
        EXPECT_EQ(g.state().TotalStar, stars + pay.stars);
    }
}

// Puts one bottle through two failed pick-ups and then a full pour in the same kitchen, so
// anything the failures left behind would stop the last step.
TEST(IceGolaKitchen, ABottleClickedShortOrLetGoShortGoesBackAndStillPours) {
    for (const eng::Size frame : {eng::Size{1136, 640}, eng::Size{2048, 1536}, eng::Size{2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        Gola g(frame);
        g.openKitchen(Play::none);
        const auto colours = g.bot.cookUntil([&] { return g.opacityOf("IceGola_ColorBottol_3_1.png") == kUsable; });
        ASSERT_TRUE(colours.reached) << colours.why;
        g.settle();
        auto bottle = g.find("IceGola_ColorBottol_3_1.png");
        ASSERT_TRUE(bottle);
        const Vec2 home = bottle->box.centre();
        // The click ends within the pick-up's lock: the bottle stays taken until the next touch.
        g.game.tap(home);
        g.game.seconds(0.6);
        // A tag of 0 means that the bottle stands in its place, and any other value that it is
        // taken; its position alone would not tell the two apart so soon after a click.
        EXPECT_NE(g.any("IceGola_ColorBottol_3_1.png")->tag, 0) << "still held";
        // A touch away from the bottle's centre is the "next touch" that releases it, and the
        // pause after it covers the way home.
        g.game.tap(home + Vec2{0, -150});
        g.game.seconds(1.2);
        bottle = g.find("IceGola_ColorBottol_3_1.png");
        ASSERT_TRUE(bottle);
        EXPECT_EQ(bottle->tag, 0) << "put back";
        // A distance under 8 is accepted, unlike the handle's exact check, so a small difference
        // in the resting place does not fail the test.
        EXPECT_LT(eng::distance(bottle->box.centre(), home), 8) << "at its place";
        // Let go halfway to the plate: it goes home again.
        g.drag(home, (home + g.screen({2195, -257})) * 0.5f, 20, 0.5);
        // The drop was at the midpoint between home and the plate, so the bottle needs this time
        // to travel back before its tag and place are read.
        g.game.seconds(1.2);
        bottle = g.find("IceGola_ColorBottol_3_1.png");
        ASSERT_TRUE(bottle);
        EXPECT_EQ(bottle->tag, 0) << "let go short";
        EXPECT_LT(eng::distance(bottle->box.centre(), home), 8) << "back at its place";
        g.drag(bottle->box.centre(), g.screen({2195, -257}), 20, 0.5);
        EXPECT_TRUE(g.until([&] { return g.find("CommonDoneButton.png").has_value(); }, 9)) << "poured";
    }
}

}  // namespace
