// Nothing cut off, covered or floating: the layout check on a small scene of known faults, and
// over every stage of the game at the three shapes of screen, 4:3, 16:9 and 20:9.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "app/scene_kit.h"
#include "app/scenes.h"
#include "support/headless_game.h"
#include "support/layout_check.h"
#include "support/layout_tour.h"

namespace eng {
void PrintTo(const Size& s, std::ostream* os) { *os << s.w << "x" << s.h; }
}  // namespace eng

namespace {

using support::HeadlessGame;
using support::LayoutFault;

/// A scene of a backdrop, the decoration's main panel, Done and the coin panel, placed by the case.
struct Placing {
    const char* name;
    eng::Vec2 backdrop{568, 320};
    eng::Vec2 panel{1000, 320};
    eng::Vec2 done{800, 540};
    eng::Vec2 coins{300, 600};
    /// What the check must say, in order: kind, picture, and a number it gives (units past the
    /// edge, units deep, or a gap's width).
    std::vector<std::tuple<LayoutFault::Kind, std::string, float>> faults = {};
    /// Drawn over all the above: a popup's dim, an opaque tile of 294 x 128 at `tile`, a speech
    /// bubble (the girl's, 740 x 220) with `line` in it, and the hint hand at `hand`.
    bool dim = false;
    std::optional<eng::Vec2> tile = {};
    std::optional<eng::Vec2> bubble = {};
    std::string line = {};
    std::optional<eng::Vec2> hand = {};
};

void PrintTo(const Placing& p, std::ostream* os) { *os << p.name; }

class LayoutCheck : public testing::TestWithParam<Placing> {};

TEST_P(LayoutCheck, NamesWhatIsCutOffCoveredOrLeftWithoutABackdropAndHowFar) {
    const Placing& p = GetParam();
    HeadlessGame::Options o;
    o.returning = true;
    o.extraScenes.emplace_back("LayoutFixture", [p](app::Context& ctx) {
        auto scene = std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize);
        // A backdrop tile of 1470 x 640, the panel of 180 x 600 (its drawing 136 x 588) and Done
        // (88 x 88 as the kitchens show it) and the coin panel above them all.
        app::addSprite(*scene, ctx, "ViewBg_2.png", p.backdrop);
        app::addSprite(*scene, ctx, "Decoration_MainPenal.png", p.panel);
        app::addSprite(*scene, ctx, "CommonDoneButton.png", p.done, 0.8f);
        app::addSprite(*scene, ctx, "CoinPenal.png", p.coins);
        if (p.dim) scene->add(eng::make<eng::ColorLayer>(scene->size(), eng::Color4{10, 10, 10, 170}));
        if (p.tile) app::addSprite(*scene, ctx, "ViewBg_2.png", *p.tile, 0.2f);
        if (p.bubble) {
            eng::Sprite& bubble = app::addSprite(*scene, ctx, "Dilouge_Popup_1.png", *p.bubble);
            app::addLabel(bubble, ctx, p.line, {"BRITANIC.TTF", 30}, {bubble.size().w / 2, bubble.size().h / 2});
        }
        if (p.hand) app::addSprite(*scene, ctx, "head_click1.png", *p.hand);
        return scene;
    });
    HeadlessGame game(o);
    ASSERT_TRUE(game.started()) << game.error();
    ASSERT_TRUE(game.context().open("LayoutFixture"));
    game.frames(1);
    const std::vector<LayoutFault> found = support::checkLayout(game, "fixture");
    ASSERT_EQ(found.size(), p.faults.size()) << support::describe(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto& [kind, picture, figure] = p.faults[i];
        SCOPED_TRACE(found[i].text());
        EXPECT_EQ(found[i].kind, kind);
        EXPECT_EQ(found[i].picture, picture);
        const float measured = kind == LayoutFault::Kind::gap ? found[i].drawn.w : found[i].off;
        EXPECT_NEAR(measured, figure, 9);
        EXPECT_NE(found[i].text().find("LayoutFixture, fixture, at 16:9 (1136x640)"), std::string::npos);
    }
}

using K = LayoutFault::Kind;
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LayoutCheck,
    testing::Values(
        Placing{"clean", {568, 320}, {1000, 320}, {800, 540}, {300, 600}, {}},
        // The panel's drawing reaches 68 right of its centre: 34 past the edge at x 1100.
        Placing{"panel off the right edge",
                {568, 320},
                {1100, 320},
                {800, 540},
                {300, 600},
                {{K::cutOff, "Decoration_MainPenal.png", 34}}},
        // The backdrop's left edge at x 100 leaves the strip left of it bare.
        Placing{"backdrop short of the left edge", {835, 320}, {1000, 320}, {800, 540}, {300, 600}, {{K::gap, "", 96}}},
        Placing{"coin panel over Done",
                {568, 320},
                {1000, 320},
                {300, 590},
                {300, 600},
                {{K::covered, "CommonDoneButton.png", 48}}},
        Placing{"Done over the panel's corner",
                {568, 320},
                {1000, 320},
                {940, 580},
                {300, 600},
                {{K::covered, "Decoration_MainPenal.png", 52}}},
        // Under a popup's dim the covers and cuts of what lies below are not looked at.
        Placing{"coin panel over Done under a dim", {568, 320}, {1100, 320}, {300, 590}, {300, 600}, {}, true},
        // Done half off the bottom, its part in view behind an opaque tile: not on screen at all;
        // the tile a little higher leaves a strip of Done seen, and Done is cut.
        Placing{"Done off the bottom, hidden behind a tile",
                {568, 320},
                {1000, 320},
                {600, 10},
                {300, 600},
                {},
                false,
                eng::Vec2{600, 40}},
        Placing{"Done off the bottom, a strip of it seen",
                {568, 320},
                {1000, 320},
                {600, 10},
                {300, 600},
                {{K::cutOff, "CommonDoneButton.png", 26}},
                false,
                eng::Vec2{600, 80}},
        // The girl's bubble: a line well inside it, one that runs to its edge, and the hand on
        // the last word of a line; the hand off the bottom edge.
        Placing{"a line inside its bubble",
                {568, 320},
                {1000, 320},
                {800, 540},
                {300, 600},
                {},
                false,
                {},
                eng::Vec2{450, 300},
                "Cake's ready!"},
        Placing{"a line to its bubble's edge",
                {568, 320},
                {1000, 320},
                {800, 540},
                {300, 600},
                {{K::spills, "Cake's ready! Let's decorate it and make it pretty now", 14}},
                false,
                {},
                eng::Vec2{450, 300},
                "Cake's ready! Let's decorate it and make it pretty now"},
        Placing{"the hand on the last word",
                {568, 320},
                {1000, 320},
                {800, 540},
                {300, 600},
                {{K::covered, "Cake's ready!", 20}},
                false,
                {},
                eng::Vec2{450, 300},
                "Cake's ready!",
                eng::Vec2{490, 312}},
        Placing{"the hand off the bottom",
                {568, 320},
                {1000, 320},
                {800, 540},
                {300, 600},
                {{K::cutOff, "head_click1.png", 60}},
                false,
                {},
                {},
                "",
                eng::Vec2{600, 40}}),
    [](const testing::TestParamInfo<Placing>& i) {
        std::string name = i.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

/// One part of the game at one shape of screen, a test each, so that they run side by side.
class Layout : public testing::TestWithParam<std::tuple<std::string, eng::Size>> {};

TEST_P(Layout, EveryStageShowsItsProductCustomerAndButtonsWholeUncoveredOnABackdrop) {
    const auto& [part, frame] = GetParam();
    HeadlessGame::Options o;
    o.returning = !support::tourNeedsNewPlayer(part);
    o.frame = frame;
    HeadlessGame game(o);
    ASSERT_TRUE(game.started()) << game.error();
    std::vector<LayoutFault> faults;
    int stages = 0;
    const std::string stuck =
        support::tour(game, part, [&](const std::string& stage, const std::vector<std::string>& focus) {
            ++stages;
            for (LayoutFault& f : support::checkLayout(game, stage, focus)) faults.push_back(std::move(f));
        });
    EXPECT_EQ(stuck, "") << "after " << stages << " stages";
    EXPECT_GE(stages, 3);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << support::describe(faults);
}

constexpr eng::Size kShapes[] = {{2048, 1536}, {1136, 640}, {2400, 1080}};

INSTANTIATE_TEST_SUITE_P(Game, Layout,
                         testing::Combine(testing::ValuesIn(support::tourParts()), testing::ValuesIn(kShapes)),
                         [](const testing::TestParamInfo<std::tuple<std::string, eng::Size>>& i) {
                             const eng::Size f = std::get<1>(i.param);
                             return fmt::format("{}_{:.0f}x{:.0f}", std::get<0>(i.param), f.w, f.h);
                         });

/// The layout check's faults on a scene of its own, `build`'s, one frame after it opens.
std::vector<LayoutFault> checkFixture(const std::string& name, app::SceneTable::Factory build) {
    HeadlessGame::Options o;
    o.returning = true;
    o.extraScenes.emplace_back(name, std::move(build));
    HeadlessGame game(o);
    if (!game.started() || !game.context().open(name)) {
        ADD_FAILURE() << "the fixture " << name << " did not open: " << game.error();
        return {};
    }
    game.frames(1);
    return support::checkLayout(game, "fixture");
}

/// One picture drawn over another, as the check must name it: what, by what, how deep.
struct Cover {
    std::string picture, by;
    float deep;
};

/// `found` is these covers, in order, each as deep to within 9 units.
void expectCovers(const std::vector<LayoutFault>& found, const std::vector<Cover>& want) {
    ASSERT_EQ(found.size(), want.size()) << support::describe(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(found[i].text());
        EXPECT_EQ(found[i].kind, LayoutFault::Kind::covered);
        EXPECT_EQ(found[i].picture, want[i].picture);
        EXPECT_EQ(found[i].by, want[i].by);
        EXPECT_NEAR(found[i].off, want[i].deep, 9);
    }
}

/// Over a backdrop: a box (a product, 225 x 260 as placed) with the customer's order bubble
/// (310 x 216) drawn after it, and the judges' desk (440 x 150) with the podium's count "3"
/// (a label of 100 points at twice its size) drawn after it, optionally over a popup's dim.
struct OverPlay {
    const char* name;
    eng::Vec2 bubble;
    eng::Vec2 count;
    bool dim = false;
    /// What the check must say, in order: the picture covered, by what, and how deep.
    std::vector<std::tuple<std::string, std::string, float>> faults = {};
};

void PrintTo(const OverPlay& p, std::ostream* os) { *os << p.name; }

class CoverOverPlay : public testing::TestWithParam<OverPlay> {};

TEST_P(CoverOverPlay, TheOrderBubbleAndThePodiumCountLeaveTheProductAndTheJudgesClear) {
    const OverPlay& p = GetParam();
    const std::vector<LayoutFault> found = checkFixture("OverPlayFixture", [p](app::Context& ctx) {
        auto scene = std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize);
        app::addSprite(*scene, ctx, "ViewBg_2.png", {568, 320});
        app::addSprite(*scene, ctx, "PakingPart_Up_2.png", {300, 200}, 0.5f);
        app::addSprite(*scene, ctx, "ContestJugeTable.png", {850, 450}, 0.5f);
        if (p.dim) scene->add(eng::make<eng::ColorLayer>(scene->size(), eng::Color4{10, 10, 10, 170}));
        app::addSprite(*scene, ctx, "PlayAreaOrderPopup_2.png", p.bubble);
        app::addLabel(*scene, ctx, "3", {"BRITANIC.TTF", 100, true}, p.count).setScale(2);
        return scene;
    });
    std::vector<Cover> want;
    for (const auto& [picture, by, deep] : p.faults) want.push_back({picture, by, deep});
    expectCovers(found, want);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, CoverOverPlay,
    testing::Values(
        OverPlay{"bubble and count clear", {560, 480}, {850, 200}},
        // The bubble's tail on the box's top edge, the count on the desk's front.
        OverPlay{"bubble on the box's top",
                 {330, 370},
                 {850, 200},
                 false,
                 {{"PakingPart_Up_2.png", "PlayAreaOrderPopup_2.png", 24}}},
        OverPlay{"count on the desk", {560, 480}, {850, 400}, false, {{"ContestJugeTable.png", "the count \"3\"", 84}}},
        // The desk stands under the podium's dim, and is still seen behind the count.
        OverPlay{"count on the desk under a dim",
                 {560, 480},
                 {850, 400},
                 true,
                 {{"ContestJugeTable.png", "the count \"3\"", 84}}}),
    [](const testing::TestParamInfo<OverPlay>& i) {
        std::string name = i.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

/// A judge (250 x 400 at half size) with her closed eyes on her canvas, hidden as between blinks,
/// and a box (a product) drawn after her, optionally over a popup's dim between them, as the
/// podium's entries are.
struct OverFace {
    const char* name;
    eng::Vec2 box;
    bool dim = false;
    /// How deep the box lies on the judge's face, if it does.
    std::optional<float> deep = {};
};

void PrintTo(const OverFace& p, std::ostream* os) { *os << p.name; }

class CoverOverFace : public testing::TestWithParam<OverFace> {};

TEST_P(CoverOverFace, AProductRisesInFrontOfNoJudgesFace) {
    const OverFace& p = GetParam();
    const std::vector<LayoutFault> found = checkFixture("OverFaceFixture", [p](app::Context& ctx) {
        auto scene = std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize);
        app::addSprite(*scene, ctx, "ViewBg_2.png", {568, 320});
        eng::Sprite& judge = app::addSprite(*scene, ctx, "ContestJuge_2.png", {600, 300}, 0.5f);
        app::addSprite(judge, ctx, "ContestJuge_EyeBlink_2.png", {judge.size().w / 2, judge.size().h / 2})
            .setVisible(false);
        if (p.dim) scene->add(eng::make<eng::ColorLayer>(scene->size(), eng::Color4{10, 10, 10, 170}));
        app::addSprite(*scene, ctx, "PakingPart_Up_2.png", p.box, 0.5f);
        return scene;
    });
    if (!p.deep) return expectCovers(found, {});
    expectCovers(found, {{"the face of judge 2", "PakingPart_Up_2.png", *p.deep}});
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CoverOverFace,
                         testing::Values(
                             // The box's top below the judge's chin, though over her chest.
                             OverFace{"box below the face", {600, 150}},
                             // The box's top over her mouth and chin, also under a dim.
                             OverFace{"box over the chin", {600, 215}, false, 20.0f},
                             OverFace{"box over the chin under a dim", {600, 215}, true, 20.0f},
                             // A box beside her face.
                             OverFace{"box beside the face", {420, 330}}),
                         [](const testing::TestParamInfo<OverFace>& i) {
                             std::string name = i.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

/// The girl's bubble (740 x 220) at (568, 200) with a line in it, and drawn after it, over the
/// whole width, a band of colour 90 tall with a text in its middle, as the host's notice is.
struct OverLine {
    const char* name;
    float band;  ///< the band's middle
    /// What the check must say, in order: what covers the line, and how deep.
    std::vector<std::pair<std::string, float>> faults = {};
};

void PrintTo(const OverLine& p, std::ostream* os) { *os << p.name; }

class CoverOverLine : public testing::TestWithParam<OverLine> {};

TEST_P(CoverOverLine, NoBandOrTextIsDrawnOverTheGirlsLineOrItsBubble) {
    const OverLine& p = GetParam();
    const std::vector<LayoutFault> found = checkFixture("OverLineFixture", [p](app::Context& ctx) {
        auto scene = std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize);
        app::addSprite(*scene, ctx, "ViewBg_2.png", {568, 320});
        eng::Sprite& bubble = app::addSprite(*scene, ctx, "Dilouge_Popup_1.png", {568, 200});
        app::addLabel(bubble, ctx, "Cake's ready!", {"BRITANIC.TTF", 30}, {bubble.size().w / 2, bubble.size().h / 2});
        auto& band =
            scene->add(eng::make<eng::ColorLayer>(eng::Size{scene->size().w, 90}, eng::Color4{60, 30, 50, 215}));
        band.setPosition(0, p.band - 45);
        app::addLabel(*scene, ctx, "Not here", {"BRITANIC.TTF", 40}, {568, p.band});
        return scene;
    });
    std::vector<Cover> want;
    for (const auto& [by, deep] : p.faults) want.push_back({"Cake's ready!", by, deep});
    expectCovers(found, want);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, CoverOverLine,
    testing::Values(OverLine{"band above the bubble", 480},
                    // The band across the bubble's top edge, above the line; then across the line.
                    OverLine{"band across the bubble's top", 330, {{"a band of colour", 20}}},
                    OverLine{"band across the line", 200, {{"a band of colour", 90}, {"the text \"Not here\"", 50}}}),
    [](const testing::TestParamInfo<OverLine>& i) {
        std::string name = i.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

/// A contest slot's panel with its dish's badge at (85, 85) and a dish's name at (275, 130),
/// narrowed to `width`, and a veil over the whole panel.
struct NameOnPanel {
    const char* name;
    float width;
    /// How deep the name lies on the badge, if it does.
    std::optional<float> deep = {};
};

void PrintTo(const NameOnPanel& p, std::ostream* os) { *os << p.name; }

class LabelOnPanel : public testing::TestWithParam<NameOnPanel> {};

TEST_P(LabelOnPanel, ANameLiesOnNoOtherPictureOfItsPanel) {
    const NameOnPanel& p = GetParam();
    const std::vector<LayoutFault> found = checkFixture("NameFixture", [p](app::Context& ctx) {
        auto scene = std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize);
        app::addSprite(*scene, ctx, "ViewBg_2.png", {568, 320});
        eng::Sprite& panel = app::addSprite(*scene, ctx, "ContestPopupPenal_1.png", {568, 320});
        app::addSprite(panel, ctx, "ContestPopupItem_7_1.png", {85, 85});
        eng::Label& name = app::addLabel(panel, ctx, "Apple Pie Cupcakes",
                                         {.file = "BaroneysTextured.ttf", .size = 40, .bold = true}, {275, 130});
        name.setScale(std::min(1.0f, p.width / name.size().w));
        app::addSprite(panel, ctx, "ContestLockPenal.png", {panel.size().w / 2, panel.size().h / 2});
        return scene;
    });
    if (!p.deep) return expectCovers(found, {});
    expectCovers(found, {{"Apple Pie Cupcakes", "ContestPopupItem_7_1.png", *p.deep}});
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LabelOnPanel,
                         testing::Values(NameOnPanel{"name on its ribbon", 190},
                                         // As wide as the panel's name space once was: its first
                                         // letter on the badge.
                                         NameOnPanel{"name on the badge", 300, 30.0f}),
                         [](const testing::TestParamInfo<NameOnPanel>& i) {
                             std::string name = i.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace

namespace {

// The ice gola's syrup bottles count as what the player presses only while they take a press,
// and a strip of another room's wall along an edge of a kitchen's view is a fault.

/// A bottle at `at` with `opacity` (255 while it takes a press) beside the coin panel at (300,
/// 600), on a backdrop, and what the check must find of it: nothing, or one fault of `kind`
/// with a figure (units past the edge, or units deep).
struct BottleCase {
    const char* name;
    eng::Vec2 at;
    std::uint8_t opacity;
    std::optional<std::pair<LayoutFault::Kind, float>> fault;
};

TEST(LayoutCheckBottles, ASyrupBottleThatTakesAPressIsWholeAndUncoveredAGreyedOneIsPartOfTheRoom) {
    const BottleCase cases[] = {
        {"clear of the panel", {600, 300}, 255, {}},
        {"under the coin panel", {330, 570}, 255, {{LayoutFault::Kind::covered, 48}}},
        {"greyed under the coin panel", {330, 570}, 254, {}},
        {"off the right edge", {1130, 300}, 255, {{LayoutFault::Kind::cutOff, 20}}},
    };
    for (const BottleCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame::Options o;
        o.returning = true;
        o.extraScenes.emplace_back("BottleFixture", [c](app::Context& ctx) {
            auto scene = std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize);
            app::addSprite(*scene, ctx, "ViewBg_2.png", {568, 320});
            app::addSprite(*scene, ctx, "IceGola_ColorBottol_4_1.png", c.at).setOpacity(c.opacity);
            app::addSprite(*scene, ctx, "CoinPenal.png", {300, 600});
            return scene;
        });
        HeadlessGame game(o);
        ASSERT_TRUE(game.started()) << game.error();
        ASSERT_TRUE(game.context().open("BottleFixture"));
        game.frames(1);
        const std::vector<LayoutFault> found = support::checkLayout(game, "fixture");
        if (!c.fault) {
            EXPECT_TRUE(found.empty()) << support::describe(found);
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << support::describe(found);
        EXPECT_EQ(found[0].kind, c.fault->first) << found[0].text();
        EXPECT_EQ(found[0].picture, "IceGola_ColorBottol_4_1.png");
        EXPECT_NEAR(found[0].off, c.fault->second, 9) << found[0].text();
    }
}

/// The cake kitchen's world placed at `world` (scale 1, at 1136 x 640): the room drawing's x
/// shows at x = `world`.x + that x on screen. The kitchen's wall runs to the partition at 1522 to
/// 1850, the decorating corner's on from it.
struct WallCase {
    const char* name;
    eng::Vec2 world;
    std::optional<std::tuple<std::string, std::string, float>> strip;  ///< the edge, the room, how wide
};

TEST(LayoutCheckRooms, AKitchenViewThatEndsInAStripOfAnotherRoomsWallIsAFaultAWideShareOfItIsNot) {
    const WallCase cases[] = {
        {"the kitchen, the corner's wall 40 wide at the right", {-754, 240}, {{"right", "the decorating corner", 40}}},
        {"the corner, the kitchen's wall 88 wide at the left", {-1434, 240}, {{"left", "the kitchen", 88}}},
        {"the kitchen to the partition's far end", {-700, 240}, {}},
        {"the corner beside a third of a view of the kitchen", {-1150, 240}, {}},
        {"the kitchen alone", {-200, 240}, {}},
    };
    HeadlessGame::Options o;
    o.returning = true;
    HeadlessGame game(o);
    ASSERT_TRUE(game.started()) << game.error();
    ASSERT_TRUE(game.context().open(app::kCake));
    game.frames(1);
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& world = const_cast<eng::Node&>(*game.kitchenWorld());
        world.stopAllActions();
        world.setScale(1);
        world.setPosition(c.world.x, c.world.y);
        game.frames(1);
        const std::vector<LayoutFault> strips = support::checkRoomWalls(game, "fixture");
        if (!c.strip) {
            EXPECT_TRUE(strips.empty()) << support::describe(strips);
            continue;
        }
        ASSERT_EQ(strips.size(), 1u) << support::describe(strips);
        const auto& [edge, room, width] = *c.strip;
        EXPECT_EQ(strips[0].edge, edge) << strips[0].text();
        EXPECT_EQ(strips[0].by, room) << strips[0].text();
        EXPECT_NEAR(strips[0].off, width, 9) << strips[0].text();
    }
}

}  // namespace

namespace {

class RoomWalls : public testing::TestWithParam<std::tuple<std::string, eng::Size>> {};

TEST_P(RoomWalls, NoKitchenViewEndsInAStripOfAnotherRoomsWall) {
    const auto& [part, frame] = GetParam();
    HeadlessGame::Options o;
    o.returning = true;
    o.frame = frame;
    HeadlessGame game(o);
    ASSERT_TRUE(game.started()) << game.error();
    std::vector<LayoutFault> faults;
    const std::string stuck = support::tour(game, part, [&](const std::string& stage, const std::vector<std::string>&) {
        for (LayoutFault& f : support::checkRoomWalls(game, stage)) faults.push_back(std::move(f));
    });
    EXPECT_EQ(stuck, "");
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << support::describe(faults);
}

std::vector<std::string> kitchenParts() {
    std::vector<std::string> out;
    for (const std::string& p : support::tourParts())
        if (p.ends_with("View") && p != "ContestView") out.push_back(p);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Game, RoomWalls,
                         testing::Combine(testing::ValuesIn(kitchenParts()), testing::ValuesIn(kShapes)),
                         [](const testing::TestParamInfo<std::tuple<std::string, eng::Size>>& i) {
                             const eng::Size f = std::get<1>(i.param);
                             return fmt::format("{}_{:.0f}x{:.0f}", std::get<0>(i.param), f.w, f.h);
                         });

/// The girl of the dress-up as its close-ups show her (at 0.8, her hair with the cupcake hat and
/// skirt 1 on), her body's centre at `body`, under the coin panel at `coins`.
struct Framing {
    const char* name;
    eng::Vec2 body;
    eng::Vec2 coins{300, 600};
    /// What the check must say, in order: kind, picture, and how far (past the edge or deep).
    std::vector<std::tuple<LayoutFault::Kind, std::string, float>> faults = {};
};

void PrintTo(const Framing& p, std::ostream* os) { *os << p.name; }

class DressupFraming : public testing::TestWithParam<Framing> {};

TEST_P(DressupFraming, HerFaceHairAndHemsShowWhollyOrNotAtAllAndUnderNoPanel) {
    const Framing& p = GetParam();
    HeadlessGame::Options o;
    o.returning = true;
    // Stands in for the dress-up, whose pictures the rule knows.
    o.extraScenes.emplace_back("DressupView", [p](app::Context& ctx) {
        auto scene = std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize);
        app::addSprite(*scene, ctx, "ViewBg_2.png", {568, 320});
        eng::Sprite& body = app::addSprite(*scene, ctx, "DressupCharcter_Body.png", p.body, 0.8f);
        app::addSprite(body, ctx, "DressupMainItem_2_1.png", {215, 555}, 1, 1);
        app::addSprite(body, ctx, "DressupMainItem_5_10.png", {178, 1200}, 1, 1);
        app::addSprite(*scene, ctx, "CoinPenal.png", p.coins);
        return scene;
    });
    HeadlessGame game(o);
    ASSERT_TRUE(game.started()) << game.error();
    ASSERT_TRUE(game.context().open("DressupView"));
    game.frames(1);
    // Her body as a whole may run off the screen, as in a close-up; only its framed parts count.
    const std::vector<LayoutFault> found = support::checkLayout(game, "fixture", {"DressupCharcter_Eye*"});
    ASSERT_EQ(found.size(), p.faults.size()) << support::describe(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto& [kind, picture, figure] = p.faults[i];
        SCOPED_TRACE(found[i].text());
        EXPECT_EQ(found[i].kind, kind);
        EXPECT_EQ(found[i].picture, picture);
        EXPECT_NEAR(found[i].off, figure, 9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DressupFraming,
    testing::Values(
        // Her chin 53 above the top edge and her hair's ends 22: cut off at the neck.
        Framing{"face above the top edge", {300, 380}},
        // Her whole head, hat and all, under the coin panel: a face close-up.
        Framing{"whole head under the panel", {300, -200}},
        // The skirt's close-up as it stood: her mouth and chin under the top edge, the coin panel on
        // them (as deep as its drawing is tall), her hat and hair cut by the top edge and under the
        // panel too.
        Framing{"mouth and chin under the top edge",
                {300, 250},
                {300, 600},
                {{K::cutOff, "DressupCharcter_Body.png (face)", 93},
                 {K::covered, "DressupCharcter_Body.png (face)", 48},
                 {K::cutOff, "DressupMainItem_5_10.png (hair)", 342},
                 {K::covered, "DressupMainItem_5_10.png (hair)", 48}}},
        // The shoes' close-up as it stood: the coin panel on the skirt's hem, as deep as the hem band.
        Framing{"coin panel on the hem", {300, 380}, {300, 300}, {{K::covered, "DressupMainItem_2_1.png (hem)", 24}}}),
    [](const testing::TestParamInfo<Framing>& i) {
        std::string name = i.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
