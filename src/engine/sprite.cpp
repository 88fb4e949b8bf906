/*
 * A sprite holds a retained picture from `Images` and draws it stretched over the node's size.
 * Every change of picture goes through `setImage`, including those made by the `Animate` action,
 * which turns its progress into a frame index. Pictures needed soon are announced with `expect`,
 * by the action as it starts or by `expectPictures` for a subtree.
 */
#include "sprite.h"

#include <algorithm>
#include <cmath>

#include "draw_context.h"

namespace eng {

Sprite::Sprite(Images& images, std::string_view image) : images_(images) {
    if (!image.empty()) setImage(image);
}

Sprite::~Sprite() { images_.release(image_); }

void Sprite::setImage(std::string_view image) {
    imageName_ = std::string(image);
    Images::Image* next = image.empty() ? nullptr : images_.find(image);
    // Retained before the old one is released, so that setting the same picture again does not let
    // go of it in between.
    images_.retain(next);
    images_.release(image_);
    image_ = next;
    // When no picture is found the size becomes zero, while `imageName_` keeps the name asked for.
    setSize(image_ ? image_->size : Size{});
}

void Sprite::draw(DrawContext& ctx, const Affine& world) {
    if (!image_ || opacity() == 0) return;
    ctx.quad(image_->texture, world, {0, 0, size().w, size().h}, {0, 0, 1, 1},
             DrawContext::premultiply(color(), opacity()), flipX_, flipY_);
}

namespace {

class Animate : public Action {
public:
    // The base is initialised before `frames_`, so the count is read before the vector is moved
    // from.
    Animate(std::vector<std::string> frames, double secondsPerFrame)
        : Action(secondsPerFrame * static_cast<double>(frames.size())), frames_(std::move(frames)) {}
    void start(Node& target) override {
        Action::start(target);
        // No index equals -1, so the first update sets a picture even if the action is started
        // again.
        shown_ = -1;
        if (auto* sprite = dynamic_cast<Sprite*>(target_))
            for (const std::string& frame : frames_) sprite->images().expect(frame);
    }
    void update(float t) override {
        auto* sprite = dynamic_cast<Sprite*>(target_);
        if (!sprite || frames_.empty()) return;
        const int count = static_cast<int>(frames_.size());
        // With 4 frames, t = 0.5 gives index 2. At t = 1 the product would be 4, one past the end,
        // hence the separate case.
        int frame =
            t >= 1 ? count - 1 : std::clamp(static_cast<int>(std::floor(t * static_cast<float>(count))), 0, count - 1);
        if (frame != shown_) {
            sprite->setImage(frames_[static_cast<std::size_t>(frame)]);
            shown_ = frame;
        }
    }

private:
    std::vector<std::string> frames_;
    int shown_ = -1;
};

}  // namespace

void expectPictures(Node& root) {
    root.forEachInOrder([](Node& n) {
        if (auto* sprite = dynamic_cast<Sprite*>(&n); sprite && !sprite->image().empty())
            sprite->images().expect(sprite->image());
    });
}

ActionPtr animate(std::vector<std::string> frames, double secondsPerFrame) {
    return std::make_unique<Animate>(std::move(frames), secondsPerFrame);
}

}  // namespace eng
