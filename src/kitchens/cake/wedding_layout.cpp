// The wedding-cake kitchen's world: the cake kitchen's, with three tins of three sizes in place of
// the one, the oven's tray drawn over what stands on it, and the plate with the three-tier cake and
// the sprites its decoration shows on.

#include "kitchens/cake/cake_making_view.h"
#include "kitchens/cake/wedding_cake_making_view.h"

namespace cake {

using kitchen::Kind;
using kitchen::Look;
using kitchen::Piece;

namespace {

constexpr Piece kChanged[] = {
    {"ovenTray", "OvenTray.png", {}, {903, -338}, 2},
    {"batterStream", "FlorFlow_Animation_1.png", {}, {1189, -600}, 4, Look::clear},
};

// Tin 1 is the largest and goes at the bottom of the cake; they wait 1000 to the right.
constexpr Piece kTins[] = {
    {"tin1", "WeddingOvenBowal_1_1.png", {}, {2192, -697}, 0, Look::hidden},
    {"tinBatter1", "WeddingOvenBowal_Cack_1.png", "tin1", {88, 86}, 0, Look::clear},
    {"tinCake1", "WeddingOvenBowal_Cack_1_1.png", "tin1", {90, 90}, 0, Look::clear},
    {"tinSteam1", "GasPartical.plist", "tin1", {90, 90}, 2, Look::shown, 0, Kind::burst},
    {"tinFront1", "WeddingOvenBowal_1_3.png", "tin1", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"tin2", "WeddingOvenBowal_2_1.png", {}, {1988, -706}, 0, Look::hidden},
    {"tinBatter2", "WeddingOvenBowal_Cack_2.png", "tin2", {115, 117}, 0, Look::clear},
    {"tinCake2", "WeddingOvenBowal_Cack_2_1.png", "tin2", {117, 130}, 0, Look::clear},
    {"tinSteam2", "GasPartical.plist", "tin2", {117, 130}, 2, Look::shown, 0, Kind::burst},
    {"tinFront2", "WeddingOvenBowal_2_3.png", "tin2", {}, 0, Look::shown, 0, Kind::sprite, true},
    {"tin3", "WeddingOvenBowal_3_1.png", {}, {1732, -702}, 0, Look::hidden},
    {"tinBatter3", "WeddingOvenBowal_Cack_3.png", "tin3", {143, 143}, 0, Look::clear},
    {"tinCake3", "WeddingOvenBowal_Cack_3_1.png", "tin3", {144, 160}, 0, Look::clear},
    {"tinSteam3", "GasPartical.plist", "tin3", {144, 165}, 2, Look::shown, 0, Kind::burst},
    {"tinFront3", "WeddingOvenBowal_3_3.png", "tin3", {}, 0, Look::shown, 0, Kind::sprite, true},
};

// The cake kitchen's one tin, which the three replace.
constexpr std::string_view kCakeTin[] = {"tin", "tinBatter", "tinCake", "ovenGas", "tinFront"};

// The tiered categories' sprites all stand on the tiers' three places; the tiers above the first
// show the same pictures smaller (the sizes are set when the plate is built).
constexpr Piece kProduct[] = {
    {"plate", "CackDecorationPlate_1.png", {}, {2198, -1382}, 0, Look::hidden},
    {"boxBack", "PakingPart_Back_6.png", "plate", {213, 315}, 0, Look::flat},
    {"cakeBase", "WeddingCackDecorationItem_1_11.png", "plate", {213, 119}, 0, Look::shown, 1},
    {"c1t1", "WeddingCackDecorationItem_1_0.png", "plate", {213, 182}, 1, Look::shown, 1},
    {"c1t2", "WeddingCackDecorationItem_1_0.png", "plate", {212, 285}, 3, Look::shown, 1},
    {"c1t3", "WeddingCackDecorationItem_1_0.png", "plate", {213, 376}, 5, Look::shown, 1},
    {"c2t1", "WeddingCackDecorationItem_2_0.png", "plate", {213, 182}, 2, Look::shown, 1},
    {"c2t2", "WeddingCackDecorationItem_2_0.png", "plate", {212, 285}, 3, Look::shown, 1},
    {"c2t3", "WeddingCackDecorationItem_2_0.png", "plate", {213, 376}, 5, Look::shown, 1},
    {"c3t1", "WeddingCackDecorationItem_3_0.png", "plate", {213, 182}, 3, Look::shown, 1},
    {"c3t2", "WeddingCackDecorationItem_3_0.png", "plate", {212, 285}, 4, Look::shown, 1},
    {"c3t3", "WeddingCackDecorationItem_3_0.png", "plate", {213, 376}, 6, Look::shown, 1},
    {"item4", "WeddingCackDecorationItem_4_0.png", "plate", {212, 260}, 7, Look::shown, 1},
    {"item5", "WeddingCackDecorationItem_5_0.png", "plate", {212, 260}, 8, Look::shown, 1},
    {"item6", "WeddingCackDecorationItem_6_0.png", "plate", {214, 425}, 9, Look::shown, 1},
    {"item7", "WeddingCackDecorationItem_7_0.png", "plate", {215, 432}, 10, Look::shown, 1},
    {"item8", "WeddingCackDecorationItem_8_0.png", "plate", {216, 492}, 11, Look::shown, 1},
    {"boxFront", "PakingPart_Up_6.png", "plate", {213, 315}, 15, Look::flat},
};

}  // namespace

std::vector<Piece> weddingEquipment() {
    return kitchen::changedTable(equipment(),
                                 {.changed = kChanged, .removed = kCakeTin, .insertAfter = "tin", .inserted = kTins});
}

std::span<const Piece> weddingProduct() { return kProduct; }

}  // namespace cake
