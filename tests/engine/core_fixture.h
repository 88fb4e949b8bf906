#pragma once

#include <memory>
#include <string_view>

#include "engine/engine.h"
#include "engine/images.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/textures.h"

namespace vqtest {

inline constexpr eng::Size kScreen{1136, 640};
inline constexpr double kFrame = 1.0 / 60;

/// An engine running one empty scene on the design screen, with a few pictures of known sizes.
struct Stage {
    eng::Textures textures;
    eng::Images images{textures};
    eng::Engine engine{kScreen};
    eng::Scene* scene = nullptr;

    Stage() {
        images.add("Bowl.png", {100, 50}, "bowl.png", 200, 100);
        images.add("Spoon.png", {20, 80}, "spoon.png", 40, 160);
        images.add("Egg.png", {30, 40}, "egg.png", 60, 80);
        auto s = std::make_unique<eng::Scene>(kScreen);
        scene = s.get();
        engine.runScene(std::move(s));
    }

    /// Plays n frames of 1/60 s.
    void play(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    eng::Node& node(eng::Node* parent = nullptr) { return (parent ? *parent : *scene).add(eng::make<eng::Node>()); }
    eng::Sprite& sprite(std::string_view image, eng::Node* parent = nullptr) {
        return (parent ? *parent : *scene).add(eng::make<eng::Sprite>(images, image));
    }
};

}  // namespace vqtest
