/*
 * Walks the node tree once, pairs a view of each picture or text node with its effective global z,
 * then orders the pairs by z and returns the views alone.
 */
#include "support/scene_reader.h"

#include <algorithm>

#include "engine/bar.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace support {

std::vector<NodeView> readNodes(eng::Node& root) {
    struct Entry {
        NodeView view;
        float z;
    };
    std::vector<Entry> entries;
    root.forEachInOrder([&](eng::Node& n) {
        NodeView v;
        v.node = &n;
        if (auto* s = dynamic_cast<eng::Sprite*>(&n)) {
            v.content = s->image();
        } else if (auto* b = dynamic_cast<eng::Bar*>(&n)) {
            v.content = b->sprite().image();
        } else if (auto* l = dynamic_cast<eng::Label*>(&n)) {
            v.content = l->text();
            v.isText = true;
        } else {
            // Leaves out this node only; the walk itself goes on.
            return;
        }
        v.box = n.worldBox();
        v.shown = n.shown();
        v.opacity = n.opacity();
        v.tag = n.tag();
        float z = n.globalZ();
        // A node at 0 takes the z of its nearest ancestor with another value: parent 0 and
        // grandparent 5 give 5.
        for (const eng::Node* p = n.parent(); z == 0 && p; p = p->parent()) z = p->globalZ();
        entries.push_back({std::move(v), z});
    });
    // Most scenes set no global z: their order is the tree's, and sorting would only copy.
    const auto byZ = [](const Entry& a, const Entry& b) { return a.z < b.z; };
    // Stable, so that nodes of equal z keep the order of the walk.
    if (!std::is_sorted(entries.begin(), entries.end(), byZ)) std::stable_sort(entries.begin(), entries.end(), byZ);
    std::vector<NodeView> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(std::move(e.view));
    return out;
}

}  // namespace support
