#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "images.h"
#include "node.h"

namespace eng {

/// A picture from the baked set. Its size is the picture's; changing the picture, also by a frame
/// animation, changes the size and keeps the children. Mirroring flips the picture only.
class Sprite : public Node {
public:
    /// An empty name makes a sprite with no picture and no size.
    Sprite(Images& images, std::string_view image);
    ~Sprite() override;

    void setImage(std::string_view image);
    /// The picture's file name, as it was asked for (also when it is missing).
    const std::string& image() const { return imageName_; }
    TextureId texture() const { return image_ ? image_->texture : kWhiteTexture; }
    Images& images() const { return images_; }

    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }

    void draw(DrawContext& ctx, const Affine& world) override;

private:
    Images& images_;
    Images::Image* image_ = nullptr;
    std::string imageName_;
    bool flipX_ = false;
    bool flipY_ = false;
};

/// Shows the pictures in turn, `secondsPerFrame` each; the sprite keeps the last one. The frames
/// are asked for ahead of their turn as it starts.
ActionPtr animate(std::vector<std::string> frames, double secondsPerFrame);

/// Asks for the pictures of every sprite in the subtree ahead of their showing (see
/// `Images::expect`): for a part of the scene that comes into view soon.
void expectPictures(Node& root);

}  // namespace eng
