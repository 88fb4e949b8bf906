// Where things are: layers, sprites and their children, bounding boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "core_fixture.h"
#include "engine/node.h"

namespace {

using eng::Rect;
using eng::Vec2;
using vqtest::kScreen;
using vqtest::Stage;

void expectNear(Vec2 got, Vec2 want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

void expectBox(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.w, want.w, 1e-3f);
    EXPECT_NEAR(got.h, want.h, 1e-3f);
}

// A layer is placed by its bottom-left corner, scales about its anchor, and a new anchor does not
// move it. The same holds for colour layers and scenes.
TEST(Geometry, LayerIsPlacedByItsCornerAndScalesAboutItsAnchor) {
    struct Case {
        Vec2 position;
        float scale;
        Vec2 anchor;
        Vec2 point;
        Vec2 shownAt;
    };
    const Case cases[] = {
        {{-400, 750}, 0.9f, {0.5f, 0.5f}, {1014, -555}, {569, 282}},
        {{-400, 750}, 1.0f, {0.5f, 0.5f}, {0, 0}, {-400, 750}},
        {{-400, 750}, 1.0f, {0.0f, 0.0f}, {0, 0}, {-400, 750}},
        {{-400, 750}, 1.0f, {1.0f, 0.3f}, {0, 0}, {-400, 750}},
        {{-400, 750}, 0.9f, {0.0f, 0.0f}, {1014, -555}, {512.6f, 250.5f}},
        {{0, 0}, 0.5f, {0.5f, 0.5f}, {0, 0}, {284, 160}},
    };
    const std::function<std::unique_ptr<eng::Node>()> kinds[] = {
        [] { return std::make_unique<eng::Layer>(kScreen); },
        [] {
            return std::make_unique<eng::ColorLayer>(kScreen, eng::Color4{10, 20, 30, 255});
        },
        [] { return std::make_unique<eng::Scene>(kScreen); },
    };
    for (const auto& makeKind : kinds) {
        for (const Case& c : cases) {
            auto layer = makeKind();
            EXPECT_EQ(layer->size(), kScreen);
            layer->setAnchor(c.anchor);
            layer->setPosition(c.position);
            layer->setScale(c.scale);
            expectNear(layer->toParent().apply(c.point), c.shownAt, 0.5f);
        }
    }
}

// A sprite's position places its centre, positive rotation turns it clockwise (y up), and its
// children are placed from its bottom-left corner, mirrored or not.
TEST(Geometry, SpriteChildrenArePlacedFromItsCorner) {
    struct Case {
        float rotation;
        bool flip;
        Vec2 childAt;
        Vec2 shownAt;
    };
    const Case cases[] = {
        {0, false, {0, 0}, {250, 175}},     {0, false, {100, 50}, {350, 225}}, {0, false, {50, 25}, {300, 200}},
        {90, false, {100, 25}, {300, 150}}, {90, false, {50, 50}, {325, 200}}, {-90, false, {100, 25}, {300, 250}},
        {0, true, {0, 0}, {250, 175}},      {0, true, {100, 25}, {350, 200}},
    };
    for (const Case& c : cases) {
        Stage stage;
        eng::Sprite& bowl = stage.sprite("Bowl.png");
        bowl.setPosition(300, 200);
        bowl.setRotation(c.rotation);
        bowl.setFlipX(c.flip);
        bowl.setFlipY(c.flip);
        eng::Node& child = stage.node(&bowl);
        child.setPosition(c.childAt);
        expectNear(child.toWorld(Vec2{0, 0}), c.shownAt, 1e-3f);
        expectNear(stage.scene->toWorld(Vec2{0, 0}), {0, 0}, 0);
    }
}

// The box is in the parent's space and follows scale, rotation and the picture; children,
// opacity and visibility do not change it.
TEST(Geometry, BoundingBoxFollowsScaleRotationAndPicture) {
    struct Case {
        const char* image;
        float scale;
        float rotation;
        Rect box;
    };
    const Case cases[] = {
        {"Bowl.png", 1, 0, {250, 175, 100, 50}},      {"Bowl.png", 2, 0, {200, 150, 200, 100}},
        {"Bowl.png", 0.5f, 0, {275, 187.5f, 50, 25}}, {"Bowl.png", 1, 90, {275, 150, 50, 100}},
        {"Bowl.png", 1, -270, {275, 150, 50, 100}},   {"Spoon.png", 1, 0, {290, 160, 20, 80}},
    };
    for (const Case& c : cases) {
        Stage stage;
        eng::Node& holder = stage.node();
        holder.setPosition(1000, 1000);  // the box is in the parent's space, not the scene's
        eng::Sprite& bowl = stage.sprite("Bowl.png", &holder);
        bowl.setPosition(300, 200);
        bowl.setImage(c.image);
        bowl.setScale(c.scale);
        bowl.setRotation(c.rotation);
        eng::Sprite& big = stage.sprite("Bowl.png", &bowl);
        big.setScale(10);
        bowl.setOpacity(0);
        bowl.setVisible(false);
        expectBox(bowl.boundingBox(), c.box);
        expectBox(bowl.worldBox(), {c.box.x + 1000, c.box.y + 1000, c.box.w, c.box.h});
    }
}

TEST(Geometry, EdgesAreInsideAndScaleZeroHitsNothing) {
    Stage stage;
    eng::Node& holder = stage.node();
    eng::Sprite& bowl = stage.sprite("Bowl.png", &holder);
    bowl.setPosition(300, 200);

    struct Probe {
        Vec2 p;
        bool inside;
    };
    const Probe probes[] = {{{250, 175}, true}, {{350, 225}, true},      {{350, 175}, true},
                            {{300, 200}, true}, {{350.01f, 200}, false}, {{300, 174.99f}, false}};
    for (const Probe& probe : probes) EXPECT_EQ(bowl.boundingBox().contains(probe.p), probe.inside);

    // Scale 0 of its own, then of an ancestor: nothing is hit, and converting a point stays finite.
    for (eng::Node* squashed : {static_cast<eng::Node*>(&bowl), &holder}) {
        bowl.setScale(1);
        holder.setScale(1);
        squashed->setScale(0);
        EXPECT_FALSE(bowl.worldBox().contains({300, 200}));
        Vec2 local = bowl.toLocal({300, 200});
        EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
        EXPECT_FALSE((Rect{0, 0, 100, 50}.contains(local)));
        EXPECT_FALSE(bowl.boundingBox().contains(holder.toLocal({300, 200})));
    }
}

}  // namespace
