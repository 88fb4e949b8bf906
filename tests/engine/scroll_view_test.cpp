/*
 * Checks the scroll view's offset range, its clipping, dragging by touch and animated scrolling.
 * Offsets run from zero, with the bottom of the content showing, down to view height minus content
 * height, with the top showing. The tests place a view in a WidgetWorld, feed it touches or an
 * action over some frames, and read back the offset or the draw list.
 */
#include "engine/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "widget_world.h"

namespace {

using eng::ScrollView;
using eng::Size;
using eng::Vec2;

TEST(ScrollView, OffsetZeroShowsTheBottomOfTheContent) {
    test::WidgetWorld w;
    auto& view = w.scene->add(eng::make<ScrollView>(Size{100, 100}));
    view.setPosition(50, 20);  // its bottom-left corner
    view.setContentSize({60, 300});
    EXPECT_EQ(view.content().toWorld({0, 0}), (Vec2{50, 20}));  // bottom at the bottom, not centred

    // 100 - 300 = -200. At that offset the content's top lands on the view's upper edge: 20 + 300
    // - 200 = 120.
    EXPECT_EQ(view.minOffset().y, -200);
    view.setOffset({0, -200});
    EXPECT_EQ(view.content().toWorld({0, 300}), (Vec2{50, 120}));  // the top in view
    view.setOffset({0, -500});
    EXPECT_EQ(view.offset(), (Vec2{0, -200}));
}

TEST(ScrollView, ClipsItsChildrenAlsoUnderAScaledParent) {
    test::WidgetWorld w;
    w.images.add("Card.png", {20, 20});
    auto& parent = w.scene->add(eng::make<eng::Node>());
    parent.setScale(0.5f);
    auto& view = parent.add(eng::make<ScrollView>(Size{200, 100}));
    view.setPosition(100, 100);
    view.setContentSize({200, 400});
    auto& card = view.content().add(eng::make<eng::Sprite>(w.images, "Card.png"));
    card.setPosition(10, 10);
    parent.add(eng::make<eng::Sprite>(w.images, "Card.png"));  // a sibling: unclipped

    const auto list = w.draw();
    ASSERT_EQ(list.records.size(), 2u);
    const auto& inside = list.records[0];
    ASSERT_NE(inside.clip, 0);
    // The parent's scale halves both position and size: (100, 100, 200, 100) becomes (50, 50, 100,
    // 50). A record's clip is an index into the list's clips, with 0 for unclipped.
    EXPECT_EQ(list.clips[inside.clip], (eng::Rect{50, 50, 100, 50}));
    EXPECT_EQ(list.records[1].clip, 0);
}

struct Counter {
    int began = 0, ended = 0;
};

eng::Node& addListenerBehind(test::WidgetWorld& w, Counter& count) {
    // Order -1 puts the node behind the view. count is captured by reference and must outlive the
    // touches sent.
    auto& behind = w.scene->add(eng::make<eng::Node>(), -1);
    eng::TouchListener l;
    l.began = [&count](const eng::Touch&) { return ++count.began, true; };
    l.ended = [&count](const eng::Touch&) { ++count.ended; };
    behind.setTouchListener(std::move(l));
    return behind;
}

TEST(ScrollView, DragsWithinBoundsWithoutSwallowing) {
    test::WidgetWorld w;
    Counter behind;
    addListenerBehind(w, behind);
    auto& view = w.scene->add(eng::make<ScrollView>(Size{100, 100}));
    view.setContentSize({100, 300});
    view.setOffset({0, -200});

    // Plays one finger: down at the first height, a move for each further one, up at the last. The
    // list must not be empty.
    auto drag = [&](std::initializer_list<float> ys) {
        bool first = true;
        for (float y : ys) {
            if (first)
                w.engine.touchDown({50, y});
            else
                w.engine.touchMove({50, y});
            first = false;
            w.frames(1);
        }
        w.engine.touchUp({50, *(ys.end() - 1)});
    };

    drag({50, 53, 55});  // a tap that wobbles is not a drag
    EXPECT_EQ(view.offset().y, -200);
    // The 10 units that start the drag do not scroll; only 30 to 80 counts, so -200 + 50 = -150.
    drag({20, 30, 80});  // the drag starts at 30, past the threshold
    EXPECT_EQ(view.offset().y, -150);
    // From 30 to 200 would give -150 + 170 = 20, which is held at 0.
    drag({10, 30, 200, 390});  // and stops hard at the bottom of the content
    EXPECT_EQ(view.offset().y, 0);
    EXPECT_EQ(behind.began, 3);
    EXPECT_EQ(behind.ended, 3);

    view.setTouchEnabled(false);
    // Were touch on, 90 to 10 would scroll to -80.
    drag({80, 90, 20, 10});
    EXPECT_EQ(view.offset().y, 0);
}

TEST(ScrollView, ScrollsToAnOffsetWhileTouchIsOff) {
    test::WidgetWorld w;
    auto& view = w.scene->add(eng::make<ScrollView>(Size{100, 100}));
    view.setContentSize({100, 300});
    view.setTouchEnabled(false);
    view.scrollTo({0, -120}, 0.5);
    // Half of the 30 frames the scroll takes. Only the bounds are checked, so the test does not
    // depend on the easing.
    w.frames(15);
    EXPECT_LT(view.offset().y, 0);
    EXPECT_GT(view.offset().y, -120);
    w.frames(20);
    EXPECT_EQ(view.offset(), (Vec2{0, -120}));
    EXPECT_FALSE(view.runsAnyAction());
}

}  // namespace
