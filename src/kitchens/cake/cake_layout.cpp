// The cake kitchen's world as it stands at set-up. The tools that slide in wait 1000 beside the
// place where they are used; within one parent, equal z draws in the order of the table.

#include "kitchens/cake/cake_making_view.h"

namespace cake {

using kitchen::Kind;
using kitchen::Look;
using kitchen::Piece;

namespace {

// Each row gives a piece's name, image, parent, place and z; an empty parent puts the piece
// straight into the world, and a child's place is counted from its parent. Pieces are looked up by
// name, so renaming a row means changing its users too: "ovenGas" is the default burst name of
// buildEquipmentFrom(). Each parent stands above its children. The flour bowl's contents and its
// front share z 0, so the front must come last to cover them, as tinFront does for batter and
// cake. The pan waits at x 921 - 1000 = -79, the bar frame above its place at y 240 + 1000 = 1240.
constexpr Piece kEquipment[] = {
    {"spoon", "MakingSpoonPenal.png", {}, {849, 252}},
    {"spoonStand", "SpoonStand.png", {}, {705, 256}, 2},
    {"stove", "MakingViewStove_1.png", {}, {852, -26}},
    {"fire", "MakingViewStove_Fire_1.png", {}, {855, 9}, 0, Look::hidden},
    {"knob", "MakingViewStove_Btn_1.png", {}, {972, -63}},
    {"pan", "MakingPanBack.png", {}, {921 - 1000, 31}, 1, Look::hidden},
    {"panPiece1", "PanInChoclate_1.png", "pan", {120, 174}, 1, Look::flat},
    {"panPiece2", "PanInChoclate_2.png", "pan", {120, 174}, 1, Look::flat},
    {"panPiece3", "PanInChoclate_3.png", "pan", {120, 174}, 1, Look::flat},
    {"panPiece4", "PanInChoclate_4.png", "pan", {120, 174}, 1, Look::flat},
    {"melted", "PanInChoclate_Anim_2.png", "pan", {121, 98}, 1, Look::clear, 1},
    {"stoveGas", "GasPartical.plist", "pan", {115, 114}, 2, Look::shown, 0, Kind::burst},
    {"panRim", "MakingPanUp.png", "pan", {}, 2, Look::shown, 0, Kind::sprite, true},
    {"panStream", "PanChoclateFlow_1.png", "pan", {-25, 75}, 2, Look::clear, 0, Kind::sprite, false, 60},
    {"panel", "PanChoclatePanle.png", {}, {536 - 1000, 95}, 2, Look::hidden},
    {"panelPiece1", "PanChoclatePanle_1.png", "panel", {41, 229}, 2, Look::shown, 1},
    {"panelPiece2", "PanChoclatePanle_2.png", "panel", {82, 229}, 2, Look::shown, 1},
    {"panelPiece3", "PanChoclatePanle_3.png", "panel", {121, 229}, 2, Look::shown, 1},
    {"panelPiece4", "PanChoclatePanle_4.png", "panel", {162, 229}, 2, Look::shown, 1},
    {"chocBowl", "ChoclateBowlBack.png", {}, {525 - 1000, 3}, 2, Look::hidden},
    {"chocInBowl", "ChoclateBowlMix.png", "chocBowl", {80, 84}, 2, Look::clear, 1},
    {"chocBowlRim", "ChoclateBowlUp.png", "chocBowl", {}, 2, Look::shown, 1, Kind::sprite, true},
    {"ovenFan", "OvenFan.png", {}, {910, -283}},
    {"ovenFanCover", "OvenFanCover.png", {}, {910, -283}},
    {"ovenTray", "OvenTray.png", {}, {903, -338}},
    {"ovenButton", "OvenBtn.png", {}, {1247, -493}, 2},
    {"ovenBar", "OvenProgressBar.png", {}, {1247, -315}, 2, Look::shown, 0, Kind::bar, false, 0, {1, 0}, {0, 1}},
    {"ovenSmoke", "OvenSmoke.png", {}, {926, -334}, 2, Look::clear},
    {"ovenDoor", "OvenDoor_1.png", {}, {926, -334}, 2},
    {"flourBowl", "FloarBowal_Back_1.png", {}, {517, -677}},
    {"eggLiquid1", "Bowl_EggLiqude.png", "flourBowl", {128, 116}, 0, Look::clear},
    {"eggLiquid2", "Bowl_EggLiqude.png", "flourBowl", {169, 119}, 0, Look::clear},
    {"bowlFlour", "BowlInFlor_Animation_1.png", "flourBowl", {149, 117}, 0, Look::clear},
    {"bowlChoc", "FloarBowlInChoklate_Animation_1.png", "flourBowl", {149, 117}, 0, Look::clear},
    {"batter", "Flor_BowlMixing_Animation_1.png", "flourBowl", {149, 117}, 0, Look::clear},
    {"sieveFalling", "CharniDown_Animation_1.png", {}, {513, -590}, 0, Look::clear},
    {"sieve", "FlowerCharni_1.png", {}, {516 - 1000, -474}, 3, Look::hidden},
    {"sieveFlour", "FlowerCharni_3.png", "sieve", {}, 0, Look::clear, 0, Kind::sprite, true},
    {"chocStream", "ChoclateBowlFlow_1.png", {}, {523, -573}, 2, Look::clear},
    {"flourBowlFront", "FloarBowal_Frent.png", "flourBowl", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"eggDish", "EggPenalDish.png", {}, {1880, -700}, 0, Look::hidden},
    {"egg1", "EggOnDish.png", "eggDish", {89, 104}},
    {"egg2", "EggOnDish.png", "eggDish", {133, 72}},
    {"flourBag", "FlourBag.png", {}, {1860, -635}, 0, Look::hidden},
    {"flourSpoon", "FlourSpoon_1.png", {}, {1986, -780}, 3, Look::hidden},
    {"spoonFalling", "SpoonFloaarAnim_1.png", "flourSpoon", {4, -22}, 0, Look::clear},
    {"spoonFull", "FlourSpoon_2.png", "flourSpoon", {}, 0, Look::clear, 0, Kind::sprite, true},
    {"mixer", "ChoclateMixer_1.png", {}, {1565, -438}, 5, Look::hidden},
    {"tin", "OvenBowal_2.png", {}, {1914, -671}, 0, Look::hidden},
    {"tinBatter", "OvenBowal_Cack.png", "tin", {179, 166}, 0, Look::clear},
    {"tinCake", "OvenBowal_Cack_1.png", "tin", {183, 194}, 0, Look::clear},
    {"ovenGas", "GasPartical.plist", "tin", {183, 294}, 2, Look::shown, 0, Kind::burst},
    {"batterStream", "FlorFlow_Animation_1.png", {}, {898, -545}, 4, Look::clear},
    {"tinFront", "OvenBowal_3.png", "tin", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"barFrame", "ToolProgressSprite.png", {}, {1100, 240 + 1000}, 5},
    {"toolBar", "ToolProgressBar.png", "barFrame", {}, 0, Look::shown, 0, Kind::bar, true},
};

// All the other rows hang from the plate, so moving, scaling or hiding that one node takes the
// decorations and the box along; productNodes() and the decoration and boxing steps therefore name
// just the plate as the product. Decoration category c draws on the piece "item" plus c, so
// category 3 needs the row "item3", and its starting image is the category's item image with item
// number 0. The z values keep the box around the cake: its back at 0 lies behind items 1 to 6, and
// its front at 10 covers them. A new decoration layer has to stay between those two.
constexpr Piece kProduct[] = {
    {"plate", "CackDecorationPlate.png", {}, {2198, -1382}, 0, Look::hidden},
    {"boxBack", "PakingPart_Back_2.png", "plate", {198, 250}, 0, Look::flat},
    {"item1", "CackDecorationItem_1_0.png", "plate", {207, 194}, 1, Look::shown, 1},
    {"item2", "CackDecorationItem_2_0.png", "plate", {207, 143}, 2, Look::shown, 1},
    {"item3", "CackDecorationItem_3_0.png", "plate", {207, 238}, 3, Look::shown, 1},
    {"item4", "CackDecorationItem_4_0.png", "plate", {207, 260}, 4, Look::shown, 1},
    {"item5", "CackDecorationItem_5_0.png", "plate", {207, 261}, 5, Look::shown, 1},
    {"item6", "CackDecorationItem_6_0.png", "plate", {214, 317}, 6, Look::shown, 1},
    {"boxFront", "PakingPart_Up_2.png", "plate", {198, 250}, 10, Look::flat},
};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run and nobody has
// to own or free the rows. Its length comes from the array, so an added row needs no count
// changed.
std::span<const Piece> equipment() { return kEquipment; }
// Kept apart from the equipment because buildProduct() lays these rows through layout_.build()
// directly, while the equipment goes through buildEquipmentFrom(), which also takes the stove and
// the oven from it.
std::span<const Piece> product() { return kProduct; }

}  // namespace cake
