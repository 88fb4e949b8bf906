#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "action.h"
#include "geometry.h"

namespace eng {

class Node;
class Scene;
struct DrawContext;
struct Touch;

/// A weak reference to a node: empty once the node is gone. Hold one wherever code may outlive
/// the node it points at (a callback, a listener, another scene's object).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    T* get() const {
        auto slot = slot_.lock();
        return slot && *slot ? static_cast<T*>(*slot) : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    friend class Node;
    explicit Handle(std::weak_ptr<Node*> slot) : slot_(std::move(slot)) {}
    std::weak_ptr<Node*> slot_;
};

/// Touch callbacks of one node. All listeners in the running scene are asked, front to back;
/// `began` returning true claims the touch, so that its moves and its end are delivered too. Only
/// a swallowing listener that claims a touch hides it from the listeners behind.
struct TouchListener {
    std::function<bool(const Touch&)> began{};
    std::function<void(const Touch&)> moved{};
    std::function<void(const Touch&)> ended{};
    std::function<void(const Touch&)> cancelled{};
    bool swallow = false;
};

/// The base of everything in a scene: a position in its parent, a scale and rotation about its
/// anchor, a size, an opacity and a tint of its own (neither passes to children), a visibility
/// that does, a z among its siblings, a tag of game state, children it owns, the actions it runs
/// and the timers it owns.
///
/// Geometry: design units, y up, positive rotation clockwise. The anchor is a fraction of the
/// size and is the point that `position` places (a sprite's is its centre); children are placed
/// from the node's bottom-left corner. A node that ignores its anchor for position (layers,
/// scenes) is placed by its bottom-left corner and still scales and turns about its anchor.
class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Tree -------------------------------------------------------------------------------
    /// Adds a child and returns it, still typed.
    template <class T>
    T& add(std::unique_ptr<T> child, int z = 0) {
        T& ref = *child;
        addChild(std::unique_ptr<Node>(std::move(child)), z);
        return ref;
    }
    template <class T>
    T& add(std::unique_ptr<T> child, int z, int tag) {
        T& ref = add(std::move(child), z);
        ref.setTag(tag);
        return ref;
    }
    void addChild(std::unique_ptr<Node> child, int z = 0);
    /// Takes the node out of its parent and stops its actions and timers (and its children's).
    /// The node itself lives on until the end of the frame, so a callback may remove its own node.
    void removeFromParent();
    /// Takes a child out of this node and hands it over, alive; nullptr if it is not a child.
    std::unique_ptr<Node> detach(Node& child);

    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* childByTag(int tag) const;
    /// The scene this node belongs to, or nullptr.
    Scene* scene();

    template <class T = Node>
    Handle<T> handle() {
        static_assert(std::is_base_of_v<Node, T>);
        return Handle<T>(std::weak_ptr<Node*>(slot_));
    }

    // Placement --------------------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a) { anchor_ = a; }
    void setIgnoreAnchorForPosition(bool v) { ignoreAnchor_ = v; }
    Size size() const { return size_; }
    virtual void setSize(Size s) { size_ = s; }

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    /// The uniform scale; with differing axes, the horizontal one.
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float rotation() const { return rotation_; }
    void setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }

    // Look ---------------------------------------------------------------------------------
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    /// True when this node and all its ancestors are visible.
    bool shown() const;
    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    Color3 color() const { return color_; }
    void setColor(Color3 c) { color_ = c; }

    int z() const { return z_; }
    /// Moves the node among its siblings; equal z keeps the order of insertion.
    void setZ(int z);
    /// A non-zero global z takes the node out of the tree's order, for drawing and for touch:
    /// lower values first, the tree's nodes (global z 0) between the negative and positive ones.
    float globalZ() const { return globalZ_; }
    void setGlobalZ(float z) { globalZ_ = z; }

    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Space --------------------------------------------------------------------------------
    /// Maps this node's own space (origin at its bottom-left corner) into its parent's.
    Affine toParent() const;
    /// Maps this node's own space into the scene's (the visible area's design units).
    Affine toWorld() const;
    Vec2 toWorld(Vec2 local) const { return toWorld().apply(local); }
    /// A scene point in this node's space; a point far outside everything when the node or an
    /// ancestor is at scale 0.
    Vec2 toLocal(Vec2 world) const;
    /// The node's box in its parent's space: follows scale, rotation and the current size;
    /// ignores children, opacity and visibility.
    Rect boundingBox() const;
    /// The node's box in scene space.
    Rect worldBox() const;

    // Actions ------------------------------------------------------------------------------
    /// Starts an action on this node; any number run side by side.
    Action& run(ActionPtr action);
    void stopAllActions();
    void stopActionsByTag(int tag);
    /// "Busy": the game's input lock is a node that runs any action, a bare delay included.
    bool runsAnyAction() const;
    std::size_t actionCount() const;

    // Timers -------------------------------------------------------------------------------
    static constexpr unsigned kForever = 0xFFFFFFFFu;
    /// Runs `fn` every `interval` seconds (0: every frame), first after `delay` (or after one
    /// interval when delay is 0), `repeats` + 1 times in all. A timer is known by its owner and
    /// key: scheduling a pending key again changes nothing. A timer may cancel itself from its
    /// callback, and a one-shot may arm itself again.
    void schedule(std::string key, std::function<void()> fn, float interval, unsigned repeats = kForever,
                  float delay = 0);
    void scheduleOnce(std::string key, std::function<void()> fn, float delay);
    /// A callback every frame with the frame's time step.
    void scheduleUpdate(std::function<void(float)> fn);
    void unscheduleUpdate();
    void unschedule(std::string_view key);
    void unscheduleAll();
    bool isScheduled(std::string_view key) const;

    // Input --------------------------------------------------------------------------------
    void setTouchListener(TouchListener listener);
    void clearTouchListener() { touch_.reset(); }
    TouchListener* touchListener() const { return touch_.get(); }
    void setKeyListener(std::function<void()> onBack) { onBack_ = std::move(onBack); }
    const std::function<void()>& keyListener() const { return onBack_; }

    // Engine hooks -------------------------------------------------------------------------
    /// Adds this node's draw records (its own, not its children's).
    virtual void draw(DrawContext& ctx, const Affine& world);
    /// Advances what the node animates by itself (particles); called only when not paused.
    virtual void advance(float dt) { (void)dt; }
    /// True for nodes that clip their children to their own box (scroll views).
    virtual bool clipsChildren() const { return false; }
    virtual void visit(DrawContext& ctx, const Affine& parentWorld);

    /// Runs this frame's timers and per-frame callback.
    void stepTimers(float dt);
    /// Steps this node's actions by dt.
    void stepActions(float dt);
    /// A held node's actions and timers stand still (its children's go on) until it is let go:
    /// a scene frozen under a popup resumes where it stopped.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }
    /// Visits the subtree in drawing order (children with negative z, the node, the rest).
    template <class F>
    void forEachInOrder(F&& f) {
        sortChildren();
        std::size_t i = 0;
        for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->forEachInOrder(f);
        f(*this);
        for (; i < children_.size(); ++i) children_[i]->forEachInOrder(f);
    }

protected:
    void sortChildren();
    /// Stops actions and timers of this node and its subtree (on removal).
    void cleanup();

private:
    struct Timer {
        std::string key;
        std::function<void()> fn;
        float interval = 0;
        unsigned repeats = 0;
        float delay = 0;
        double elapsed = 0;  ///< summed in double: float sums of 1/60 drift a frame late within seconds
        unsigned runs = 0;
        bool delayDone = false;
        bool dead = false;
        std::uint32_t generation = 0;
    };
    Timer* findTimer(std::string_view key);
    Timer* findTimer(std::string_view key) const { return const_cast<Node*>(this)->findTimer(key); }
    /// The scene that keeps this node until the frame ends: its own, or the one that keeps the
    /// removed subtree it is in.
    Scene* keeper();
    /// Halts this node's actions (those of one tag when `tag` is given).
    void haltActions(bool finishInstants, const int* tag);

    Node* parent_ = nullptr;
    Scene* retiredIn_ = nullptr;  ///< set on the root of a removed subtree
    std::vector<std::unique_ptr<Node>> children_;
    bool childrenSorted_ = true;
    std::uint64_t order_ = 0;      ///< insertion order among siblings
    std::uint64_t nextOrder_ = 0;  ///< the order the next child gets

    Vec2 position_{};
    Vec2 anchor_{0.5f, 0.5f};
    bool ignoreAnchor_ = false;
    Size size_{};
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3 color_ = kWhite;
    int z_ = 0;
    float globalZ_ = 0;
    int tag_ = -1;
    std::string name_;

    void graveyardAction(ActionPtr a);

    std::vector<ActionPtr> actions_;
    std::vector<ActionPtr> deadActions_;
    bool steppingActions_ = false;
    bool held_ = false;
    std::vector<std::unique_ptr<Timer>> timers_;
    bool steppingTimers_ = false;
    std::uint32_t timerGeneration_ = 0;
    std::function<void(float)> update_;

    std::unique_ptr<TouchListener> touch_;
    std::function<void()> onBack_;

    std::shared_ptr<Node*> slot_;
};

/// Makes a node of any kind: `make<Sprite>(images, "Bowl.png")`.
template <class T, class... Args>
std::unique_ptr<T> make(Args&&... args) {
    return std::make_unique<T>(std::forward<Args>(args)...);
}

/// A full-screen node: as large as the visible area, placed by its bottom-left corner, scaling
/// about its centre.
class Layer : public Node {
public:
    explicit Layer(Size visibleSize);
};

/// A layer filled with one colour.
class ColorLayer : public Layer {
public:
    ColorLayer(Size visibleSize, Color4 color);
    void draw(DrawContext& ctx, const Affine& world) override;
};

}  // namespace eng
