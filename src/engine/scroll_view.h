#pragma once

#include <functional>

#include "node.h"

namespace eng {

/// A window onto a taller content node that the player drags up and down.
///
/// Like a layer, it is placed by its bottom-left corner and scales about its centre. Its size is
/// the view; `content()` is the container to fill, placed by its own bottom-left corner at the
/// offset. Offset (0, 0) shows the bottom of the content and an offset y of view height − content
/// height shows its top; content narrower than the view stays at the left. Offsets are kept in
/// that range in each axis (for content smaller than the view: between 0 and the room left).
///
/// It clips its children to its box. Dragging scrolls vertically, only content taller than the
/// view, and stops hard at either end. A drag starts once the finger has moved more than
/// `kDragStart` units, so a tap on the content is still a tap; the view follows every touch that
/// starts on it but never swallows one, so listeners behind it still see it. A button on the content
/// swallows its touch yet hands it on to the view, and a drag cancels the button's press.
class ScrollView : public Node {
public:
    static constexpr float kDragStart = 8;

    explicit ScrollView(Size viewSize);

    Node& content() { return *content_; }
    const Node& content() const { return *content_; }
    Size contentSize() const { return content_->size(); }
    void setContentSize(Size s);
    /// The view's size; the offset is kept in range.
    void setSize(Size s) override;

    Vec2 offset() const { return content_->position(); }
    /// Moves the content at once (and stops a running `scrollTo`).
    void setOffset(Vec2 offset);
    /// Moves the content there over `seconds`; it runs with touch off too, and is paused with the game.
    void scrollTo(Vec2 offset, double seconds);
    Vec2 minOffset() const;
    Vec2 maxOffset() const;

    void setTouchEnabled(bool on);
    bool dragging() const { return dragging_; }

    /// A widget on the content that swallows a touch (a button) hands it on here as well, so that a
    /// drag that starts on it still scrolls. `followBegan` is false when the view does not take it.
    bool followBegan(const Touch& t);
    void followMoved(const Touch& t);
    void followEnded();

    /// Called whenever the offset changes, by a drag, `setOffset` or `scrollTo`.
    std::function<void(ScrollView&)> onScroll;

    bool clipsChildren() const override { return true; }

private:
    static constexpr int kScrollTag = 0x5C011;
    void moveContent(Vec2 offset);
    Vec2 clamp(Vec2 offset) const;

    Node* content_ = nullptr;
    bool touchOn_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    Vec2 dragFrom_;    ///< where the drag started, in the view's space
    Vec2 offsetFrom_;  ///< the offset when it started
};

/// True when `world` (a scene point) lies inside the box of every clipping ancestor of `node`
/// (scroll views): what is clipped away cannot be touched.
bool withinClipping(const Node& node, Vec2 world);

}  // namespace eng
