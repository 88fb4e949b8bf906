// What a frame lists: the order of draw records and the colour of each.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core_fixture.h"
#include "engine/draw_list.h"

namespace {

using eng::Color4;
using eng::DrawList;
using vqtest::Stage;

/// Every sprite here is told apart by the red of its tint.
eng::Sprite& marked(Stage& stage, eng::Node& parent, std::uint8_t id, int z = 0) {
    eng::Sprite& s = parent.add(eng::make<eng::Sprite>(stage.images, "Bowl.png"), z);
    // The sprite keeps its initial opacity of 255, so premultiplying leaves red equal to the id
    // and it can be read back from the draw record.
    s.setColor({id, 0, 0});
    return s;
}

// Draws one frame into a fresh list and reads the ids back from red. Records come back to front,
// so the first id is the one painted first.
std::vector<int> drawnIds(Stage& stage) {
    DrawList list;
    stage.engine.draw(list);
    std::vector<int> ids;
    for (const auto& r : list.records) ids.push_back(r.color.r);
    return ids;
}

TEST(Drawing, ZOrderAndGlobalZ) {
    struct Case {
        const char* what;
        std::vector<int> z;            // children 1, 2, ... of parent 100, in insertion order
        std::map<int, int> laterZ;     // child -> z set after insertion
        std::map<int, float> globalZ;  // child -> global z
        // Child 11 shows whether a subtree travels with its root, and 200 shows where the parent's
        // own subtree ends.
        std::vector<int> order;        // child 1 has a child 11; the parent a later sibling 200
    };
    // In the first case children 2 and 4 have z -1 and come before their parent 100. Child 1
    // follows with its own 11, then 3, which shares z 0 but was added later, then 5 at z 2.
    // Sibling 200 waits for the whole subtree.
    const Case cases[] = {
        {"negative z behind, equal z by insertion", {0, -1, 0, -1, 2}, {}, {}, {2, 4, 100, 1, 11, 3, 5, 200}},
        {"z changed after insertion", {0, -1, 0, -1, 2}, {{1, -2}}, {}, {1, 11, 2, 4, 100, 3, 5, 200}},
        {"positive global z in front of the tree", {0, 0, 0}, {}, {{1, 1}}, {100, 2, 3, 200, 1, 11}},
        {"negative global z behind the tree", {0, 0, 0}, {}, {{3, -1}}, {3, 100, 1, 11, 2, 200}},
        {"global z ordered among themselves", {0, 0, 0}, {}, {{1, 2}, {2, 1}}, {100, 3, 200, 2, 1, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        eng::Sprite& parent = marked(stage, *stage.scene, 100);
        std::map<int, eng::Node*> children;
        for (std::size_t i = 0; i < c.z.size(); ++i) {
            int id = static_cast<int>(i) + 1;
            children[id] = &marked(stage, parent, static_cast<std::uint8_t>(id), c.z[i]);
        }
        marked(stage, *children[1], 11);
        marked(stage, *stage.scene, 200);
        // Both changes come after the tree is built, so the order has to follow a later setter and
        // not just the z given on insertion. With z -2, child 1 passes 2 and 4 and takes 11 along.
        for (auto [id, z] : c.laterZ) children[id]->setZ(z);
        // Only the named child gets a global z, yet 11 is expected right after 1 at the end of the
        // list, so descendants without one of their own go with it.
        for (auto [id, z] : c.globalZ) children[id]->setGlobalZ(z);
        EXPECT_EQ(drawnIds(stage), c.order);
    }
}

// Opacity and tint are a node's own; visibility passes to the children.
TEST(Drawing, OpacityAndTintStayWithTheNodeVisibilityPassesDown) {
    struct Case {
        bool parentVisible;
        bool childVisible;
        std::vector<Color4> colours;  // parent, child, grandchild as drawn
    };
    const Color4 parentColour{100, 0, 0, 100};  // tint (255, 0, 0) at opacity 100, premultiplied
    const Color4 plain{255, 255, 255, 255};
    const Color4 grandchildColour{0, 150, 0, 150};
    // In the second case the grandchild is itself visible but goes undrawn, because its parent is
    // hidden.
    const Case cases[] = {
        {true, true, {parentColour, plain, grandchildColour}},
        {true, false, {parentColour}},
        {false, true, {}},
    };
    for (const Case& c : cases) {
        Stage stage;
        eng::Sprite& parent = stage.sprite("Bowl.png");
        parent.setColor({255, 0, 0});
        parent.setOpacity(100);
        parent.setVisible(c.parentVisible);
        // The child gets no tint or opacity, so drawing it as plain white shows that the parent's
        // red and 100 were not handed down.
        eng::Sprite& child = stage.sprite("Spoon.png", &parent);
        child.setVisible(c.childVisible);
        eng::Sprite& grandchild = stage.sprite("Egg.png", &child);
        grandchild.setColor({0, 255, 0});
        grandchild.setOpacity(150);
        DrawList list;
        stage.engine.draw(list);
        std::vector<Color4> colours;
        for (const auto& r : list.records) colours.push_back(r.color);
        EXPECT_EQ(colours, c.colours);
        EXPECT_EQ(child.opacity(), 255);
        // Here shown() takes the ancestors into account: in the last case the child's own flag is
        // true, but its parent is hidden.
        EXPECT_EQ(child.shown(), c.parentVisible && c.childVisible);
    }
}

// The game keeps state in tags and opacities: a new node's tag is -1, and opacity reads back
// exactly as it was set.
TEST(Drawing, NewNodesHaveTagMinusOneAndExactOpacity) {
    Stage stage;
    struct Case {
        std::unique_ptr<eng::Node> node;
        std::uint8_t opacity;
    };
    // The colour layer starts at 150 because its opacity comes from the alpha of the colour it is
    // given.
    Case cases[] = {
        {eng::make<eng::Node>(), 255},
        {eng::make<eng::Sprite>(stage.images, "Bowl.png"), 255},
        {eng::make<eng::Layer>(vqtest::kScreen), 255},
        {eng::make<eng::ColorLayer>(vqtest::kScreen, Color4{0, 0, 0, 150}), 150},
        {eng::make<eng::Scene>(vqtest::kScreen), 255},
    };
    // Taken by reference, since a case owns its node through a unique_ptr and cannot be copied.
    for (Case& c : cases) {
        EXPECT_EQ(c.node->tag(), -1);
        EXPECT_EQ(c.node->opacity(), c.opacity);
        for (std::uint8_t o : {254, 150, 0, 255}) {
            c.node->setOpacity(o);
            EXPECT_EQ(c.node->opacity(), o);
        }
    }
    // The arguments after the node are z 0 and tag 7. The scene takes ownership, and the lookup
    // must return that same node, so addresses are compared.
    eng::Node& tagged = stage.scene->add(eng::make<eng::Node>(), 0, 7);
    EXPECT_EQ(stage.scene->childByTag(7), &tagged);
}

// Mirroring flips the picture's texture coordinates and leaves the children where they were.
TEST(Drawing, MirroringFlipsThePictureNotTheChildren) {
    using Corners = std::array<eng::Vec2, 4>;
    struct Case {
        bool flipX;
        bool flipY;
        Corners uv;
    };
    // Corners run bottom-left, bottom-right, top-right, top-left, with v being 1 at the bottom.
    // Flipping x swaps u between left and right; flipping y swaps v between bottom and top.
    const Case cases[] = {
        {false, false, {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}}},
        {true, false, {{{1, 1}, {0, 1}, {0, 0}, {1, 0}}}},
        {false, true, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},
    };
    for (const Case& c : cases) {
        Stage stage;
        eng::Sprite& bowl = stage.sprite("Bowl.png");
        bowl.setPosition(300, 200);
        bowl.setFlipX(c.flipX);
        bowl.setFlipY(c.flipY);
        eng::Sprite& egg = stage.sprite("Egg.png", &bowl);
        egg.setPosition(15, 20);
        DrawList list;
        stage.engine.draw(list);
        // Stops the test here on a wrong count, as the checks below index both records.
        ASSERT_EQ(list.records.size(), 2u);
        EXPECT_EQ(list.records[0].uv, c.uv);
        // The bowl is 100 by 50 and centred on (300, 200), which gives x 250 to 350 and y 175 to
        // 225. The egg, 30 by 40, is centred 15, 20 from the bowl's bottom-left corner, at (265,
        // 195). Neither depends on the flips.
        const Corners bowlCorners{{{250, 175}, {350, 175}, {350, 225}, {250, 225}}};
        const Corners eggCorners{{{250, 175}, {280, 175}, {280, 215}, {250, 215}}};
        EXPECT_EQ(list.records[0].corners, bowlCorners);
        EXPECT_EQ(list.records[1].corners, eggCorners);
    }
}

}  // namespace
