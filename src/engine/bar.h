#pragma once

#include <string_view>

#include "action.h"
#include "node.h"
#include "sprite.h"

namespace eng {

/// A progress bar: part of a live sprite, grown from a midpoint as the percentage rises.
///
/// The bar owns its sprite as a hidden child (so that frame animations on it run) and draws it
/// itself: the sprite's current picture, flip, colour and opacity, never its scale or position. The
/// bar is as large as the sprite's picture, at once when the picture changes, and its anchor is its
/// centre, as a sprite's.
///
/// In each axis, with p the percentage over 100, midpoint m and change rate r (all in 0..1, y up),
/// the shown part runs from m − m·f to m + (1 − m)·f, where f = 1 − r + r·p: an axis with rate 1
/// grows with the percentage and an axis with rate 0 is always shown whole. Midpoint (0, 1) with
/// rate (0, 1) fills from the top edge down; midpoint (0, 0) with rate (1, 0) from the left edge.
class Bar : public Node {
public:
    Bar(Images& images, std::string_view image);

    Sprite& sprite() { return *sprite_; }
    const Sprite& sprite() const { return *sprite_; }

    float percentage() const { return percentage_; }
    /// Clamped to 0..100.
    void setPercentage(float percent);
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 m);
    void setChangeRate(Vec2 r);

    /// The shown part as fractions of the picture: origin bottom left, y up.
    Rect shownPart() const;

    void draw(DrawContext& ctx, const Affine& world) override;

private:
    class Picture;
    Sprite* sprite_ = nullptr;
    float percentage_ = 0;
    Vec2 midpoint_{0, 0};
    Vec2 rate_{1, 0};
};

/// Moves a bar's percentage to `percent` from wherever it is when the action starts.
ActionPtr progressTo(double seconds, float percent);
/// Moves a bar's percentage from `from` to `to`.
ActionPtr progressFromTo(double seconds, float from, float to);

}  // namespace eng
