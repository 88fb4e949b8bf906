#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace support {

class HeadlessGame;

/// What a screen must show whole: the product with its plate and box, the customer, and what the
/// player has to press; a building of the map, which scrolls, only uncovered. A panel of the
/// decoration stage may lie under no button but its own icons; a popup's buttons stand on it and
/// across its edge by design.
enum class LayoutRole { product, customer, button, tool, panel, popup, building, hand, text };
std::string_view roleName(LayoutRole role);

/// One thing wrong with a frame as a player sees it.
struct LayoutFault {
    enum class Kind {
        cutOff,   ///< part of `picture`'s drawing lies outside the visible area
        covered,  ///< a HUD control (`by`) is drawn over part of `picture`'s drawing
        gap,      ///< no picture covers this part of the visible area
        spills,   ///< a line of text reaches its bubble's edge or runs out of it
        strip,    ///< the backdrop ends in a strip of another room's wall along the `edge`
    };
    Kind kind = Kind::cutOff;
    std::string scene;  ///< the scene's class name
    std::string stage;  ///< what the caller says the frame shows ("decoration, category 2")
    LayoutRole role = LayoutRole::product;
    std::string picture;  ///< empty for a gap
    std::string by;       ///< the covering HUD control
    eng::Rect drawn;      ///< the opaque part of the picture on screen; for a gap, the gap's box
    float off = 0;        ///< units past the edge; how deep the cover lies; the gap's area in square units; how far
                          ///< the text runs out of its bubble's inner margin; how wide the strip is
    std::string edge;     ///< "left", "right", "bottom", "top" for a cut-off

    /// One line that names the scene, the stage, the shape, the picture and how far it is off.
    std::string text() const;
};

/// Checks the frame the game shows now:
/// - every product picture, the customer, every button partly in view, the kitchen's armed tools
///   and the decoration's panels and Done lie wholly inside the visible area (by their drawn
///   pixels, not their canvas);
/// - no HUD control (coin and star panels, gear, order-book icon, video button...) is drawn over
///   any of them;
/// - every point of the visible area is covered by some picture;
/// - the hint hand is whole in view, and a line in a speech bubble stays inside the bubble's
///   inner margin, under no hand or HUD control;
/// - the customer's order bubble leaves the product with its plate and box clear, and the
///   podium's count the judges, their desk (also under the podium's dim) and the entries.
/// - the syrup bottles of the ice gola, while they take a press, are whole and uncovered as
///   buttons are.
/// - in the dress-up, the girl's face (part of her body's picture), her hair with its hat, and the
///   hems of her skirt and apron are each wholly in view or wholly out of it, and under no HUD
///   control where they show.
/// Under a modal popup's dim or veil only the popup is looked at; a picture that the pictures
/// drawn over it hide wholly is not on screen, and a part of it hidden beyond an edge not cut.
/// Which pictures are the product, the customer and the panels comes from a table of names per
/// scene; buttons and armed tools are read from the scene. A close-up that shows only part of the
/// customer on purpose names the pictures it is about in `focus` (shell patterns): of the product
/// and the customer, only those must be whole; a pattern after '!' leaves pictures out.
std::vector<LayoutFault> checkLayout(HeadlessGame& game, std::string_view stage = {},
                                     const std::vector<std::string>& focus = {});

/// Checks that the kitchen's room, as the frame shows it, does not end in another room's wall:
/// the room that the middle of the view shows runs to its left and right edges, or gives way to
/// another room of the same drawing (the kitchen, the decorating corner, the shop) over a good
/// part of the view; a narrow strip of another room's wall along an edge is a fault. Nothing
/// outside a kitchen.
std::vector<LayoutFault> checkRoomWalls(HeadlessGame& game, std::string_view stage = {});

/// The faults as lines, for a test's message.
std::string describe(const std::vector<LayoutFault>& faults);

}  // namespace support
