// The juice kitchen's world as it stands at set-up. Tools that come in later wait 1000 beside (or
// above) the place where they are used; within one parent, equal z draws in the order of the table.

#include "kitchens/station/juice_making_view.h"

namespace station {

using kitchen::Kind;
using kitchen::Look;
using kitchen::Piece;

namespace {

// Rows are found again by name, through calls such as layout_.sprite("jugCap"), and the numbered
// ones through names put together at run time, such as jugIce1 to jugIce6 or deco1 to deco5, so a
// renamed row needs its lookups changed too. A child's row stands below its parent's. Layers rely
// on z together with row order: jug is at 0, milkStream at 2 and jugFront at 3, so the milk falls
// between the jug's back and front. The slices go down from 10 to 3, which puts slice1 foremost;
// knife shares its 10 but comes later, and so draws over it.
constexpr Piece kEquipment[] = {
    {"toolFrame", "ToolProgressSprite.png", {}, {643, 442 + 1000}},
    {"toolBar", "ToolProgressBar.png", "toolFrame", {}, 0, Look::shown, 1, Kind::bar, true},

    // The fruit: three baskets, the board with its pieces, the whole fruit in slices, the knives.
    {"basket1", "JM_FruitBasket_1.png", {}, {806, -582 + 1000}, 0, Look::hidden},
    {"basketFruit1_1", "JM_Basket_Fruit_1.png", "basket1", {56, 86}},
    {"basketFruit1_2", "JM_Basket_Fruit_1.png", "basket1", {126, 86}},
    {"basketFruit1_3", "JM_Basket_Fruit_1.png", "basket1", {94, 75}},
    {"basketFront1", "JM_FruitBasket_2.png", "basket1", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"basket2", "JM_FruitBasket_1.png", {}, {990, -582 + 1000}, 0, Look::hidden},
    {"basketFruit2_1", "JM_Basket_Fruit_2.png", "basket2", {58, 98}},
    {"basketFruit2_2", "JM_Basket_Fruit_2.png", "basket2", {125, 106}},
    {"basketFruit2_3", "JM_Basket_Fruit_2.png", "basket2", {95, 82}},
    {"basketFront2", "JM_FruitBasket_2.png", "basket2", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"basket3", "JM_FruitBasket_1.png", {}, {1173, -582 + 1000}, 0, Look::hidden},
    {"basketFruit3_1", "JM_Basket_Fruit_3.png", "basket3", {63, 82}},
    {"basketFruit3_2", "JM_Basket_Fruit_3.png", "basket3", {125, 84}},
    {"basketFruit3_3", "JM_Basket_Fruit_3.png", "basket3", {97, 70}},
    {"basketFront3", "JM_FruitBasket_2.png", "basket3", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"board", "JM_Wood_Plat.png", {}, {669 - 1000, -722}, 0, Look::hidden},
    {"piece1", "JM_UseFruit_3_Peace.png", "board", {424, 114}, 0, Look::flat},
    {"piece2", "JM_UseFruit_3_Peace.png", "board", {408, 114}, 0, Look::flat},
    {"piece3", "JM_UseFruit_3_Peace.png", "board", {394, 114}, 0, Look::flat},
    {"piece4", "JM_UseFruit_3_Peace.png", "board", {379, 114}, 0, Look::flat},
    {"piece5", "JM_UseFruit_3_Peace.png", "board", {363, 114}, 0, Look::flat},
    {"piece6", "JM_UseFruit_3_Peace.png", "board", {349, 114}, 0, Look::flat},
    {"piece7", "JM_UseFruit_3_Peace.png", "board", {331, 114}, 0, Look::flat},
    {"boardFruit", "JM_UseFruit_1.png", {}, {571, -702}, 0, Look::flat},
    {"slice1", "JM_UseFruit_3_1.png", {}, {571, -702}, 10, Look::hidden},
    {"slice2", "JM_UseFruit_3_2.png", {}, {571, -702}, 9, Look::hidden},
    {"slice3", "JM_UseFruit_3_3.png", {}, {571, -702}, 8, Look::hidden},
    {"slice4", "JM_UseFruit_3_4.png", {}, {571, -702}, 7, Look::hidden},
    {"slice5", "JM_UseFruit_3_5.png", {}, {571, -702}, 6, Look::hidden},
    {"slice6", "JM_UseFruit_3_6.png", {}, {571, -702}, 5, Look::hidden},
    {"slice7", "JM_UseFruit_3_7.png", {}, {571, -702}, 4, Look::hidden},
    {"slice8", "JM_UseFruit_3_8.png", {}, {571, -702}, 3, Look::hidden},
    {"leaf", "JM_UseFruit_1_Leaf.png", {}, {569, -646}, 11, Look::hidden},
    {"knifePanel", "JM_Pnl_Knief_1.png", {}, {520 - 1000, -689}, 15},
    {"knife", "JM_Use_Knief.png", {}, {585, -677 + 1000}, 10, Look::hidden},
    {"plate", "JM_CutFruit_Plat.png", {}, {1120 + 1000, -726}, 0, Look::hidden},
    {"plateFruit1", "JM_Plat_Fruit_3.png", "plate", {70, 118}, 0, Look::flat},
    {"plateFruit2", "JM_Plat_Fruit_3.png", "plate", {63, 75}, 0, Look::flat},
    {"plateFruit3", "JM_Plat_Fruit_3.png", "plate", {137, 70}, 0, Look::flat},
    {"plateFruit4", "JM_Plat_Fruit_3.png", "plate", {127, 126}, 0, Look::flat},
    {"plateFruit5", "JM_Plat_Fruit_3.png", "plate", {184, 109}, 0, Look::flat},
    {"plateFruit6", "JM_Plat_Fruit_3.png", "plate", {65, 110}, 0, Look::flat},
    {"plateFruit7", "JM_Plat_Fruit_3.png", "plate", {124, 81}, 0, Look::flat},

    // The blender and its jug, with everything that goes into the jug.
    {"blender", "JM_Mixure.png", {}, {656, 20}},
    {"jug", "JM_Mixure_Jug_1.png", {}, {672, 202}},
    {"jugFruit", "JM_Mixure_Jug_Fruit_1.png", "jug", {85, 63}, 0, Look::clear},
    {"jugIce1", "JM_Single_Ice.png", "jug", {94, 285}, 0, Look::hidden},
    {"jugIce2", "JM_Single_Ice.png", "jug", {53, 282}, 0, Look::hidden},
    {"jugIce3", "JM_Single_Ice.png", "jug", {126, 268}, 0, Look::hidden},
    {"jugIce4", "JM_Single_Ice.png", "jug", {54, 253}, 0, Look::hidden},
    {"jugIce5", "JM_Single_Ice.png", "jug", {108, 248}, 0, Look::hidden},
    {"jugIce6", "JM_Single_Ice.png", "jug", {82, 260}, 0, Look::hidden},
    {"jugMilk1", "JM_MixureJug_MilkAnim_1.png", "jug", {106, -1}, 0, Look::clear},
    {"jugMilk2", "JM_MixureJug_MilkAnim_2.png", "jug", {106, -1}, 0, Look::clear},
    {"jugMilk3", "JM_MixureJug_MilkAnim_3.png", "jug", {106, -1}, 0, Look::clear},
    {"jugMilk4", "JM_MixureJug_MilkAnim_4.png", "jug", {106, -1}, 0, Look::clear},
    {"jugMilk5", "JM_MixureJug_MilkAnim_5.png", "jug", {106, -1}, 0, Look::clear},
    {"jugButter", "JM_MixureJug_Butter.png", "jug", {80, 147}, 0, Look::flat},
    {"jugBlend", "JM_Mixure_Anim_1_1.png", "jug", {106, 5}, 0, Look::clear},
    {"jugInner", "JM_Mixure_Jug_2.png", "jug", {}, 0, Look::hidden, 0, Kind::sprite, true},
    {"jugFront", "JM_Mixure_Jug_2.png", {}, {672, 202}, 3},
    {"jugCap", "JM_Mixure_Jug_Cap_1.png", {}, {660, 302}, 3},
    {"blenderButton", "JM_Mixure_Btn_1.png", "blender", {87, 60}},
    {"iceBowl", "JM_IceBowl_1.png", {}, {983 + 1000, -3}, 0, Look::hidden},
    {"milkJug", "JM_MilkJug_1.png", {}, {998 + 1000, 41}, 0, Look::hidden},
    {"butterPanel", "JM_Pnl_Butter_1.png", {}, {975 + 1000, -17}, 0, Look::hidden},
    {"saltPanel", "JM_Pnl_Salt_1.png", {}, {997 + 1000, -1}, 0, Look::hidden},
    {"bowlIce", "JM_IceBowl_Ice.png", "iceBowl", {}},
    {"iceBowlFront", "JM_IceBowl_2.png", "iceBowl", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"saltStream", "JM_Salt_Anim_1.png", "saltPanel", {34, 214}, 0, Look::hidden, 0, Kind::sprite, false, 155},
    {"butterPiece", "JM_Use_Butter.png", {}, {100000, 100000}, 15},
    {"milkStream", "JM_Jug_MilkAnim_1.png", {}, {650, 244}, 2, Look::hidden},

    // The glasses, and the one that is filled, decorated and boxed.
    {"glassDone", "CommonDoneButton.png", {}, {1190, 443}, 0, Look::hidden},
    {"glassPanel", "JM_GlassPanel.png", {}, {1443, 159}},
    {"choice1", "JM_Pnl_Glass_1.png", {}, {1330, 392 - 100}},
    {"choice2", "JM_Pnl_Glass_2.png", {}, {1449, 323 - 100}},
    {"choice3", "JM_Pnl_Glass_3.png", {}, {1580, 320 - 100}},
    {"choice4", "JM_Pnl_Glass_4.png", {}, {1320, 85 - 100}},
    {"choice5", "JM_Pnl_Glass_5.png", {}, {1441, 40 - 100}},
    {"choice6", "JM_Pnl_Glass_6.png", {}, {1574, 28 - 100}},
    {"glassPanelFront", "JM_GlassPanelFront.png", {}, {1443, 159}},
    {"towel", "JM_GlassTowel.png", {}, {973, -22}},
    {"glass", "JM_UseGlass_1_1.png", {}, {975, -64}, 0, Look::flat},
    {"glassStream", "S3_MixLiqAnim_1_1.png", "glass", {88, 300}, 0, Look::hidden, 1.3f},
    {"juice1", "JM_UseGlass_Juice_1_1.png", "glass", {86, 159}, 0, Look::shown, 0, Kind::bar, false, 0, {1, 0}, {0, 1}},
    {"juice2", "JM_UseGlass_Juice_2_1.png", "glass", {83, 155}, 0, Look::shown, 0, Kind::bar, false, 0, {1, 0}, {0, 1}},
    {"juice3", "JM_UseGlass_Juice_3_1.png", "glass", {83, 201}, 0, Look::shown, 0, Kind::bar, false, 0, {1, 0}, {0, 1}},
    {"juice4", "JM_UseGlass_Juice_4_1.png", "glass", {86, 147}, 0, Look::shown, 0, Kind::bar, false, 0, {1, 0}, {0, 1}},
    {"juice5", "JM_UseGlass_Juice_5_1.png", "glass", {85, 72}, 0, Look::shown, 0, Kind::bar, false, 0, {1, 0}, {0, 1}},
    {"juice6", "JM_UseGlass_Juice_6_1.png", "glass", {83, 46}, 0, Look::shown, 0, Kind::bar, false, 0, {1, 0}, {0, 1}},
    {"deco1", "JM_Deco_Itms_1_1.png", "glass", {84, 327}, 0, Look::flat},
    {"deco2", "JM_Deco_Itms_2_1.png", "glass", {85, 321}, 0, Look::flat},
    {"deco3", "JM_Deco_Itms_3_1.png", "glass", {93, 350}, 0, Look::flat},
    {"deco4", "JM_Deco_Itms_4_1.png", "glass", {149, 340}, 0, Look::flat},
    {"deco5", "JM_Deco_Itms_5_1.png", "glass", {25, 327}, 0, Look::flat},
    {"glassFront", "JM_UseGlass_1_2.png", "glass", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"glassShadow", "JM_UseGlass_Shadow.png", "glass", {}, -1, Look::shown, 0, Kind::sprite, true},
    {"boxBack", "PakingPart_Back_3.png", "glass", {96, 235}, -1, Look::flat},
    {"boxLid", "PakingPart_Up_3.png", "glass", {96, 235}, 10, Look::flat},
};

}  // namespace

// The span points straight at the constant table, which has static storage, so it stays valid for
// the whole run and carries its own length: a new row needs no count changed elsewhere. The rows
// are read-only and describe just the starting state. What moves, scales or fades during play is
// the node built from a row, so a position here, such as 669 - 1000 = -331 for the board's x, is
// where the piece waits and not where it is used.
std::span<const Piece> juiceEquipment() { return kEquipment; }

}  // namespace station
