// The sandwich kitchen's world as it stands at set-up: the donut kitchen's equipment with the
// sandwich's own cutter and cake, the knife that splits it, and the cake's two layers with the
// ice cream's box, scoop and knife.

#include "kitchens/dough/donet_making_view.h"
#include "kitchens/dough/sandwich_making_view.h"

namespace dough {

using kitchen::Kind;
using kitchen::Look;
using kitchen::Piece;

namespace {

constexpr Piece kChanged[] = {
    {"cutter", "SandWichBibu_1.png", {}, {534 - 1000, -697}, 5, Look::hidden},
    {"raw", "SendWhichPenalAnimation_9.png", "dish", {225, 108}, 2, Look::hidden, 1},
    {"baked", "SandWichComplate_0.png", "dish", {219, 170}, 2, Look::clear, 1},
};

// The baked cake's two halves stand apart on the dish once it is at the knife; the knife cuts
// between them, along the markers.
constexpr Piece kCutting[] = {
    {"bottomHalf", "SandWichComplate_1.png", {}, {938, 15}, 6, Look::clear},
    {"knife", "SandWhichKinfe.png", {}, {597 - 1000, -26}, 6, Look::hidden},
    {"topHalf", "SandWichComplate_2.png", {}, {938, 15}, 7, Look::clear},
    {"mark1", "SettingItem2.png", {}, {829, 67}, -100, Look::hidden},
    {"mark2", "SettingItem2.png", {}, {829, 67}, -100, Look::hidden},
    {"mark3", "SettingItem2.png", {}, {873, 50}, -100, Look::hidden},
    {"mark4", "SettingItem2.png", {}, {913, 24}, -100, Look::hidden},
    {"mark5", "SettingItem2.png", {}, {964, 2}, -100, Look::hidden},
    {"mark6", "SettingItem2.png", {}, {1015, -7}, -100, Look::hidden},
    {"mark7", "SettingItem2.png", {}, {1051, 15}, -100, Look::hidden},
};

// The lower layer carries the spread, the topping, the smoothed ice cream and the scoops; the
// upper layer its two categories and the box's lid.
constexpr Piece kProduct[] = {
    {"base", "DecorationVBradDown.png", {}, {2205, -372 - 1000}, 0, Look::hidden},
    {"boxBack", "PakingPart_Back_2.png", "base", {242, 223}, -1, Look::flat},
    {"item1", "SandWDcoration_1_0.png", "base", {250, 133}, 1, Look::shown, 1},
    {"item2", "SandWDcoration_2_0.png", "base", {250, 175}, 2, Look::shown, 1},
    {"cream1", "SandWDcoration_3_0_1.png", "base", {251, 183}, 4, Look::flat},
    {"cream2", "SandWDcoration_3_0_2.png", "base", {247, 182}, 3, Look::flat},
    {"cream3", "SandWDcoration_3_0_3.png", "base", {247, 182}, 2, Look::flat},
    {"creamProbe", "SandWDcoration_3_0_0.png", "base", {247, 182}, 5, Look::hidden},
    {"scoop1", "SandWDcoration_3_0_0.png", "base", {329, 198}, 4, Look::flat},
    {"scoop2", "SandWDcoration_3_0_0.png", "base", {241, 217}, 3, Look::flat},
    {"scoop3", "SandWDcoration_3_0_0.png", "base", {166, 249}, 2, Look::flat},
    {"top", "DecorationVBradUp.png", {}, {2207, -277}, 10, Look::hidden},
    {"item4", "SandWDcoration_4_0.png", "top", {160, 52}, 0, Look::shown, 1},
    {"item5", "SandWDcoration_5_0.png", "top", {165, 70}, 0, Look::shown, 1},
    {"boxFront", "PakingPart_Up_2.png", "top", {170, 88}, 10, Look::flat},
    {"iceBox", "IceCreamBox_Up.png", {}, {1885 - 1000, -190}, 2, Look::hidden},
    {"fill0", "IceCreamInBox_1_0.png", "iceBox", {}, 2, Look::shown, 1, Kind::sprite, true},
    {"fill1", "IceCreamInBox_1_1.png", "iceBox", {}, 2, Look::shown, 1, Kind::sprite, true},
    {"fill2", "IceCreamInBox_1_2.png", "iceBox", {}, 2, Look::shown, 1, Kind::sprite, true},
    {"fill3", "IceCreamInBox_1_3.png", "iceBox", {}, 2, Look::shown, 1, Kind::sprite, true},
    {"iceBoxBack", "IceCreamBox_Back.png", "iceBox", {}, 2, Look::shown, 1, Kind::sprite, true},
    {"scoopRest", "IceCreamSpponPenal.png", {}, {2209 - 1000, -146}, 2, Look::hidden},
    {"scoopHeld", "IceCreamSpponMove_1.png", {}, {2209 - 1000, -146}, 2, Look::hidden},
    {"scoopEmpty", "SpoonIceCream_0.png", "scoopHeld", {}, -1, Look::clear, 1, Kind::sprite, true},
    {"scoopFull", "SpoonIceCream_1.png", "scoopHeld", {}, -1, Look::clear, 1, Kind::sprite, true},
    {"spreader", "IceCreamKnifePenal.png", {}, {1845 - 1000, -430}, 10, Look::hidden},
};

}  // namespace

std::span<const Piece> sandwichEquipment() {
    static const std::vector<Piece> table = kitchen::changedTable(
        equipment(), {.changed = kChanged, .removed = {}, .insertAfter = "steam", .inserted = kCutting});
    return table;
}
std::span<const Piece> sandwichProduct() { return kProduct; }

}  // namespace dough
