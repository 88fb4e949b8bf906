#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "draw_list.h"
#include "geometry.h"
#include "node.h"
#include "scene.h"

namespace eng {

/// One pointer's touch, in design units of the visible area (origin bottom left).
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

/// Runs the scenes: one running scene, replaced at the end of a frame; frames of timers, actions
/// and particles unless paused; input dispatch; the frame's draw list. It knows no device: a
/// host feeds it time and input and draws what it lists.
class Engine {
public:
    explicit Engine(Size visibleSize) : visible_(visibleSize) {}
    ~Engine();

    Size visibleSize() const { return visible_; }
    void setVisibleSize(Size s) { visible_ = s; }

    /// Shows `scene`: at once when nothing runs yet, otherwise when the current frame ends.
    void runScene(std::unique_ptr<Scene> scene);
    Scene* scene() const { return running_.get(); }

    /// Pause stops actions, timers and particles; drawing and touch go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }

    /// Plays one frame of dt seconds, then does the end-of-frame work: frees removed nodes,
    /// changes the scene if one is waiting and runs the frame-end hooks (saving).
    void frame(double dt);
    /// Seconds of frames played since the start.
    double time() const { return time_; }
    std::uint64_t frames() const { return frames_; }

    void draw(DrawList& out);

    // Input. Moves are held back and delivered once, at the next frame or before the touch's
    // end, and only when the pointer moved.
    void touchDown(Vec2 p);
    void touchMove(Vec2 p);
    void touchUp(Vec2 p);
    void touchCancel();
    /// Escape or a device's back key: every key listener in the running scene hears it, front to
    /// back as touches are asked.
    void backKey();
    /// The global off switch of input dispatch.
    void setInputEnabled(bool on) { inputOn_ = on; }
    bool inputEnabled() const { return inputOn_; }
    bool touching() const { return touching_; }

    void addFrameEndHook(std::function<void()> fn) { frameEnd_.push_back(std::move(fn)); }
    /// Called with each new scene as it starts to run.
    std::function<void(Scene&)> onSceneStart;

private:
    struct Claim {
        Handle<Node> node;
        TouchListener* listener;
    };
    void flushMove();
    void dispatchBegan();
    template <class F>
    void dispatchToClaims(F&& f);
    /// The nodes for which `wanted` holds, front to back: the reverse of drawing order, global z
    /// over the tree.
    template <class F>
    std::vector<Handle<Node>> frontToBack(F&& wanted);
    /// False once the node has been taken out of the running scene, also by an earlier listener.
    bool inRunningScene(const Node* n) const;

    Size visible_;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> next_;
    bool paused_ = false;
    bool inputOn_ = true;
    double time_ = 0;
    std::uint64_t frames_ = 0;

    bool touching_ = false;
    bool movePending_ = false;
    Vec2 pendingMove_;
    Touch touch_;
    std::vector<Claim> claims_;

    std::vector<Node*> work_;
    std::vector<std::function<void()>> frameEnd_;
};

}  // namespace eng
