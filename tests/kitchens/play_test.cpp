// Each kitchen played from the map and back by the touch bot and the finger, at the frame sizes of
// a wide phone, a tablet and a long phone: a walk-in served as she asked, and an order from the
// book served with a wrong item.

#include "kitchen_game.h"

#include <regex>

#include "orders/judge.h"

namespace {

using namespace kitchens_test;
using eng::Vec2;
using support::NodeView;

struct Kitchen {
    const KitchenNames* names;
    int bakery;  ///< a bakery whose popup offers it
    /// What the player does between the cooking and the items: the cookie kitchen's cookie in focus.
    void (*ready)(Game&) = nullptr;
    /// How an item is put on; the cake kitchens' way if none.
    void (*item)(Game&, int, int) = nullptr;
    /// What the customer asked for, as her order shows it; read by the strips' names if none.
    std::vector<std::pair<int, int>> (*ask)(Game&) = nullptr;
    /// What an order of this kitchen asks besides its items: the cookies' shape, the juice's glass
    /// and fruit, the ice gola's shape and colour, as the bot chooses them.
    int extra1 = 0;
    int extra2 = 0;
};

void firstCookie(Game& g) { tapCookie(g, 1); }
std::vector<std::pair<int, int>> donutAsked(Game& g) { return thumbsAsked(g, 5); }

/// The kitchens whose walk-in is served as she asked from here; the juice and the ice gola, whose
/// choices besides the items are made by touch, are served in their own tests.
const Kitchen kKitchens[] = {
    Kitchen{&kCakeNames, 2},     Kitchen{&kDollNames, 9},
    Kitchen{&kWeddingNames, 10}, Kitchen{&kCookieNames, 4, firstCookie, decorateCookie, cookieAsked, 3},
    Kitchen{&kCupcakeNames, 7},  Kitchen{&kDonutNames, 8, nullptr, nullptr, donutAsked}};
const Kitchen kBookKitchens[] = {Kitchen{&kCakeNames, 2},
                                 Kitchen{&kDollNames, 9},
                                 Kitchen{&kWeddingNames, 10},
                                 Kitchen{&kCookieNames, 4, firstCookie, decorateCookie, cookieAsked, 3},
                                 Kitchen{&kDonutNames, 8},
                                 Kitchen{&kJuiceNames, 3, nullptr, nullptr, nullptr, 1, 1},
                                 Kitchen{&kGolaNames, 6, nullptr, nullptr, nullptr, 1, 1},
                                 Kitchen{&kCupcakeNames, 7}};

constexpr eng::Size kFrames[] = {{1136, 640}, {2048, 1536}, {2400, 1080}};

/// What the customer asks for, as her order shows it: the thumbnails in view outside the strips.
std::vector<std::pair<int, int>> asked(Game& g) {
    auto regexOf = [](std::string pattern) {
        pattern = std::regex_replace(pattern, std::regex(R"(\{1?\})"), "(\\d+)");
        pattern = std::regex_replace(pattern, std::regex(R"(\.)"), "\\.");
        return std::regex(pattern);
    };
    std::vector<std::pair<std::regex, int>> thumbs{{regexOf(g.names.thumb), 0}};
    for (const auto& [c, pattern] : g.names.borrowedThumbs) thumbs.emplace_back(regexOf(pattern), c);
    std::vector<std::pair<int, int>> out;
    for (const NodeView& n : g.game.visibleNodes()) {
        if (!n.shown || n.box.w <= 0 || n.box.h <= 0) continue;
        for (const auto& [thumb, borrowedBy] : thumbs) {
            std::smatch m;
            if (!std::regex_match(n.content, m, thumb)) continue;
            // A borrowed picture that names its own kitchen's category outright: the item alone.
            if (m.size() == 2) {
                out.emplace_back(borrowedBy, std::stoi(m[1]));
                break;
            }
            const int c = std::stoi(m[1]);
            // A borrowed pattern names its own kitchen's category, which may be another here.
            const bool borrowed = std::any_of(g.names.borrowedThumbs.begin(), g.names.borrowedThumbs.end(),
                                              [c](const auto& b) { return b.first == c; });
            if (borrowedBy == 0 ? !borrowed : c == borrowedBy) out.emplace_back(c, std::stoi(m[2]));
            break;
        }
    }
    return out;
}

void openMap(Game& g, int bakery) {
    g.state().LevelComplate = 9;
    (void)bakery;
    g.state().LastTapLevelInt = 0;
    g.game.context().open("LevelScreen");
    g.game.seconds(1.3);
}

/// Each kitchen is a test of its own, so that they run side by side.
class Walkins : public testing::TestWithParam<Kitchen> {};
class BookOrders : public testing::TestWithParam<Kitchen> {};

std::string kitchenName(const testing::TestParamInfo<Kitchen>& info) { return info.param.names->className; }
void PrintTo(const Kitchen& k, std::ostream* out) { *out << k.names->className; }

TEST_P(Walkins, AWalkInServedAsSheAskedIsPaidInTheKitchenAtEveryFrameSize) {
    const Kitchen& k = GetParam();
    for (const eng::Size frame : kFrames) {
        SCOPED_TRACE(fmt::format("{} at {}x{}", k.names->className, frame.w, frame.h));
        Game g(*k.names, frame);
        openMap(g, k.bakery);
        ASSERT_TRUE(g.tap(fmt::format("LevelScreen_Icon_{}.png", k.bakery)));
        g.game.seconds(5);
        ASSERT_TRUE(g.tap(fmt::format("ContestPopupItem_{}_1.png", k.names->code)));
        g.game.seconds(0.5);
        ASSERT_EQ(g.scene(), k.names->className);

        g.cook();
        g.game.seconds(1.6);
        // The order, as she asked for it, is in the order book.
        ASSERT_TRUE(g.tap("OrderBookIcon.png"));
        g.game.seconds(2.5);
        const auto order = k.ask ? k.ask(g) : asked(g);
        ASSERT_FALSE(order.empty()) << "the order is in view";
        ASSERT_TRUE(g.tap("ClosePopupButton.png"));
        g.game.seconds(1.5);
        const std::size_t count = order.size();
        ASSERT_LE(count, 3u);
        // The doll's crown and trim wait for her bodice.
        auto sorted = order;
        std::sort(sorted.begin(), sorted.end());
        if (k.names->code == app::kDollCake &&
            std::none_of(sorted.begin(), sorted.end(), [](auto p) { return p.first == 3; }) &&
            std::any_of(sorted.begin(), sorted.end(), [](auto p) { return p.first >= 4; }))
            decorate(g, 3, 1);
        if (k.ready) k.ready(g);
        for (auto [c, n] : sorted) (k.item ? k.item : decorate)(g, c, n);

        const int coins = g.state().TotalCoin, stars = g.state().TotalStar;
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        ASSERT_TRUE(g.until([&] { return g.find("SubPopupCloseBtn.png").has_value(); }, 40))
            << "the double-coins offer";
        g.game.seconds(1);
        const orders::Reward pay = count == 1   ? orders::Reward{100, 50}
                                   : count == 2 ? orders::Reward{80, 40}
                                                : orders::Reward{70, 30};
        EXPECT_EQ(g.state().TotalCoin, coins + pay.coins);
        EXPECT_EQ(g.state().TotalStar, stars + pay.stars);
        ASSERT_TRUE(g.tap("SubPopupCloseBtn.png"));
        EXPECT_TRUE(g.until([&] { return g.scene() == "LevelScreen"; }, 8));
    }
}

TEST_P(BookOrders, AnOrderFromTheBookWithAWrongItemIsPaidForTheProductAloneAtEveryFrameSize) {
    const Kitchen& k = GetParam();
    for (const eng::Size frame : kFrames) {
        SCOPED_TRACE(fmt::format("{} at {}x{}", k.names->className, frame.w, frame.h));
        Game g(*k.names, frame);
        saveOrder(g.game, {.OrderCustomer = 2,
                           .OrderScene = k.names->code,
                           .OrderCategory = {2},
                           .OrderCategoryItem = {3},
                           .OrderExtra1 = k.extra1,
                           .OrderExtra2 = k.extra2});
        openMap(g, k.bakery);
        ASSERT_TRUE(g.tap("LevelOrderBtn.png"));
        g.game.seconds(1);
        ASSERT_TRUE(g.tap("OrderBookBtn.png"));
        g.game.seconds(0.5);
        ASSERT_EQ(g.scene(), k.names->className);

        g.cook();
        g.game.seconds(1.6);
        if (k.ready) k.ready(g);
        (k.item ? k.item : decorate)(g, 2, 4);
        const int coins = g.state().TotalCoin, stars = g.state().TotalStar;
        ASSERT_TRUE(g.tap("CommonDoneButton.png"));
        ASSERT_TRUE(g.until([&] { return g.scene() == "LevelScreen"; }, 16));
        EXPECT_TRUE(g.until([&] { return g.find("SusccesStump_2.png").has_value(); }, 5)) << "a wrong item";
        ASSERT_TRUE(g.until([&] { return g.state().MaxOrder == 0; }, 15));
        EXPECT_EQ(g.state().TotalCoin, coins + 100);
        EXPECT_EQ(g.state().TotalStar, stars + 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Kitchens, Walkins, testing::ValuesIn(kKitchens), kitchenName);
INSTANTIATE_TEST_SUITE_P(Kitchens, BookOrders, testing::ValuesIn(kBookKitchens), kitchenName);

}  // namespace
