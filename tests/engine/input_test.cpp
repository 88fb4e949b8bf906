// Input dispatch: who hears a touch and in what order, moves once a frame, the back key.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core_fixture.h"

namespace {

using Log = std::vector<std::string>;
using eng::Vec2;
using vqtest::Stage;

std::string at(Vec2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }

/// Listens on `n` under `name`; `began` claims the touch when `claims` says so.
void listen(eng::Node& n, const std::string& name, Log& log, bool claims = true, bool swallow = false) {
    n.setTouchListener(
        {.began =
             [&log, name, claims](const eng::Touch& t) {
                 log.push_back("began " + name + " " + at(t.location));
                 return claims;
             },
         .moved =
             [&log, name](const eng::Touch& t) {
                 log.push_back("moved " + name + " " + at(t.location) + " from " + at(t.previous));
             },
         .ended = [&log, name](const eng::Touch& t) { log.push_back("ended " + name + " " + at(t.location)); },
         .cancelled = [&log, name](const eng::Touch&) { log.push_back("cancelled " + name); },
         .swallow = swallow});
}

// Listeners are asked front to back, in drawing order with global z over the tree; all of them
// get the touch unless one that swallows claims it; dispatch has an off switch.
TEST(Input, ListenersAreAskedFrontToBack) {
    struct Case {
        const char* what;
        std::function<void(std::map<std::string, eng::Node*>&, Stage&, Log&)> setUp;
        Log log;
    };
    auto claimAll = [](std::map<std::string, eng::Node*>& n, Stage&, Log& log) {
        for (auto& [name, node] : n) listen(*node, name, log);
    };
    const Case cases[] = {
        {"all claim",
         claimAll,
         {"began D 5,5", "began B 5,5", "began A 5,5", "began C 5,5", "began E 5,5", "moved D 9,9 from 5,5",
          "moved B 9,9 from 5,5", "moved A 9,9 from 5,5", "moved C 9,9 from 5,5", "moved E 9,9 from 5,5", "ended D 9,9",
          "ended B 9,9", "ended A 9,9", "ended C 9,9", "ended E 9,9"}},
        {"B declines",
         [&](std::map<std::string, eng::Node*>& n, Stage& s, Log& log) {
             claimAll(n, s, log);
             listen(*n["B"], "B", log, false);
         },
         {"began D 5,5", "began B 5,5", "began A 5,5", "began C 5,5", "began E 5,5", "moved D 9,9 from 5,5",
          "moved A 9,9 from 5,5", "moved C 9,9 from 5,5", "moved E 9,9 from 5,5", "ended D 9,9", "ended A 9,9",
          "ended C 9,9", "ended E 9,9"}},
        {"B swallows",
         [&](std::map<std::string, eng::Node*>& n, Stage& s, Log& log) {
             claimAll(n, s, log);
             listen(*n["B"], "B", log, true, true);
         },
         {"began D 5,5", "began B 5,5", "moved D 9,9 from 5,5", "moved B 9,9 from 5,5", "ended D 9,9", "ended B 9,9"}},
        {"B moved behind A",
         [&](std::map<std::string, eng::Node*>& n, Stage& s, Log& log) {
             claimAll(n, s, log);
             n["B"]->setZ(-5);
             n["D"]->setGlobalZ(0);
         },
         {"began D 5,5", "began A 5,5", "began C 5,5", "began B 5,5", "began E 5,5", "moved D 9,9 from 5,5",
          "moved A 9,9 from 5,5", "moved C 9,9 from 5,5", "moved B 9,9 from 5,5", "moved E 9,9 from 5,5", "ended D 9,9",
          "ended A 9,9", "ended C 9,9", "ended B 9,9", "ended E 9,9"}},
        {"dispatch switched off",
         [&](std::map<std::string, eng::Node*>& n, Stage& s, Log& log) {
             claimAll(n, s, log);
             s.engine.setInputEnabled(false);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        std::map<std::string, eng::Node*> n;
        n["A"] = &stage.node();
        n["B"] = &stage.node();
        n["B"]->setZ(1);
        n["C"] = &n["A"]->add(eng::make<eng::Node>(), -1);
        n["D"] = &stage.node(n["A"]);
        n["D"]->setGlobalZ(5);
        n["E"] = &stage.node(n["B"]);
        n["E"]->setGlobalZ(-1);
        Log log;
        c.setUp(n, stage, log);
        stage.engine.touchDown({5, 5});
        stage.engine.touchMove({9, 9});
        stage.play(1);
        stage.engine.touchUp({9, 9});
        EXPECT_EQ(log, c.log);
    }
}

// One move a frame at most, carrying the latest point, and none while the pointer rests; the
// end brings a pending move first.
TEST(Input, MovesAreDeliveredOncePerFrame) {
    struct Step {
        char what;  // d(own), m(ove), f(rame), u(p), c(ancel)
        Vec2 p;
    };
    struct Case {
        std::vector<Step> steps;
        Log log;
    };
    const Case cases[] = {
        {{{'d', {10, 10}}, {'m', {11, 10}}, {'m', {12, 10}}, {'m', {13, 10}}, {'f', {}}, {'f', {}}},
         {"began N 10,10", "moved N 13,10 from 10,10"}},
        {{{'d', {10, 10}}, {'m', {10, 10}}, {'f', {}}, {'m', {20, 20}}, {'m', {10, 10}}, {'f', {}}, {'u', {10, 10}}},
         {"began N 10,10", "ended N 10,10"}},
        {{{'d', {10, 10}}, {'m', {20, 20}}, {'f', {}}, {'m', {30, 30}}, {'u', {40, 40}}, {'f', {}}},
         {"began N 10,10", "moved N 20,20 from 10,10", "moved N 40,40 from 20,20", "ended N 40,40"}},
        {{{'d', {10, 10}}, {'m', {20, 20}}, {'c', {}}, {'f', {}}, {'m', {30, 30}}, {'f', {}}},
         {"began N 10,10", "cancelled N"}},
        {{{'m', {20, 20}}, {'f', {}}, {'u', {20, 20}}}, {}},
    };
    for (const Case& c : cases) {
        Stage stage;
        Log log;
        listen(stage.node(), "N", log);
        for (const Step& s : c.steps) {
            switch (s.what) {
                case 'd':
                    stage.engine.touchDown(s.p);
                    break;
                case 'm':
                    stage.engine.touchMove(s.p);
                    break;
                case 'f':
                    stage.play(1);
                    break;
                case 'u':
                    stage.engine.touchUp(s.p);
                    break;
                case 'c':
                    stage.engine.touchCancel();
                    break;
            }
        }
        EXPECT_EQ(log, c.log);
    }
}

// A node taken out of the scene, by another listener or by its own, hears no more of the touch,
// and a new scene does not inherit the old one's touch.
TEST(Input, RemovedListenersHearNoMore) {
    Stage stage;
    Log log;
    eng::Node& back = stage.node();
    eng::Node& front = stage.node();
    eng::Node& self = front.add(eng::make<eng::Node>(), -1);  // drawn behind its parent
    listen(back, "back", log);
    listen(self, "self", log);
    front.setTouchListener({.began =
                                [&](const eng::Touch&) {
                                    log.push_back("began front");
                                    back.removeFromParent();
                                    return true;
                                },
                            .moved =
                                [&](const eng::Touch&) {
                                    log.push_back("moved front");
                                    front.removeFromParent();
                                },
                            .ended = [&](const eng::Touch&) { log.push_back("ended front"); }});
    stage.engine.touchDown({1, 1});
    stage.engine.touchMove({2, 2});
    stage.play(1);
    stage.engine.touchUp({2, 2});
    EXPECT_EQ(log, (Log{"began front", "began self 1,1", "moved front"}));

    // A listener may clear or replace itself from its own callback.
    log.clear();
    Stage own;
    eng::Node& once = own.node();
    once.setTouchListener({.began = [&](const eng::Touch&) {
        once.clearTouchListener();
        log.push_back("began once");
        return true;
    }});
    eng::Node& swap = own.node();
    swap.setTouchListener({.began = [&](const eng::Touch&) {
        listen(swap, "replaced", log);
        log.push_back("began swap");
        return true;
    }});
    own.engine.touchDown({1, 1});
    own.engine.touchUp({1, 1});
    own.engine.touchDown({2, 2});
    own.engine.touchUp({2, 2});
    EXPECT_EQ(log, (Log{"began swap", "began once", "began replaced 2,2", "ended replaced 2,2"}));

    // A scene change in the middle of a touch drops it.
    log.clear();
    Stage other;
    listen(other.node(), "old", log);
    other.engine.touchDown({1, 1});
    auto next = std::make_unique<eng::Scene>(vqtest::kScreen);
    listen(next->add(eng::make<eng::Node>()), "new", log);
    other.engine.runScene(std::move(next));
    other.engine.touchMove({3, 3});
    other.play(1);
    other.engine.touchMove({4, 4});
    other.play(1);
    other.engine.touchUp({4, 4});
    EXPECT_EQ(log, (Log{"began old 1,1", "moved old 3,3 from 1,1"}));
}

// The back key goes to every key listener, front to back, unless dispatch is off.
TEST(Input, BackKeyReachesKeyListenersFrontToBack) {
    Stage stage;
    Log log;
    eng::Node& scenery = stage.node();
    eng::Node& popup = stage.node();
    popup.setZ(10);
    eng::Node& overlay = stage.node(&scenery);
    overlay.setGlobalZ(1);
    scenery.setKeyListener([&] { log.push_back("scenery"); });
    popup.setKeyListener([&] { log.push_back("popup"); });
    overlay.setKeyListener([&] { log.push_back("overlay"); });
    stage.engine.backKey();
    EXPECT_EQ(log, (Log{"overlay", "popup", "scenery"}));

    // A popup that closes on the back key takes its key listener with it.
    log.clear();
    popup.setKeyListener([&] {
        log.push_back("popup closes");
        scenery.removeFromParent();
    });
    stage.engine.backKey();
    EXPECT_EQ(log, (Log{"overlay", "popup closes"}));

    log.clear();
    stage.engine.setInputEnabled(false);
    stage.engine.backKey();
    EXPECT_TRUE(log.empty());
}

}  // namespace
