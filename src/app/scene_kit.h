#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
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

/// A backdrop of `count` tiles of `pattern` ({} the tile's number, 1 first), three to a row from
/// `from`: each one tile-1 width right of the last and each row one tile-1 height lower, in whole
/// units so that neighbours meet without a seam. `own` may give a tile a picture of its own (an
/// empty name keeps the pattern's). Returns tile 1.
inline eng::Sprite& layTileGrid(eng::Node& layer, Context& ctx, std::string_view pattern, int count, eng::Vec2 from,
                                float scale, const std::function<std::string(int)>& own = {}) {
    constexpr int kPerRow = 3;
    eng::Sprite* first = nullptr;
    eng::Size step;
    for (int i = 0; i < count; ++i) {
        eng::Vec2 at = from;
        if (first) {
            at.x += static_cast<float>(i % kPerRow) * step.w;
            at.y -= static_cast<float>(i / kPerRow) * step.h;
        }
        std::string image = own ? own(i + 1) : std::string();
        if (image.empty()) image = fmt::format(fmt::runtime(pattern), i + 1);
        eng::Sprite& tile = addSprite(layer, ctx, image, at, scale);
        if (!first) {
            first = &tile;
            const eng::Size box = tile.boundingBox().size();
            step = {static_cast<float>(static_cast<int>(box.w)), static_cast<float>(static_cast<int>(box.h))};
        }
    }
    return *first;
}

/// A screen's touches one by one: began, moved and ended, a touch that the system takes away
/// ending as a lift does; and the engine's input dispatch switched on.
inline void listenToTouches(eng::Node& screen, Context& ctx, std::function<bool(const eng::Touch&)> began,
                            std::function<void(const eng::Touch&)> moved,
                            std::function<void(const eng::Touch&)> ended) {
    eng::TouchListener touch;
    touch.began = std::move(began);
    touch.moved = std::move(moved);
    touch.cancelled = ended;
    touch.ended = std::move(ended);
    screen.setTouchListener(std::move(touch));
    ctx.engine.setInputEnabled(true);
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
