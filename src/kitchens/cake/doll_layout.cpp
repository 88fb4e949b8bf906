// The doll-cake kitchen's world: the cake kitchen's, with the dome tin in place of the round one,
// the batter's stream where the dome's mouth is, and the turntable that the cake is turned out
// onto.

#include "kitchens/cake/cake_making_view.h"
#include "kitchens/cake/doll_cake_making_view.h"

namespace cake {

using kitchen::Kind;
using kitchen::Look;
using kitchen::Piece;

namespace {

constexpr Piece kChanged[] = {
    {"tin", "DollOvenBowal_2.png", {}, {1914, -671}, 0, Look::hidden},
    {"tinBatter", "DollOvenBowal_Cack.png", "tin", {134, 212}, 0, Look::clear},
    {"tinCake", "DollOvenBowal_Cack_1.png", "tin", {133, 190}, 0, Look::clear},
    {"batterStream", "FlorFlow_Animation_1.png", {}, {915, -520}, 4, Look::clear},
    {"tinFront", "DollOvenBowal_3.png", "tin", {}, 0, Look::shown, 0, Kind::sprite, true},
};

constexpr Piece kTurntable[] = {{"turntable", "DollCakeRotat.png", {}, {903, -620}, 4, Look::clear}};

// Categories 1 and 5 share a place (the skirt and what trims it), and so do 3 and 4 (the doll's
// bodice and her crown); the figure stands in for a crown until one is chosen.
constexpr Piece kProduct[] = {
    {"plate", "CackDecorationPlate_1.png", {}, {2198, -1382}, 0, Look::hidden},
    {"boxBack", "PakingPart_Back_9.png", "plate", {200, 340}, 0, Look::flat},
    {"item1", "DollCackDecorationItem_1_0.png", "plate", {195, 209}, 1, Look::shown, 1},
    {"item2", "DollCackDecorationItem_2_0.png", "plate", {182, 393}, 2, Look::shown, 1},
    {"item3", "DollCackDecorationItem_3_0.png", "plate", {195, 483}, 3, Look::shown, 1},
    {"item4", "DollCackDecorationItem_4_0.png", "plate", {195, 483}, 4, Look::shown, 1},
    {"item5", "DollCackDecorationItem_5_0.png", "plate", {195, 209}, 1, Look::shown, 1},
    {"figure", "DollCackDecorationItem_3_11.png", "item3", {}, 0, Look::hidden, 1, Kind::sprite, true},
    {"boxFront", "PakingPart_Up_9.png", "plate", {200, 340}, 10, Look::flat},
};

}  // namespace

std::vector<Piece> dollEquipment() {
    return kitchen::changedTable(equipment(),
                                 {.changed = kChanged, .insertAfter = "batterStream", .inserted = kTurntable});
}

std::span<const Piece> dollProduct() { return kProduct; }

}  // namespace cake
