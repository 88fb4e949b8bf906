// Actions: timing of sequences, overlapping actions, rotations, fades, eases, and callbacks that
// pull the ground from under their own node.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/action.h"

namespace {

using eng::Vec2;
using vqtest::kFrame;
using vqtest::Stage;

// The tolerance allows for rounding from adding up many float steps; tests that demand an exact
// landing compare with EXPECT_EQ instead.
void expectNear(Vec2 got, Vec2 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

// Time left over from one step goes to the next, so many short steps end with one long one.
TEST(Actions, LeftoverTimeGoesToTheNextStep) {
    Stage stage;
    // Zero stands for "not fired yet". The callbacks add 1 because they run inside a frame that
    // frames() has not counted yet: in the 60th frame it still reads 59.
    std::uint64_t tenEnded = 0, oneEnded = 0;
    std::vector<eng::ActionPtr> steps;
    for (int i = 0; i < 10; ++i) steps.push_back(eng::delay(0.1));
    steps.push_back(eng::call([&] { tenEnded = stage.engine.frames() + 1; }));
    stage.node().run(eng::sequence(std::move(steps)));
    stage.node().run(eng::sequence(eng::delay(1), eng::call([&] { oneEnded = stage.engine.frames() + 1; })));
    stage.play(59);
    EXPECT_EQ(tenEnded, 0u);
    stage.play(1);
    EXPECT_EQ(oneEnded, 60u);
    EXPECT_EQ(tenEnded, 60u);

    struct Case {
        double dt;
        int frames;
        Vec2 at;
        int calls;
    };
    // Each row can be worked out from the total time. Two frames of 0.3 s make 0.6 s: the first
    // move is over at 0.5 s, the 0.1 s left is a fifth of the second, so (100, 20), and the repeat
    // has fired at 0.25 and 0.5 s. One frame of 2 s must run through both moves and all four
    // repeats in a single step.
    const Case cases[] = {
        {0.3, 1, {60, 0}, 1},   {0.3, 2, {100, 20}, 2},  {0.3, 3, {100, 80}, 3},
        {0.7, 1, {100, 40}, 2}, {2.0, 1, {100, 100}, 4},
    };
    for (const Case& c : cases) {
        Stage s;
        eng::Node& n = s.node();
        int calls = 0;
        n.run(eng::sequence(eng::moveBy(0.5, {100, 0}), eng::moveBy(0.5, {0, 100})));
        n.run(eng::repeat(eng::sequence(eng::delay(0.25), eng::call([&] { ++calls; })), 4));
        // Calls the engine directly because Stage::play is tied to 1/60 s frames, too short to
        // cross several steps of a sequence at once.
        for (int i = 0; i < c.frames; ++i) s.engine.frame(c.dt);
        expectNear(n.position(), c.at);
        EXPECT_EQ(calls, c.calls);
    }
}

// Moves and jumps that overlap add up; of scales, rotations and fades the later one wins.
TEST(Actions, OverlappingActions) {
    // Read the table rows in this order: position, scale, rotation in degrees, opacity. A field
    // the actions don't touch keeps a new node's value: 1, 0 and 255.
    struct State {
        Vec2 position;
        float scale;
        float rotation;
        int opacity;
    };
    struct Case {
        const char* what;
        std::function<void(eng::Node&)> start;
        State half;
        State end;
    };
    const Case cases[] = {
        {"two moves",
         [](eng::Node& n) {
             n.run(eng::moveBy(1, {100, 0}));
             n.run(eng::moveBy(1, {0, 100}));
         },
         {{50, 50}, 1, 0, 255},
         {{100, 100}, 1, 0, 255}},
        {"a hop in place rides on a move",
         [](eng::Node& n) {
             // The two can only add up if each applies its own change. If either wrote an absolute
             // position, it would wipe out the other's part: here x = 50 comes from the move and y
             // = 40 from the top of the hop.
             n.run(eng::moveTo(1, {100, 0}));
             n.run(eng::jumpBy(1, {0, 0}, 40, 1));
         },
         {{50, 40}, 1, 0, 255},
         {{100, 0}, 1, 0, 255}},
        {"a jump lands on its goal",
         [](eng::Node& n) {
             // With two jumps the halfway point is the landing between them, so the height is 0
             // there and not 40.
             n.run(eng::jumpTo(1, {100, 0}, 40, 2));
         },
         {{50, 0}, 1, 0, 255},
         {{100, 0}, 1, 0, 255}},
        {"later scale wins",
         [](eng::Node& n) {
             // Halfway, the first action alone would give 1.5 and the second gives 1 + (3 - 1) / 2
             // = 2, so the expected 2 shows that the second overwrites the first in each frame
             // rather than adding to it.
             n.run(eng::scaleTo(1, 2));
             n.run(eng::scaleTo(1, 3));
         },
         {{0, 0}, 2, 0, 255},
         {{0, 0}, 3, 0, 255}},
        {"later rotation wins",
         [](eng::Node& n) {
             n.run(eng::rotateTo(1, 90));
             n.run(eng::rotateTo(1, -90));
         },
         {{0, 0}, 1, -45, 255},
         {{0, 0}, 1, -90, 255}},
        {"later fade wins",
         [](eng::Node& n) {
             // Both fades start from 255. The later one is at 255 - 100 / 2 = 205 halfway, while
             // the fade-out would be near 127.
             n.run(eng::fadeOut(1));
             n.run(eng::fadeTo(1, 155));
         },
         {{0, 0}, 1, 0, 205},
         {{0, 0}, 1, 0, 155}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        eng::Node& n = stage.node();
        c.start(n);
        // Both checks use the same running stage: the first 30 frames reach 0.5 s, the next 30
        // reach the end at 1 s.
        for (const State* want : {&c.half, &c.end}) {
            stage.play(30);
            expectNear(n.position(), want->position);
            EXPECT_NEAR(n.scale(), want->scale, 1e-4f);
            EXPECT_NEAR(n.rotation(), want->rotation, 1e-3f);
            EXPECT_EQ(n.opacity(), want->opacity);
        }
        // A finished action has to leave the node in the very frame it ends, since the node counts
        // as busy until then.
        EXPECT_FALSE(n.runsAnyAction());
    }
}

// A move-to (or jump-to) that runs alone ends exactly on its goal, eased or inside a sequence; its goal is
// fixed when it is built and its start when it starts.
TEST(Actions, MoveToAloneEndsExactlyOnItsGoal) {
    struct Case {
        Vec2 from;
        Vec2 to;
        std::function<eng::ActionPtr(Vec2)> build;
    };
    const Case cases[] = {
        {{0.1f, 0.3f}, {123.4567f, -98.7654f}, [](Vec2 to) { return eng::moveTo(1, to); }},
        {{1000.3f, -7.1f}, {0.7f, 3.3f}, [](Vec2 to) { return eng::moveTo(0.37, to); }},
        {{-3.3f, 17.9f}, {641.1f, 0.01f}, [](Vec2 to) { return eng::backOut(eng::moveTo(0.5, to)); }},
        {{5.5f, 5.5f}, {-0.3f, 99.9f}, [](Vec2 to) { return eng::sequence(eng::delay(0.2), eng::moveTo(0.3, to)); }},
        {{1000.3f, -7.1f}, {0.7f, 3.3f}, [](Vec2 to) { return eng::jumpTo(0.6, to, 33.3f, 3); }},
    };
    for (const Case& c : cases) {
        Stage stage;
        eng::Node& n = stage.node();
        // A decoy start. An action that noted its start here, when it is built, would cover the
        // distance from (1, 1) and miss the goal once the node has been moved to `from`.
        n.setPosition({1, 1});
        eng::ActionPtr move = c.build(c.to);
        n.setPosition(c.from);  // the start is taken when the action starts
        n.run(std::move(move));
        // 90 frames are 1.5 s, longer than the slowest case, so the check also shows that nothing
        // moves the node after the end.
        stage.play(90);
        // Compared without tolerance on purpose: adding float steps may end a few bits off, so the
        // last step has to make up the difference.
        EXPECT_EQ(n.position(), c.to);
    }
}

TEST(Actions, RotateToTakesTheShortWayOnce) {
    struct Case {
        float from;
        float to;
        float half;
        float end;
    };
    // The rows fit one rule: whole turns are dropped from the start angle, then a difference
    // beyond half a turn is corrected by 360 a single time. From 350 to 10 the difference is -340,
    // corrected to 20, so it ends at 370. From 0 to 720 one correction leaves 360, a full turn.
    // From 370 to 0 the start becomes 10 and the node turns back by 10.
    const Case cases[] = {
        {0, 720, 180, 360}, {0, -720, -180, -360}, {720, 90, 45, 90}, {350, 10, 360, 370},
        {370, 0, 5, 0},     {-30, 90, 30, 90},     {0, 540, 90, 180}, {90, 90, 90, 90},
    };
    for (const Case& c : cases) {
        Stage stage;
        eng::Node& n = stage.node();
        n.setRotation(c.from);
        n.run(eng::rotateTo(1, c.to));
        stage.play(30);
        EXPECT_NEAR(n.rotation(), c.half, 1e-3f) << c.from << " to " << c.to;
        stage.play(30);
        EXPECT_NEAR(n.rotation(), c.end, 1e-3f) << c.from << " to " << c.to;
    }

    // "To 720" is one full turn on every repeat, not a standstill after the first.
    Stage stage;
    eng::Node& wheel = stage.node();
    // After the first turn the wheel stands at 360, which counts as 0 when the next repeat starts,
    // so the difference is again 720 and the turn again 360.
    wheel.run(eng::repeat(eng::rotateTo(1, 720), 3));
    for (int turn = 0; turn < 3; ++turn) {
        stage.play(30);
        EXPECT_NEAR(wheel.rotation(), 180, 1e-3f) << "turn " << turn;
        stage.play(30);
    }
    // The angle does not pile up over the repeats: it ends at 360, not at 1080.
    EXPECT_NEAR(wheel.rotation(), 360, 1e-3f);
}

// Fades and tints end exactly on their target byte, whatever the ease does on the way.
TEST(Actions, FadesAndTintsEndExactly) {
    struct Case {
        std::uint8_t from;
        std::uint8_t to;
        // Wraps a finished action in an ease; `none` hands it back unchanged, for the plain linear
        // case.
        std::function<eng::ActionPtr(eng::ActionPtr)> ease;
    };
    auto none = [](eng::ActionPtr a) { return a; };
    const Case cases[] = {
        {255, 150, none},
        {255, 254, none},
        {0, 255, [](eng::ActionPtr a) { return eng::backOut(std::move(a)); }},
        {150, 255, [](eng::ActionPtr a) { return eng::elasticOut(std::move(a)); }},
        {254, 0, [](eng::ActionPtr a) { return eng::elasticInOut(std::move(a)); }},
        {1, 254, [](eng::ActionPtr a) { return eng::bounceOut(std::move(a)); }},
    };
    for (const Case& c : cases) {
        Stage stage;
        eng::Node& n = stage.node();
        n.setOpacity(c.from);
        // Red goes from `from` to `to` while green goes the opposite way, so each ease is tried on
        // a rising and a falling channel at once. Blue always covers the whole range from 0 to
        // 255.
        n.setColor({c.from, c.to, 0});
        // The back and elastic eases overshoot. Going from 0 to 255 the value passes 255 before
        // the end, so it must be held within a byte's range or it would wrap round to a dark value
        // on the way.
        n.run(c.ease(eng::fadeTo(0.7, c.to)));
        n.run(c.ease(eng::tintTo(0.7, {c.to, c.from, 255})));
        // 42 frames of 1/60 s are exactly the 0.7 s of both actions, so the target must be reached
        // in the last of them, with no spare frame.
        stage.play(42);
        EXPECT_EQ(n.opacity(), c.to);
        EXPECT_EQ(n.color(), (eng::Color3{c.to, c.from, 255}));
    }
}

TEST(Actions, EasesStartAtZeroAndEndAtOne) {
    struct Case {
        const char* name;
        std::function<float(float)> f;
    };
    namespace e = eng::ease;
    // The elastic curves take a period as a second argument, so lambdas fix it at 0.3 to fit the
    // common signature.
    const Case cases[] = {
        {"backIn", e::backIn},
        {"backOut", e::backOut},
        {"backInOut", e::backInOut},
        {"bounceOut", e::bounceOut},
        {"elasticOut", [](float t) { return e::elasticOut(t, 0.3f); }},
        {"elasticInOut", [](float t) { return e::elasticInOut(t, 0.3f); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.f(0), 0.0f) << c.name;
        // Exact on purpose. The usual elastic-out formula gives 1 + 2^-10 × 0.5 at t = 1, about
        // 1.0005, so the end needs a value of its own; otherwise an eased action would stop just
        // past its goal.
        EXPECT_EQ(c.f(1), 1.0f) << c.name;
        // Halfway is where the in-out curves change from one half of their formula to the other.
        EXPECT_TRUE(std::isfinite(c.f(0.5f))) << c.name;
    }
    // The elastic curves swing with a period of 0.3 unless told otherwise.
    EXPECT_NEAR(e::elasticOut(0.5f, 0.3f), 1.015625f, 1e-5f);
    // Worked through: t = 0.25 is doubled and shifted to -0.5, and a quarter period is taken off,
    // giving -0.575. Divided by 0.3 that is -1.9167 turns, whose sine is 0.5. The result is -0.5 ×
    // 2^-5 × 0.5 = -0.0078125.
    EXPECT_NEAR(e::elasticInOut(0.25f, 0.3f), -0.0078125f, 1e-5f);

    // The elastic actions use that period by default.
    const std::pair<std::function<eng::ActionPtr(eng::ActionPtr)>, float (*)(float, float)> elastic[] = {
        {[](eng::ActionPtr a) { return eng::elasticOut(std::move(a)); }, e::elasticOut},
        {[](eng::ActionPtr a) { return eng::elasticInOut(std::move(a)); }, e::elasticInOut},
    };
    for (const auto& [wrap, curve] : elastic) {
        Stage stage;
        float plain = 0, eased = 0;
        // The plain tween is the clock for the eased one. Both last 1 s and start in the same
        // frame, so `plain` is the linear time to feed into the curve by hand.
        stage.node().run(eng::tween(1, [&](eng::Node&, float t) { plain = t; }));
        stage.node().run(wrap(eng::tween(1, [&](eng::Node&, float t) { eased = t; })));
        // 21 frames reach t = 0.35, well away from the ends, where the curve gives 0 or 1 and a
        // wrong default period would not show.
        stage.play(21);
        EXPECT_FLOAT_EQ(eased, curve(plain, 0.3f));
    }
}

// "Runs any action" is the game's input lock: a bare delay counts, also one started before the
// node joined a scene, and any number of actions run side by side.
TEST(Actions, RunningAnyActionIsBusy) {
    Stage stage;
    auto owned = eng::make<eng::Node>();
    // The action counts at once but its time does not run until the node is in a scene: the 0.5 s
    // delay needs the full 30 frames played after the add.
    owned->run(eng::delay(0.5));
    owned->run(eng::moveBy(1, {60, 0}));
    EXPECT_TRUE(owned->runsAnyAction());
    EXPECT_EQ(owned->actionCount(), 2u);
    eng::Node& n = stage.scene->add(std::move(owned));
    stage.play(30);
    EXPECT_EQ(n.actionCount(), 1u);
    expectNear(n.position(), {30, 0});
    // 29 frames and then one more pin the end of the move to frame 60: still busy at 59, free at
    // 60.
    stage.play(29);
    EXPECT_TRUE(n.runsAnyAction());
    stage.play(1);
    EXPECT_FALSE(n.runsAnyAction());

    // run() returns the action so that it can be tagged. The second delay has no tag and must
    // survive stopActionsByTag.
    n.run(eng::delay(5)).setTag(7);
    n.run(eng::delay(5));
    n.stopActionsByTag(7);
    EXPECT_EQ(n.actionCount(), 1u);
    n.stopAllActions();
    EXPECT_FALSE(n.runsAnyAction());
}

// A callback inside `together` fires when the group starts, not when it ends.
TEST(Actions, TogetherFiresItsCallbackWhenItStarts) {
    Stage stage;
    std::vector<std::uint64_t> fired;
    auto mark = [&] { fired.push_back(stage.engine.frames() + 1); };
    stage.node().run(eng::sequence(eng::delay(0.5), eng::together(eng::call(mark), eng::delay(1)), eng::call(mark)));
    stage.play(120);
    // 0.5 s is frame 30, and the 1 s delay in the group puts the call after it in frame 90. If the
    // group held back its callback until its end, both entries would be 90.
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{30, 90}));
}

// A callback may remove its node, its parent, or stop its node's actions, in any composition.
// Removal waits for the end of the frame; the instant steps after a removal still run, while
// stopping means nothing more of the stopped actions runs.
TEST(Actions, CallbacksThatPullTheGroundFromUnderTheirNode) {
    struct Case {
        const char* what;
        std::function<void(eng::Node& n, std::vector<std::string>& log)> start;
        std::vector<std::string> log;
        bool removed;
        // Compared only for cases in which the node survives.
        Vec2 position;  // after a second
    };
    using Log = std::vector<std::string>;
    const Case cases[] = {
        {"remove-self, then instants, then a delay",
         [](eng::Node& n, Log& log) {
             // The call after the removal logs "out" because the node has lost its parent by then,
             // though the object itself is still there to be asked. The delay needs more time, and
             // a removed node gets no further frames, so "late" never comes.
             n.run(eng::sequence(eng::removeSelf(), eng::call([&] { log.push_back(n.parent() ? "in" : "out"); }),
                                 eng::delay(0.1), eng::call([&] { log.push_back("late"); })));
         },
         {"out"},
         true,
         {0, 0}},
        {"a callback removes its node",
         [](eng::Node& n, Log& log) {
             n.run(eng::sequence(eng::moveBy(0.1, {10, 0}), eng::call([&] { n.removeFromParent(); }),
                                 eng::together(eng::place({7, 7}), eng::call([&] {
                                                   log.push_back("after at " + std::to_string(n.position().x));
                                               }))));
         },
         {"after at 7.000000"},
         true,
         {7, 7}},
        {"a callback removes the parent, then its node",
         [](eng::Node& n, Log& log) {
             // Removing the parent takes the node out of the scene with it. The later removeSelf
             // then works on a node whose parent is already detached, and the calls around it
             // still run in the same step.
             n.run(eng::sequence(eng::call([&] { n.parent()->removeFromParent(); }),
                                 eng::call([&] { log.push_back("a"); }), eng::removeSelf(),
                                 eng::call([&] { log.push_back("b"); })));
         },
         {"a", "b"},
         true,
         {0, 0}},
        {"a callback stops its node's actions",
         [](eng::Node& n, Log& log) {
             // Started first, so it is stepped first: in frame 30 the move has already reached 50
             // when the callback stops it.
             n.run(eng::moveBy(1, {100, 0}));
             n.run(eng::sequence(eng::delay(0.5), eng::call([&] { n.stopAllActions(); }),
                                 eng::call([&] { log.push_back("after stop"); })));
         },
         {},
         false,
         {50, 0}},
        {"a stop inside together",
         [](eng::Node& n, Log&) {
             // The stop must be noticed between the members of the group; otherwise the move would
             // still take a first step and leave 0.
             n.run(eng::together(eng::call([&] { n.stopAllActions(); }), eng::moveBy(1, {100, 0})));
         },
         {},
         false,
         {0, 0}},
        {"a stop inside a repeat inside a sequence",
         [](eng::Node& n, Log& log) {
             // The second tick stops everything from two levels down. The stop has to end the
             // inner sequence, the remaining repeats and the outer sequence, or a third "tick" or
             // the "end" would be logged.
             n.run(eng::sequence(eng::repeat(eng::sequence(eng::delay(0.1), eng::call([&] {
                                                               log.push_back("tick");
                                                               if (log.size() == 2) n.stopAllActions();
                                                           })),
                                             5),
                                 eng::call([&] { log.push_back("end"); })));
         },
         {"tick", "tick"},
         false,
         {0, 0}},
        {"a stop at the start of a repeated sequence",
         [](eng::Node& n, Log& log) {
             n.run(eng::repeat(eng::sequence(eng::call([&] {
                                                 log.push_back("tick");
                                                 n.stopAllActions();
                                             }),
                                             eng::delay(0.1)),
                               3));
         },
         {"tick"},
         false,
         {0, 0}},
        {"stopping by tag leaves the others",
         [](eng::Node& n, Log& log) {
             n.run(eng::moveBy(1, {100, 0}));
             // The empty log depends on run() not firing the first callback itself. The tag is set
             // on the returned action, so the callback must wait for the next frame to find tag 3
             // on its own sequence.
             n.run(eng::sequence(eng::call([&] { n.stopActionsByTag(3); }), eng::call([&] { log.push_back("x"); })))
                 .setTag(3);
         },
         {},
         false,
         {100, 0}},
        {"a stop that starts something new",
         [](eng::Node& n, Log& log) {
             // The callback stops the very action that holds it and then goes on using its
             // captures, so that action must stay alive until the callback returns. The new move
             // ends at 0.25 + 0.5 = 0.75 s. Had the repeat gone on, it would stop the move every
             // 0.25 s and "new" would never be logged.
             n.run(eng::repeatForever(eng::sequence(
                 eng::delay(0.25), eng::call([&] {
                     n.stopAllActions();
                     n.run(eng::sequence(eng::moveBy(0.5, {40, 0}), eng::call([&] { log.push_back("new"); })));
                 }))));
         },
         {"new"},
         false,
         {40, 0}},
        {"removed from a repeating callback",
         [](eng::Node& n, Log& log) {
             n.run(eng::repeatForever(eng::sequence(eng::delay(0.1), eng::call([&] {
                                                        log.push_back("tick");
                                                        if (log.size() == 3) n.removeFromParent();
                                                    }))));
         },
         {"tick", "tick", "tick"},
         true,
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        eng::Node& holder = stage.node();
        // The node sits under a holder of its own, so that a case can remove the parent without
        // touching the scene.
        eng::Node& n = stage.node(&holder);
        std::vector<std::string> log;
        // Tells when the node has been destroyed. The reference `n` must not be used after that,
        // so the loop and the checks below go through the handle.
        eng::Handle<eng::Node> handle = n.handle();
        c.start(n, log);
        eng::Vec2 last;
        for (int i = 0; i < 60 && handle; ++i) {
            stage.engine.frame(kFrame);
            // Asked again because the frame just played may have destroyed the node; `last` then
            // keeps the position from before.
            if (handle) last = handle->position();
        }
        // Half a second more, so that a callback that should have been stopped gets the time to
        // show up in the log.
        stage.play(30);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(!handle, c.removed);
        if (!c.removed) expectNear(last, c.position);
    }
}

// Removal and a scene change wait for the end of the frame: the rest of the frame still runs on
// the old scene, whose nodes are still there.
TEST(Actions, SceneChangeWaitsForTheEndOfTheFrame) {
    Stage stage;
    eng::Scene* old = stage.scene;
    eng::Handle<eng::Node> oldNode = stage.node().handle();
    auto next = std::make_unique<eng::Scene>(vqtest::kScreen);
    // Taken now because the callback moves the scene out of `next`, leaving it empty.
    eng::Scene* nextScene = next.get();
    std::vector<std::string> log;
    stage.node().run(eng::sequence(eng::delay(0.5), eng::call([&] {
                                       stage.engine.runScene(std::move(next));
                                       // runScene only notes the change: scene() still gives the
                                       // old one right after the call.
                                       log.push_back(stage.engine.scene() == old ? "old" : "new");
                                   }),
                                   eng::call([&] { log.push_back(oldNode ? "alive" : "gone"); })));
    // Due in the same frame as the scene change but on a node added later, so it shows that the
    // remaining nodes still get their turn.
    stage.node().run(eng::sequence(eng::delay(0.5), eng::call([&] { log.push_back("later node"); })));
    stage.play(29);
    EXPECT_TRUE(log.empty());
    stage.play(1);
    EXPECT_EQ(log, (std::vector<std::string>{"old", "alive", "later node"}));
    EXPECT_EQ(stage.engine.scene(), nextScene);
    EXPECT_FALSE(oldNode);
}

}  // namespace
