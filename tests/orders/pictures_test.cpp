// Product pictures and item thumbnails of the kitchen bubble and the order book.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orders/pictures.h"

namespace {

using orders::LayerAnchor;

// A name is built from a kitchen's prefix, a category and the item. When a kitchen borrows a
// category, both prefix and category number are the lender's: category 4 of the cake serves juice
// as 2, sandwich as 5 and donut as 3. The item number passes through unchanged. Spellings such as
// Cooki and Donet are part of the expected names.
TEST(Pictures, Thumbnails) {
    struct Case {
        int scene, category, item;
        // An empty name stands for no picture. The cases step just past each limit: category 7
        // where the cake has 6, and items 0 and 11 around the range 1 to 10.
        const char* name;
    };
    const Case cases[] = {
        {2, 1, 1, "CakeDecoSubThmb_1_1.png"},
        {2, 6, 10, "CakeDecoSubThmb_6_10.png"},
        {3, 2, 5, "CakeDecoSubThmb_4_5.png"},  // borrowed, with the lending kitchen's category
        {3, 5, 2, "JuiceDecoSubThmb_5_2.png"},
        {4, 2, 3, "CakeDecoSubThmb_4_3.png"},
        {4, 3, 1, "CookiDecoSubThmb_3_1.png"},
        {4, 4, 7, "JuiceDecoSubThmb_3_7.png"},
        {5, 3, 2, "SendWhichDecoSubThmb_3_2.png"},
        {5, 4, 2, "CookiDecoSubThmb_3_2.png"},
        {5, 5, 9, "CakeDecoSubThmb_4_9.png"},
        {6, 1, 4, "IceGolaDecoSubThmb_1_4.png"},
        {6, 2, 4, "SendWhichDecoSubThmb_3_4.png"},
        {6, 3, 4, "CakeDecoSubThmb_4_4.png"},
        {7, 3, 1, "CookiDecoSubThmb_3_1.png"},
        {7, 5, 1, "CakeDecoSubThmb_4_1.png"},
        {7, 6, 8, "CupCakeDecoSubThmb_6_8.png"},
        {8, 1, 2, "DonetDecoSubThmb_1_2.png"},
        {8, 2, 2, "CookiDecoSubThmb_3_2.png"},
        {8, 3, 2, "CakeDecoSubThmb_4_2.png"},
        {8, 4, 2, "CupCakeDecoSubThmb_6_2.png"},
        {8, 5, 2, "DonetDecoSubThmb_5_2.png"},
        {9, 5, 10, "DollCakeDecoSubThmb_5_10.png"},
        {10, 3, 6, "WeddingCakeDecoSubThmb_3_6.png"},
        {10, 4, 6, "CakeDecoSubThmb_4_6.png"},
        {10, 8, 6, "WeddingCakeDecoSubThmb_8_6.png"},
        // No picture: a category the kitchen lacks, an item out of range, no kitchen.
        {2, 7, 1, ""},
        {4, 5, 1, ""},
        {10, 9, 1, ""},
        {2, 0, 1, ""},
        {2, 1, 0, ""},
        {2, 1, 11, ""},
        {11, 1, 1, ""},
    };
    // The streamed numbers identify the failing case, which the name alone could not:
    // CookiDecoSubThmb_3_1.png is expected for both kitchen 4 and kitchen 7.
    for (const Case& c : cases)
        EXPECT_EQ(orders::thumbnailName(c.scene, c.category, c.item), c.name)
            << c.scene << " " << c.category << " " << c.item;
}

// The orders set only the kitchen and its extras, because the expected images depend on nothing
// else. Juice with glass 4 and fruit 2 gives JM_UseGlass_4_1.png as the base, while its contents
// image puts the fruit first: 2_4.
TEST(Pictures, ProductPictures) {
    struct Layer {
        const char* image;
        LayerAnchor anchor;
        eng::Vec2 position;
        // Separate factors for each axis, because the upper wedding tiers reuse the bottom tier's
        // image at slightly uneven sizes, such as 0.8218 by 0.8251.
        eng::Vec2 scale;
        // Shadows have -1, and the front pieces of the ice gola and the cupcake have 4 and 7.
        int z;
    };
    struct Case {
        orders::Order order;
        const char* base;
        // Layers are compared index by index, so their order in the list matters as well as their
        // content.
        std::vector<Layer> layers;
        orders::Placement bubble;
        // Only a position, as the scale in the book is the same 0.3 for every kitchen here and is
        // checked once in the loop.
        eng::Vec2 book;
        eng::Vec2 plus;
    };
    const Case cases[] = {
        {{.OrderScene = 2}, "CackDecorationItem_1_0.png", {}, {{110, 113}, 0.3f}, {355, 180}, {181, 122}},
        {{.OrderScene = 3, .OrderExtra1 = 4, .OrderExtra2 = 2},
         "JM_UseGlass_4_1.png",
         {{"JM_UseGlass_Juice_Conterst_2_4.png", LayerAnchor::BaseCentre, {}, {1, 1}, 0},
          {"JM_UseGlass_4_2.png", LayerAnchor::BaseCentre, {}, {1, 1}, 0},
          {"JM_UseGlass_Shadow.png", LayerAnchor::BaseCentre, {}, {1, 1}, -1}},
         {{110, 117}, 0.4f},
         {345, 195},
         {181, 122}},
        {{.OrderScene = 4, .OrderExtra1 = 5}, "DecorationCooki_5.png", {}, {{110, 117}, 0.5f}, {355, 180}, {181, 122}},
        {{.OrderScene = 5},
         "DecorationVBradDown.png",
         {{"DecorationVBradUp.png", LayerAnchor::BaseCentre, {2, 95}, {1, 1}, 0}},
         {{110, 117}, 0.3f},
         {355, 180},
         {181, 122}},
        {{.OrderScene = 6, .OrderExtra1 = 3, .OrderExtra2 = 9},
         "IceGola_Deco_Plat_1.png",
         {{"IceGola_Deco_Use_Color_3_9.png", LayerAnchor::BaseCorner, {291, 251}, {1, 1}, 0},
          {"IceGola_Deco_Plat_2.png", LayerAnchor::BaseCentre, {}, {1, 1}, 4},
          {"IceGola_Deco_Plat_Shadow.png", LayerAnchor::BaseCorner, {281, 157}, {1, 1}, -1}},
         {{110, 117}, 0.2f},
         {350, 180},
         {185, 122}},
        {{.OrderScene = 7},
         "CupCake_Deco_UseItms_1_0.png",
         {{"CupCake_Decoration_Cake.png", LayerAnchor::BaseCorner, {181, 304}, {1, 1}, 0},
          {"CupCake_Deco_Cup_Front_0.png", LayerAnchor::BaseCentre, {}, {1, 1}, 7}},
         {{110, 100}, 0.35f},
         {355, 180},
         {181, 122}},
        {{.OrderScene = 8}, "DonetDecortionMain.png", {}, {{110, 117}, 0.3f}, {355, 180}, {181, 122}},
        {{.OrderScene = 9},
         "CackDecorationPlate_1.png",
         {{"DollCackDecorationItem_1_0.png", LayerAnchor::BaseCorner, {195, 209}, {1, 1}, 0},
          {"DollCackDecorationItem_2_1.png", LayerAnchor::BaseCorner, {182, 393}, {1, 1}, 0},
          {"DollCackDecorationItem_3_1.png", LayerAnchor::BaseCorner, {195, 483}, {1, 1}, 0}},
         {{114, 45}, 0.3f},
         {355, 180},
         {181, 122}},
        {{.OrderScene = 10},
         "CackDecorationPlate_1.png",
         {{"WeddingCackDecorationItem_1_0.png", LayerAnchor::BaseCorner, {213, 182}, {1, 1}, 0},
          {"WeddingCackDecorationItem_1_0.png", LayerAnchor::BaseCorner, {212, 285}, {0.8218f, 0.8251f}, 0},
          {"WeddingCackDecorationItem_1_0.png", LayerAnchor::BaseCorner, {213, 376}, {0.6157f, 0.6188f}, 0}},
         {{110, 75}, 0.25f},
         {340, 140},
         {181, 122}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.OrderScene);
        const orders::ProductPicture p = orders::productPicture(c.order);
        EXPECT_EQ(p.base, c.base);
        // This must be an ASSERT: with fewer layers than expected, the loop below would index past
        // the end of p.layers.
        ASSERT_EQ(p.layers.size(), c.layers.size());
        for (std::size_t i = 0; i < c.layers.size(); ++i) {
            EXPECT_EQ(p.layers[i].image, c.layers[i].image);
            EXPECT_EQ(p.layers[i].anchor, c.layers[i].anchor);
            EXPECT_EQ(p.layers[i].position, c.layers[i].position);
            EXPECT_EQ(p.layers[i].scale, c.layers[i].scale);
            EXPECT_EQ(p.layers[i].z, c.layers[i].z);
        }
        EXPECT_EQ(p.bubble.position, c.bubble.position);
        // A single float is compared with a few units of rounding allowed, while the Vec2 values
        // above go through their own equality operator.
        EXPECT_FLOAT_EQ(p.bubble.scale, c.bubble.scale);
        EXPECT_EQ(p.book.position, c.book);
        EXPECT_FLOAT_EQ(p.book.scale, 0.3f);
        EXPECT_EQ(p.bubblePlus, c.plus);
    }
    // A kitchen number outside 2 to 10 yields an empty picture. A caller can tell by the empty
    // base name; the placements are not checked for this case.
    const orders::ProductPicture none = orders::productPicture({.OrderScene = 11});
    EXPECT_TRUE(none.base.empty());
    EXPECT_TRUE(none.layers.empty());
}

// Both the spots and the scale depend on how many items are shown, so a layout must be fetched for
// the actual count. A single book thumbnail sits at y 175, but the first of two sits at 220 with
// the second 85 below it.
TEST(Pictures, ThumbnailPlaces) {
    const orders::ThumbLayout bubble = orders::bubbleThumbs(3);
    // The three spots are 65 apart in y, with the first item at the highest value.
    EXPECT_EQ(bubble.spots, (std::array<eng::Vec2, 3>{{{245, 175}, {245, 110}, {245, 45}}}));
    EXPECT_FLOAT_EQ(bubble.scale, 0.75f);
    const orders::ThumbLayout book = orders::bookThumbs(2);
    EXPECT_EQ(book.spots[0], (eng::Vec2{505, 220}));
    EXPECT_EQ(book.spots[1], (eng::Vec2{505, 135}));
    EXPECT_FLOAT_EQ(book.scale, 0.8f);
    EXPECT_EQ(orders::bookThumbs(1).spots[0], (eng::Vec2{510, 175}));
    EXPECT_FLOAT_EQ(orders::bubbleThumbs(1).scale, 0.9f);
    // No items gives scale 0, which is a valid call and not an error.
    EXPECT_FLOAT_EQ(orders::bubbleThumbs(0).scale, 0);
}

}  // namespace
