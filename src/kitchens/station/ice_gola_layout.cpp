// The ice-gola kitchen's world as it stands at set-up. Tools that come in later wait 1000 beside
// the place where they are used; within one parent, equal z draws in the order of the table.

#include "kitchens/station/ice_gola_maker_view.h"

namespace station {

using kitchen::Kind;
using kitchen::Look;
using kitchen::Piece;

namespace {

// The stations look their sprites up by these names, and the shapes, bottles, items and ice layers
// by a name built from a number, so a row cannot be renamed or dropped without changing those
// loops. A row with a parent is placed within that parent: golaShape at (172, 146) travels with
// golaBlock, and whatever lies on decoPlate goes along when the plate is boxed. The offset of 1000
// has to equal the slide of the station: machineBody waits at 585 - 1000 = -415 and a move by 1000
// brings it to 585, while trayPanel waits at 2150 and moves by -1000.
constexpr Piece kEquipment[] = {
    // The ice machine, its handle and crank, the tray of ice and the cup it fills.
    {"machineBody", "IceGola_Machine_1.png", {}, {585 - 1000, -623}, 0, Look::hidden},
    {"iceFlow", "IceGola_IceFlaw_Anim_1.png", {}, {584, -652}, 0, Look::hidden},
    {"iceFill", "IceGola_Use_Ice_1.png", {}, {575, -455}, 0, Look::hidden},
    {"crank", "IceGola_Use_HandleAnim_1.png", {}, {576, -408}, 0, Look::hidden},
    {"handle", "IceGola_Machine_Handle.png", {}, {595 - 1000, -440}, 0, Look::hidden},
    {"machinePlate", "IceGola_Machine_plat.png", {}, {591 - 1000, -733}, 0, Look::hidden},
    {"iceLayer1", "IceGola_IceAnim_1.png", {}, {593, -702}, 0, Look::clear},
    {"iceLayer2", "IceGola_IceAnim_2.png", {}, {593, -702}, 0, Look::clear},
    {"iceLayer3", "IceGola_IceAnim_3.png", {}, {593, -702}, 0, Look::clear},
    {"iceLayer4", "IceGola_IceAnim_4.png", {}, {593, -702}, 0, Look::clear},
    {"iceLayer5", "IceGola_IceAnim_5.png", {}, {593, -702}, 0, Look::clear},
    {"iceLayer6", "IceGola_IceAnim_6.png", {}, {593, -702}, 0, Look::clear},
    {"iceLayer7", "IceGola_IceAnim_7.png", {}, {593, -702}, 0, Look::clear},
    {"iceLayer8", "IceGola_IceAnim_8.png", {}, {593, -702}, 0, Look::clear},
    {"machineFront", "IceGola_Machine_2.png", {}, {585 - 1000, -623}, 2, Look::hidden},
    {"trayPanel", "IceGola_PnlPlat.png", {}, {1150 + 1000, -744}, 0, Look::hidden},
    {"iceTray", "IceGola_Pnl_Ice.png", {}, {1150 + 1000, -720}, 10, Look::hidden},

    // The shapes, the gola block and the tool that presses it.
    {"shapeDone", "CommonDoneButton.png", {}, {1190, 443}, 0, Look::hidden},
    {"shapePanel", "JM_GlassPanel.png", {}, {1443, 159}},
    {"shape1", "IceGola_S2_PnlShap_1.png", {}, {1309, 376}},
    {"shape2", "IceGola_S2_PnlShap_2.png", {}, {1439, 323}},
    {"shape3", "IceGola_S2_PnlShap_3.png", {}, {1301, 105}},
    {"shape4", "IceGola_S2_PnlShap_4.png", {}, {1397, 27}},
    {"shape5", "IceGola_S2_PnlShap_5.png", {}, {1512, 20}},
    {"shapePanelFront", "JM_GlassPanelFront.png", {}, {1443, 159}},
    {"golaPlate", "IceGola_S2_Plat.png", {}, {915 - 1000, -14}, 0, Look::hidden},
    {"golaBlock", "IceGola_S2_GolaAnim_1.png", {}, {922 - 1000, 45}, 0, Look::hidden},
    {"golaShape", "IceGola_S2_Shap_1.png", "golaBlock", {172, 146}, -1},
    {"pressTool", "IceGola_PnlTool.png", {}, {670 - 1000, -80}, 0, Look::hidden},
    {"shapeBurst", "GolaCngPart.plist", {}, {100000, 100000}, 50, Look::shown, 0, Kind::burst},
    {"crackBurst", "IceCrackParticle.plist", {}, {922, 40}, 50, Look::shown, 0, Kind::burst},

    // The colours, and the plate that the gola is coloured, decorated and boxed on.
    {"colourDone", "CommonDoneButton.png", {}, {2664, 82}, 0, Look::hidden},
    {"colourPanelBack", "Ice_ColorPanel_1.png", {}, {2151, -185}},
    {"bottle1", "IceGola_ColorBottol_1_1.png", {}, {1770, -63}},
    {"bottle2", "IceGola_ColorBottol_2_1.png", {}, {1849, -37}},
    {"bottle3", "IceGola_ColorBottol_3_1.png", {}, {1948, -11}},
    {"bottle4", "IceGola_ColorBottol_4_1.png", {}, {2057, -5}},
    {"bottle5", "IceGola_ColorBottol_5_1.png", {}, {2168, -2}},
    {"bottle6", "IceGola_ColorBottol_6_1.png", {}, {2278, -1}},
    {"bottle7", "IceGola_ColorBottol_7_1.png", {}, {2390, 2}},
    {"bottle8", "IceGola_ColorBottol_8_1.png", {}, {2452, -13}, 3},
    {"bottle9", "IceGola_ColorBottol_9_1.png", {}, {2487, -67}, 3},
    {"bottle10", "IceGola_ColorBottol_10_1.png", {}, {2521, -120}, 3},
    {"colourPanelFront", "Ice_ColorPanel_2.png", {}, {2151, -185}, 2},
    {"decoPlate", "IceGola_Deco_Plat_1.png", {}, {2198 - 1000, -335}, 5, Look::hidden},
    {"boxBack", "PakingPart_Back_6.png", "decoPlate", {280, 293}, -1, Look::flat},
    {"decoBase", "IceGola_Deco_UseItm_1_Back_1.png", "decoPlate", {290, 184}, 0, Look::hidden},
    {"decoGola", "IceGola_Deco_Use_Gola_1.png", "decoPlate", {291, 251}},
    {"decoColour", "IceGola_Deco_Use_Color_1_1.png", "decoPlate", {291, 251}, 0, Look::clear},
    {"plateFront", "IceGola_Deco_Plat_2.png", "decoPlate", {}, 4, Look::shown, 0, Kind::sprite, true},
    {"plateShadow", "IceGola_Deco_Plat_Shadow.png", "decoPlate", {281, 157}, -1},
    {"boxLid", "PakingPart_Up_6.png", "decoPlate", {280, 293}, 10, Look::flat},
    {"pourStream", "IceGola_BottolColor_Liq_1_1.png", {}, {2191, -109}, 11, Look::hidden},
    {"item1", "IceGola_Deco_UseItm_1_1.png", "decoPlate", {286, 160}, 0, Look::hidden},
    {"item2", "IceGola_Deco_UseItm_2_1.png", "decoPlate", {409, 120}, 2, Look::hidden},
    {"item3", "IceGola_Deco_UseItm_3_1_1.png", "decoPlate", {291, 246}, 0, Look::hidden},
    {"item4", "IceGola_Deco_UseItm_4_1.png", "decoPlate", {277, 145}, 0, Look::hidden},
    {"item5", "IceGola_Deco_UseItm_5_1.png", "decoPlate", {268, 284}, 0, Look::hidden},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run and nothing is copied.
// Its z values settle what covers what: bottles 1 to 7 at 0 lie behind colourPanelFront at 2,
// bottles 8 to 10 at 3 lie in front of it, and pourStream at 11 stays over a held bottle at 10.
// The shape burst stands far outside the world until chooseShape moves it to the block, whereas
// crackBurst already has its place close to (922, 45), where the block ends its slide.
std::span<const Piece> golaEquipment() { return kEquipment; }

}  // namespace station
