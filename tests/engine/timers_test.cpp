// Timers: when they run, keyed rescheduling, callbacks that cancel or re-arm them, and pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/action.h"
#include "engine/draw_list.h"

namespace {

using Frames = std::vector<std::uint64_t>;
using vqtest::kFrame;
using vqtest::Stage;

// The number of the frame being played, counted from 1. Inside a callback frames() does not yet
// include the current frame, hence the + 1.
std::uint64_t thisFrame(const Stage& stage) { return stage.engine.frames() + 1; }

TEST(Timers, RunWhenDueAndRepeatOneTimeMoreThanAsked) {
    constexpr unsigned kForever = eng::Node::kForever;
    struct Case {
        float interval;
        unsigned repeats;
        float delay;
        Frames runs;  // within two seconds at 60 frames a second
    };
    // A delay replaces the first interval instead of adding to it: 0.5 s with a delay of 1 s runs
    // at frame 60, not 90. Two repeats mean three runs. An interval of 0 runs on each frame. In
    // the last case 1.9 s is frame 114 and 0.1 s more is frame 120, the last one played.
    const Case cases[] = {
        {0.5f, 2, 0, {30, 60, 90}},
        {0.5f, 0, 1.0f, {60}},
        {0, 3, 0, {1, 2, 3, 4}},
        {0, 0, 0, {1}},
        {0.25f, kForever, 0.5f, {30, 45, 60, 75, 90, 105, 120}},
        {1.0f, kForever, 0, {60, 120}},
        {0.1f, 1, 1.9f, {114, 120}},
    };
    for (const Case& c : cases) {
        Stage stage;
        Frames runs;
        stage.node().schedule(
            "t", [&] { runs.push_back(thisFrame(stage)); }, c.interval, c.repeats, c.delay);
        stage.play(120);
        EXPECT_EQ(runs, c.runs) << c.interval << " " << c.repeats << " " << c.delay;
    }

    // A one-shot of a second runs on the same frame as a one-second delay ends.
    Stage stage;
    Frames runs;
    stage.node().scheduleOnce(
        "once", [&] { runs.push_back(thisFrame(stage)); }, 1.0f);
    // Timer and action must round a second to the same frame, or code that pairs the two would
    // drift by one.
    stage.node().run(eng::sequence(eng::delay(1), eng::call([&] { runs.push_back(thisFrame(stage)); })));
    stage.play(90);
    EXPECT_EQ(runs, (Frames{60, 60}));
}

// A timer is known by its owner and key: scheduling a pending one again neither doubles nor
// restarts it, while another owner's timer of the same key is its own.
TEST(Timers, ReschedulingAPendingKeyChangesNothing) {
    Stage stage;
    eng::Node& a = stage.node();
    eng::Node& b = stage.node();
    std::vector<std::string> log;
    // Makes a callback that logs its label with the frame it ran on; the label is copied, since
    // the callback outlives this call.
    auto note = [&](std::string what) {
        return [&log, &stage, what] { log.push_back(what + "@" + std::to_string(thisFrame(stage))); };
    };
    a.scheduleOnce("pop", note("first"), 1.0f);
    a.schedule("beat", note("beat"), 0.5f, 1);
    b.scheduleOnce("pop", note("b"), 0.25f);
    stage.play(45);
    // At frame 45 both keys of a are still pending, so these calls are ignored along with their
    // new callbacks. A restart would show up as "second" at 105 and "beat again" at 75, within the
    // 120 frames played.
    a.scheduleOnce("pop", note("second"), 1.0f);
    a.schedule("beat", note("beat again"), 0.5f, 1);
    EXPECT_TRUE(a.isScheduled("pop"));
    stage.play(75);
    EXPECT_EQ(log, (std::vector<std::string>{"b@15", "beat@30", "first@60", "beat@60"}));
    EXPECT_FALSE(a.isScheduled("pop"));
    EXPECT_FALSE(a.isScheduled("beat"));
}

/// A one-shot that arms itself again from its own callback, three times in all.
void armOnce(Stage& s, eng::Node& n, Frames& runs) {
    n.scheduleOnce(
        "once",
        [&s, &n, &runs] {
            runs.push_back(thisFrame(s));
            // Arming works here although a pending key ignores rescheduling: a one-shot no longer
            // counts as pending once its callback runs.
            if (runs.size() < 3) armOnce(s, n, runs);
        },
        0.5f);
}

// From inside its callback a timer may cancel itself, cancel all, remove its node, and a
// one-shot may arm itself again.
TEST(Timers, CallbacksMayCancelOrReArmTheirOwnTimer) {
    struct Case {
        const char* what;
        // Sets up the timers and returns before any of them runs. The callbacks capture its
        // parameters by reference, which is sound because those refer to objects of the test loop
        // that live on.
        std::function<void(Stage&, eng::Node&, Frames&)> start;
        Frames runs;
        bool removed;
    };
    // The values 1000 and 2000 are no frame numbers but marks pushed by callbacks that should have
    // been stopped, so one in runs fails the comparison.
    const Case cases[] = {
        {"cancels itself on the third run",
         [](Stage& s, eng::Node& n, Frames& runs) {
             n.schedule(
                 "t",
                 [&] {
                     runs.push_back(thisFrame(s));
                     if (runs.size() == 3) n.unschedule("t");
                 },
                 0.1f);
         },
         {6, 12, 18},
         false},
        {"cancels all its node's timers",
         [](Stage& s, eng::Node& n, Frames& runs) {
             n.schedule(
                 "a",
                 [&] {
                     runs.push_back(thisFrame(s));
                     // Both timers are due on frame 1. The first cancels the second within that
                     // same frame, before it has run.
                     n.unscheduleAll();
                 },
                 0);
             n.schedule(
                 "b", [&] { runs.push_back(1000); }, 0);
         },
         {1},
         false},
        {"a one-shot arms itself again", armOnce, {30, 60, 90}, false},
        {"removes its node; the node's other timers stop",
         [](Stage& s, eng::Node& n, Frames& runs) {
             n.schedule(
                 "a",
                 [&] {
                     runs.push_back(thisFrame(s));
                     n.removeFromParent();
                 },
                 0.5f);
             n.schedule(
                 "b", [&] { runs.push_back(1000); }, 0.5f);
             n.scheduleUpdate([&](float) {
                 // This callback may run up to frame 30, when the node goes; only a later run is
                 // marked.
                 if (thisFrame(s) > 30) runs.push_back(2000);
             });
         },
         {30},
         true},
        {"a per-frame callback clears itself",
         [](Stage& s, eng::Node& n, Frames& runs) {
             n.scheduleUpdate([&](float dt) {
                 // A per-frame callback is handed the length of the frame.
                 EXPECT_FLOAT_EQ(dt, static_cast<float>(kFrame));
                 runs.push_back(thisFrame(s));
                 if (runs.size() == 2) n.unscheduleUpdate();
             });
         },
         {1, 2},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        eng::Node& n = stage.node();
        // Taken before the timers start, because a case may remove the node and leave n dangling.
        // The handle reads as empty once the node is gone.
        eng::Handle<eng::Node> handle = n.handle();
        Frames runs;
        c.start(stage, n, runs);
        stage.play(120);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(!handle, c.removed);
    }
}

/// A node that animates by itself, as particles do.
class Ticker : public eng::Node {
public:
    // Sums the time it is given, so elapsed shows exactly which frames reached the node.
    void advance(float dt) override { elapsed += dt; }
    float elapsed = 0;
};

// Pause stops actions, timers and what nodes animate by themselves; drawing and touch go on.
TEST(Timers, PauseStopsTimeNotDrawingOrTouch) {
    Stage stage;
    Ticker& ticker = stage.scene->add(eng::make<Ticker>());
    eng::Sprite& bowl = stage.sprite("Bowl.png");
    int timerRuns = 0, updates = 0, touches = 0;
    bowl.run(eng::moveBy(1, {60, 0}));
    bowl.schedule(
        "t", [&] { ++timerRuns; }, 0);
    bowl.scheduleUpdate([&](float) { ++updates; });
    // The listener takes touches on the sprite, to show that input still arrives during a pause.
    bowl.setTouchListener({.began = [&](const eng::Touch&) {
        ++touches;
        return true;
    }});
    stage.play(30);
    stage.engine.pause();
    // These 30 paused frames must add nothing: the move stays at half of its 60 units and the
    // counters at 30.
    stage.play(30);
    EXPECT_NEAR(bowl.position().x, 30, 1e-3f);
    EXPECT_EQ(timerRuns, 30);
    EXPECT_EQ(updates, 30);
    EXPECT_FLOAT_EQ(ticker.elapsed, 30 * static_cast<float>(kFrame));
    // A paused action is still there, merely not advancing.
    EXPECT_TRUE(bowl.runsAnyAction());
    eng::DrawList list;
    stage.engine.draw(list);
    // One record, for the sprite; the ticker draws nothing.
    EXPECT_EQ(list.records.size(), 1u);
    stage.engine.touchDown({1, 1});
    stage.engine.touchUp({1, 1});
    EXPECT_EQ(touches, 1);

    stage.engine.resume();
    // Half a second completes the one-second move, so the pause cost it no time.
    stage.play(30);
    EXPECT_NEAR(bowl.position().x, 60, 1e-3f);
    EXPECT_EQ(timerRuns, 60);
    EXPECT_FALSE(bowl.runsAnyAction());
}

}  // namespace

// Holding stops a node's own timers and actions but not its children's, unlike a pause, which
// stops the whole scene's time.
TEST(Timers, AHeldNodeStandsStillAndResumesWhereItStopped) {
    vqtest::Stage stage;
    eng::Node& host = stage.node();
    eng::Node& child = stage.node(&host);
    int ticks = 0;
    host.schedule(
        "tick", [&] { ++ticks; }, 0.5f);
    host.run(eng::moveBy(1, {60, 0}));
    child.run(eng::moveBy(1, {60, 0}));
    stage.play(30);
    host.setHeld(true);
    // Two seconds of holding: four more ticks and the rest of the move would fit in if the time
    // counted.
    stage.play(120);
    EXPECT_EQ(ticks, 1) << "a held node's timers wait";
    EXPECT_NEAR(host.position().x, 30, 0.01) << "and its actions";
    EXPECT_EQ(child.position().x, 60) << "its children go on";
    EXPECT_TRUE(host.runsAnyAction()) << "held, its input lock still holds";
    host.setHeld(false);
    // The half second left of the move and one full interval, so the second tick falls due now.
    stage.play(30);
    EXPECT_EQ(host.position().x, 60);
    EXPECT_EQ(ticks, 2);
}
