#pragma once

#include <memory>
#include <string_view>

#include "app/context.h"
#include "engine/action.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace app {

/// Small helpers that every screen uses to build itself, so that set-up code reads as a list of
/// what stands where.

/// A design point pinned to the visible area: multiplied axis by axis by the visible size over
/// the design size.
inline eng::Vec2 V(const Context& ctx, float x, float y) {
    return {x * ctx.metrics.ViewResolutionSize.w / ctx.metrics.screenSize.w,
            y * ctx.metrics.ViewResolutionSize.h / ctx.metrics.screenSize.h};
}

/// A sprite of `image` added to `parent` at `at`, with a uniform scale and a z.
inline eng::Sprite& addSprite(eng::Node& parent, Context& ctx, std::string_view image, eng::Vec2 at, float scale = 1,
                              int z = 0) {
    auto& s = parent.add(eng::make<eng::Sprite>(ctx.images, image), z);
    s.setPosition(at);
    s.setScale(scale);
    return s;
}

/// A label added to `parent` at `at`.
inline eng::Label& addLabel(eng::Node& parent, Context& ctx, std::string_view text, eng::FontStyle style, eng::Vec2 at,
                            int z = 0) {
    auto& l = parent.add(eng::make<eng::Label>(ctx.fonts, text, std::move(style)), z);
    l.setPosition(at);
    return l;
}

/// The black strip that every scene but the first lays along the bottom edge of the visible
/// area, hanging below it.
inline eng::Sprite& addBlackStrip(eng::Node& layer, Context& ctx) {
    auto& strip = addSprite(layer, ctx, "DDBlack_Part.png",
                            {568 * ctx.metrics.ViewResolutionSize.w / ctx.metrics.screenSize.w, 0}, 1, 500);
    strip.setAnchor({0.5f, 1});
    return strip;
}

/// A button's press: down to `to` and back to `back`, `seconds` each way.
inline eng::ActionPtr press(float to, float back, double seconds) {
    return eng::sequence(eng::scaleTo(seconds, to), eng::scaleTo(seconds, back));
}

/// Pulses between two scales forever, `seconds` each way.
inline eng::ActionPtr pulseForever(float big, float small, double seconds) {
    return eng::repeatForever(eng::sequence(eng::scaleTo(seconds, big), eng::scaleTo(seconds, small)));
}

/// Input lock: while `node` runs an action the screen ignores touches.
inline void lockInput(eng::Node& node, double seconds) { node.run(eng::delay(seconds)); }

/// A one-scene screen: the scene that holds a layer of the screen's class.
template <class Screen>
std::unique_ptr<eng::Scene> sceneWith(Context& ctx) {
    auto scene = std::make_unique<eng::Scene>(ctx.metrics.ViewResolutionSize);
    scene->add(std::make_unique<Screen>(ctx));
    return scene;
}

/// The reference layout of the studio scene, the settings overlay and the exit popup: a point
/// of a 1024 x 768 screen on the design size, and its uniform scale.
struct Reference1024 {
    float kx = 1136.0f / 1024.0f;
    float ky = 640.0f / 768.0f;
    float s() const { return (kx + ky) / 2; }
    eng::Vec2 at(float x, float y) const { return {x * kx, y * ky}; }
};

}  // namespace app
