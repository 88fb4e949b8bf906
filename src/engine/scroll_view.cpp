/*
 * The scroll offset is simply the position of the content node, and once the view is built each
 * change to it goes through `moveContent`, which reports it to `onScroll`. Touches reach
 * `followBegan`, `followMoved` and `followEnded` from the view's own listener or from a widget
 * that hands them on. A drag, `setOffset` and `scrollTo` each first stop the action tagged
 * `kScrollTag`, so two movers do not fight over the content. Targets are clamped to the range
 * between `minOffset` and `maxOffset` before the move.
 */
#include "scroll_view.h"

#include <algorithm>

#include "engine.h"

namespace eng {

ScrollView::ScrollView(Size viewSize) {
    setIgnoreAnchorForPosition(true);
    auto content = make<Node>();
    content->setIgnoreAnchorForPosition(true);
    content->setAnchor({0, 0});
    content_ = &add(std::move(content));
    ScrollView::setSize(viewSize);

    TouchListener l;
    l.began = [this](const Touch& t) { return followBegan(t); };
    l.moved = [this](const Touch& t) { followMoved(t); };
    l.ended = [this](const Touch&) { followEnded(); };
    l.cancelled = l.ended;
    l.swallow = false;
    setTouchListener(std::move(l));
}

bool ScrollView::followBegan(const Touch& t) {
    if (!touchOn_ || !shown()) return false;
    const Vec2 p = toLocal(t.location);
    if (!Rect{0, 0, size().w, size().h}.contains(p) || !withinClipping(*this, t.location)) return false;
    tracking_ = true;
    dragging_ = false;
    return true;
}

void ScrollView::followMoved(const Touch& t) {
    if (!tracking_ || !touchOn_) return;
    const Vec2 p = toLocal(t.location);
    if (!dragging_) {
        // Both points are in the scene, so the threshold does not change with the view's own
        // scale. Content that fits the view's height never begins a drag.
        if (distance(t.location, t.start) <= kDragStart || contentSize().h <= size().h) return;
        // Measured from here rather than from the touch's start, so that the content does not jump.
        dragging_ = true;
        stopActionsByTag(kScrollTag);
        dragFrom_ = p;
        offsetFrom_ = offset();
        return;
    }
    // Measured from the drag's start and not step by step, so a finger that overshoots an end must
    // come back the same way before the content moves again.
    moveContent(clamp({offsetFrom_.x, offsetFrom_.y + (p.y - dragFrom_.y)}));
}

void ScrollView::followEnded() { tracking_ = dragging_ = false; }

void ScrollView::setContentSize(Size s) {
    content_->setSize(s);
    moveContent(clamp(offset()));
}

void ScrollView::setSize(Size s) {
    Node::setSize(s);
    if (content_) moveContent(clamp(offset()));
}

// A view 200 high on content 500 high gives -300 here and 0 in `maxOffset`; content 100 high gives
// 0 and 100. The lower bound is thus never above the upper one, which `std::clamp` requires.
Vec2 ScrollView::minOffset() const {
    const Size v = size(), c = contentSize();
    return {std::min(0.0f, v.w - c.w), std::min(0.0f, v.h - c.h)};
}

Vec2 ScrollView::maxOffset() const {
    const Size v = size(), c = contentSize();
    return {std::max(0.0f, v.w - c.w), std::max(0.0f, v.h - c.h)};
}

Vec2 ScrollView::clamp(Vec2 p) const {
    const Vec2 lo = minOffset(), hi = maxOffset();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

// The position is set before the callback, which therefore reads the new offset. An unchanged
// offset returns early, so a callback that sets the same offset again does not recurse.
void ScrollView::moveContent(Vec2 p) {
    if (p == offset()) return;
    content_->setPosition(p);
    if (onScroll) onScroll(*this);
}

void ScrollView::setOffset(Vec2 p) {
    stopActionsByTag(kScrollTag);
    moveContent(clamp(p));
}

void ScrollView::scrollTo(Vec2 p, double seconds) {
    stopActionsByTag(kScrollTag);
    const Vec2 from = offset(), to = clamp(p);
    if (seconds <= 0) {
        moveContent(to);
        return;
    }
    // The last step uses `to` itself, so rounding in the interpolation cannot leave the content
    // slightly off its target.
    ActionPtr a =
        tween(seconds, [this, from, to](Node&, float t) { moveContent(t >= 1 ? to : from + (to - from) * t); });
    a->setTag(kScrollTag);
    run(std::move(a));
}

void ScrollView::setTouchEnabled(bool on) {
    touchOn_ = on;
    // Switching touch on again does not resume the old drag; a new touch has to begin first.
    if (!on) tracking_ = dragging_ = false;
}

// The walk starts at the parent, so the node's own box is not tested; `followBegan` checks that
// itself.
bool withinClipping(const Node& node, Vec2 world) {
    for (const Node* p = node.parent(); p; p = p->parent())
        if (p->clipsChildren() && !p->worldBox().contains(world)) return false;
    return true;
}

}  // namespace eng
