// The cupcake kitchen's world as it stands at set-up. Tools that come in later wait 1000 beside
// (or above) the place where they are used; within one parent, equal z draws in the order of the
// table.

#include "kitchens/station/cupcake_making_view.h"

namespace station {

using kitchen::Kind;
using kitchen::Look;
using kitchen::Piece;

namespace {

constexpr Piece kScenery[] = {
    {"spoon", "MakingSpoonPenal.png", {}, {849, 252}},
    {"spoonStand", "SpoonStand.png", {}, {705, 256}},
    {"ovenFan", "OvenFan.png", {}, {910, -283}},
    {"ovenFanCover", "OvenFanCover.png", {}, {910, -283}},
    {"ovenShelf", "OvenTray.png", {}, {903, -338}},
    {"ovenButton", "OvenBtn.png", {}, {1247, -493}},
    {"ovenBar", "OvenProgressBar.png", {}, {1247, -315}, 0, Look::shown, 1, Kind::bar, false, 0, {1, 0}, {0, 1}},
    {"ovenSmoke", "OvenSmoke.png", {}, {926, -334}, 2, Look::clear},
    {"ovenDoor", "OvenDoor_1.png", {}, {926, -334}},
};

constexpr Piece kEquipment[] = {
    // The strawberry: its basket, the board, the knives and the plate its pieces go onto.
    {"basket", "JM_FruitBasket_1.png", {}, {990, -582 + 1000}, 0, Look::hidden},
    {"basketFruit1", "JM_Basket_Fruit_1.png", "basket", {56, 86}},
    {"basketFruit2", "JM_Basket_Fruit_1.png", "basket", {126, 86}},
    {"basketFruit3", "JM_Basket_Fruit_1.png", "basket", {94, 75}},
    {"basketFront", "JM_FruitBasket_2.png", "basket", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"board", "JM_Wood_Plat.png", {}, {669 - 1000, -722}, 0, Look::hidden},
    {"piece1", "JM_UseFruit_1_Peace.png", "board", {424, 114}, 0, Look::flat},
    {"piece2", "JM_UseFruit_1_Peace.png", "board", {408, 114}, 0, Look::flat},
    {"piece3", "JM_UseFruit_1_Peace.png", "board", {394, 114}, 0, Look::flat},
    {"piece4", "JM_UseFruit_1_Peace.png", "board", {379, 114}, 0, Look::flat},
    {"boardFruit", "JM_UseFruit_1.png", {}, {571, -702}, 0, Look::flat},
    {"slice1", "JM_UseFruit_3_1.png", {}, {571, -702}, 10, Look::hidden},
    {"slice2", "JM_UseFruit_3_2.png", {}, {571, -702}, 9, Look::hidden},
    {"slice3", "JM_UseFruit_3_3.png", {}, {571, -702}, 8, Look::hidden},
    {"slice4", "JM_UseFruit_3_4.png", {}, {571, -702}, 7, Look::hidden},
    {"slice5", "JM_UseFruit_3_5.png", {}, {571, -702}, 6, Look::hidden},
    {"leaf", "JM_UseFruit_1_Leaf.png", {}, {569, -646}, 11, Look::hidden},
    {"knifePanel", "JM_Pnl_Knief_1.png", {}, {520 - 1000, -689}, 15},
    {"knife", "JM_Use_Knief.png", {}, {585, -677 + 1000}, 10, Look::hidden},
    {"plate", "JM_CutFruit_Plat.png", {}, {1120 + 1000, -726}, 0, Look::hidden},
    {"plateFruit1", "JM_Plat_Fruit_1.png", "plate", {74, 103}, 0, Look::flat},
    {"plateFruit2", "JM_Plat_Fruit_1.png", "plate", {87, 76}, 0, Look::flat},
    {"plateFruit3", "JM_Plat_Fruit_1.png", "plate", {136, 115}, 0, Look::flat},
    {"plateFruit4", "JM_Plat_Fruit_1.png", "plate", {151, 79}, 0, Look::flat},

    // The mixing bowl and what goes into it: eggs, flour through the sifter, sugar, the fruit.
    {"bowl", "FloarBowal_Back_1.png", {}, {778 - 1000, -674}},
    {"eggLiquid1", "Bowl_EggLiqude.png", "bowl", {128, 116}, 0, Look::clear},
    {"eggLiquid2", "Bowl_EggLiqude.png", "bowl", {169, 119}, 0, Look::clear},
    {"bowlSugar", "CupCake_Bowl_Sugar.png", "bowl", {152, 180}, 0, Look::clear},
    {"bowlFlour", "BowlInFlor_Animation_6.png", "bowl", {149, 117}, 0, Look::clear},
    {"bowlStrawberry", "CupCake_Bowl_Srabery.png", "bowl", {149, 135}, 0, Look::clear},
    {"bowlBatter", "CupCake_BowlMixing_Animation_1.png", "bowl", {152, 118}, 0, Look::clear},
    {"flourFall", "CharniDown_Animation_1.png", {}, {773, -587}, 0, Look::clear},
    {"sifter", "FlowerCharni_1.png", {}, {777 - 1000, -464}, 3, Look::hidden},
    {"sifterFlour", "FlowerCharni_3.png", "sifter", {}, 0, Look::clear, 0, Kind::sprite, true},
    {"bowlFront", "FloarBowal_Frent.png", "bowl", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"eggDish", "EggPenalDish.png", {}, {1101 + 1000, -710}, 0, Look::hidden},
    {"dishEgg1", "EggOnDish.png", "eggDish", {89, 104}},
    {"dishEgg2", "EggOnDish.png", "eggDish", {133, 72}},
    {"flourBag", "FlourBag.png", {}, {1135 + 1000, -619}, 0, Look::hidden},
    {"flourSpoon", "FlourSpoon_1.png", {}, {1221 + 1000, -756}, 3, Look::hidden},
    {"flourPour", "SpoonFloaarAnim_1.png", "flourSpoon", {4, -22}, 0, Look::clear},
    {"spoonFlour", "FlourSpoon_2.png", "flourSpoon", {}, 0, Look::clear, 0, Kind::sprite, true},
    {"whisk", "ChoclateMixer_1.png", {}, {827 + 1000, -487}, 0, Look::hidden},
    {"sugarBowl", "CupCake_SugarBowl.png", {}, {1123 + 1000, -654}, 0, Look::hidden},
    {"sugarSpoon", "CupCake_SugarSpoon_1.png", {}, {1142 + 1000, -768}, 3, Look::hidden},
    {"spoonSugar", "CupCake_SugarSpoon_3.png", "sugarSpoon", {}, 0, Look::clear, 0, Kind::sprite, true},
    {"sugarPour", "CupCake_SugarAnim_1.png", "sugarSpoon", {37, -7}, 0, Look::hidden},

    // The piping bag standing in its glass, the ribbon that ties it and the colours.
    {"bag2", "CupCake_Bag_2.png", {}, {625, 117}, 0, Look::hidden},
    {"batterGlass", "CupCake_Glass_Back.png", {}, {625, 117}, 0, Look::hidden},
    {"bag1", "CupCake_Bag_1.png", {}, {625, 117}, 0, Look::hidden},
    {"glassBatter", "CupCake_Glass_Liq_1.png", {}, {625, 117}, 0, Look::hidden},
    {"bag3", "CupCake_Bag_3.png", {}, {625, 117}, 0, Look::hidden},
    {"bag4", "CupCake_Bag_4.png", {}, {625, 117}, 2, Look::hidden},
    {"pourStream", "CupCake_Bowl_Liq_Flow_1.png", {}, {667, 127}, 1, Look::hidden},
    {"glassFront", "CupCake_Glass_Front.png", {}, {625, 117}, 0, Look::hidden},
    {"bagRibbon", "CupCake_Use_Ribin.png", "bag1", {144, 282}, 0, Look::hidden},
    {"ribbonPanel", "CupCake_Pnl_Ribin.png", {}, {960 + 1000, -44}, 10, Look::hidden},
    {"colourPanel", "Decoration_SubPenal.png", {}, {1255 + 1000, 166}, 0, Look::hidden},
    {"colourDone", "CommonDoneButton.png", {}, {1121, 435}, 2, Look::hidden, 0.8f},

    // The tray of liners, the bag that pipes into them.
    {"tray", "CupCake_Plat_Back.png", {}, {607 + 1000, -684}, 0, Look::hidden, 1},
    {"linerBatter", "CupCake_Plat_Cupcake_1.png", "tray", {170, 71}, 0, Look::flat},
    {"bakedCupcakes", "CupCake_Plat_Cupcake_2.png", "tray", {169, 150}, 0, Look::clear},
    {"trayFront", "CupCake_Plat_Front.png", "tray", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"bagPanel", "CupCake_Pnl_Liq_Bag_1.png", {}, {1045 + 1000, -667}, 0, Look::hidden, 1},
    {"pipingBag", "CupCake_Liq_Bag_1.png", {}, {100000, 100000}, 0, Look::hidden, 0.7f},
    {"icingFlow", "CupCake_Liq_Bag_Flow.png", "pipingBag", {146, 57}, -1, Look::hidden, 1.3f},

    // The cupcake that is decorated, its item layers and its box.
    {"decoCupcake", "CupCake_Deco_UseItms_1_0.png", {}, {2209, -349}, 0, Look::flat},
    {"boxBack", "PakingPart_Back_4.png", "decoCupcake", {187, 324}, -1, Look::flat},
    {"item2", "CupCake_Deco_UseItms_2_1.png", "decoCupcake", {177, 315}, 2, Look::hidden},
    {"item3", "CupCake_Deco_UseItms_3_1.png", "decoCupcake", {184, 316}, 2, Look::hidden},
    {"item4", "CupCake_Deco_UseItms_4_1.png", "decoCupcake", {183, 420}, 2, Look::hidden},
    {"item5", "CupCake_Deco_UseItms_5_1.png", "decoCupcake", {180, 300}, 2, Look::hidden},
    {"item6", "CupCake_Deco_UseItms_6_1.png", "decoCupcake", {208, 307}, 2, Look::hidden},
    {"cakeTop", "CupCake_Decoration_Cake.png", "decoCupcake", {181, 1304}, 0, Look::hidden},
    {"cupFront", "CupCake_Deco_Cup_Front_0.png", "decoCupcake", {}, 7, Look::shown, 0, Kind::sprite, true},
    {"boxLid", "PakingPart_Up_4.png", "decoCupcake", {187, 324}, 10, Look::flat},
};

}  // namespace

std::span<const Piece> cupcakeScenery() { return kScenery; }
std::span<const Piece> cupcakeEquipment() { return kEquipment; }

}  // namespace station
