// The dress-up room played by touch in the headless game: the girl dressed category by category,
// her outfit kept in the save for the girl of the other scenes, and the two ways Done ends it.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "engine/scroll_view.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace {

using eng::Vec2;
using support::HeadlessGame;
using support::NodeView;

constexpr double kFrame = 1.0 / 60;

// These four build the names used to look things up. For category 5 and item 3 the thumbnail in
// the strip is DressupThumb_5_3.png and the piece on the girl DressupMainItem_5_3.png. The
// spelling in each pattern is part of the name and must stay as it is.
std::string icon(int c) { return fmt::format("DressypMainIcon_{}.png", c); }
std::string thumbImage(int c, int n) { return fmt::format("DressupThumb_{}_{}.png", c, n); }
std::string item(int c, int n) { return fmt::format("DressupMainItem_{}_{}.png", c, n); }
std::string key(int c) { return fmt::format("CharcterDressupItem_{}", c); }

struct Room {
    explicit Room(HeadlessGame::Options o) : game(std::move(o)) { EXPECT_TRUE(game.started()) << game.error(); }
    // Runs before the member game is destroyed, so the game can still be asked; each test that
    // makes a Room gets this check over its whole game.
    ~Room() { EXPECT_TRUE(game.missingAssets().empty()) << fmt::format("{}", fmt::join(game.missingAssets(), ", ")); }

    static HeadlessGame::Options player(bool returning, std::string saveDir = {}) {
        HeadlessGame::Options o;
        o.returning = returning;
        o.saveDir = std::move(saveDir);
        return o;
    }

    /// Opens the room and waits until the last icon has popped in.
    void enter() {
        ASSERT_TRUE(game.context().open(app::kDressup));
        game.frames(1);
        ASSERT_EQ(scene(), "DressupView");
        game.seconds(4.5);
    }

    app::GameState& state() { return game.game().state(); }
    double time() { return game.engine().time(); }
    std::string scene() { return game.engine().scene() ? game.engine().scene()->name() : ""; }
    int worn(int c) { return state().CharcterDressupItem[static_cast<std::size_t>(c)]; }
    std::string saved(int c) {
        // An entry never saved reads as an empty string, which tells it apart from a saved 0.
        auto all = game.saved();
        return all.count(key(c)) ? all[key(c)] : "";
    }

    /// What a person sees with that picture: shown, with a size, not transparent, on screen.
    std::optional<NodeView> find(std::string_view image) {
        const eng::Size v = game.engine().visibleSize();
        for (const NodeView& n : game.visibleNodes())
            if (n.content == image && n.shown && n.opacity > 0 && n.box.w > 0 && n.box.intersects({0, 0, v.w, v.h}))
                return n;
        return std::nullopt;
    }
    // The loosest of three: exists() takes a node whether shown or not, shown() asks only for the
    // shown flag, and find() also wants a size, some opacity and a place on the screen.
    bool exists(std::string_view image) {
        const auto nodes = game.visibleNodes();
        return std::any_of(nodes.begin(), nodes.end(), [&](const NodeView& n) { return n.content == image; });
    }
    bool shown(std::string_view image) {
        for (const NodeView& n : game.visibleNodes())
            if (n.content == image && n.shown) return true;
        return false;
    }
    bool tap(std::string_view image) {
        auto n = find(image);
        if (!n) return false;
        game.tap(n->box.centre());
        return true;
    }
    bool until(const std::function<bool()>& done, double seconds) {
        // Checks before each frame and once more at the end: 0.1 s gives 6 + 1 = 7 frames and
        // eight checks. The extra frame keeps a time that was rounded down from ending the wait
        // early.
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
            if (done()) return true;
            game.frames(1);
        }
        return done();
    }

    /// Taps a category's icon and waits out its lock.
    void choose(int c) {
        ASSERT_TRUE(tap(icon(c))) << c;
        // 0.1 s longer than the 2.5 s lock that a category's tap sets, so the next touch is taken.
        game.seconds(2.6);
    }
    /// Thumbnail n of category c where it can be touched: in the open strip's window.
    std::optional<NodeView> thumb(int c, int n) {
        auto t = find(thumbImage(c, n));
        // Being on screen is not enough: a thumbnail scrolled out of the strip's window can still
        // be found by find(). The centre is tested because that is where the tap lands.
        if (t && eng::withinClipping(*t->node, t->box.centre())) return t;
        return std::nullopt;
    }
    /// Taps a thumbnail and waits out its lock.
    void put(int c, int n) {
        auto t = thumb(c, n);
        ASSERT_TRUE(t) << thumbImage(c, n);
        game.tap(t->box.centre());
        game.seconds(1.9);
    }
    /// The sounds played since the last look.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        // take() empties the journal, other kinds of entry included, so a call whose result is
        // dropped serves to forget what was heard before the step under test.
        for (const auto& e : game.game().journal().take())
            if (e.kind == "sound") out.push_back(e.name);
        return out;
    }
    static bool has(const std::vector<std::string>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    HeadlessGame game;
};

TEST(DressupView, EachOfSixCategoriesOffersTenItemsAndOneTappedIsWornAndSavedAsItLands) {
    support::TempDir dir;
    struct Pick {
        int category, item;
    };
    const std::vector<Pick> picks{{1, 3}, {2, 4}, {3, 2}, {4, 1}, {5, 2}, {6, 4}};
    {
        Room r(Room::player(true, dir.path));
        r.enter();
        for (const Pick& p : picks) {
            SCOPED_TRACE(p.category);
            r.choose(p.category);
            for (int c = 1; c <= 6; ++c) {
                std::set<std::string> open;
                for (const NodeView& n : r.game.visibleNodes())
                    if (n.content.starts_with(fmt::format("DressupThumb_{}_", c)) && n.shown && n.box.w > 0)
                        open.insert(n.content);
                EXPECT_EQ(open.size(), c == p.category ? 10u : 0u) << "strip " << c;
            }
            const std::string before = r.saved(p.category);
            auto t = r.thumb(p.category, p.item);
            ASSERT_TRUE(t);
            r.game.tap(t->box.centre());
            // The thumbnail's squash and the flight to the girl take 0.7 s.
            r.game.seconds(0.65);
            // 0.05 s before the landing the save must still be as it was. The wait that follows
            // allows seven frames, about 0.12 s, for the item to be worn.
            EXPECT_EQ(r.saved(p.category), before);
            ASSERT_TRUE(r.until([&] { return r.worn(p.category) == p.item; }, 0.1));
            EXPECT_EQ(r.saved(p.category), std::to_string(p.item)) << "saved as she puts it on";
            EXPECT_TRUE(r.find(item(p.category, p.item)));
            // With the 0.65 s and the landing this makes about the 1.9 s that put() waits, so the
            // next category's tap comes after the lock.
            r.game.seconds(1.2);
        }
        // Left at once by home and Yes.
        ASSERT_TRUE(r.tap("SettingItem1.png"));
        r.game.seconds(0.7);
        ASSERT_TRUE(r.tap("SettingItem2.png"));
        r.game.seconds(0.6);
        ASSERT_TRUE(r.tap("Yes_Button.png"));
        // Done is never tapped here, so the outfit found again below was saved piece by piece as
        // each landed.
        EXPECT_EQ(r.scene(), "LevelScreen");
    }
    Room again(Room::player(true, dir.path));
    // Checked before the room is entered: the outfit comes back from the save when the game
    // starts, and does not wait for the scene.
    for (const Pick& p : picks) EXPECT_EQ(again.worn(p.category), p.item) << p.category;
    again.enter();
    for (const Pick& p : picks) EXPECT_TRUE(again.shown(item(p.category, p.item))) << "she wears it again";
}

TEST(DressupView, TheSameCategoryOrItemAgainADragOrATapDuringALockPutsNothingOn) {
    Room r(Room::player(true));
    r.enter();
    ASSERT_EQ(r.worn(3), 0);
    // The node is there from the start under item number 0, hidden until something is worn.
    EXPECT_TRUE(r.exists(item(3, 0)));
    EXPECT_FALSE(r.shown(item(3, 0))) << "no apron yet";

    r.choose(1);
    r.sounds();
    ASSERT_TRUE(r.tap(icon(1)));
    EXPECT_FALSE(Room::has(r.sounds(), "click.mp3")) << "the open category again";
    r.put(1, 2);  // no lock from that tap holds it up
    EXPECT_EQ(r.worn(1), 2);
    auto heard = r.sounds();
    EXPECT_TRUE(Room::has(heard, "Other button.mp3") && Room::has(heard, "PARTICLE1.mp3"));
    r.put(1, 2);
    EXPECT_TRUE(r.sounds().empty()) << "the chosen item again";

    // Another category forgets the chosen item, so the same number applies there and back here.
    r.choose(2);
    r.put(2, 2);
    EXPECT_EQ(r.worn(2), 2);
    r.choose(1);
    r.sounds();
    r.put(1, 2);
    EXPECT_TRUE(Room::has(r.sounds(), "PARTICLE1.mp3")) << "applied again";

    // A finger that moves 10 units scrolls the strip; one that moves 9 still taps.
    for (auto [by, applies] : {std::pair{10.0f, false}, std::pair{9.0f, true}}) {
        // The scroll goes first: item 2 must still be worn after it, which could not be checked
        // once the tap had put on item 3. The thumbnail is looked up anew in each pass, since the
        // strip may have moved.
        SCOPED_TRACE(by);
        auto t = r.thumb(1, 3);
        ASSERT_TRUE(t);
        const Vec2 at = t->box.centre();
        r.game.down(at);
        r.game.frames(1);
        r.game.move(at - Vec2{0, by});
        r.game.frames(1);
        r.game.up(at - Vec2{0, by});
        r.game.seconds(1.9);
        EXPECT_EQ(r.worn(1), applies ? 3 : 2);
    }

    // The apron shows with the first one put on.
    r.choose(3);
    r.put(3, 1);
    EXPECT_TRUE(r.find(item(3, 1)));

    // A category's tap shuts input for 2.5 s, though its strip is open by then.
    ASSERT_TRUE(r.tap(icon(4)));
    // choose() would wait the lock out, so the icon is tapped directly here. At 2.4 s the lock has
    // 0.1 s left. The touch is dropped and not kept for later, since a second afterwards nothing
    // is worn; the same point then works.
    r.game.seconds(2.4);
    auto shoes = r.thumb(4, 2);
    ASSERT_TRUE(shoes);
    r.game.tap(shoes->box.centre());
    r.game.seconds(1);
    EXPECT_EQ(r.worn(4), 0);
    r.game.tap(shoes->box.centre());
    r.game.seconds(1);
    EXPECT_EQ(r.worn(4), 2);
}

TEST(DressupView, DoneMovesTheTutorialOnAndLeavesByItselfOrElseOpensTheSettingsMenu) {
    for (bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "returning player");
        Room r(Room::player(!tutorial));
        if (tutorial) r.state().FirstTimeStart = 3;
        const int stage = r.state().FirstTimeStart;
        r.enter();
        r.choose(5);
        r.put(5, 3);

        auto done = r.find("CommonDoneButton.png");
        ASSERT_TRUE(done);
        r.game.down(done->box.centre());
        // Pressed and released by hand, with the time noted between the two, because the 5.3 s
        // checked below are counted from the press.
        const double tapped = r.time();
        r.game.frames(1);
        r.game.up(done->box.centre());
        EXPECT_EQ(r.state().FirstTimeStart, tutorial ? 4 : stage);
        r.game.seconds(1.5);
        EXPECT_FALSE(r.find("CommonDoneButton.png") || r.find("Decoration_MainPenal.png") ||
                     r.find("Decoration_SubPenal.png"))
            << "the panels are away";
        EXPECT_EQ(r.find("SettingItem2.png").has_value(), !tutorial) << "the home button";

        // Stops two frames short of 5.3 s after the press, where the room must still be up. The
        // wait for Loding_Screen then has only about four frames, which holds the leaving to
        // within a few frames of 5.3 s.
        r.game.seconds(5.3 - 2 * kFrame - (r.time() - tapped));
        EXPECT_EQ(r.scene(), "DressupView");
        if (!tutorial) {
            r.game.seconds(5);
            EXPECT_EQ(r.scene(), "DressupView") << "the player leaves by home";
            continue;
        }
        ASSERT_TRUE(r.until([&] { return r.scene() == "Loding_Screen"; }, 4 * kFrame));
        EXPECT_EQ(r.state().WhichFullAdDisplay, 2);
        ASSERT_TRUE(r.until([&] { return r.scene() == "LevelScreen"; }, 15));
        // The map's girl comes with her next line, in what she has just put on.
        EXPECT_TRUE(r.until([&] { return r.shown(item(5, 3)); }, 6));
    }
}

}  // namespace

TEST(DressupView, TheGirlsEyesAndHatShowUnderTheCoinAndStarPanelsInTheWideViewAndEveryCloseUp) {
    for (eng::Size frame : {eng::Size{1136, 640}, eng::Size{2048, 1536}, eng::Size{2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", frame.w, frame.h));
        HeadlessGame::Options o = Room::player(true);
        o.frame = frame;
        Room room(o);
        room.enter();
        // The panels are measured once, in the whole room, and the same boxes serve for the
        // close-ups too.
        auto coins = room.find("CoinPenal.png"), stars = room.find("StarPenal.png");
        ASSERT_TRUE(coins && stars);
        auto meets = [](const eng::Rect& a, const eng::Rect& b) {
            return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
        };
        auto clear = [&](std::string_view image, const char* view) {
            auto n = room.find(image);
            if (!n) return;  // out of this close-up
            EXPECT_FALSE(meets(n->box, coins->box) || meets(n->box, stars->box)) << image << " under a panel, " << view;
        };
        const eng::Size v = room.game.engine().visibleSize();
        auto hat = room.find(item(5, room.worn(5)));
        // Asked for outright, because clear() lets a picture that is not found pass.
        ASSERT_TRUE(hat);
        // Heights count from the bottom, so maxY() is the hat's top edge and v.h the screen's.
        EXPECT_LE(hat->box.maxY(), v.h) << "the hat is cut off by the top edge";
        clear(item(5, room.worn(5)), "the whole room");
        clear("DressupCharcter_EyePart.png", "the whole room");
        for (int c = 1; c <= 6; ++c) {
            room.choose(c);
            // The formatted text is a temporary that lives until the call returns, long enough for
            // clear(), which uses the pointer only inside.
            clear("DressupCharcter_EyePart.png", fmt::format("category {}", c).c_str());
        }
    }
}
