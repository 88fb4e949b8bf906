// The cupcake kitchen's world as it stands at set-up. Tools that come in later wait 1000 beside
// (or above) the place where they are used; within one parent, equal z draws in the order of the
// table.

#include "kitchens/station/cupcake_making_view.h"

namespace station {

using kitchen::Kind;
using kitchen::Look;
using kitchen::Piece;

namespace {

// These nine fixed pieces are built by buildEquipment and have no parent, so each is placed and
// drawn on its own. Row order matters where pieces share a spot: ovenFan and ovenFanCover both
// stand at (910, -283) with z 0, so the cover, listed second, draws over the fan. The smoke shares
// (926, -334) with the door and is listed before it, yet its z of 2 puts it in front. buildProduct
// later looks up ovenDoor and ovenButton by name to reset their tags, so a rename here has to be
// repeated there.
constexpr Piece kScenery[] = {
    {"spoon", "MakingSpoonPenal.png", {}, {849, 252}},
    {"spoonStand", "SpoonStand.png", {}, {705, 256}},
    {"ovenFan", "OvenFan.png", {}, {910, -283}},
    {"ovenFanCover", "OvenFanCover.png", {}, {910, -283}},
    {"ovenShelf", "OvenTray.png", {}, {903, -338}},
    {"ovenButton", "OvenBtn.png", {}, {1247, -493}},
    {"ovenProgress", "OvenProgressBar.png", {}, {1247, -315}, 0, Look::shown, 1, Kind::bar, false, 0, {1, 0}, {0, 1}},
    {"ovenSmoke", "OvenSmoke.png", {}, {926, -334}, 2, Look::clear},
    {"ovenDoor", "OvenDoor_1.png", {}, {926, -334}},
};

// Parents are listed before their children, and a child's position is relative to its parent.
// Waiting places are written as sums so the place of use stays readable: fruitPlate rests at 1120
// + 1000 = 2120 and belongs at 1120. Closing pieces such as bowlFront come last among their
// siblings at z 0, so they cover what lies inside. The five fruitStages share one spot with z
// falling from 10 to 6, so an earlier stage covers the later ones. On the cupcake, boxBack is at
// -1, the items at 2, cupFront at 7 and boxLid at 10.
constexpr Piece kEquipment[] = {
    // The strawberry: its basket, the board, the knives and the plate its pieces go onto.
    {"fruitBasket", "JM_FruitBasket_1.png", {}, {990, -582 + 1000}, 0, Look::hidden},
    {"basketFruits1", "JM_Basket_Fruit_1.png", "fruitBasket", {56, 86}},
    {"basketFruits2", "JM_Basket_Fruit_1.png", "fruitBasket", {126, 86}},
    {"basketFruits3", "JM_Basket_Fruit_1.png", "fruitBasket", {94, 75}},
    {"basketFront", "JM_FruitBasket_2.png", "fruitBasket", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"cuttingBoard", "JM_Wood_Plat.png", {}, {669 - 1000, -722}, 0, Look::hidden},
    {"fruitPieces1", "JM_UseFruit_1_Peace.png", "cuttingBoard", {424, 114}, 0, Look::flat},
    {"fruitPieces2", "JM_UseFruit_1_Peace.png", "cuttingBoard", {408, 114}, 0, Look::flat},
    {"fruitPieces3", "JM_UseFruit_1_Peace.png", "cuttingBoard", {394, 114}, 0, Look::flat},
    {"fruitPieces4", "JM_UseFruit_1_Peace.png", "cuttingBoard", {379, 114}, 0, Look::flat},
    {"boardFruit", "JM_UseFruit_1.png", {}, {571, -702}, 0, Look::flat},
    {"fruitStages1", "JM_UseFruit_3_1.png", {}, {571, -702}, 10, Look::hidden},
    {"fruitStages2", "JM_UseFruit_3_2.png", {}, {571, -702}, 9, Look::hidden},
    {"fruitStages3", "JM_UseFruit_3_3.png", {}, {571, -702}, 8, Look::hidden},
    {"fruitStages4", "JM_UseFruit_3_4.png", {}, {571, -702}, 7, Look::hidden},
    {"fruitStages5", "JM_UseFruit_3_5.png", {}, {571, -702}, 6, Look::hidden},
    {"fruitLeaf", "JM_UseFruit_1_Leaf.png", {}, {569, -646}, 11, Look::hidden},
    {"leafKnife", "JM_Pnl_Knief_1.png", {}, {520 - 1000, -689}, 15},
    {"chopKnife", "JM_Use_Knief.png", {}, {585, -677 + 1000}, 10, Look::hidden},
    {"fruitPlate", "JM_CutFruit_Plat.png", {}, {1120 + 1000, -726}, 0, Look::hidden},
    {"plateFruits1", "JM_Plat_Fruit_1.png", "fruitPlate", {74, 103}, 0, Look::flat},
    {"plateFruits2", "JM_Plat_Fruit_1.png", "fruitPlate", {87, 76}, 0, Look::flat},
    {"plateFruits3", "JM_Plat_Fruit_1.png", "fruitPlate", {136, 115}, 0, Look::flat},
    {"plateFruits4", "JM_Plat_Fruit_1.png", "fruitPlate", {151, 79}, 0, Look::flat},

    // The mixing bowl and what goes into it: eggs, flour through the sifter, sugar, the fruit.
    {"mixingBowl", "FloarBowal_Back_1.png", {}, {778 - 1000, -674}},
    {"eggLiquids1", "Bowl_EggLiqude.png", "mixingBowl", {128, 116}, 0, Look::clear},
    {"eggLiquids2", "Bowl_EggLiqude.png", "mixingBowl", {169, 119}, 0, Look::clear},
    {"bowlSugar", "CupCake_Bowl_Sugar.png", "mixingBowl", {152, 180}, 0, Look::clear},
    {"bowlFlour", "BowlInFlor_Animation_6.png", "mixingBowl", {149, 117}, 0, Look::clear},
    {"bowlStrawberry", "CupCake_Bowl_Srabery.png", "mixingBowl", {149, 135}, 0, Look::clear},
    {"bowlBatter", "CupCake_BowlMixing_Animation_1.png", "mixingBowl", {152, 118}, 0, Look::clear},
    {"flourFall", "CharniDown_Animation_1.png", {}, {773, -587}, 0, Look::clear},
    {"sifter", "FlowerCharni_1.png", {}, {777 - 1000, -464}, 3, Look::hidden},
    {"sifterFlour", "FlowerCharni_3.png", "sifter", {}, 0, Look::clear, 0, Kind::sprite, true},
    {"bowlFront", "FloarBowal_Frent.png", "mixingBowl", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"eggDish", "EggPenalDish.png", {}, {1101 + 1000, -710}, 0, Look::hidden},
    {"dishEggs1", "EggOnDish.png", "eggDish", {89, 104}},
    {"dishEggs2", "EggOnDish.png", "eggDish", {133, 72}},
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
    {"bagLayers2", "CupCake_Bag_2.png", {}, {625, 117}, 0, Look::hidden},
    {"batterGlass", "CupCake_Glass_Back.png", {}, {625, 117}, 0, Look::hidden},
    {"bagLayers1", "CupCake_Bag_1.png", {}, {625, 117}, 0, Look::hidden},
    {"glassBatter", "CupCake_Glass_Liq_1.png", {}, {625, 117}, 0, Look::hidden},
    {"bagLayers3", "CupCake_Bag_3.png", {}, {625, 117}, 0, Look::hidden},
    {"bagLayers4", "CupCake_Bag_4.png", {}, {625, 117}, 2, Look::hidden},
    {"pourStream", "CupCake_Bowl_Liq_Flow_1.png", {}, {667, 127}, 1, Look::hidden},
    {"glassFront", "CupCake_Glass_Front.png", {}, {625, 117}, 0, Look::hidden},
    {"bagRibbon", "CupCake_Use_Ribin.png", "bagLayers1", {144, 282}, 0, Look::hidden},
    {"ribbonPanel", "CupCake_Pnl_Ribin.png", {}, {960 + 1000, -44}, 10, Look::hidden},
    {"colourPanel", "Decoration_SubPenal.png", {}, {1255 + 1000, 166}, 0, Look::hidden},
    {"colourDoneButton", "CommonDoneButton.png", {}, {1121, 435}, 2, Look::hidden, 0.8f},

    // The tray of liners, the bag that pipes into them.
    {"bakingTray", "CupCake_Plat_Back.png", {}, {607 + 1000, -684}, 0, Look::hidden, 1},
    {"linerBatter", "CupCake_Plat_Cupcake_1.png", "bakingTray", {170, 71}, 0, Look::flat},
    {"bakedCupcakes", "CupCake_Plat_Cupcake_2.png", "bakingTray", {169, 150}, 0, Look::clear},
    {"trayFront", "CupCake_Plat_Front.png", "bakingTray", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"bagPanel", "CupCake_Pnl_Liq_Bag_1.png", {}, {1045 + 1000, -667}, 0, Look::hidden, 1},
    {"pipingBag", "CupCake_Liq_Bag_1.png", {}, {100000, 100000}, 0, Look::hidden, 0.7f},
    {"icingFlow", "CupCake_Liq_Bag_Flow.png", "pipingBag", {146, 57}, -1, Look::hidden, 1.3f},

    // The cupcake that is decorated, its item layers and its box.
    {"decoCupcake", "CupCake_Deco_UseItms_1_0.png", {}, {2209, -349}, 0, Look::flat},
    {"boxBack", "PakingPart_Back_4.png", "decoCupcake", {185, 346}, -1, Look::flat},
    {"itemLayers2", "CupCake_Deco_UseItms_2_1.png", "decoCupcake", {177, 315}, 2, Look::hidden},
    {"itemLayers3", "CupCake_Deco_UseItms_3_1.png", "decoCupcake", {184, 316}, 2, Look::hidden},
    {"itemLayers4", "CupCake_Deco_UseItms_4_1.png", "decoCupcake", {183, 420}, 2, Look::hidden},
    {"itemLayers5", "CupCake_Deco_UseItms_5_1.png", "decoCupcake", {180, 300}, 2, Look::hidden},
    {"itemLayers6", "CupCake_Deco_UseItms_6_1.png", "decoCupcake", {208, 307}, 2, Look::hidden},
    {"cakeTop", "CupCake_Decoration_Cake.png", "decoCupcake", {181, 1304}, 0, Look::hidden},
    {"cupFront", "CupCake_Deco_Cup_Front_0.png", "decoCupcake", {}, 7, Look::shown, 0, Kind::sprite, true},
    {"boxLid", "PakingPart_Up_4.png", "decoCupcake", {185, 346}, 10, Look::flat},
};

}  // namespace

// The span points straight at the constexpr table, which has static storage, so it stays valid for
// the whole run and copies no rows. Its length comes from the array itself: a new row is picked up
// without a count to keep. The table sits in an unnamed namespace, so other source files reach it
// through this function. Build it before the equipment, because buildProduct expects the oven door
// and button to be there when it sets their tags.
std::span<const Piece> cupcakeScenery() { return kScenery; }
// Returned in table order, which the caller has to keep, since parents precede children and equal
// z draws by row. Some rows are tied to numbers in the view: decoCupcake's (2209, -349) is written
// again in decorationTable for the bursts, and cakeTop's (181, 1304) equals kCakeTopFrom, from
// which it drops 1000 to (181, 304). Moving either row alone would put the burst beside the
// cupcake or make the top jump as it appears. The names are lookup keys too, and itemLayers2 to
// itemLayers6 are formed from the category number.
std::span<const Piece> cupcakeEquipment() { return kEquipment; }

}  // namespace station
