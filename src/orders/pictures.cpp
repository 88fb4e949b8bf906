/*
 * Turns an order into picture names and positions, using constant tables only. `productPicture`
 * finds the kitchen's entry by scene code, fills the order's extras into the name patterns and
 * copies the placements; `thumbnailName` checks its arguments against the kitchen rules, then
 * picks the strip and number of the item's picture. The layout functions are lookups by number of
 * items. Input outside the tables gives an empty name or a zero layout, not an error.
 */
#include "orders/pictures.h"

#include <fmt/format.h>

#include <string_view>

namespace orders {

namespace {

// Each kitchen's product picture: the base and up to three layers on it, the base's place in the
// bubble and in the book, and the bubble's "+" (one kitchen moves it). Picture names are patterns
// in which {0} is the order's first extra (glass or shape) and {1} its second (fruit or colour).
struct LayerArt {
    // An empty name marks an unused place in the entry's fixed array of three; `productPicture`
    // skips it.
    std::string_view image;
    LayerAnchor anchor = LayerAnchor::BaseCentre;
    eng::Vec2 position{};
    eng::Vec2 scale{1, 1};
    int z = 0;
};

constexpr eng::Vec2 kBubblePlus{181, 122};
constexpr float kBookScale = 0.3f;

// One entry per kitchen, found by `scene` and not by position. `book` holds just the place,
// because the scale in the book is `kBookScale` for every product, while the bubble's scale is set
// per entry.
struct ProductArt {
    int scene = 0;
    std::string_view base;
    Placement bubble{};
    eng::Vec2 book{};
    std::array<LayerArt, 3> layers{};
    eng::Vec2 bubblePlus = kBubblePlus;
};

using enum LayerAnchor;

// The placeholders may stand in either order. For juice with glass 2 and fruit 3 the base is
// JM_UseGlass_2_1.png, but the first layer puts the fruit first:
// JM_UseGlass_Juice_Conterst_3_2.png.
constexpr std::array<ProductArt, 9> kProducts{{
    {.scene = 2, .base = "CackDecorationItem_1_0.png", .bubble = {{110, 113}, 0.3f}, .book = {355, 180}},
    {.scene = 3,
     .base = "JM_UseGlass_{0}_1.png",
     .bubble = {{110, 117}, 0.4f},
     .book = {345, 195},
     .layers = {{{.image = "JM_UseGlass_Juice_Conterst_{1}_{0}.png", .anchor = BaseCentre},
                 {.image = "JM_UseGlass_{0}_2.png", .anchor = BaseCentre},
                 {.image = "JM_UseGlass_Shadow.png", .anchor = BaseCentre, .z = -1}}}},
    {.scene = 4, .base = "DecorationCooki_{0}.png", .bubble = {{110, 117}, 0.5f}, .book = {355, 180}},
    {.scene = 5,
     .base = "DecorationVBradDown.png",
     .bubble = {{110, 117}, 0.3f},
     .book = {355, 180},
     .layers = {{{.image = "DecorationVBradUp.png", .anchor = BaseCentre, .position = {2, 95}}}}},
    {.scene = 6,
     .base = "IceGola_Deco_Plat_1.png",
     .bubble = {{110, 117}, 0.2f},
     .book = {350, 180},
     .layers = {{{.image = "IceGola_Deco_Use_Color_{0}_{1}.png", .anchor = BaseCorner, .position = {291, 251}},
                 {.image = "IceGola_Deco_Plat_2.png", .anchor = BaseCentre, .z = 4},
                 {.image = "IceGola_Deco_Plat_Shadow.png", .anchor = BaseCorner, .position = {281, 157}, .z = -1}}},
     .bubblePlus = {185, 122}},
    {.scene = 7,
     .base = "CupCake_Deco_UseItms_1_0.png",
     .bubble = {{110, 100}, 0.35f},
     .book = {355, 180},
     .layers = {{{.image = "CupCake_Decoration_Cake.png", .anchor = BaseCorner, .position = {181, 304}},
                 {.image = "CupCake_Deco_Cup_Front_0.png", .anchor = BaseCentre, .z = 7}}}},
    {.scene = 8, .base = "DonetDecortionMain.png", .bubble = {{110, 117}, 0.3f}, .book = {355, 180}},
    {.scene = 9,
     .base = "CackDecorationPlate_1.png",
     .bubble = {{114, 45}, 0.3f},
     .book = {355, 180},
     .layers = {{{.image = "DollCackDecorationItem_1_0.png", .anchor = BaseCorner, .position = {195, 209}},
                 {.image = "DollCackDecorationItem_2_1.png", .anchor = BaseCorner, .position = {182, 393}},
                 {.image = "DollCackDecorationItem_3_1.png", .anchor = BaseCorner, .position = {195, 483}}}}},
    {.scene = 10,
     .base = "CackDecorationPlate_1.png",
     .bubble = {{110, 75}, 0.25f},
     .book = {340, 140},
     .layers = {{{.image = "WeddingCackDecorationItem_1_0.png", .anchor = BaseCorner, .position = {213, 182}},
                 {.image = "WeddingCackDecorationItem_1_0.png",
                  .anchor = BaseCorner,
                  .position = {212, 285},
                  .scale = {0.8218f, 0.8251f}},
                 {.image = "WeddingCackDecorationItem_1_0.png",
                  .anchor = BaseCorner,
                  .position = {213, 376},
                  .scale = {0.6157f, 0.6188f}}}}},
}};

// Thumbnail art of one category: the strip's file prefix and, for art borrowed from another
// kitchen's strip, the category it has there (0: the order's own category).
struct ThumbArt {
    std::string_view prefix;
    int category = 0;
};

constexpr std::string_view kCake = "CakeDecoSubThmb";
constexpr std::string_view kJuice = "JuiceDecoSubThmb";
constexpr std::string_view kCookie = "CookiDecoSubThmb";
constexpr std::string_view kSandwich = "SendWhichDecoSubThmb";
constexpr std::string_view kGola = "IceGolaDecoSubThmb";
constexpr std::string_view kCupcake = "CupCakeDecoSubThmb";
constexpr std::string_view kDonut = "DonetDecoSubThmb";
constexpr std::string_view kDoll = "DollCakeDecoSubThmb";
constexpr std::string_view kWedding = "WeddingCakeDecoSubThmb";

// Has to be at least the largest category count in `kKitchens`, now the wedding cake's 8:
// `thumbnailName` indexes `byCategory` after checking the category against that count alone.
constexpr int kMostCategories = 8;

struct KitchenThumbs {
    int scene = 0;
    std::array<ThumbArt, kMostCategories> byCategory{};  // category 1 first; a category past the kitchen's is empty
};

// The position in a row is the order's category, counted from 1. In the juice row the second entry
// is {kCake, 4}, so juice category 2 shows the pictures of cake category 4.
constexpr std::array<KitchenThumbs, 9> kThumbs{{
    {2, {{{kCake}, {kCake}, {kCake}, {kCake}, {kCake}, {kCake}}}},
    {3, {{{kJuice}, {kCake, 4}, {kJuice}, {kJuice}, {kJuice}}}},
    {4, {{{kCookie}, {kCake, 4}, {kCookie}, {kJuice, 3}}}},
    {5, {{{kSandwich}, {kSandwich}, {kSandwich}, {kCookie, 3}, {kCake, 4}}}},
    {6, {{{kGola}, {kSandwich, 3}, {kCake, 4}, {kGola}, {kGola}}}},
    {7, {{{kCupcake}, {kCupcake}, {kCookie, 3}, {kCupcake}, {kCake, 4}, {kCupcake}}}},
    {8, {{{kDonut}, {kCookie, 3}, {kCake, 4}, {kCupcake, 6}, {kDonut}}}},
    {9, {{{kDoll}, {kDoll}, {kDoll}, {kDoll}, {kDoll}}}},
    {10, {{{kWedding}, {kWedding}, {kWedding}, {kCake, 4}, {kWedding}, {kWedding}, {kWedding}, {kWedding}}}},
}};

// Thumbnail places by number of items: in the bubble a column at x 245, in the book beside the product.
constexpr std::array<ThumbLayout, kMaxRequired + 1> kBubbleThumbs{{
    {},
    {{{{245, 110}}}, 0.9f},
    {{{{245, 155}, {245, 70}}}, 0.8f},
    {{{{245, 175}, {245, 110}, {245, 45}}}, 0.75f},
}};
// The index is the number of items, so entry 0 is blank. Entry n fills the first n spots and
// leaves the others at zero; the scale shrinks from 0.9 to 0.75 as the column gets fuller.
constexpr std::array<ThumbLayout, kMaxRequired + 1> kBookThumbs{{
    {},
    {{{{510, 175}}}, 0.9f},
    {{{{505, 220}, {505, 135}}}, 0.8f},
    {{{{505, 240}, {505, 175}, {505, 110}}}, 0.75f},
}};

// The patterns come from a table, so they are parsed at run time: a malformed one compiles and
// throws only when it is formatted. Both extras are passed for every name; fmt ignores arguments a
// pattern doesn't use, and a name without braces comes out unchanged.
std::string named(std::string_view pattern, const Order& o) {
    return fmt::format(fmt::runtime(pattern), o.OrderExtra1, o.OrderExtra2);
}

// The bounds check protects the index into the four entries. A count below 0 or above 3 gives the
// same result as 0 items: zero spots and scale 0.
ThumbLayout layoutFor(const std::array<ThumbLayout, kMaxRequired + 1>& table, int count) {
    return count >= 0 && count <= kMaxRequired ? table[count] : ThumbLayout{};
}

}  // namespace

// The extras enter the names as they stand; their range is checked in `isWellFormed`, not here. A
// scene code without an entry leaves the whole picture at its defaults, which callers can tell by
// the empty `base`.
ProductPicture productPicture(const Order& order) {
    ProductPicture p;
    for (const ProductArt& art : kProducts) {
        if (art.scene != order.OrderScene) continue;
        p.base = named(art.base, order);
        p.bubble = art.bubble;
        p.book = {art.book, kBookScale};
        p.bubblePlus = art.bubblePlus;
        // Keeps the table's order, and the list holds just the layers in use: none for the cake,
        // three for the juice.
        for (const LayerArt& l : art.layers)
            if (!l.image.empty()) p.layers.push_back({named(l.image, order), l.anchor, l.position, l.scale, l.z});
        break;
    }
    return p;
}

std::string thumbnailName(int scene, int category, int item) {
    // Has to come before the lookup, which indexes with `category - 1`. For a code that is no
    // kitchen `categoryCount` is 0, so no category passes.
    if (category < 1 || category > categoryCount(scene) || item < 1 || item > kItemsPerCategory) return {};
    for (const KitchenThumbs& k : kThumbs) {
        if (k.scene != scene) continue;
        const ThumbArt& art = k.byCategory[category - 1];
        // Catches a category that `kKitchens` allows but this kitchen's row has no art for, which
        // would otherwise give a name starting with an underscore.
        if (art.prefix.empty()) return {};
        // A borrowed strip changes the category number but not the item. Donut category 4, item 7
        // gives CupCakeDecoSubThmb_6_7.png; donut category 5, item 7 keeps its own number:
        // DonetDecoSubThmb_5_7.png.
        return fmt::format("{}_{}_{}.png", art.prefix, art.category != 0 ? art.category : category, item);
    }
    return {};
}

ThumbLayout bubbleThumbs(int count) { return layoutFor(kBubbleThumbs, count); }
ThumbLayout bookThumbs(int count) { return layoutFor(kBookThumbs, count); }

}  // namespace orders
