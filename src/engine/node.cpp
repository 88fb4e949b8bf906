/*
 * Keeps a tree of nodes that own their children, builds their transforms, steps their actions and
 * timers, and walks them in z order to fill the draw list. A transform starts in toParent; toWorld
 * multiplies it up through the ancestors, while visit carries the product down the tree. Callbacks
 * may stop or start things in the middle of a step, so a list being stepped has its entries
 * emptied or marked in place and is closed up after the loop. Removal goes through cleanup, then
 * detach, then the scene that keeps the node for the rest of the frame.
 */
#include "node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "draw_context.h"
#include "scene.h"

namespace eng {

// Handles watch this one shared cell through weak pointers. The destructor clears it before
// anything else, so a handle asked while the children are being destroyed already answers null.
Node::Node() : slot_(std::make_shared<Node*>(this)) {}

Node::~Node() {
    *slot_ = nullptr;
    // Children go first, so that none of them sees a half-destroyed parent.
    for (auto& c : children_) c->parent_ = nullptr;
    children_.clear();
}

// Tree ---------------------------------------------------------------------------------------

void Node::addChild(std::unique_ptr<Node> child, int z) {
    if (!child) return;
    if (child->parent_) child = child->parent_->detach(*child);
    child->parent_ = this;
    child->z_ = z;
    child->order_ = ++nextOrder_;
    children_.push_back(std::move(child));
    childrenSorted_ = false;
}

std::unique_ptr<Node> Node::detach(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    // Erasing keeps the remaining siblings in order, so childrenSorted_ needs no change. The
    // child's actions and timers go along untouched; stopping them is left to removeFromParent.
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

void Node::removeFromParent() {
    if (!parent_) return;
    // Looked up before detach, because the way to the scene leads through parent_.
    Scene* owner = keeper();
    cleanup();
    std::unique_ptr<Node> self = parent_->detach(*this);
    if (owner) {
        // Destroyed at the end of the frame. A node inside a subtree removed earlier in the frame
        // goes to the same scene, so that its callback may still be running.
        retiredIn_ = owner;
        owner->retire(std::move(self));
    }
}

Scene* Node::keeper() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    if (auto* s = dynamic_cast<Scene*>(n)) return s;
    return n->retiredIn_;
}

void Node::cleanup() {
    haltActions(true, nullptr);  // a sequence still runs the instants after a removal
    unscheduleAll();
    update_ = nullptr;
    for (auto& c : children_) c->cleanup();
}

Node* Node::childByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Scene* Node::scene() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(n);
}

void Node::setZ(int z) {
    z_ = z;
    if (parent_) parent_->childrenSorted_ = false;
}

void Node::sortChildren() {
    if (childrenSorted_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->order_ < b->order_;
    });
    childrenSorted_ = true;
}

bool Node::shown() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// Space --------------------------------------------------------------------------------------

Affine Node::toParent() const {
    // Rotation is clockwise but cos and sin count the other way, hence the minus: at 90 degrees c
    // is 0 and s is -1, so the node's x axis points down.
    const float rad = -rotation_ * std::numbers::pi_v<float> / 180;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 a{anchor_.x * size_.w, anchor_.y * size_.h};
    // position + R·S·(p − a), or for nodes placed by their corner, position + a + R·S·(p − a).
    const float ax = c * scaleX_, bx = s * scaleX_, cy = -s * scaleY_, dy = c * scaleY_;
    // With size 100 by 50, a centre anchor, scale 2 and position (200, 100), a is (50, 25) and the
    // corner lands at (100, 50). If the anchor is ignored, t becomes (250, 125) and the corner
    // (150, 75); at scale 1 it would be the position itself.
    Vec2 t = ignoreAnchor_ ? position_ + a : position_;
    return {ax, bx, cy, dy, t.x - (ax * a.x + cy * a.y), t.y - (bx * a.x + dy * a.y)};
}

Affine Node::toWorld() const {
    Affine m = toParent();
    for (const Node* p = parent_; p; p = p->parent_) m = p->toParent() * m;
    return m;
}

Vec2 Node::toLocal(Vec2 world) const { return toWorld().inverse().apply(world); }

Rect Node::boundingBox() const { return transformRect(toParent(), {0, 0, size_.w, size_.h}); }

Rect Node::worldBox() const { return transformRect(toWorld(), {0, 0, size_.w, size_.h}); }

// Actions ------------------------------------------------------------------------------------

Action& Node::run(ActionPtr action) {
    // Taken before the move empties the pointer. It refers to the action itself, so growth of
    // actions_ does not disturb it, but it dangles once the action is destroyed.
    Action& ref = *action;
    action->start(*this);
    actions_.push_back(std::move(action));
    return ref;
}

void Node::stopAllActions() { haltActions(false, nullptr); }

void Node::stopActionsByTag(int tag) { haltActions(false, &tag); }

void Node::haltActions(bool finishInstants, const int* tag) {
    for (auto& a : actions_) {
        if (!a || (tag && a->tag() != *tag)) continue;
        a->halt(finishInstants);
        // stepActions goes by index, so during a step a slot is emptied but keeps its place;
        // outside a step the slots are closed up at once.
        if (steppingActions_) {
            graveyardAction(std::move(a));
        } else {
            a.reset();
        }
    }
    if (!steppingActions_) std::erase(actions_, nullptr);
}

void Node::graveyardAction(ActionPtr a) {
    // An action stopped while actions are being stepped may be the one that is running (a
    // callback stopping its own node); it must outlive the step.
    deadActions_.push_back(std::move(a));
}

bool Node::runsAnyAction() const {
    // During a step the vector may hold emptied slots, so its size would overcount. A finishing
    // action still counts while its last callback runs, since stepActions clears the slot after
    // advance returns.
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return a != nullptr; });
}

std::size_t Node::actionCount() const {
    return static_cast<std::size_t>(
        std::count_if(actions_.begin(), actions_.end(), [](const auto& a) { return a != nullptr; }));
}

void Node::stepActions(float dt) {
    if (actions_.empty()) return;
    steppingActions_ = true;
    const std::size_t n = actions_.size();  // actions started meanwhile begin next frame
    for (std::size_t i = 0; i < n && i < actions_.size(); ++i) {
        Action* a = actions_[i].get();
        if (!a) continue;
        Action::Progress p = a->advance(dt);
        // The slot is compared again because a callback may have stopped this very action and left
        // the slot empty.
        if (p.done && i < actions_.size() && actions_[i].get() == a) actions_[i].reset();
    }
    steppingActions_ = false;
    std::erase(actions_, nullptr);
    deadActions_.clear();
}

// Timers -------------------------------------------------------------------------------------

Node::Timer* Node::findTimer(std::string_view key) {
    // Dead timers are passed over, so a key is free again from its timer's last run or
    // cancellation, even while the old entry is still in the list.
    for (auto& t : timers_)
        if (!t->dead && t->key == key) return t.get();
    return nullptr;
}

void Node::schedule(std::string key, std::function<void()> fn, float interval, unsigned repeats, float delay) {
    if (findTimer(key)) return;  // already pending: neither doubled nor restarted
    auto t = std::make_unique<Timer>();
    t->key = std::move(key);
    t->fn = std::move(fn);
    t->interval = std::max(0.0f, interval);
    t->repeats = repeats;
    t->delay = std::max(0.0f, delay);
    t->delayDone = t->delay <= 0;
    t->generation = ++timerGeneration_;
    timers_.push_back(std::move(t));
}

void Node::scheduleOnce(std::string key, std::function<void()> fn, float delay) {
    schedule(std::move(key), std::move(fn), 0, 0, delay);
}

void Node::scheduleUpdate(std::function<void(float)> fn) { update_ = std::move(fn); }
void Node::unscheduleUpdate() { update_ = nullptr; }

void Node::unschedule(std::string_view key) {
    if (Timer* t = findTimer(key)) {
        t->dead = true;
        if (!steppingTimers_) std::erase_if(timers_, [](const auto& x) { return x->dead; });
    }
}

void Node::unscheduleAll() {
    for (auto& t : timers_) t->dead = true;
    if (!steppingTimers_) timers_.clear();
}

bool Node::isScheduled(std::string_view key) const { return findTimer(key) != nullptr; }

void Node::stepTimers(float dt) {
    if (update_) {
        auto fn = update_;  // the callback may replace or clear itself
        fn(dt);
    }
    if (timers_.empty()) return;
    steppingTimers_ = true;
    // Counted after the per-frame callback, so a timer which that callback schedules already gets
    // this dt, while one scheduled by a timer's callback waits for the next step.
    const std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n && i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->dead) continue;
        // With interval 0.1 and a step of 2 seconds, eight runs use up 0.8 and the remaining 1.2
        // is cut to 0.1, so one more run falls due at the next step.
        t->elapsed += dt;
        // Catch up at most a few runs after a long frame, never an avalanche.
        for (int guard = 0; guard < 8 && !t->dead; ++guard) {
            const double due = t->delayDone ? t->interval : t->delay;
            // The tolerance accepts a sum that rounding left just short. The due time is then
            // subtracted instead of elapsed being zeroed, so the rest carries over: interval 0.5
            // with 1.2 elapsed gives two runs and leaves 0.2.
            if (t->elapsed + 1e-6 < due) break;
            t->elapsed -= due;
            t->delayDone = true;
            ++t->runs;
            bool last = t->repeats != kForever && t->runs > t->repeats;
            std::uint32_t gen = t->generation;
            if (last) t->dead = true;  // so that the callback may arm the same key again
            auto fn = t->fn;
            fn();
            // An interval of 0 is due again at once, so without this break it would run eight
            // times in one step.
            if (t->generation != gen || t->dead || t->interval <= 0) break;
        }
        // What a long stall left over is dropped, not played back.
        if (!t->dead) t->elapsed = std::min(t->elapsed, static_cast<double>(t->delayDone ? t->interval : t->delay));
    }
    steppingTimers_ = false;
    std::erase_if(timers_, [](const auto& x) { return x->dead; });
}

// Input and drawing ----------------------------------------------------------------------------

void Node::setTouchListener(TouchListener listener) { touch_ = std::make_unique<TouchListener>(std::move(listener)); }

void Node::draw(DrawContext&, const Affine&) {}

void Node::visit(DrawContext& ctx, const Affine& parentWorld) {
    if (!visible_) return;
    const Affine world = parentWorld * toParent();
    sortChildren();
    const float savedZ = ctx.globalZ;
    const std::uint16_t savedClip = ctx.clip;
    if (globalZ_ != 0) {
        ctx.globalZ = globalZ_;
        ctx.anyGlobalZ = true;
    }
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(ctx, world);
    // This draw and the children with negative z use the clip in force outside; the node's own
    // clip is added afterwards, for the remaining children.
    draw(ctx, world);
    if (clipsChildren()) {
        Rect box = transformRect(world, {0, 0, size_.w, size_.h});
        // This refers into clips, so it must be used before the push_back below, which may move
        // the storage.
        const Rect& outer = ctx.list.clips[ctx.clip];
        if (ctx.clip != 0) {
            float x0 = std::max(box.x, outer.x), y0 = std::max(box.y, outer.y);
            float x1 = std::min(box.maxX(), outer.maxX()), y1 = std::min(box.maxY(), outer.maxY());
            box = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        ctx.list.clips.push_back(box);
        ctx.clip = static_cast<std::uint16_t>(ctx.list.clips.size() - 1);
    }
    for (; i < children_.size(); ++i) children_[i]->visit(ctx, world);
    ctx.clip = savedClip;
    ctx.globalZ = savedZ;
}

// Layers ---------------------------------------------------------------------------------------

Layer::Layer(Size visibleSize) {
    setSize(visibleSize);
    setIgnoreAnchorForPosition(true);
}

ColorLayer::ColorLayer(Size visibleSize, Color4 color) : Layer(visibleSize) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void ColorLayer::draw(DrawContext& ctx, const Affine& world) {
    ctx.quad(kWhiteTexture, world, {0, 0, size().w, size().h}, {0, 0, 1, 1},
             DrawContext::premultiply(color(), opacity()));
}

}  // namespace eng
