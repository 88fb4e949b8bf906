// The level map played through the headless game: its orders and their timer, the bakery popups
// and the router, the order book, and the judgement and payout of an order on the way back from
// its kitchen.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <set>

#include "frontend/level_screen.h"
#include "orders/pictures.h"
#include "orders/storage.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace {

using support::HeadlessGame;
using support::NodeView;
using support::TempDir;

/// A returning player's game with the level map open, after its 1.2 s start-up lock.
struct Map {
    // Passing the same saveDir to two Maps, one after the other, lets the second read what the
    // first saved. A failed start is recorded with EXPECT because GoogleTest's ASSERT macros
    // cannot be used in a constructor; the test body still runs after it.
    explicit Map(std::string saveDir = {}, eng::Size frame = {1136, 640}) : game(options(saveDir, frame)) {
        EXPECT_TRUE(game.started()) << game.error();
    }
    /// Any other game: a new player's, say.
    explicit Map(HeadlessGame::Options o) : game(std::move(o)) { EXPECT_TRUE(game.started()) << game.error(); }
    // Sets returning, so these games skip the new player's start. A test that needs the tutorial
    // from its beginning builds its own Options and uses the other constructor.
    static HeadlessGame::Options options(std::string saveDir, eng::Size frame) {
        HeadlessGame::Options o;
        o.returning = true;
        o.saveDir = std::move(saveDir);
        o.frame = frame;
        return o;
    }
    /// Opens the map as the menu's Play does: on the overview.
    void open(double settle = 1.3) {
        // A value left here makes the screen enter at that bakery instead of on the overview, so
        // it has to be cleared before the scene opens. A test about the return from a bakery opens
        // the scene by hand for that reason.
        state().LastTapLevelInt = 0;
        game.context().open("LevelScreen");
        game.frames(1);
        // Throws away what start-up and the opening frame journalled. Whatever happens during the
        // settle time stays in the journal, so a test that wants to see its own tap alone must
        // empty it again.
        game.game().journal().take();
        game.seconds(settle);
    }
    app::GameState& state() { return game.game().state(); }

    /// The shown sprite or label a person would see with that picture or text, if any.
    std::optional<NodeView> find(std::string_view content) {
        for (const NodeView& n : game.visibleNodes())
            if (n.content == content && n.shown && n.box.w > 0 && n.box.h > 0) return n;
        return std::nullopt;
    }
    /// Whether a shown sprite asks for that picture, drawn yet or not: the kitchens' art comes later.
    bool asks(std::string_view image) {
        auto nodes = game.visibleNodes();
        return std::any_of(nodes.begin(), nodes.end(),
                           [&](const NodeView& n) { return n.content == image && n.shown; });
    }
    // Keeps the order of visibleNodes, which some tests compare directly, such as the kitchens of
    // a popup or the marks of a judged order. With the default empty suffix, the prefix alone
    // decides.
    std::vector<NodeView> all(std::string_view prefix, std::string_view suffix = "") {
        std::vector<NodeView> out;
        for (const NodeView& n : game.visibleNodes())
            if (n.content.starts_with(prefix) && n.content.ends_with(suffix) && n.shown && n.box.w > 0)
                out.push_back(n);
        return out;
    }
    /// Taps the middle of what shows that picture; false if nothing does.
    bool tap(std::string_view content) {
        auto n = find(content);
        if (!n) return false;
        game.tap(n->box.centre());
        return true;
    }
    // Empties the whole journal, so entries of the other kinds are lost with it. A test that needs
    // several kinds from the same moment must call take() once and sort the entries itself.
    // Calling this and ignoring the result is how tests clear the journal.
    std::vector<std::string> log(std::string_view kind) {
        std::vector<std::string> out;
        for (const auto& e : game.game().journal().take())
            if (e.kind == kind) out.push_back(e.name);
        return out;
    }
    int saved(const std::string& key) {
        // A key that was never saved and a saved 0 both give 0, so a check for 0 cannot tell a
        // removed value from a zeroed one.
        auto all = game.saved();
        return all.count(key) ? std::stoi(all[key]) : 0;
    }

    HeadlessGame game;
};

/// Writes pending orders into the save, in slots 1, 2..., as the map would have.
void saveOrders(HeadlessGame& game, const std::vector<orders::Order>& list) {
    // The rows go through a scratch state into the store, leaving the running game's own state as
    // it was. Call this before opening the map, which then picks the orders up from the store.
    app::GameState scratch;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Slot 0 is not used for an order, so list[0] goes to slot 1. OrderPelay counts the same
        // way: 1 means the first order of the list.
        scratch.OrderItem[i + 1] = orders::toRow(list[i]);
        orders::saveRow(scratch, game.context().store, static_cast<int>(i + 1));
    }
}

// Each item is a category and an item within it: order(2, 2, {{3, 4}}) is customer 2, scene 2,
// wanting item 4 of category 3. Unused places stay 0, and a category of 0 marks the end of the
// items. An order has room for three.
orders::Order order(int customer, int scene, std::vector<std::pair<int, int>> items, int extra1 = 0, int extra2 = 0) {
    orders::Order o{.OrderCustomer = customer, .OrderScene = scene, .OrderExtra1 = extra1, .OrderExtra2 = extra2};
    for (std::size_t i = 0; i < items.size(); ++i) {
        o.OrderCategory[i] = items[i].first;
        o.OrderCategoryItem[i] = items[i].second;
    }
    return o;
}

TEST(LevelMap, OrdersArriveSixSecondsInThenEveryTenUpToFourWithDistinctCustomersAndSurviveARestart) {
    TempDir folder;
    // Declared outside the block so that the rows of the first game outlive it and can be compared
    // with what the second one loads.
    std::array<orders::Row, 5> rows{};
    {
        // The inner block destroys this game before another is started on the same folder.
        Map map(folder.path);
        map.open(0);
        // Just short of the first tick at 6 s. The steps below then look a little after each tick,
        // at about 6.1, 16.1, 26.1 and 36.1 s.
        map.game.seconds(5.9);
        EXPECT_EQ(map.state().MaxOrder, 0);
        for (int n = 1; n <= 4; ++n) {
            map.game.seconds(n == 1 ? 0.2 : 10);
            EXPECT_EQ(map.state().MaxOrder, n) << "after tick " << n;
        }
        // Long enough for three more ticks to pass, so a count that stays at 4 is a real limit and
        // not a tick still to come.
        map.game.seconds(30);
        EXPECT_EQ(map.state().MaxOrder, 4);
        // The journal has not been taken since the map opened, so this counts the rings of the
        // whole visit.
        const auto sounds = map.log("sound");
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "call_ring_1.mp3"), 4) << "the fifth tick rings no more";

        // A set drops duplicates, so four entries prove four different customers. It is also
        // sorted, which makes its first and last elements the lowest and highest customer number.
        std::set<int> customers;
        for (int r = 1; r <= 4; ++r) {
            const auto& row = map.state().OrderItem[static_cast<std::size_t>(r)];
            customers.insert(row[0]);
            // Column 0 of a row is the customer and column 1 the scene. The saved value is
            // compared while the game still runs, so the order must have been stored on arrival
            // and not at shutdown.
            EXPECT_EQ(map.saved(orders::orderKey(r, 0)), row[0]);
            EXPECT_TRUE(row[1] >= app::kCake && row[1] <= app::kWeddingCake) << "a kitchen: " << row[1];
            rows[static_cast<std::size_t>(r)] = row;
        }
        EXPECT_EQ(customers.size(), 4u);
        EXPECT_GE(*customers.begin(), 1);
        EXPECT_LE(*customers.rbegin(), 5);

        // The book shows the four customers, the first one picked out.
        ASSERT_TRUE(map.tap("LevelOrderBtn.png"));
        map.game.seconds(1);
        // The picked customer's picture ends in _1 and the others' do not, so the two names tell
        // which row is selected.
        EXPECT_TRUE(map.find(fmt::format("OrderCharacter_{}_1.png", rows[1][0])));
        for (int r = 2; r <= 4; ++r)
            EXPECT_TRUE(map.find(fmt::format("OrderCharacter_{}.png", rows[static_cast<std::size_t>(r)][0]))) << r;
    }
    Map again(folder.path);
    // The usual 1.3 s settle ends well before the first tick at 6 s, so the four orders seen here
    // come from the save and not from new arrivals.
    again.open();
    EXPECT_EQ(again.state().MaxOrder, 4);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(again.state().OrderItem[static_cast<std::size_t>(r)], rows[static_cast<std::size_t>(r)]) << r;
}

/// At every frame shape the overview's town fills the visible area, all ten bakeries are on
/// screen and the corner buttons lie wholly inside it.
TEST(LevelMap, TheOverviewFillsEveryFrameShapeWithTheButtonsInside) {
    // The three frames have sides of about 16:9, 4:3 and 20:9, so both a narrow and a wide screen
    // are tried.
    for (eng::Size frame : {eng::Size{1136, 640}, eng::Size{2048, 1536}, eng::Size{2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        Map map({}, frame);
        map.open(0.1);
        // Boxes are compared with the engine's visible size and not with the frame in pixels,
        // since the two need not be equal.
        const eng::Size visible = map.game.engine().visibleSize();
        auto tiles = map.all("LevelScreenBg_");
        // Nine points are sampled: the corners, the middles of the sides and the centre. The outer
        // ones lie one unit inside the edge, so a gap along a border is caught without depending
        // on how a box treats its own edge.
        for (float x : {1.f, visible.w / 2, visible.w - 1})
            for (float y : {1.f, visible.h / 2, visible.h - 1})
                EXPECT_TRUE(std::any_of(tiles.begin(), tiles.end(),
                                        [&](const NodeView& t) {
                                            return t.box.contains({x, y});
                                        }))
                    << "no town at " << x << ", " << y;
        // Touching the border still counts as inside.
        auto inside = [&](const eng::Rect& b) {
            return b.minX() >= 0 && b.minY() >= 0 && b.maxX() <= visible.w && b.maxY() <= visible.h;
        };
        for (int k = 1; k <= 10; ++k) {
            auto bakery = map.find(fmt::format("LevelScreen_Icon_{}.png", k));
            ASSERT_TRUE(bakery) << k;
            EXPECT_TRUE(inside(bakery->box)) << "bakery " << k;
        }
        for (const char* button :
             {"LevelOrderBtn.png", "ContestLevelBtn.png", "LevelShopBtn.png", "ls_home.png", "YoutubeButton.png"}) {
            auto b = map.find(button);
            ASSERT_TRUE(b) << button;
            EXPECT_TRUE(inside(b->box)) << button;
        }
    }
}

TEST(LevelMap, NoBakeryOfTheOverviewLiesUnderTheHudOrAMapButtonAndTheNewOrderAlertIsOnTop) {
    for (eng::Size frame : {eng::Size{1136, 640}, eng::Size{2048, 1536}, eng::Size{2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        Map map({}, frame);
        map.open(0.1);
        // With the 0.1 s from open this makes about 6.6 s, past the first order's arrival at 6 s.
        map.game.seconds(6.5);  // the first new-order alert is up
        std::vector<NodeView> over;
        for (const char* cover : {"CoinPenal.png", "StarPenal.png", "LevelOrderBtn.png", "ContestLevelBtn.png",
                                  "LevelShopBtn.png", "ls_home.png", "More_button_Vantelo.png"}) {
            auto c = map.find(cover);
            ASSERT_TRUE(c) << cover;
            over.push_back(*c);
        }
        // The video button at the largest of its pulse.
        auto tv = map.find("YoutubeButton.png");
        ASSERT_TRUE(tv);
        // The pulse is covered by scaling the found box by 0.6 / 0.5 = 1.2 about its centre, so
        // the result does not hang on the moment the frame is taken. A box 100 wide at x 200
        // becomes 120 wide at x 190.
        const float grow = 0.6f / 0.5f;
        const eng::Vec2 c = tv->box.centre();
        const eng::Size big{tv->box.w * grow, tv->box.h * grow};
        tv->box = {c.x - big.w / 2, c.y - big.h / 2, big.w, big.h};
        over.push_back(*tv);
        for (int k = 1; k <= 10; ++k) {
            auto bakery = map.find(fmt::format("LevelScreen_Icon_{}.png", k));
            ASSERT_TRUE(bakery) << k;
            for (const NodeView& o : over) {
                const eng::Rect& a = bakery->box;
                const eng::Rect& b = o.box;
                // The comparisons are strict, so boxes that merely share an edge do not overlap.
                // They must meet along both axes at once to fail.
                const bool meet =
                    a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
                EXPECT_FALSE(meet) << "bakery " << k << " under " << o.content;
            }
        }
        const auto nodes = map.game.visibleNodes();
        // The position in visibleNodes stands for the drawing order, a later node being drawn over
        // an earlier one. An image that is absent gives nodes.size(), larger than any real
        // position.
        auto at = [&](std::string_view image) {
            return std::find_if(nodes.begin(), nodes.end(), [&](const NodeView& n) { return n.content == image; }) -
                   nodes.begin();
        };
        // Needed before the comparison below: a missing alert would get the largest position from
        // at() and pass as being on top.
        ASSERT_TRUE(map.find("OrderMsgPopup.png")) << "the alert is up";
        EXPECT_GT(at("OrderMsgPopup.png"), at("YoutubeButton.png")) << "the alert is drawn over the video button";
    }
}

TEST(LevelMap, ABakeryPopupOffersItsKitchenAndTheTwoBeforeItAndBakeryOneLeadsToDressUp) {
    struct Case {
        int bakery;
        std::vector<int> kitchens;
    };
    // The popup lists the tapped bakery's kitchen first and then counts down. Bakery 3 offers two
    // and not three, because bakery 1 has no kitchen in this popup and leads to dress-up instead.
    for (const Case& c : {Case{2, {2}}, Case{3, {3, 2}}, Case{7, {7, 6, 5}}, Case{10, {10, 9, 8}}, Case{1, {}}}) {
        SCOPED_TRACE(fmt::format("bakery {}", c.bakery));
        Map map;
        map.open();
        ASSERT_TRUE(map.tap(fmt::format("LevelScreen_Icon_{}.png", c.bakery)));
        EXPECT_EQ(map.state().LastTapLevelInt, c.bakery);
        // Leaves time for the camera to travel and the popup to open, or for bakery 1's redirect
        // to be set.
        map.game.seconds(5);
        std::vector<int> offered;
        for (const NodeView& icon : map.all("ContestPopupItem_", "_1.png")) {
            // The tag carries the kitchen's number. Checking it against the picture's name ties
            // the two together, so the list built from the tags is also what the player sees.
            EXPECT_EQ(icon.content, fmt::format("ContestPopupItem_{}_1.png", icon.tag));
            offered.push_back(icon.tag);
        }
        // Compares the order as well as the members, so {2, 3} would fail for bakery 3.
        EXPECT_EQ(offered, c.kitchens);
        if (c.kitchens.empty()) {
            EXPECT_EQ(map.state().RedrctLevel, app::kDressup);
            EXPECT_FALSE(map.state().isPlayAreaPopupOpen);
        } else {
            EXPECT_TRUE(map.find("ClosePopupButton.png")) << "the close button once the popup has opened";
        }
    }
}

TEST(LevelMap, BackFromABakerysKitchenTheCameraStartsThereBehindTheVeilThenZoomsOut) {
    // Bakery 0 is the plain entry on the overview and serves as the control: no veil and no change
    // of zoom over the same stretch of time.
    for (int bakery : {0, 3}) {
        SCOPED_TRACE(fmt::format("last bakery {}", bakery));
        Map map;
        // The scene is opened by hand here because Map::open would reset this value to 0.
        map.state().LastTapLevelInt = bakery;
        map.game.context().open("LevelScreen");
        map.game.frames(1);
        auto icon = map.find("LevelScreen_Icon_3.png");
        ASSERT_TRUE(icon);
        // The width of one icon stands in for the camera's zoom, as the icon scales with the town.
        const float entered = icon->box.w;
        // The screen uses the value up on entry, so the next visit starts on the overview unless a
        // bakery is tapped again.
        EXPECT_EQ(map.state().LastTapLevelInt, 0);
        EXPECT_EQ(map.find("LevelPopupTranstar_1.png").has_value(), bakery != 0);
        map.game.seconds(2.4);
        EXPECT_EQ(map.find("LevelPopupTranstar_1.png").has_value(), bakery != 0) << "the veil stays 2.5 s";
        EXPECT_FLOAT_EQ(map.find("LevelScreen_Icon_3.png")->box.w, entered);
        // Crosses the 2.5 s at which the veil goes; the check before it ran at about 2.4 s, with
        // the zoom still unchanged.
        map.game.seconds(0.2);
        EXPECT_FALSE(map.find("LevelPopupTranstar_1.png"));
        // Gives the zoom time to finish. Coming from bakery 3, an icon 180 wide on entry ends at
        // 180 * 0.35 / 0.9 = 70; from the overview it keeps its width.
        map.game.seconds(1);
        // Stop 3 shows the town at 0.9, the overview at 0.35.
        EXPECT_NEAR(map.find("LevelScreen_Icon_3.png")->box.w, bakery != 0 ? entered * 0.35f / 0.9f : entered, 0.5);
    }
}

TEST(LevelMap, EachButtonAnswersOnlyAtTheTutorialStagesThatAskForIt) {
    struct Case {
        const char* button;
        const char* opens;  ///< the scene the tap leads to, or "" for the map still
        int stage;          ///< 15: the tutorial is over
        bool answers;
    };
    const Case cases[] = {
        {"ls_home.png", "MainScreen", 15, true}, {"ContestLevelBtn.png", "ContestView", 15, true},
        {"LevelShopBtn.png", "", 15, true},      {"LevelOrderBtn.png", "", 15, true},
        {"LevelOrderBtn.png", "", 5, true},      {"ContestLevelBtn.png", "", 5, false},
        {"LevelShopBtn.png", "", 5, false},      {"ContestLevelBtn.png", "ContestView", 8, true},
        {"LevelOrderBtn.png", "", 8, false},     {"LevelShopBtn.png", "", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} at stage {}", c.button, c.stage));
        Map map;
        // The stage counts as a tutorial stage only together with this flag. Both are set before
        // the map opens so that the screen starts in that state.
        map.game.context().store.setBool("isGamePlayFirstTime", c.stage != 15);
        map.state().FirstTimeStart = c.stage;
        map.open();
        std::vector<std::string> sounds, events, scenes;
        // Taking the journal empties it, so the three lists are filled in one pass. Calling log()
        // three times would leave the second and third lists empty.
        auto look = [&] {
            sounds.clear(), events.clear(), scenes.clear();
            for (const auto& e : map.game.game().journal().take()) {
                if (e.kind == "sound") sounds.push_back(e.name);
                if (e.kind == "event") events.push_back(e.name);
                if (e.kind == "scene") scenes.push_back(e.name);
            }
        };
        ASSERT_TRUE(map.tap(c.button));
        map.game.seconds(0.4);
        look();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click_btn.mp3"), c.answers ? 1 : 0);
        EXPECT_EQ(std::count(events.begin(), events.end(), "LevelScreenExit"),
                  std::string_view(c.opens) == "MainScreen" ? 1 : 0);
        // Compares the whole list: a tap that leads away opens exactly one scene, and any other
        // tap opens none.
        EXPECT_EQ(scenes, *c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
        if (std::string_view(c.opens) == "ContestView") {
            EXPECT_EQ(map.state().RedrctLevel, app::kContest);
        }
        // The map's scene has been left, so its popups can no longer be looked for.
        if (*c.opens) continue;
        map.game.seconds(1);
        // The shop and the order book share the ShopPopupPenalUp.png panel, while
        // OrderBookPenal.png belongs to the book. Checking both pictures tells which of the two
        // opened, or that neither did.
        const bool shop = std::string_view(c.button) == "LevelShopBtn.png" && c.answers;
        const bool book = std::string_view(c.button) == "LevelOrderBtn.png" && c.answers;
        EXPECT_EQ(map.find("ShopPopupPenalUp.png").has_value(), shop || book) << "a popup opened";
        EXPECT_EQ(map.find("OrderBookPenal.png").has_value(), book);
        EXPECT_EQ(map.state().isPlayAreaPopupOpen, book || shop);
    }
}

TEST(LevelMap, TheVideoSponsorAndMoreButtonsAnswerAtEveryStageAndMoreOnceABurst) {
    for (int stage : {15, 3, 6}) {
        SCOPED_TRACE(fmt::format("stage {}", stage));
        Map map;
        map.game.context().store.setBool("isGamePlayFirstTime", stage != 15);
        map.state().FirstTimeStart = stage;
        map.open(stage == 3 ? 5.2 : 1.3);  // at stage 3 the girl comes after 5 s, and the map waits for her
        std::vector<std::string> host;
        auto look = [&] {
            host.clear();
            for (const auto& e : map.game.game().journal().take())
                if (e.kind == "host" || e.kind == "event") host.push_back(e.name);
        };
        // Drops what the settle time journalled, so that the exact comparison after the tap sees
        // the tap's own calls.
        look();
        ASSERT_TRUE(map.tap("YoutubeButton.png"));
        look();
        // No time passes between the tap and this check, so both entries must be made at once on
        // the tap, the host call before the event.
        EXPECT_EQ(host, (std::vector<std::string>{"showVideoSponsorAdsMethod", "MainScreenYoutubeClick"}));
        map.game.seconds(2.2);  // the notice that the video is not in this version
        ASSERT_TRUE(map.tap("More_button_Vantelo.png"));
        map.game.seconds(0.2);
        // The taps fall 0, 0.2 and 0.6 s into the burst. The second is swallowed by the rest. The
        // third is 0.6 s after the first but 0.4 s after the second, so a count of 2 also shows
        // that a swallowed tap does not start the rest again.
        ASSERT_TRUE(map.tap("More_button_Vantelo.png"));
        map.game.seconds(0.4);
        ASSERT_TRUE(map.tap("More_button_Vantelo.png"));
        look();
        EXPECT_EQ(std::count(host.begin(), host.end(), "moreApps"), 2) << "the second tap fell in the 0.5 s rest";
    }
}

TEST(LevelMap, AKitchenChoiceAsksForAnInterstitialAndRoutesAsAWalkIn) {
    Map map;
    map.open();
    // Filled with a value other than 0 so that the entries cleared by the choice stand out from
    // those left alone.
    std::fill(map.state().RankItem.begin(), map.state().RankItem.end(), 7);
    ASSERT_TRUE(map.tap("LevelScreen_Icon_3.png"));
    map.game.seconds(5);
    // Starts from the state of an order being played, the opposite of a walk-in, so the checks
    // below prove that the choice resets both fields.
    map.state().OrderPelay = 2;
    map.state().DirectTapLevel = false;
    map.log("host");
    ASSERT_TRUE(map.tap("ContestPopupItem_2_1.png"));
    map.game.seconds(0.3);

    const app::GameState& s = map.state();
    EXPECT_EQ(s.RedrctLevel, app::kCake);
    EXPECT_EQ(s.WhichFullAdDisplay, 1);
    EXPECT_TRUE(s.DirectTapLevel);
    EXPECT_EQ(s.OrderPelay, 0);
    EXPECT_EQ(s.LastTapLevelInt, 3) << "the camera starts at the bakery on the way back";
    // Entries 10 to 89, both included, are cleared for the new product. Those from 0 to 9 and from
    // 90 to 99 must keep their 7.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(s.RankItem[static_cast<std::size_t>(i)], i >= 10 && i <= 89 ? 0 : 7) << i;
    // What the map asks for; the kitchen it opens goes on with calls of its own.
    std::vector<std::string> host = map.log("host");
    // Cuts the list to the map's own calls. The min stops resize from padding a shorter list with
    // empty strings, which would blur the failure message.
    host.resize(std::min<std::size_t>(host.size(), 3));
    EXPECT_EQ(host, (std::vector<std::string>{"showIconAd", "interstitialAd", "bannerAdTop"}));
}

TEST(LevelMap, TheOrderBookBrowsesRowsShowsEachOrderAndItsRewardAndPlaysTheChosenOne) {
    Map map;
    saveOrders(map.game,
               {order(4, 2, {{2, 5}}), order(1, 3, {{1, 3}, {2, 7}}, 2, 3), order(5, 4, {{1, 1}, {2, 2}, {3, 3}}, 4)});
    map.open();
    ASSERT_TRUE(map.tap("LevelOrderBtn.png"));
    map.game.seconds(1);
    EXPECT_TRUE(map.find("OrderCharacter_4_1.png"));
    EXPECT_TRUE(map.find("OrderCharacter_1.png"));
    EXPECT_TRUE(map.find("OrderCharacter_5.png"));
    // The prefix matches picked and unpicked pictures alike, so this counts the customers in the
    // book.
    EXPECT_EQ(map.all("OrderCharacter_").size(), 3u) << "no fourth customer";

    struct Detail {
        int customer;
        std::vector<std::string> pictures;
        std::string coins, stars;
    };
    // The reward grows by 100 coins and 50 stars with each item: one item shows +200 and +100, two
    // +300 and +150, three +400 and +200. The first pictures of a row show the product itself and
    // the rest its items; for the juice the two extra values, 2 and 3, pick the glass and its
    // filling.
    const std::vector<Detail> details = {
        {4, {"CackDecorationItem_1_0.png", "CakeDecoSubThmb_2_5.png"}, "+200", "+100"},
        {1,
         {"JM_UseGlass_2_1.png", "JM_UseGlass_Juice_Conterst_3_2.png", "JuiceDecoSubThmb_1_3.png",
          "CakeDecoSubThmb_4_7.png"},
         "+300",
         "+150"},
        {5,
         {"DecorationCooki_4.png", "CookiDecoSubThmb_1_1.png", "CakeDecoSubThmb_4_2.png", "CookiDecoSubThmb_3_3.png"},
         "+400",
         "+200"},
    };
    for (std::size_t row = 0; row < details.size(); ++row) {
        const Detail& d = details[row];
        SCOPED_TRACE(fmt::format("row {}", row + 1));
        // The first row is already picked out when the book opens, so it is checked without a tap.
        if (row > 0) {
            ASSERT_TRUE(map.tap(fmt::format("OrderCharacter_{}.png", d.customer)));
            map.game.seconds(1);
        }
        EXPECT_TRUE(map.find(fmt::format("OrderCharacter_{}_1.png", d.customer))) << "picked out";
        // Uses asks() and not find(), because a thumbnail may be requested before it has anything
        // to draw.
        for (const std::string& p : d.pictures) EXPECT_TRUE(map.asks(p)) << p;
        if (row > 0) {
            EXPECT_FALSE(map.asks(details[row - 1].pictures[0])) << "the last row's product has gone";
        }
        EXPECT_TRUE(map.find(d.coins));
        EXPECT_TRUE(map.find(d.stars));
    }

    // A leftover from an earlier product. Playing an order must clear it, or it could be counted
    // when this order is judged.
    map.state().RankItem[55] = 3;
    map.log("host");
    ASSERT_TRUE(map.tap("OrderBookBtn.png"));
    map.game.seconds(0.5);
    const app::GameState& s = map.state();
    // The row picked last is the one played: row 3, whose scene is the cookie kitchen.
    // DirectTapLevel stays false, which sets an order apart from a walk-in, and with no bakery
    // tapped the map will open on the overview next time.
    EXPECT_EQ(s.OrderPelay, 3);
    EXPECT_EQ(s.RedrctLevel, app::kCookie);
    EXPECT_EQ(s.WhichFullAdDisplay, 1);
    EXPECT_FALSE(s.DirectTapLevel);
    EXPECT_EQ(s.LastTapLevelInt, 0);
    EXPECT_EQ(s.RankItem[55], 0);
    EXPECT_FALSE(s.isPlayAreaPopupOpen);
    // The map's three calls, then the cookie kitchen's own as it is set up.
    EXPECT_EQ(map.log("host"), (std::vector<std::string>{"showIconAd", "interstitialAd", "bannerAdTop", "hideBanner"}));
}

TEST(LevelMap, PlayOnAnEmptyOrderBookDoesNothingAndTheCloseButtonCloses) {
    Map map;
    map.open();
    ASSERT_EQ(map.state().MaxOrder, 0);
    ASSERT_TRUE(map.tap("LevelOrderBtn.png"));
    map.game.seconds(1);
    // With no order the book still shows a reward, the base of 100 coins and 50 stars to which
    // items add.
    EXPECT_TRUE(map.find("+100"));
    EXPECT_TRUE(map.find("+50"));
    // Clears the journal so that the empty host list below speaks for the tap on Play alone.
    map.game.game().journal().take();
    ASSERT_TRUE(map.tap("OrderBookBtn.png"));
    map.game.seconds(1);
    EXPECT_EQ(map.state().OrderPelay, 0);
    EXPECT_EQ(map.state().RedrctLevel, 0);
    EXPECT_TRUE(map.state().isPlayAreaPopupOpen) << "the book stays open";
    EXPECT_TRUE(map.log("host").empty());
    EXPECT_EQ(map.game.engine().scene()->name(), "LevelScreen");

    ASSERT_TRUE(map.tap("ClosePopupButton.png"));
    map.game.seconds(1);
    EXPECT_FALSE(map.state().isPlayAreaPopupOpen);
    EXPECT_FALSE(map.find("OrderBookBtn.png"));
}

TEST(LevelMap, ComingBackForARowWithNoOrderJudgesAndPaysNothing) {
    Map map;
    saveOrders(map.game, {order(2, 2, {{1, 1}})});
    app::GameState& s = map.state();
    const int coins = s.TotalCoin;
    // Row 2 is empty, since a single order was saved. The completed flag is set too, so nothing
    // but the missing order can hold the payment back.
    s.OrderPelay = 2;
    s.OrderItemComplate = true;
    // Over 12 s one tick falls, at 6 s, with the next due at 16 s. The saved order and the new one
    // make the 2 expected below.
    map.open(12);
    EXPECT_EQ(s.TotalCoin, coins);
    EXPECT_EQ(s.OrderPelay, 0);
    EXPECT_EQ(s.MaxOrder, 2) << "the pending order stays, and the ticks ran as on any visit";
}

/// Back from an order's kitchen: the marks, the stamp, the exact payout, the removal and the
/// ticks that start again.
TEST(LevelMap, TheOrderIsJudgedMarkedStampedPaidRemovedAndTheTicksStartAgain) {
    // An item of category c is right when RankItem[10 + c] holds its number: {3, 4} needs a 4 at
    // index 13. In the case with a missed item, index 13 holds 4 where the order asks for 3, so
    // the last mark is wrong. Without the decorated flag each mark is wrong, even though the
    // item's entry matches.
    struct Case {
        const char* what;
        orders::Order order;
        std::vector<std::pair<int, int>> rank;  // RankItem index, value
        bool decorated;
        std::vector<bool> marks;  // the product, then each item
        bool success;
        int coins, stars;
    };
    const std::vector<Case> cases = {
        {"a cake, one item", order(2, 2, {{3, 4}}), {{13, 4}}, true, {true, true}, true, 200, 100},
        {"a cupcake, two items",
         order(2, 7, {{1, 9}, {6, 2}}),
         {{11, 9}, {16, 2}},
         true,
         {true, true, true},
         true,
         300,
         150},
        {"a donut, three items",
         order(2, 8, {{5, 1}, {2, 10}, {4, 6}}),
         {{15, 1}, {12, 10}, {14, 6}},
         true,
         {true, true, true, true},
         true,
         400,
         200},
        {"a cake with one item missed",
         order(2, 2, {{1, 1}, {2, 2}, {3, 3}}),
         {{11, 1}, {12, 2}, {13, 4}},
         true,
         {true, true, true, false},
         false,
         100,
         50},
        {"a juice in the wrong glass",
         order(2, 3, {{1, 5}}, 2, 1),
         {{16, 3}, {10, 1}, {11, 5}},
         true,
         {false, true},
         false,
         0,
         0},
        {"a cake never decorated", order(2, 2, {{3, 4}}), {{13, 4}}, false, {false, false}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Map map;
        // The second order, from customer 3, is there to show the removal: it must move from row 2
        // to row 1.
        saveOrders(map.game, {c.order, order(3, 2, {{1, 1}})});
        app::GameState& s = map.state();
        const int coins = s.TotalCoin, stars = s.TotalStar;
        s.OrderPelay = 1;
        s.OrderItemComplate = c.decorated;
        s.DirectTapLevel = false;
        for (auto [i, v] : c.rank) s.RankItem[static_cast<std::size_t>(i)] = v;
        // No settle time, so the sums below count from the moment the map opened.
        map.open(0);

        // The book opens 0.5 s in, and the marks are all set 1.5 s after that.
        map.game.seconds(0.5 + 1.5);
        std::vector<bool> marks;
        // The prefix and suffix also fit OrderBookBtn.png, so the marks are picked out by their
        // full names. They come in node order, the product's mark first, as in the table.
        for (const NodeView& m : map.all("Order", "Btn.png"))
            if (m.content == "OrderRightBtn.png" || m.content == "OrderWrongBtn.png")
                marks.push_back(m.content == "OrderRightBtn.png");
        EXPECT_EQ(marks, c.marks);
        EXPECT_FALSE(map.find("OrderBookBtn.png")) << "no Play while judging";
        map.game.seconds(0.6);
        EXPECT_TRUE(map.find(c.success ? "SusccesStump_1.png" : "SusccesStump_2.png"));

        // The book closes at 11 s for a decorated product and at 4 s for one that was not. 2.6 s
        // have passed by now, so the next step stops 0.2 s before the close.
        const double closes = 0.5 + (c.decorated ? 10.5 : 3.5);
        map.game.seconds(closes - 2.6 - 0.2);
        // The payment is complete while the book is still open, before the order is removed.
        EXPECT_EQ(s.TotalCoin, coins + c.coins);
        EXPECT_EQ(s.TotalStar, stars + c.stars);
        EXPECT_EQ(s.MaxOrder, 2) << "not removed before the book closes";
        map.game.seconds(0.4);
        EXPECT_EQ(s.MaxOrder, 1);
        EXPECT_EQ(s.OrderPelay, 0);
        EXPECT_FALSE(s.OrderItemComplate);
        EXPECT_EQ(s.OrderItem[1][0], 3) << "the other order moves up";
        EXPECT_EQ(map.saved(orders::orderKey(1, 0)), 3);
        // The row that moved up must also be cleared in the save, or a restart would bring the
        // same order back twice.
        EXPECT_EQ(map.saved(orders::orderKey(2, 0)), 0);
        EXPECT_EQ(map.saved("TotalCoin"), coins + c.coins);
        EXPECT_EQ(map.saved("TotalStar"), stars + c.stars);

        // The ticks start 2 s after the close, the first 6 s later.
        map.game.seconds(7.6);
        EXPECT_EQ(s.MaxOrder, 1);
        map.game.seconds(0.4);
        EXPECT_EQ(s.MaxOrder, 2);
    }
}

/// Leaving or quitting while stars still fly credits what they carry, once, and the order is done.
TEST(LevelMap, LeavingOrQuittingMidPayoutCreditsTheRestExactlyOnce) {
    // The two ways out take different paths: leaving opens another scene in a running game, while
    // quitting destroys the game with the map still open.
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quitting" : "leaving for the menu");
        TempDir folder;
        int coins = 0, stars = 0;
        {
            Map map(folder.path);
            saveOrders(map.game, {order(2, 2, {{1, 1}, {2, 2}, {3, 3}})});
            app::GameState& s = map.state();
            coins = s.TotalCoin;
            stars = s.TotalStar;
            s.OrderPelay = 1;
            s.OrderItemComplate = true;
            // Entries 11, 12 and 13 match the three items, so the full 400 coins and 200 stars are
            // due.
            s.RankItem[11] = 1;
            s.RankItem[12] = 2;
            s.RankItem[13] = 3;
            map.open(0);
            map.game.seconds(7.5);
            // Makes sure that the exit really falls in the middle: 40 of 400 coins are credited
            // and 360 are still on their way.
            ASSERT_EQ(s.TotalCoin, coins + 40) << "the first star has landed, the second not yet";
            if (!quit) {
                map.game.context().open("MainScreen");
                map.game.frames(1);
                EXPECT_EQ(s.TotalCoin, coins + 400);
                EXPECT_EQ(s.TotalStar, stars + 200);
                EXPECT_EQ(s.OrderPelay, 0);
                EXPECT_EQ(s.MaxOrder, 0);
                // Time in which stars still in flight could have landed. The total must not move,
                // or they would be paid twice.
                map.game.seconds(5);
                EXPECT_EQ(s.TotalCoin, coins + 400);
            }
        }
        // The first game has been destroyed by now, so these totals come from the save. When
        // quitting, this is the check that the remainder was credited and stored on the way out.
        Map again(folder.path);
        EXPECT_EQ(again.state().TotalCoin, coins + 400);
        EXPECT_EQ(again.state().TotalStar, stars + 200);
        again.open();
        EXPECT_EQ(again.state().MaxOrder, 0) << "the judged order was removed";
        // Gives an order left pending the time to be judged and paid again.
        again.game.seconds(10);
        EXPECT_EQ(again.state().TotalCoin, coins + 400);
    }
}

}  // namespace

namespace {

/// The tutorial hand on screen: its fingertip (the picture's centre) and whether the drawn hand,
/// which hangs below its fingertip to the right (to the left when mirrored, and turned with the
/// picture about the fingertip), lies wholly inside the visible area.
struct HandSeen {
    eng::Vec2 tip;
    eng::Rect drawn;
};
// Looks for either picture of the hand and skips one whose fingertip lies off screen, so a hand
// parked outside the view does not count as showing. Empty when there is none yet, which lets the
// caller step on and ask again.
std::optional<HandSeen> mapHand(Map& map) {
    const eng::Size v = map.game.engine().visibleSize();
    for (const NodeView& n : map.game.visibleNodes()) {
        if ((n.content != "head_click1.png" && n.content != "head_click2.png") || !n.shown || n.box.w <= 0) continue;
        const eng::Vec2 tip = n.box.centre();
        if (tip.x < 0 || tip.y < 0 || tip.x > v.w || tip.y > v.h) continue;
        // Null when the node is not a sprite; the hand then counts as neither mirrored nor turned.
        const auto* sprite = dynamic_cast<const eng::Sprite*>(n.node);
        const bool mirrored = sprite && sprite->flipX();
        // Where the hand lies from its fingertip (y up), turned clockwise with the picture.
        const float turn = sprite ? sprite->rotation() * std::numbers::pi_v<float> / 180 : 0;
        const eng::Vec2 away{mirrored ? -1.0f : 1.0f, -1.0f};
        // Turns the direction clockwise by the sprite's angle. Unturned and not mirrored it is (1,
        // -1), below and to the right. At 90 degrees it becomes (-1, -1), below and to the left.
        const eng::Vec2 d{away.x * std::cos(turn) + away.y * std::sin(turn),
                          -away.x * std::sin(turn) + away.y * std::cos(turn)};
        // The signs of the direction choose one quarter of the picture's box, with the fingertip
        // at its inner corner. For (1, -1) the quarter starts at tip.x and at the bottom of the
        // box. The other three quarters are left out, so they may hang over the edge of the
        // screen.
        const float left = d.x > 0 ? tip.x : n.box.minX();
        const float bottom = d.y > 0 ? tip.y : n.box.minY();
        return HandSeen{tip, {left, bottom, n.box.w / 2, n.box.h / 2}};
    }
    return std::nullopt;
}

}  // namespace

TEST(LevelMap, EveryTutorialHandShowsWholeWithItsFingertipOnWhatItPointsAt) {
    for (eng::Size frame : {eng::Size{1136, 640}, eng::Size{2048, 1536}, eng::Size{2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        // The returning flag is left alone, so this is a new player's game and the tutorial runs.
        HeadlessGame::Options o;
        o.frame = frame;
        Map map(o);
        map.state().LastTapLevelInt = 0;
        map.game.context().open("LevelScreen");
        const eng::Size v = map.game.engine().visibleSize();
        auto inside = [&](const eng::Rect& b) {
            return b.minX() >= 0 && b.minY() >= 0 && b.maxX() <= v.w && b.maxY() <= v.h;
        };
        eng::Vec2 tip;
        // Steps a frame at a time, for up to 720 frames, and checks the hand on the first frame
        // that shows it. An ASSERT in here leaves just the lambda: the test goes on, with tip
        // still holding the previous spot.
        auto check = [&](std::string_view target) {
            std::optional<HandSeen> hand;
            for (int i = 0; i < 60 * 12 && !hand; ++i) {
                map.game.frames(1);
                hand = mapHand(map);
            }
            ASSERT_TRUE(hand) << target;
            auto t = map.find(target);
            ASSERT_TRUE(t) << target;
            EXPECT_TRUE(t->box.contains(hand->tip)) << "the fingertip presses " << target;
            EXPECT_TRUE(inside(hand->drawn)) << "the hand by " << target << " is cut off";
            tip = hand->tip;
        };
        // Spot 1, on the girl's first line; a tap under the fingertip takes the camera to bakery 2
        // and spot 2 points at it.
        check("Dilouge_Popup_1.png");
        {
            // Nor does the hand, or the ripple round its fingertip, cover the end of her line.
            auto hand = mapHand(map);
            ASSERT_TRUE(hand);
            for (const NodeView& n : map.game.visibleNodes()) {
                if (!n.isText || !n.content.starts_with("My dream")) continue;
                // Keeps 30 units clear to the left of the fingertip, room for the ripple round it.
                EXPECT_LT(n.box.maxX(), hand->tip.x - 30) << "the hand covers the line's last word";
            }
        }
        // Taps where the hand points and not the middle of the target, which proves that following
        // the hand moves the tutorial on.
        map.game.tap(tip);
        map.game.seconds(1);
        check("LevelScreen_Icon_2.png");
        // Spots 3 and 4, by the order-book and contest buttons.
        auto* screen = [&]() -> frontend::LevelScreen* {
            // The screen is a direct child of the scene. It is needed as an object because spots 3
            // and 4 are shown by calling HandEffect and not by playing the tutorial up to them.
            for (const auto& child : map.game.engine().scene()->children())
                if (auto* l = dynamic_cast<frontend::LevelScreen*>(child.get())) return l;
            return nullptr;
        }();
        ASSERT_TRUE(screen);
        screen->HandEffect(3);
        check("LevelOrderBtn.png");
        screen->HandEffect(4);
        check("ContestLevelBtn.png");
    }
}

TEST(LevelMap, TheStampLandsBetweenTheOrdersItemsAndItsRewardCoveringNeither) {
    for (eng::Size frame : {eng::Size{1136, 640}, eng::Size{2048, 1536}, eng::Size{2400, 1080}}) {
        // One item and three items are the shortest and the longest order, so the stamp is tried
        // with both extremes of the layout.
        for (const orders::Order& o : {order(2, 2, {{3, 4}}), order(2, 8, {{5, 1}, {2, 10}, {4, 6}})}) {
            SCOPED_TRACE(fmt::format("{}x{}, {} items", frame.w, frame.h, o.OrderScene == 2 ? 1 : 3));
            Map map({}, frame);
            saveOrders(map.game, {o});
            app::GameState& s = map.state();
            s.OrderPelay = 1;
            s.OrderItemComplate = true;
            s.RankItem = {};
            // The book of a decorated product stays open until 11 s, so at 5.2 s the stamp, the
            // items and the reward are on screen together.
            map.open(5.2);  // the stamp has landed
            std::optional<NodeView> stamp;
            // Either stamp will do, since the test is about where it lands and not about the
            // verdict.
            for (const char* name : {"SusccesStump_1.png", "SusccesStump_2.png"})
                if (!stamp) stamp = map.find(name);
            ASSERT_TRUE(stamp);
            std::vector<std::string> covered{"ContestWinCoin.png", "ContestWinStar.png"};
            // Stops at the first category of 0, so an order with one item adds one thumbnail.
            for (std::size_t i = 0; i < 3 && o.OrderCategory[i] != 0; ++i)
                covered.push_back(orders::thumbnailName(o.OrderScene, o.OrderCategory[i], o.OrderCategoryItem[i]));
            for (const std::string& name : covered) {
                auto n = map.find(name);
                ASSERT_TRUE(n) << name;
                const eng::Rect& a = stamp->box;
                const eng::Rect& b = n->box;
                // The width of the common strip, negative when the boxes lie apart. Spans of 0 to
                // 50 and 40 to 90 share 10, which is allowed; the overlap must exceed 12 both
                // across and up to count as covering.
                const float across = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
                const float up = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
                // The stamp is round and may graze the corner of a box; it must not lie over the picture.
                EXPECT_FALSE(across > 12 && up > 12) << "the stamp covers " << name;
            }
        }
    }
}
