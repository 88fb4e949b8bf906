/*
 * Tests a bar that shows part of a picture according to a percentage, from the calculation
 * outwards: first the shown region as fractions, then the corners and texture coordinates it
 * records in a draw list, then its place in a scene, and last the actions that change the
 * percentage over time. The picture is registered before the bar is built, and its 100 × 40 size
 * is the base of the expected corners. Region fractions count y upwards while texture v runs
 * downwards, so the two are mirrored vertically.
 */
#include "engine/bar.h"

#include <gtest/gtest.h>

#include "engine/draw_context.h"
#include "widget_world.h"

namespace {

using eng::Bar;
using eng::Rect;
using eng::Vec2;

struct RegionCase {
    const char* name;
    // The point that stays put while the bar shrinks, as a fraction of the picture.
    Vec2 midpoint;
    // How far each axis follows the percentage: 1 fully, 0 not at all, so that axis stays whole.
    Vec2 rate;
    float percent;
    Rect shown;  ///< fractions of the picture, y up
};

// On an axis with rate 1 the length is the percentage and the start is midpoint × (1 - length).
// From the right edge at 50 that is 1 × (1 - 0.5) = 0.5; from the middle, 0.5 × 0.5 = 0.25.
const RegionCase kRegions[] = {
    {"left edge rightwards", {0, 1}, {1, 0}, 25, {0, 0, 0.25f, 1}},
    {"top edge down", {0, 1}, {0, 1}, 25, {0, 0.75f, 1, 0.25f}},
    {"bottom edge up", {0, 0}, {0, 1}, 40, {0, 0, 1, 0.4f}},
    {"right edge leftwards", {1, 0}, {1, 0}, 50, {0.5f, 0, 0.5f, 1}},
    {"from the middle out", {0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
    {"no rate shows it whole", {0.5f, 0.5f}, {0, 0}, 10, {0, 0, 1, 1}},
    {"above 100 is full", {0, 0}, {1, 0}, 150, {0, 0, 1, 1}},
    {"below 0 is empty", {0, 0}, {1, 0}, -20, {0, 0, 0, 1}},
};

TEST(Bar, ShowsThePartGivenByMidpointRateAndPercentage) {
    test::WidgetWorld w;
    w.images.add("Meter.png", {100, 40});
    for (const RegionCase& c : kRegions) {
        SCOPED_TRACE(c.name);
        Bar bar(w.images, "Meter.png");
        bar.setMidpoint(c.midpoint);
        bar.setChangeRate(c.rate);
        bar.setPercentage(c.percent);
        // The rows with 150 and -20 rely on this: the percentage itself is kept in range, not just
        // the region drawn.
        EXPECT_GE(bar.percentage(), 0);
        EXPECT_LE(bar.percentage(), 100);
        const Rect r = bar.shownPart();
        EXPECT_NEAR(r.x, c.shown.x, 1e-6);
        EXPECT_NEAR(r.y, c.shown.y, 1e-6);
        EXPECT_NEAR(r.w, c.shown.w, 1e-6);
        EXPECT_NEAR(r.h, c.shown.h, 1e-6);
    }
}

TEST(Bar, DrawsThePartWithMatchingUvsAlsoMirrored) {
    test::WidgetWorld w;
    w.images.add("Meter.png", {100, 40});
    Bar bar(w.images, "Meter.png");
    bar.setMidpoint({0, 1});
    bar.setChangeRate({0, 1});
    bar.setPercentage(25);
    eng::DrawList list;
    eng::DrawContext ctx(list);
    // With the identity transform the corners come out in the picture's own units, from (0, 0) to
    // (100, 40).
    bar.draw(ctx, eng::Affine{});
    ASSERT_EQ(list.records.size(), 1u);
    const auto& r = list.records[0];
    EXPECT_EQ(r.corners[0], (Vec2{0, 30}));  // bottom left: the top quarter of the picture
    EXPECT_EQ(r.corners[2], (Vec2{100, 40}));
    EXPECT_EQ(r.uv[0], (Vec2{0, 0.25f}));  // texture v runs down from the picture's top
    EXPECT_EQ(r.uv[2], (Vec2{1, 0}));

    // Mirrored, the left quarter shows what is the right quarter of the picture.
    bar.setMidpoint({0, 0});
    bar.setChangeRate({1, 0});
    bar.sprite().setFlipX(true);
    // Without this the first draw's record would stay in the list and the count below would be 2.
    list.clear();
    bar.draw(ctx, eng::Affine{});
    ASSERT_EQ(list.records.size(), 1u);
    EXPECT_EQ(list.records[0].corners[1], (Vec2{25, 0}));
    EXPECT_FLOAT_EQ(list.records[0].uv[0].x, 1);
    EXPECT_FLOAT_EQ(list.records[0].uv[1].x, 0.75f);
}

TEST(Bar, FollowsItsSpritesPictureAndColourButNotItsScale) {
    test::WidgetWorld w;
    w.images.add("Meter.png", {100, 40});
    w.images.add("LongMeter.png", {200, 20});
    auto& bar = w.scene->add(eng::make<Bar>(w.images, "Meter.png"));
    bar.setPosition(200, 200);
    bar.setPercentage(100);
    EXPECT_EQ(bar.size(), (eng::Size{100, 40}));

    bar.sprite().setImage("LongMeter.png");
    bar.sprite().setScale(3);
    bar.sprite().setColor({255, 0, 0});
    EXPECT_EQ(bar.size(), (eng::Size{200, 20}));  // at once, not a frame later
    const auto list = w.draw();
    ASSERT_EQ(list.records.size(), 1u);  // the hidden sprite draws nothing of its own
    // The bar is centred on (200, 200) and takes the new picture's 200 × 20. The sprite's scale of
    // 3 would have made it 600 wide.
    EXPECT_EQ(list.records[0].corners[0], (Vec2{100, 190}));
    EXPECT_EQ(list.records[0].corners[2], (Vec2{300, 210}));
    EXPECT_EQ(list.records[0].color, (eng::Color4{255, 0, 0, 255}));
}

TEST(Bar, ProgressActionsEndOnTheirTarget) {
    test::WidgetWorld w;
    w.images.add("Meter.png", {100, 40});
    auto& bar = w.scene->add(eng::make<Bar>(w.images, "Meter.png"));
    bar.setPercentage(20);
    bar.run(eng::progressTo(0.5, 70));
    // Must fall inside the run, so that a value strictly between start and target can be seen.
    w.frames(15);
    EXPECT_GT(bar.percentage(), 20);
    EXPECT_LT(bar.percentage(), 70);
    w.frames(20);
    EXPECT_EQ(bar.percentage(), 70);

    bar.run(eng::progressFromTo(0.25, 100, 0));
    w.frames(1);
    EXPECT_GT(bar.percentage(), 90);  // from 100, not from 70
    w.frames(20);
    EXPECT_EQ(bar.percentage(), 0);
}

}  // namespace
