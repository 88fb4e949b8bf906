#pragma once

#include <memory>

#include "engine/engine.h"
#include "engine/images.h"
#include "engine/scene.h"
#include "engine/textures.h"

namespace test {

/// A running scene of 400 × 400 design units with pictures to draw from: what the widget tests
/// put their nodes in.
struct WidgetWorld {
    static constexpr eng::Size kScreen{400, 400};

    eng::Textures textures;
    eng::Images images{textures};
    eng::Engine engine{kScreen};
    eng::Scene* scene = nullptr;

    WidgetWorld() {
        auto s = std::make_unique<eng::Scene>(kScreen);
        scene = s.get();
        engine.runScene(std::move(s));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    eng::DrawList draw() {
        eng::DrawList list;
        engine.draw(list);
        return list;
    }
};

}  // namespace test
