/*
 * Runs the current scene frame by frame and routes one touch at a time to its nodes. A touch-down
 * offers the touch to listeners from front to back, and those that accept it become claims, which
 * alone receive its moves and its end. Moves are held back until the next frame or the touch-up.
 * Callbacks may change the tree at any point, so nodes are kept as handles during dispatch and
 * checked again before each call.
 */
#include "engine.h"

#include <algorithm>

#include "draw_context.h"

namespace eng {

Engine::~Engine() {
    next_.reset();
    running_.reset();
}

void Engine::runScene(std::unique_ptr<Scene> scene) {
    if (!running_) {
        running_ = std::move(scene);
        if (running_ && onSceneStart) onSceneStart(*running_);
    } else {
        // While a scene runs, the new one waits for the end of the frame; a further call before
        // then replaces the waiting scene.
        next_ = std::move(scene);
    }
}

void Engine::frame(double dt) {
    flushMove();
    if (running_ && !paused_) {
        // Collect first: callbacks may add or remove nodes. Removed nodes stay alive until the
        // frame ends and have had their actions and timers stopped.
        work_.clear();
        running_->forEachInOrder([this](Node& n) { work_.push_back(&n); });
        const float step = static_cast<float>(dt);
        std::erase_if(work_, [](Node* n) { return n->held(); });
        // Each pass covers all nodes before the next begins, so every timer has fired before the
        // first action moves.
        for (Node* n : work_) n->stepTimers(step);
        for (Node* n : work_) n->stepActions(step);
        for (Node* n : work_) n->advance(step);
    }
    time_ += dt;
    ++frames_;
    // work_ holds raw pointers, so this has to come after the three passes.
    if (running_) running_->buryRetired();
    if (next_) {
        // The claims point at listeners of the outgoing scene. With touching_ off, the rest of the
        // current touch is ignored until a new touch-down.
        claims_.clear();
        touching_ = false;
        auto old = std::exchange(running_, std::move(next_));
        // The old scene is destroyed before the start hook sees the new one.
        old.reset();
        if (onSceneStart) onSceneStart(*running_);
    }
    for (auto& hook : frameEnd_) hook();
}

void Engine::draw(DrawList& out) {
    out.clear();
    if (!running_) return;
    DrawContext ctx(out);
    running_->visit(ctx, Affine{});
    ctx.finish();
}

// Input ----------------------------------------------------------------------------------------

template <class F>
std::vector<Handle<Node>> Engine::frontToBack(F&& wanted) {
    struct Entry {
        Node* node;
        float z;
    };
    std::vector<Entry> order;
    running_->forEachInOrder([&](Node& n) {
        if (!wanted(n)) return;
        // The global z of a subtree is that of its nearest ancestor that sets one, as for drawing.
        float z = n.globalZ();
        for (Node* p = n.parent(); z == 0 && p; p = p->parent()) z = p->globalZ();
        order.push_back({&n, z});
    });
    // Sorted back to front, then read in reverse. Nodes A, B, C, D visited in that order with z 0,
    // 0, 5, 0 come out as C, D, B, A.
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.z < b.z; });
    std::vector<Handle<Node>> out;
    out.reserve(order.size());
    for (auto it = order.rbegin(); it != order.rend(); ++it) out.push_back(it->node->handle());
    return out;
}

bool Engine::inRunningScene(const Node* n) const {
    while (n && n->parent()) n = n->parent();
    // A node taken out of the tree may still be alive until the frame ends, but its topmost
    // ancestor is then not the running scene.
    return n && n == running_.get();
}

void Engine::dispatchBegan() {
    claims_.clear();
    for (const Handle<Node>& h : frontToBack([](Node& n) { return n.touchListener() != nullptr; })) {
        Node* n = h.get();
        if (!n || !inRunningScene(n)) continue;
        TouchListener* l = n->touchListener();
        if (!l || !l->began) continue;
        // The callback may replace or clear its own listener, or remove the node: call a copy.
        auto began = l->began;
        const bool swallow = l->swallow;
        if (began(touch_)) {
            // No claim is made if the callback removed the node or changed its listener, though a
            // swallowed touch still stops here.
            if (h && inRunningScene(n) && n->touchListener() == l) claims_.push_back({h, l});
            if (swallow) break;
        }
    }
}

template <class F>
void Engine::dispatchToClaims(F&& f) {
    // Walks a copy, since a callback may end the touch and so clear claims_.
    auto claims = claims_;
    for (const Claim& c : claims) {
        Node* n = c.node.get();
        if (n && inRunningScene(n) && n->touchListener() == c.listener) {
            TouchListener copy = *c.listener;  // which the callback may replace or clear
            f(copy);
        }
    }
}

void Engine::touchDown(Vec2 p) {
    // A second touch-down without a touch-up first ends the earlier touch where it was last seen.
    if (touching_) touchUp(touch_.location);
    touching_ = true;
    movePending_ = false;
    touch_ = {p, p, p};
    if (!inputOn_ || !running_) return;
    dispatchBegan();
}

void Engine::touchMove(Vec2 p) {
    if (!touching_) return;
    // Only the latest position is kept, so several moves between two frames reach the listeners as
    // one.
    pendingMove_ = p;
    movePending_ = true;
}

void Engine::flushMove() {
    if (!movePending_) return;
    movePending_ = false;
    if (pendingMove_ == touch_.location) return;  // a resting pointer sends nothing
    touch_.previous = touch_.location;
    touch_.location = pendingMove_;
    if (!inputOn_ || !running_) return;
    dispatchToClaims([this](TouchListener& l) {
        if (l.moved) l.moved(touch_);
    });
}

void Engine::touchUp(Vec2 p) {
    if (!touching_) return;
    if (movePending_) {
        // The waiting move takes the final position, so that moved comes before ended. From (0, 0)
        // with a move to (5, 0) waiting, a release at (8, 0) sends one move to (8, 0), then ended
        // there.
        pendingMove_ = p;
        flushMove();
    }
    touching_ = false;
    touch_.previous = touch_.location;
    touch_.location = p;
    if (inputOn_ && running_) {
        dispatchToClaims([this](TouchListener& l) {
            if (l.ended) l.ended(touch_);
        });
    }
    claims_.clear();
}

void Engine::touchCancel() {
    if (!touching_) return;
    touching_ = false;
    movePending_ = false;
    if (inputOn_ && running_) {
        dispatchToClaims([this](TouchListener& l) {
            if (l.cancelled)
                l.cancelled(touch_);
            else if (l.ended)
                l.ended(touch_);
        });
    }
    claims_.clear();
}

void Engine::backKey() {
    if (!inputOn_ || !running_) return;
    // Nothing swallows the key: each listener still in the running scene when its turn comes is
    // called, front to back.
    for (const Handle<Node>& h : frontToBack([](Node& n) { return n.keyListener() != nullptr; }))
        if (Node* n = h.get(); n && inRunningScene(n) && n->keyListener()) {
            auto fn = n->keyListener();  // the listener may replace itself
            fn();
        }
}

}  // namespace eng
