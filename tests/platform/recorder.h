/*
 * Gives tests a small engine of 100 x 50 units and turns its input into a log of short texts such
 * as "down 10,5", with coordinates cut to whole numbers. The callbacks hold the recorder's
 * address, so it must stay where it was built.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

/// An engine whose scene writes down every touch and back key it is given.
struct Recorder {
    eng::Engine engine{{100, 50}};
    std::vector<std::string> log;

    Recorder() {
        auto scene = std::make_unique<eng::Scene>(engine.visibleSize());
        const auto note = [this](const char* what) {
            return [this, what](const eng::Touch& t) {
                log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(t.location.x)) + "," +
                              std::to_string(static_cast<int>(t.location.y)));
            };
        };
        eng::TouchListener l;
        // Wrapped because this callback has to return a value, which note's does not.
        l.began = [note](const eng::Touch& t) {
            note("down")(t);
            return true;
        };
        l.moved = note("move");
        l.ended = note("up");
        scene->setTouchListener(std::move(l));
        scene->setKeyListener([this] { log.push_back("back"); });
        engine.runScene(std::move(scene));
    }
};
