/*
 * Tests when a button takes a touch, what it reports and how it shares a drag with a scroll view.
 * Touches are fed to the engine in screen coordinates, and the buttons' callbacks collect their
 * events in a list that is compared in order. A node placed behind the button counts the touches
 * that get through, which shows whether the button swallowed them. Frames are played after moves,
 * before the outcome is checked.
 */
#include "engine/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scroll_view.h"
#include "widget_world.h"

namespace {

using eng::Button;
using eng::ButtonEvent;
using eng::Vec2;

/// A button of 40 × 20 somewhere in the world, and where to press.
struct Placed {
    // Belongs to the scene or to a node in it; this is only a borrowed pointer.
    Button* button;
    Vec2 press;
};

struct HitCase {
    const char* name;
    std::function<Placed(test::WidgetWorld&)> build;
    bool hit;
};

// Both pictures must be registered before the test calls this. The position is the button's
// centre, in the parent's coordinates.
Button& addButton(eng::Node& parent, test::WidgetWorld& w, Vec2 at) {
    auto& b = parent.add(eng::make<Button>(w.images, "Play.png", "PlayDown.png"));
    b.setPosition(at);
    return b;
}

eng::ScrollView& addScrollView(test::WidgetWorld& w) {
    auto& view = w.scene->add(eng::make<eng::ScrollView>(eng::Size{200, 100}));
    // The content is 400 high in a view of 100, so there is something to scroll and something to
    // clip.
    view.setContentSize({200, 400});
    return view;
}

const HitCase kHits[] = {
    {"on the button",
     [](test::WidgetWorld& w) {
         // The button covers 80 to 120 by 90 to 110, so this press is near its corner. The next
         // case presses at x = 125, just 5 past its edge.
         return Placed{&addButton(*w.scene, w, {100, 100}), {115, 108}};
     },
     true},
    {"beside it",
     [](test::WidgetWorld& w) {
         return Placed{&addButton(*w.scene, w, {100, 100}), {125, 100}};
     },
     false},
    {"invisible",
     [](test::WidgetWorld& w) {
         auto& b = addButton(*w.scene, w, {100, 100});
         b.setVisible(false);
         return Placed{&b, {100, 100}};
     },
     false},
    {"an ancestor invisible",
     [](test::WidgetWorld& w) {
         auto& holder = w.scene->add(eng::make<eng::Node>());
         holder.setVisible(false);
         return Placed{&addButton(holder, w, {100, 100}), {100, 100}};
     },
     false},
    {"disabled",
     [](test::WidgetWorld& w) {
         auto& b = addButton(*w.scene, w, {100, 100});
         b.setEnabled(false);
         return Placed{&b, {100, 100}};
     },
     false},
    {"at scale 0",
     [](test::WidgetWorld& w) {
         auto& b = addButton(*w.scene, w, {100, 100});
         b.setScale(0);
         return Placed{&b, {100, 100}};
     },
     false},
    {"in a scroll view, in view",
     [](test::WidgetWorld& w) {
         return Placed{&addButton(addScrollView(w).content(), w, {100, 50}), {100, 50}};
     },
     true},
    {"in a scroll view, clipped away",
     [](test::WidgetWorld& w) {
         // With no scrolling, content and screen coordinates agree: y = 150 is on the button but
         // above the view's height of 100, so the clipping alone must reject it.
         return Placed{&addButton(addScrollView(w).content(), w, {100, 150}), {100, 150}};
     },
     false},
};

TEST(Button, SwallowsATouchOnlyWhenHit) {
    for (const HitCase& c : kHits) {
        SCOPED_TRACE(c.name);
        test::WidgetWorld w;
        w.images.add("Play.png", {40, 20});
        w.images.add("PlayDown.png", {40, 20});
        int behind = 0;
        auto& back = w.scene->add(eng::make<eng::Node>(), -1);
        eng::TouchListener counting;
        // The comma counts the touch and then returns true to claim it.
        counting.began = [&behind](const eng::Touch&) { return ++behind, true; };
        back.setTouchListener(std::move(counting));
        Placed s = c.build(w);
        std::vector<ButtonEvent> events;
        s.button->onTouch([&events](Button&, ButtonEvent e) { events.push_back(e); });

        w.engine.touchDown(s.press);
        w.engine.touchUp(s.press);
        // Exactly one of the two gets the touch: the button if hit, otherwise the node behind it.
        EXPECT_EQ(behind, c.hit ? 0 : 1);
        EXPECT_EQ(events, (c.hit ? std::vector{ButtonEvent::began, ButtonEvent::ended} : std::vector<ButtonEvent>{}));
    }
}

TEST(Button, ShowsItsPressedPictureAndCancelsWhenReleasedOutside) {
    test::WidgetWorld w;
    w.images.add("Play.png", {40, 20});
    w.images.add("PlayDown.png", {40, 20});
    auto& b = addButton(*w.scene, w, {100, 100});
    std::vector<ButtonEvent> events;
    b.onTouch([&events](Button&, ButtonEvent e) { events.push_back(e); });

    w.engine.touchDown({100, 100});
    EXPECT_EQ(b.image(), "PlayDown.png");
    EXPECT_EQ(b.scale(), 1);  // no zoom unless asked
    w.engine.touchMove({200, 200});
    w.frames(1);
    EXPECT_EQ(b.image(), "Play.png");  // the finger has left it
    w.engine.touchUp({200, 200});
    EXPECT_EQ(events, (std::vector{ButtonEvent::began, ButtonEvent::moved, ButtonEvent::cancelled}));

    b.setPressedZoom(true);
    w.engine.touchDown({100, 100});
    EXPECT_FLOAT_EQ(b.scale(), Button::kPressedZoom);
    w.engine.touchUp({100, 100});
    EXPECT_EQ(b.scale(), 1);
    EXPECT_EQ(events.back(), ButtonEvent::ended);
}

TEST(Button, ADragThatStartsOnItScrollsItsScrollViewAndCancelsThePress) {
    test::WidgetWorld w;
    w.images.add("Play.png", {40, 20});
    w.images.add("PlayDown.png", {40, 20});
    auto& view = addScrollView(w);
    // Scrolls the content down by 200, which brings the button from y = 250 to 50, inside the
    // view.
    view.setOffset({0, -200});
    auto& b = addButton(view.content(), w, {100, 250});  // at (100, 50) on screen
    std::vector<ButtonEvent> events;
    b.onTouch([&events](Button&, ButtonEvent e) { events.push_back(e); });

    w.engine.touchDown({100, 50});
    w.engine.touchMove({100, 40});
    w.frames(1);
    w.engine.touchMove({100, 10});
    w.frames(1);
    w.engine.touchUp({100, 10});
    // The finger travels 40 but the view scrolls only 30. The first move, from 50 to 40, turns the
    // press into a drag and is not scrolled itself; the move from 40 to 10 gives -200 - 30 = -230.
    EXPECT_EQ(view.offset().y, -230);
    // The button gets no `moved` and no `ended`: once the view takes over the touch, `cancelled`
    // is the last it hears, so a drag can't set off a click.
    EXPECT_EQ(events, (std::vector{ButtonEvent::began, ButtonEvent::cancelled}));
    EXPECT_EQ(b.image(), "Play.png");
}

}  // namespace
