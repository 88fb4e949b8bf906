#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "node.h"

namespace eng {

/// The root of what is on screen. Nodes taken out of a scene during a frame are kept here until
/// the frame ends, so that a callback may remove the node it runs on.
class Scene : public Layer {
public:
    explicit Scene(Size visibleSize) : Layer(visibleSize) {}
    ~Scene() override { buryRetired(); }

    void retire(std::unique_ptr<Node> node) { retired_.push_back(std::move(node)); }
    void buryRetired() {
        while (!retired_.empty()) {
            auto batch = std::exchange(retired_, {});
            batch.clear();  // destructors may retire more
        }
    }

private:
    std::vector<std::unique_ptr<Node>> retired_;
};

}  // namespace eng
