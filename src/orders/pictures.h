#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "orders/order.h"

namespace orders {

// What an order looks like: the product picture that the kitchen's order bubble and the map's
// order book show, and one thumbnail per required item. The bubble and the book place the
// product differently, but build it from the same pictures.

/// How a layer sits on the product's base picture: `position` is an offset from the base's
/// centre, or a point in the base's own space (from its bottom-left corner).
enum class LayerAnchor { BaseCentre, BaseCorner };

/// A picture drawn as a child of the base picture.
struct Layer {
    std::string image;
    LayerAnchor anchor = LayerAnchor::BaseCentre;
    eng::Vec2 position{};
    eng::Vec2 scale{1, 1};
    int z = 0;
};

/// Where the base picture sits and how large it is: in the bubble, in the bubble's own space at
/// a plain scale; in the book, in design units at a multiple of the uniform scale U.
struct Placement {
    eng::Vec2 position{};
    float scale = 0;
};

/// The product picture of an order. `base` is empty for a code that is no kitchen.
struct ProductPicture {
    std::string base;
    std::vector<Layer> layers;
    Placement bubble{};
    Placement book{};
    eng::Vec2 bubblePlus{};  ///< the "+" between the product and the thumbnails in the bubble
};

ProductPicture productPicture(const Order& order);

/// The thumbnail of item `item` (1 to 10) of decoration category `category` in a kitchen; some
/// kitchens show a category with another kitchen's strip art. Empty when the kitchen has no such
/// category or the item is out of range.
std::string thumbnailName(int scene, int category, int item);

/// The places of the thumbnails for `count` required items (0 to 3) and their scale: in the
/// bubble's space, and in the book in design units at a multiple of U.
struct ThumbLayout {
    std::array<eng::Vec2, kMaxRequired> spots{};
    float scale = 0;
};
ThumbLayout bubbleThumbs(int count);
ThumbLayout bookThumbs(int count);

}  // namespace orders
