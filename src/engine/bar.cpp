#include "bar.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "draw_context.h"

namespace eng {

namespace {

float clampUnit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

/// The bar's own sprite: it hands every size change (a new picture, a frame of an animation) on to
/// the bar at once, so that the bar's box is never a frame behind.
class Bar::Picture : public Sprite {
public:
    Picture(Bar& bar, Images& images) : Sprite(images, {}), bar_(bar) {}
    void setSize(Size s) override {
        Sprite::setSize(s);
        bar_.Node::setSize(s);
    }

private:
    Bar& bar_;
};

Bar::Bar(Images& images, std::string_view image) {
    auto picture = std::make_unique<Picture>(*this, images);
    picture->setVisible(false);  // drawn by the bar, not by itself
    sprite_ = &add(std::move(picture));
    sprite_->setImage(image);
}

void Bar::setPercentage(float percent) {
    percentage_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

void Bar::setMidpoint(Vec2 m) { midpoint_ = {clampUnit(m.x), clampUnit(m.y)}; }

void Bar::setChangeRate(Vec2 r) { rate_ = {clampUnit(r.x), clampUnit(r.y)}; }

Rect Bar::shownPart() const {
    const float p = percentage_ / 100;
    auto axis = [p](float mid, float rate) {
        const float f = 1 - rate + rate * p;
        return std::pair{mid - mid * f, mid + (1 - mid) * f};
    };
    auto [x0, x1] = axis(midpoint_.x, rate_.x);
    auto [y0, y1] = axis(midpoint_.y, rate_.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Bar::draw(DrawContext& ctx, const Affine& world) {
    const Sprite& s = *sprite_;
    const Size size = s.size();  // no size: no picture
    const Rect part = shownPart();
    const unsigned alpha = (static_cast<unsigned>(opacity()) * s.opacity() + 127) / 255;
    if (size.w <= 0 || size.h <= 0 || part.empty() || alpha == 0) return;
    const Rect local{part.x * size.w, part.y * size.h, part.w * size.w, part.h * size.h};
    // Texture space runs top down; a mirrored picture shows its mirrored part at the same place.
    float u = part.x, v = 1 - part.maxY();
    if (s.flipX()) u = 1 - part.maxX();
    if (s.flipY()) v = part.y;
    ctx.quad(s.texture(), world, local, {u, v, part.w, part.h},
             DrawContext::premultiply(s.color(), static_cast<std::uint8_t>(alpha)), s.flipX(), s.flipY());
}

namespace {

class Progress : public Action {
public:
    Progress(double seconds, std::optional<float> from, float to) : Action(seconds), from_(from), to_(to) {}
    void start(Node& target) override {
        Action::start(target);
        bar_ = dynamic_cast<Bar*>(&target);
        start_ = from_ ? *from_ : bar_ ? bar_->percentage() : 0;
    }
    void update(float t) override {
        if (bar_) bar_->setPercentage(t >= 1 ? to_ : start_ + (to_ - start_) * t);
    }

private:
    std::optional<float> from_;
    float to_;
    float start_ = 0;
    Bar* bar_ = nullptr;
};

}  // namespace

ActionPtr progressTo(double seconds, float percent) {
    return std::make_unique<Progress>(seconds, std::nullopt, percent);
}

ActionPtr progressFromTo(double seconds, float from, float to) { return std::make_unique<Progress>(seconds, from, to); }

}  // namespace eng
