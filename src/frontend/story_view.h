#pragma once

#include <array>
#include <memory>

#include "app/context.h"
#include "engine/sprite.h"

namespace frontend {

/// The intro story: six full-screen frames on a fixed 29-second timeline, with the girl and her
/// three thought bubbles on the third. A first play cannot skip it and goes on to the level map
/// through the transition screen; from the menu's Story button it can be skipped and returns to
/// the menu.
class StoryView : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit StoryView(app::Context& ctx);

private:
    bool onTouchBegan(const eng::Touch& touch);
    void startGirlHint();
    void endGirlHint();
    void endOfStory();

    app::Context& ctx_;
    eng::Vec2 touchPoint_;
    eng::Vec2 storyTouch_;
    eng::Layer* storyLayer_ = nullptr;
    std::array<eng::Sprite*, 7> frames_{};  ///< 1 to 6
    eng::Sprite* girl_ = nullptr;
    std::array<eng::Sprite*, 4> bubbles_{};  ///< 1 to 3
    eng::Sprite* skip_ = nullptr;
};

}  // namespace frontend
