#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace support {

/// What a person could see of one sprite, bar or label, as the driver and the touch bot read it.
struct NodeView {
    const eng::Node* node = nullptr;
    std::string content;  ///< picture file name, or the text of a label
    bool isText = false;
    eng::Rect box;       ///< on screen, design units of the visible area
    bool shown = false;  ///< it and all its ancestors are visible
    int opacity = 255;
    int tag = -1;
};

/// Every sprite, bar and label under `root`, in drawing order (global z included).
std::vector<NodeView> readNodes(eng::Node& root);

}  // namespace support
