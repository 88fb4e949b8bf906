#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

/// A point or a vector in design units; y points up.
struct Vec2 {
    float x = 0;
    float y = 0;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    constexpr Vec2& operator+=(Vec2 b) {
        x += b.x;
        y += b.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 b) {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
    float length() const { return std::hypot(x, y); }
};

inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

struct Size {
    float w = 0;
    float h = 0;
    friend constexpr bool operator==(Size a, Size b) = default;
};

/// An axis-aligned rectangle: origin at its bottom-left corner. Edges count as inside; a rectangle
/// without area holds nothing and meets nothing, which is what makes a node at scale 0 untouchable.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    constexpr float minX() const { return x; }
    constexpr float minY() const { return y; }
    constexpr float maxX() const { return x + w; }
    constexpr float maxY() const { return y + h; }
    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Size size() const { return {w, h}; }
    constexpr Vec2 centre() const { return {x + w / 2, y + h / 2}; }
    constexpr bool empty() const { return !(w > 0 && h > 0); }

    constexpr bool contains(Vec2 p) const { return !empty() && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool intersects(const Rect& o) const {
        return !empty() && !o.empty() && !(o.x > x + w || o.x + o.w < x || o.y > y + h || o.y + o.h < y);
    }
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

struct Color3 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    friend constexpr bool operator==(Color3 a, Color3 b) = default;
};

inline constexpr Color3 kWhite{255, 255, 255};

struct Color4 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend constexpr bool operator==(Color4 a, Color4 b) = default;
};

/// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr float determinant() const { return a * d - b * c; }

    /// this ∘ o: applies o first, then this.
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    /// The inverse, or nullopt-like `ok == false` when the transform squashes the plane (scale 0).
    constexpr Affine inverse(bool* ok = nullptr) const {
        float det = determinant();
        if (det == 0 || !std::isfinite(det)) {
            if (ok) *ok = false;
            return {0, 0, 0, 0, kFar, kFar};
        }
        if (ok) *ok = true;
        float id = 1 / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }

    /// Where a point goes when it cannot be mapped: far outside everything, so it hits nothing.
    static constexpr float kFar = 1e30f;
};

/// The axis-aligned box of a transformed rectangle.
inline Rect transformRect(const Affine& t, const Rect& r) {
    Vec2 p[4] = {t.apply({r.x, r.y}), t.apply({r.x + r.w, r.y}), t.apply({r.x, r.y + r.h}),
                 t.apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
