#include "support/layout_tour.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "app/scenes.h"
#include "contest/contest_view.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "hud/shop_view.h"
#include "kitchens/frame/kitchen.h"
#include "support/child_player.h"
#include "support/headless_game.h"
#include "support/touch_bot.h"

namespace support {

namespace {

constexpr std::string_view kGirlBubble = "Dilouge_Popup_1.png";
/// Game time that the first play may take to the contest hall.
constexpr double kTutorialSeconds = 900;
/// The tutorial's stage at which the map sends the player to the contest hall.
constexpr int kContestVisitStage = 7;
/// Seconds after a line is typed out within which its hand shows, if it has one.
constexpr double kHandComes = 0.5;
/// Game time that the child plays before the walk looks whether it is getting anywhere.
constexpr double kChildTurn = 60;
/// How often the touch bot may cook on where the first play's child is stuck.
constexpr int kHelps = 40;
/// Seconds from the podium's start at which each of its count's numbers stands at its full size,
/// and at which its columns have risen to their places.
constexpr std::pair<int, double> kPodiumCounts[] = {{3, 3.3}, {2, 4.6}, {1, 5.9}};
constexpr double kPodiumPlaced = 12.8;

struct KitchenPart {
    const char* name;  ///< the kitchen's class name
    int code;
};

constexpr KitchenPart kKitchens[] = {
    {"CakeMakingView", app::kCake},
    {"DollCakeMakingView", app::kDollCake},
    {"WeddingCakeMakingView", app::kWeddingCake},
    {"CookiMakingView", app::kCookie},
    {"DonetMakingView", app::kDonut},
    {"SendwichMakingView", app::kSandwich},
    {"CupCakeMakingView", app::kCupcake},
    {"JuiceMakingView", app::kJuice},
    {"IceGolaMakerView", app::kIceGola},
};

/// What a person sees and could touch: shown, with a size, not transparent, in view and inside
/// any scroll view's window.
std::vector<NodeView> touchable(HeadlessGame& game, const std::function<bool(const std::string&)>& which) {
    std::vector<NodeView> out;
    const eng::Size v = game.engine().visibleSize();
    for (const NodeView& n : game.visibleNodes())
        if (!n.isText && n.shown && n.opacity > 0 && !n.box.empty() && which(n.content) &&
            eng::Rect{0, 0, v.w, v.h}.contains(n.box.centre()) && eng::withinClipping(*n.node, n.box.centre()))
            out.push_back(n);
    return out;
}

std::optional<NodeView> touchable(HeadlessGame& game, std::string_view picture) {
    auto all = touchable(game, [&](const std::string& name) { return name == picture; });
    if (all.empty()) return std::nullopt;
    return all.front();
}

bool until(HeadlessGame& game, const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
        if (done()) return true;
        game.frames(1);
    }
    return done();
}

/// Waits until the kitchen's camera has stood still for a few frames.
void settle(HeadlessGame& game) {
    auto world = [&] { return game.sceneState().value("world", nlohmann::json::array()); };
    auto last = world();
    int still = 0;
    for (int i = 0; i < 360 && still < 8; ++i) {
        game.frames(1);
        const auto now = world();
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

/// Waits until the pictures whose names start so stand still for a few frames: a customer
/// walking in is not yet where she stays, a box sliding in not yet where it stands.
void still(HeadlessGame& game, const std::vector<std::string_view>& prefixes) {
    auto boxes = [&] {
        std::vector<float> out;
        for (const NodeView& n : game.visibleNodes())
            if (n.shown && std::any_of(prefixes.begin(), prefixes.end(),
                                       [&](std::string_view p) { return n.content.starts_with(p); }))
                out.insert(out.end(), {n.box.x, n.box.y, n.box.w, n.box.h});
        return out;
    };
    auto last = boxes();
    int same = 0;
    for (int i = 0; i < 360 && same < 10; ++i) {
        game.frames(1);
        const auto now = boxes();
        same = now == last ? same + 1 : 0;
        last = now;
    }
}

/// The pictures of the products with their plates and boxes.
const std::vector<std::string_view> kProductPrefixes = {
    "PakingPart_", "IceCream",        "Cack",  "DollCack", "WeddingCack", "Cooki",   "DecorationCooki_",
    "Donet",       "DecorationVBrad", "SandW", "CupCake_", "JM_",         "IceGola_"};

int station(HeadlessGame& game) { return game.sceneState().value("stationIndex", -1); }
int toolStep(HeadlessGame& game) { return game.sceneState().value("toolStep", -1); }

bool isIcon(const std::string& name) {
    return name.find("DecoIcon_") != std::string::npos && !name.ends_with("DecoIcon_0.png");
}
bool isThumb(const std::string& name) { return name.find("DecoSubThmb_") != std::string::npos; }

/// The category icons that a tap opens now, from the top of the panel down.
std::vector<NodeView> icons(HeadlessGame& game) {
    auto all = touchable(game, isIcon);
    all.erase(std::remove_if(all.begin(), all.end(), [](const NodeView& n) { return n.opacity < 255; }), all.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const NodeView& a, const NodeView& b) { return a.box.centre().y > b.box.centre().y; });
    return all;
}

/// Each category open in turn with its first item in view put on: one stage each.
void decorateEach(HeadlessGame& game, const std::string& prefix, const TourStop& at, bool cookAfterItems,
                  const std::vector<std::string>& focus = {}) {
    std::vector<std::string> done;
    for (int round = 0; round < 12; ++round) {
        std::optional<NodeView> next;
        for (const NodeView& n : icons(game))
            if (std::find(done.begin(), done.end(), n.content) == done.end()) {
                next = n;
                break;
            }
        if (!next) return;
        done.push_back(next->content);
        game.tap(next->box.centre());
        game.seconds(2.6);
        auto thumbs = touchable(game, isThumb);
        // The strip's own thumbnails, not the order's.
        thumbs.erase(std::remove_if(thumbs.begin(), thumbs.end(),
                                    [](const NodeView& n) {
                                        for (const eng::Node* up = n.node; up; up = up->parent())
                                            if (dynamic_cast<const eng::ScrollView*>(up)) return false;
                                        return true;
                                    }),
                     thumbs.end());
        std::stable_sort(thumbs.begin(), thumbs.end(),
                         [](const NodeView& a, const NodeView& b) { return a.box.centre().y > b.box.centre().y; });
        if (!thumbs.empty()) {
            game.tap(thumbs.front().box.centre());
            game.seconds(1.9);
        }
        // An item that the recipe works on (the sandwich's ice cream) is played by the bot.
        if (cookAfterItems && !touchable(game, "CommonDoneButton.png")) {
            TouchBot(game).cookUntil([&] { return touchable(game, "CommonDoneButton.png").has_value(); }, 60);
            game.seconds(0.5);
        }
        settle(game);
        at(fmt::format("{}category {} ({})", prefix, done.size(), next->content), focus);
    }
}

/// The order bubble as the check shows it over each of the other four customers in turn, at
/// once and without a frame between: any of them may be the one at the counter, and the boxed
/// product must stay clear of each one's bubble. The bubble is put back over the customer who
/// came.
void eachCustomersBubble(HeadlessGame& game, const TourStop& at) {
    kitchen::Kitchen* kitchen = nullptr;
    for (const auto& child : game.engine().scene()->children())
        if (auto* k = dynamic_cast<kitchen::Kitchen*>(child.get())) kitchen = k;
    eng::Sprite* bubble = nullptr;
    for (const NodeView& n : game.visibleNodes())
        if (n.shown && n.opacity == 255 && n.content.starts_with("PlayAreaOrderPopup_"))
            bubble = const_cast<eng::Sprite*>(dynamic_cast<const eng::Sprite*>(n.node));
    if (!kitchen || !bubble) return;
    app::GameState& s = game.game().state();
    const int came = s.LevelOrderCharcter;
    const float scale = bubble->scale();
    auto showOver = [&](int customer) {
        s.LevelOrderCharcter = customer;
        kitchen->hud().OrderPopupShow();
        bubble->stopAllActions();
        bubble->setScale(scale);
        bubble->setOpacity(255);
    };
    for (int customer = 1; customer <= 5; ++customer) {
        if (customer == came) continue;
        showOver(customer);
        at(fmt::format("boxed, the bubble over customer {}", customer), {"!PlayAreaCharacter_*"});
    }
    showOver(came);
}

/// The order looked at again while decorating, from the order-book icon: a stage with its popup
/// open over the dimmed kitchen, which is then closed as the player does.
void orderPopupStage(HeadlessGame& game, const TourStop& at, const std::vector<std::string>& focus) {
    auto book = touchable(game, "OrderBookIcon.png");
    if (!book) return;
    game.tap(book->box.centre());
    game.seconds(2.5);
    at("decoration, the order popup", focus);
    if (auto close = touchable(game, "ClosePopupButton.png")) {
        game.tap(close->box.centre());
        game.seconds(2);
    }
}

std::string kitchenTour(HeadlessGame& game, const KitchenPart& k, const TourStop& at) {
    app::GameState& s = game.game().state();
    for (int i = 10; i <= 89; ++i) s.RankItem[static_cast<std::size_t>(i)] = 0;
    s.DirectTapLevel = true;
    s.OrderPelay = 0;
    s.ContestViewSelect = 0;
    if (!game.context().open(k.code)) return "no scene has that code";
    game.frames(1);
    game.seconds(2.5);
    settle(game);
    // Until it is decorated, the cookies' rack is furniture of the room's far end, which a wide
    // frame shows the end of beside the shop.
    const std::vector<std::string> rackAside =
        k.code == app::kCookie ? std::vector<std::string>{"!CookiDecorationPalt*"} : std::vector<std::string>{};
    at("walk-in", rackAside);
    // Every station the camera goes to, until decoration.
    for (int guard = 0; guard < 30 && !game.sceneState().value("decorating", false); ++guard) {
        const int was = station(game);
        const TouchBot::Outcome o = TouchBot(game).cookUntil([&] { return station(game) > was; });
        if (!o.reached) return fmt::format("the bot stopped at step {}: {}", o.toolStep, o.why);
        if (game.sceneState().value("decorating", false)) break;
        settle(game);
        at(fmt::format("station {}, step {}", station(game), toolStep(game)), rackAside);
    }
    game.seconds(3);
    settle(game);
    // The cookie kitchen decorates one cookie at a time: the first, in focus.
    if (k.code == app::kCookie) {
        auto cookies = touchable(game, [](const std::string& n) { return n.starts_with("DecorationCooki_"); });
        std::stable_sort(cookies.begin(), cookies.end(),
                         [](const NodeView& a, const NodeView& b) { return a.box.x < b.box.x; });
        if (cookies.empty()) return "no decoration cookie to tap";
        at("decoration", {});
        game.tap(cookies.front().box.centre());
        game.seconds(3.4);
    }
    settle(game);
    // A cookie in focus is decorated on its plate, close up: the rack it came from, with the
    // cookies still waiting, is the room behind it there and may run past the edge.
    const std::vector<std::string> inFocus =
        k.code == app::kCookie ? std::vector<std::string>{"!CookiDecorationPalt*"} : std::vector<std::string>{};
    at(k.code == app::kCookie ? "decoration, cookie in focus" : "decoration", inFocus);
    orderPopupStage(game, at, inFocus);
    const bool sandwich = k.code == app::kSandwich;
    decorateEach(game, sandwich ? "lower layer, " : "", at, sandwich, inFocus);
    if (sandwich) {
        // Done finishes the lower layer; the upper layer is laid on and has its own panel.
        auto done = touchable(game, "CommonDoneButton.png");
        if (!done) return "no Done after the lower layer";
        game.tap(done->box.centre());
        game.seconds(2);
        const TouchBot::Outcome o = TouchBot(game).cook();
        if (!o.reached) return fmt::format("the upper layer: {}", o.why);
        game.seconds(2.6);
        settle(game);
        at("upper layer", {});
        decorateEach(game, "upper layer, ", at, false);
    }
    auto done = touchable(game, "CommonDoneButton.png");
    if (!done) return "no Done after the items";
    const int was = station(game);
    game.tap(done->box.centre());
    // The box comes around the product where it stands, or the camera goes to the box's station.
    auto boxed = [&] {
        return !touchable(game, [](const std::string& n) {
                    return n.starts_with("PakingPart_Up_") || n.starts_with("IceCreamBox_Up");
                }).empty();
    };
    if (until(
            game, [&] { return boxed() || station(game) != was; }, 20)) {
        if (!boxed()) {
            settle(game);
            // The product at the box's station once its box or plate has slid in, before it
            // slides away; the next customer may be walking in.
            still(game, kProductPrefixes);
            at("boxing", {"!PlayAreaCharacter_*"});
        }
        // The box comes some seconds later and stands two seconds after.
        if (until(game, boxed, 9)) {
            game.seconds(2.5);
            still(game, kProductPrefixes);
            at("boxed", {"!PlayAreaCharacter_*"});
            eachCustomersBubble(game, at);
        }
    }
    if (!until(
            game, [&] { return touchable(game, "SubPopupCloseBtn.png").has_value(); }, 40))
        return "no payout after Done";
    game.seconds(1);
    still(game, {"PlayAreaCharacter_"});
    at("payout", {});
    return {};
}

std::string mapTour(HeadlessGame& game, const TourStop& at) {
    game.game().state().LevelComplate = 9;
    game.game().state().LastTapLevelInt = 0;
    if (!game.context().open(app::kMap)) return "no map";
    game.seconds(2);
    at("town", {});
    if (auto book = touchable(game, "LevelOrderBtn.png")) {
        game.tap(book->box.centre());
        game.seconds(1.5);
        at("order book", {});
        if (auto close = touchable(game, "ClosePopupButton.png")) {
            game.tap(close->box.centre());
            game.seconds(1.5);
        }
    } else {
        return "no order book button";
    }
    // The store with its free coins cooling down: the countdown over the offer.
    app::GameState& s = game.game().state();
    s.CoinRewardEnable = false;
    s.nextCoinRewardSeconds = 24 * 3600 * 1000;
    s.nextCoinRewardTime = game.context().bridge.getCurrentTime() + 5 * 3600 * 1000;
    if (auto store = touchable(game, "LevelShopBtn.png")) {
        game.tap(store->box.centre());
        game.seconds(4);
        at("store, free coins cooling down", {});
        if (auto close = touchable(game, "ClosePopupButton.png")) {
            game.tap(close->box.centre());
            game.seconds(1.5);
        }
    } else {
        return "no store button";
    }
    if (auto bakery = touchable(game, "LevelScreen_Icon_2.png")) {
        game.tap(bakery->box.centre());
        game.seconds(5);
        at("bakery popup", {});
    } else {
        return "no bakery 2";
    }
    // Back from the first order, decorated with nothing it asked for: the book judges it and
    // stamps it "Oops!".
    s.OrderPelay = 1;
    s.OrderItemComplate = true;
    s.DirectTapLevel = false;
    s.RankItem = {};
    if (!game.context().open(app::kMap)) return "no map";
    auto stamped = [&] {
        return touchable(game, [](const std::string& n) { return n.starts_with("SusccesStump_"); }).size() == 1;
    };
    if (!until(game, stamped, 6)) return "no stamp on the order";
    still(game, {"SusccesStump_"});
    at("order book, stamped", {});
    return {};
}

/// The dress-up's close-ups that frame the girl's face (the top, the apron, the hair and what she
/// holds), and the picture of her head that they must show whole: the hair, with the hat on it.
constexpr int kFramesHead[] = {1, 3, 5, 6};
constexpr const char* kHead = "DressupMainItem_5_*";
constexpr int kTallestHat = 10;
/// The longest of the skirt's items: the trousers, down to her ankles.
constexpr int kLongestSkirt = 9;

std::string dressupTour(HeadlessGame& game, const TourStop& at) {
    // She comes in wearing the tallest hat, the cupcake hat with its cherry, and the trousers,
    // which the skirt's close-up shows whole before a skirt goes on.
    game.game().state().CharcterDressupItem[5] = kTallestHat;
    game.game().state().CharcterDressupItem[2] = kLongestSkirt;
    if (!game.context().open(app::kDressup)) return "no dress-up";
    game.frames(1);
    game.seconds(4.5);
    at("wide", {});
    for (int c = 1; c <= 6; ++c) {
        auto icon = touchable(game, fmt::format("DressypMainIcon_{}.png", c));
        if (!icon) return fmt::format("no icon {}", c);
        game.tap(icon->box.centre());
        game.seconds(2.6);
        if (c == 2) at("category 2, the trousers", {"DressupMainItem_2_*", "DressupCharcter_Eye*"});
        if (auto thumb = touchable(game, fmt::format("DressupThumb_{}_1.png", c))) {
            game.tap(thumb->box.centre());
            game.seconds(1.9);
        }
        // The close-up is about what was put on, and the face must stay clear of the HUD; where
        // it frames her face, so is her head: the hair with the hat on it, whole and uncovered.
        std::vector<std::string> focus{fmt::format("DressupMainItem_{}_*", c), "DressupCharcter_Eye*"};
        if (std::find(std::begin(kFramesHead), std::end(kFramesHead), c) != std::end(kFramesHead))
            focus.push_back(kHead);
        at(fmt::format("category {}", c), focus);
    }
    // The way out: the gear, its house, and the popup that asks.
    auto gear = touchable(game, "SettingItem1.png");
    if (!gear) return "no gear";
    game.tap(gear->box.centre());
    game.seconds(1);
    auto home = touchable(game, "SettingItem2.png");
    if (!home) return "no house under the gear";
    game.tap(home->box.centre());
    game.seconds(1.5);
    if (!touchable(game, "Yes_Button.png")) return "no exit popup";
    at("exit popup", {});
    return {};
}

std::string contestTour(HeadlessGame& game, const TourStop& at) {
    app::GameState& s = game.game().state();
    // The hall as a visit from the map shows it.
    s.ContestViewSelect = 0;
    s.isPlayAreaPopupOpen = false;
    if (!game.context().open("ContestView")) return "no contest hall";
    game.seconds(3.5);
    at("hall", {});
    // A cake of six categories handed back for judging.
    s.ContestViewSelect = app::kCake;
    s.ContestViewInt = 1;
    s.RankItem = {};
    for (int c = 1; c <= 6; ++c) s.RankItem[static_cast<std::size_t>(10 + c)] = c;
    if (!game.context().open("ContestView")) return "no judging";
    game.frames(1);
    const contest::ContestView* view = nullptr;
    for (const auto& child : game.engine().scene()->children())
        if (auto* v = dynamic_cast<const contest::ContestView*>(child.get())) view = v;
    if (!view) return "the hall has no view";
    bool seen = false;
    for (int i = 0; view->playerPlace() == 0 && i < 60 * 120; ++i) {
        auto likes = touchable(game, [](const std::string& n) { return n == "ContestLikeButton.png"; });
        if (likes.size() != 2) {
            game.frames(1);
            continue;
        }
        game.seconds(1.3);
        if (!seen) at(fmt::format("judging, vote {}", view->voteRound()), {});
        seen = true;
        likes = touchable(game, [](const std::string& n) { return n == "ContestLikeButton.png"; });
        if (likes.size() == 2)
            game.tap(likes[0].box.x < likes[1].box.x ? likes[0].box.centre() : likes[1].box.centre());
        game.seconds(0.4);
    }
    if (view->playerPlace() == 0) return "no podium";
    const double podiumStart = game.engine().time();
    // The podium counts 3, 2, 1 over the hall, each number at its full size a moment, then its
    // columns rise to their places.
    for (const auto& [count, from] : kPodiumCounts) {
        game.seconds(from - (game.engine().time() - podiumStart));
        at(fmt::format("podium, count {}", count), {});
    }
    game.seconds(kPodiumPlaced - (game.engine().time() - podiumStart));
    at("podium, places", {});
    if (until(
            game, [&] { return view->resultOpen(); }, 45)) {
        game.seconds(2);
        at("result", {});
    }
    return {};
}

/// The line that the girl's bubble shows typed out to its last letter, or nothing.
std::optional<std::string> typedLine(HeadlessGame& game) {
    for (const NodeView& n : game.visibleNodes()) {
        if (!n.isText || !n.shown || n.content.empty() || n.box.empty()) continue;
        const auto* label = dynamic_cast<const eng::Label*>(n.node);
        const auto* bubble = label ? dynamic_cast<const eng::Sprite*>(label->parent()) : nullptr;
        if (!bubble || bubble->image() != kGirlBubble) continue;
        bool typed = true;
        for (std::size_t i = 0; typed && i < label->letterCount(); ++i)
            if (const eng::Letter* letter = label->letter(i)) typed = letter->opacity == 255;
        if (typed) return n.content;
    }
    return std::nullopt;
}

bool underKitchenWorld(const eng::Node* n, const eng::Node* world) {
    for (; n; n = n->parent())
        if (n == world) return true;
    return false;
}

bool isHand(const std::string& name) { return name == "head_click1.png" || name == "head_click2.png"; }

bool handShows(HeadlessGame& game) { return !touchable(game, isHand).empty(); }

std::string tutorialTour(HeadlessGame& game, const TourStop& at) {
    // Played by what is drawn, as a new player does, from the studio to the contest hall, which
    // the girl's last line leads to (the hall itself is the "contest" part's); a stage at each
    // line she says, once it is typed out and its hand (if it has one) has come.
    auto finished = [&] {
        const eng::Scene* scene = game.engine().scene();
        return game.game().state().FirstTimeStart >= kContestVisitStage && scene && scene->name() == "ContestView";
    };
    // The tutorial's hands outside a kitchen's recipe: the first of each scene and stage.
    std::vector<std::string> hands;
    auto tutorialHand = [&]() -> std::optional<std::string> {
        const eng::Node* world = game.kitchenWorld();
        for (const NodeView& n : touchable(game, isHand))
            if (!world || !underKitchenWorld(n.node, world))
                return fmt::format("{} {}", game.engine().scene()->name(), game.game().state().FirstTimeStart);
        return std::nullopt;
    };
    auto newHand = [&] {
        const std::optional<std::string> key = tutorialHand();
        return key && std::find(hands.begin(), hands.end(), *key) == hands.end();
    };
    auto child = std::make_unique<ChildPlayer>(game);
    int helped = 0;
    std::string last;
    const double start = game.engine().time();
    while (!finished()) {
        const double left = kTutorialSeconds - (game.engine().time() - start);
        if (left <= 0)
            return fmt::format("the first play did not end in time: in {} at stage {}, {}",
                               game.engine().scene()->name(), game.game().state().FirstTimeStart,
                               game.sceneState().dump());
        const ChildPlayer::Outcome o = child->play(
            [&] {
                if (finished()) return true;
                const std::optional<std::string> line = typedLine(game);
                if (!line) last.clear();
                return (line && *line != last) || newHand();
            },
            std::min(left, kChildTurn));
        const bool stuck = o.end == ChildPlayer::End::stuck || o.end == ChildPlayer::End::limit;
        // Where the child is stuck, what a player does next: a tutorial hand over the HUD is
        // pressed at its fingertip, its picture's centre.
        if (stuck && ++helped <= kHelps) {
            const eng::Node* world = game.kitchenWorld();
            auto press = touchable(game, isHand);
            std::erase_if(press, [&](const NodeView& n) { return world && underKitchenWorld(n.node, world); });
            // Or the order shown over the kitchen, closed once read.
            if (press.empty())
                if (auto close = touchable(game, "ClosePopupButton.png")) press.push_back(*close);
            if (!press.empty()) {
                game.tap(press.front().box.centre());
                game.seconds(1);
                child = std::make_unique<ChildPlayer>(game);
                continue;
            }
        }
        if (stuck && game.sceneState().contains("toolStep") && !game.sceneState().value("decorating", false) &&
            helped <= kHelps) {
            // Where a recipe's hint does not yet lead a child through, the touch bot cooks on
            // to the next line, station or decoration: this walk is about what is drawn, not the hints.
            const int was = station(game);
            TouchBot(game).cookUntil(
                [&] {
                    const std::optional<std::string> line = typedLine(game);
                    return (line && *line != last) || station(game) != was ||
                           game.sceneState().value("decorating", false);
                },
                300);
            child = std::make_unique<ChildPlayer>(game);
            continue;
        }
        if (o.end == ChildPlayer::End::limit) continue;
        if (o.end != ChildPlayer::End::stopped) return "the new player got stuck: " + o.where;
        if (finished()) break;
        if (newHand()) {
            // A tutorial hand outside the kitchen's recipe, once it has come to where it presses
            // (over the line it follows, if that still shows).
            hands.push_back(*tutorialHand());
            game.seconds(kHandComes);
            at(fmt::format("stage {}, the hand", game.game().state().FirstTimeStart), {});
            continue;
        }
        const std::optional<std::string> line = typedLine(game);
        if (!line || *line == last) continue;
        last = *line;
        // A line that leads to a hand shows it within a moment; one that leads to none goes soon.
        until(
            game, [&] { return handShows(game) || !typedLine(game); }, kHandComes);
        if (!typedLine(game)) continue;
        const std::string words = last.size() > 24 ? last.substr(0, 24) + "..." : last;
        at(fmt::format("stage {}, \"{}\"", game.game().state().FirstTimeStart, words), {});
    }
    return {};
}

}  // namespace

bool tourNeedsNewPlayer(const std::string& part) { return part == "tutorial"; }

std::vector<std::string> tourParts() {
    std::vector<std::string> parts{"map", "dressup", "tutorial"};
    for (const KitchenPart& k : kKitchens) parts.emplace_back(k.name);
    parts.emplace_back("contest");
    return parts;
}

std::string tour(HeadlessGame& game, const std::string& part, const TourStop& at) {
    if (part == "map") return mapTour(game, at);
    if (part == "dressup") return dressupTour(game, at);
    if (part == "contest") return contestTour(game, at);
    if (part == "tutorial") return tutorialTour(game, at);
    for (const KitchenPart& k : kKitchens)
        if (part == k.name) return kitchenTour(game, k, at);
    return "no part of the game is called " + part;
}

}  // namespace support
