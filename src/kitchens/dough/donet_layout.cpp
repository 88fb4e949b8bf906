// The donut kitchen's world as it stands at set-up. The tools that slide in wait 1000 beside (or
// below) the place where they are used; within one parent, equal z draws in the order of the table.

#include "kitchens/dough/donet_making_view.h"

namespace dough {

using kitchen::Kind;
using kitchen::Look;
using kitchen::Piece;

namespace {

// The offset stays written apart from the place of use: the pan is used at x 921 and waits at 921
// - 1000 = -79, the mixing bowl is used at y -673 and waits at -673 - 1000 = -1673. To move where
// a tool is used, change the first number and leave the 1000 alone. A row that names a parent
// gives its position within that parent, so the butter pieces travel with the pan; each parent's
// row stands above its children's. Row order matters in the bowls: mixBowlFront has to stay the
// last child of mixBowl, or contents of equal z would draw over the bowl's front.
constexpr Piece kEquipment[] = {
    {"spoon", "MakingSpoonPenal.png", {}, {849, 252}},
    {"spoonStand", "SpoonStand.png", {}, {705, 256}, 2},
    {"stove", "MakingViewStove_1.png", {}, {852, -26}},
    {"fire", "MakingViewStove_Fire_1.png", {}, {855, 9}, 0, Look::hidden},
    {"knob", "MakingViewStove_Btn_1.png", {}, {972, -63}},
    {"pan", "MakingPanBack.png", {}, {921 - 1000, 31}, 1, Look::hidden},
    {"panPiece1", "PanInButter_1.png", "pan", {120, 174}, 1, Look::flat},
    {"panPiece2", "PanInButter_2.png", "pan", {120, 174}, 1, Look::flat},
    {"panPiece3", "PanInButter_3.png", "pan", {120, 174}, 1, Look::flat},
    {"panPiece4", "PanInButter_4.png", "pan", {120, 174}, 1, Look::flat},
    {"melted", "PanInButter_Anim_2.png", "pan", {121, 98}, 1, Look::clear, 1},
    {"stoveGas", "GasPartical.plist", "pan", {115, 114}, 2, Look::shown, 0, Kind::burst},
    {"panRim", "MakingPanUp.png", "pan", {}, 2, Look::shown, 0, Kind::sprite, true},
    {"panStream", "PanButterFlow_1.png", "pan", {-25, 75}, 2, Look::clear, 0, Kind::sprite, false, 60},
    {"board", "PanButterPanle.png", {}, {528 - 1000, -12}, 2, Look::hidden},
    {"boardPiece1", "PanButterPanle_1.png", "board", {80, 133}, 2, Look::shown, 1},
    {"boardPiece2", "PanButterPanle_2.png", "board", {124, 98}, 2, Look::shown, 1},
    {"boardPiece3", "PanButterPanle_3.png", "board", {137, 72}, 2, Look::shown, 1},
    {"boardPiece4", "PanButterPanle_4.png", "board", {146, 92}, 2, Look::shown, 1},
    {"butterBowl", "ChoclateBowlBack.png", {}, {525 - 1000, 3}, 2, Look::hidden},
    {"butterInBowl", "ButterBowlMix.png", "butterBowl", {79, 85}, 2, Look::clear, 1},
    {"butterBowlRim", "ChoclateBowlUp.png", "butterBowl", {}, 2, Look::shown, 1, Kind::sprite, true},
    {"ovenFan", "OvenFan.png", {}, {910, -283}},
    {"ovenFanCover", "OvenFanCover.png", {}, {910, -283}},
    {"ovenTray", "OvenTray.png", {}, {903, -338}},
    {"ovenButton", "OvenBtn.png", {}, {1247, -493}, 2},
    {"ovenBar", "OvenProgressBar.png", {}, {1247, -315}, 2, Look::shown, 1, Kind::bar, false, 0, {1, 0}, {0, 1}},
    {"ovenSmoke", "OvenSmoke.png", {}, {926, -334}, 2, Look::clear},
    {"ovenDoor", "OvenDoor_1.png", {}, {926, -334}, 2},
    {"scale", "WaigthMachine.png", {}, {756, -694 - 1000}, 2, Look::hidden},
    {"sugarBowl", "SugerBowl_Back.png", {}, {760 - 1000, -595}, 2, Look::hidden},
    {"sugarInBowl", "SugerBowlInSuger.png", "sugarBowl", {}, 0, Look::clear, 0, Kind::sprite, true},
    {"sugarBowlFront", "SugerBowl_Up.png", "sugarBowl", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"sugarStream", "SugerBowlAnim_1.png", {}, {768, -567}, 3, Look::clear},
    {"sugarBag", "Suger_Bag.png", {}, {1118 + 1000, -595}, 2, Look::hidden},
    {"flourBag", "FlourBag.png", {}, {1118 + 1000, -595}, 0, Look::hidden},
    {"cocoaBag", "ChoklateFlorBag.png", {}, {1118 + 1000, -595}, 0, Look::hidden},
    {"mixBowl", "FloarBowal_Back_1.png", {}, {772, -673 - 1000}},
    {"eggLiquid1", "Bowl_EggLiqude.png", "mixBowl", {128, 116}, 0, Look::clear},
    {"eggLiquid2", "Bowl_EggLiqude.png", "mixBowl", {169, 119}, 0, Look::clear},
    {"bowlFlour", "BowlInFlor_Animation_1.png", "mixBowl", {149, 117}, 0, Look::clear},
    {"bowlCocoa", "BowlInChoclateFlor.png", "mixBowl", {144, 162}, 0, Look::clear},
    {"bowlSalt", "BowlInSloat.png", "mixBowl", {146, 173}, 0, Look::clear},
    {"bowlSugar", "FloarBowlInSuger.png", "mixBowl", {141, 135}, 0, Look::clear},
    {"bowlVanilla", "Venila_Drop.png", "mixBowl", {146, 192}, 0, Look::clear},
    {"bowlButter", "FloarBowlInButter_Animation_1.png", "mixBowl", {155, 133}, 0, Look::clear},
    {"bowlMilk", "WaterBowlAnim_1.png", "mixBowl", {141, 159}, 0, Look::clear},
    {"mixture", "SandWhichMixAnim_1.png", "mixBowl", {155, 131}, 0, Look::clear},
    {"mixBowlFront", "FloarBowal_Frent.png", "mixBowl", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"sieveFalling", "CharniDown_Animation_1.png", {}, {769, -590}, 0, Look::clear},
    {"sieve", "FlowerCharni_1.png", {}, {772 - 1000, -473}, 3, Look::hidden},
    {"sieveFlour", "FlowerCharni_3.png", "sieve", {}, 0, Look::clear, 0, Kind::sprite, true},
    {"butterStream", "ButterBowlFlow_1.png", {}, {780, -564}, 3, Look::clear},
    {"eggDish", "EggPenalDish.png", {}, {1139 + 1000, -698}, 0, Look::hidden},
    {"egg1", "EggOnDish.png", "eggDish", {89, 104}},
    {"egg2", "EggOnDish.png", "eggDish", {133, 72}},
    {"flourSpoon", "FlourSpoon_1.png", {}, {1205 + 1000, -751}, 3, Look::hidden},
    {"spoonFalling", "SpoonFloaarAnim_1.png", "flourSpoon", {4, -22}, 0, Look::clear},
    {"spoonFull", "FlourSpoon_2.png", "flourSpoon", {}, 0, Look::clear, 0, Kind::sprite, true},
    {"mixer", "ChoclateMixer_1.png", {}, {824 + 1000, -440}, 5, Look::hidden},
    {"salt", "Salt_Bottel_Panle.png", {}, {1105 + 1000, -660}, 5, Look::hidden},
    {"saltPouring", "saltPouring01.plist", "salt", {55, 124}, 4, Look::shown, 0, Kind::burst, false, 120},
    {"vanilla", "VanilaBottel.png", {}, {1112 + 1000, -635}, 5, Look::hidden},
    {"vanillaCap", "VanilaBottelCap.png", {}, {1107 + 1000, -541}, 5, Look::hidden},
    {"milkJug", "JM_MilkJug_1.png", {}, {1125 + 1000, -630}, 5, Look::hidden},
    {"milkStream", "JM_Jug_MilkAnim_1.png", {}, {760, -527}, 5, Look::clear},
    {"table", "FloarTabel.png", {}, {1040 + 1000, -700}, 2, Look::hidden},
    {"dough", "SendWhichPenalAnimation_0.png", {}, {1040, -695}, 2, Look::hidden},
    {"pin", "FlorStick_Anim_1.png", {}, {1040, -672 - 1000}, 2, Look::hidden},
    {"cutter", "DonetBibu_1.png", {}, {560 - 1000, -623}, 5, Look::hidden},
    {"dish", "ShapeDish.png", {}, {537 - 1000, -668}, 2, Look::hidden},
    {"raw", "DonetPenalAnimation_9.png", "dish", {225, 147}, 2, Look::hidden},
    {"baked", "DonetComplate_0.png", "dish", {228, 139}, 2, Look::clear},
    {"steam", "GasPartical.plist", "baked", {}, 2, Look::shown, 0.5f, Kind::burst, true},
    {"barFrame", "ToolProgressSprite.png", {}, {1100, 240 + 1000}, 5},
    {"toolBar", "ToolProgressBar.png", "barFrame", {}, 0, Look::shown, 1, Kind::bar, true},
};

// The plate of finished donuts, with a layer per decoration category and the box around it.
constexpr Piece kProduct[] = {
    {"plate", "DonetDecortionMain.png", {}, {2195, -340 - 1000}, 0, Look::hidden},
    {"boxBack", "PakingPart_Back_4.png", "plate", {209, 301}, -1, Look::flat},
    {"item1", "DonetDecorationItem_1_0.png", "plate", {215, 173}, 1, Look::shown, 1},
    {"item2", "DonetDecorationItem_2_0.png", "plate", {218, 180}, 2, Look::shown, 1},
    {"item3", "DonetDecorationItem_3_0.png", "plate", {213, 175}, 3, Look::shown, 1},
    {"item4", "DonetDecorationItem_4_0.png", "plate", {201, 188}, 4, Look::shown, 1},
    {"item5", "DonetDecorationItem_5_0.png", "plate", {198, 195}, 5, Look::shown, 1},
    {"boxFront", "PakingPart_Up_4.png", "plate", {209, 301}, 10, Look::flat},
};

}  // namespace

// Hands out a view of the table, not a copy: the array is constexpr at namespace scope, so it
// lives as long as the program and the span never dangles. The length comes from the array, so a
// new row needs no count changed elsewhere. buildEquipment() builds layout_ from these rows before
// it hands that layout to the recipe. Some rows share one place of use: the sugar, flour and cocoa
// bags all belong at (1118, -595) and wait at x 2118, so two of them brought in together would
// overlap.
std::span<const Piece> equipment() { return kEquipment; }
// DonetMakingView looks these rows up by string: "plate", "boxBack", "boxFront", and "item1" to
// "item5" put together from a category number. A row renamed here must be renamed there too, and
// the compiler does not notice a mismatch. The other rows are children of the plate, so moving the
// plate carries the decorations and the box with it; it starts at y -340 - 1000 = -1340. The z
// values give the stacking: the box back at -1, the category layers at 1 to 5, each above the one
// before, and the box front at 10, over them all.
std::span<const Piece> product() { return kProduct; }

}  // namespace dough
