// Pictures: what a sprite's picture does to its size, frame animation, use counts and purging.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core_fixture.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace {

using vqtest::Stage;

std::set<std::string> released(Stage& stage) {
    std::set<std::string> names;
    for (eng::TextureId id : stage.images.textures().takeReleased()) {
        stage.images.forEach([&](const eng::Images::Image& image) {
            if (image.texture == id) names.insert(image.name);
        });
    }
    return names;
}

// A new picture, also by frame animation, changes the size and keeps the children; an
// animation keeps its last frame.
TEST(Images, PictureSetsTheSizeAndAnimationKeepsTheLastFrame) {
    struct Probe {
        int frame;  // frames played so far
        const char* image;
        eng::Size size;
    };
    const Probe probes[] = {
        {0, "Bowl.png", {100, 50}},  {3, "Spoon.png", {20, 80}}, {9, "Egg.png", {30, 40}},
        {15, "Spoon.png", {20, 80}}, {21, "Egg.png", {30, 40}},  {120, "Egg.png", {30, 40}},
    };
    Stage stage;
    eng::Sprite& bowl = stage.sprite("Bowl.png");
    bowl.setPosition(300, 200);
    eng::Node& child = stage.node(&bowl);
    child.setPosition(5, 5);
    bowl.run(eng::repeat(eng::animate({"Spoon.png", "Egg.png"}, 0.1), 2));
    int played = 0;
    for (const Probe& p : probes) {
        stage.play(p.frame - played);
        played = p.frame;
        EXPECT_EQ(bowl.image(), p.image) << "frame " << p.frame;
        EXPECT_EQ(bowl.size(), p.size) << "frame " << p.frame;
        ASSERT_EQ(bowl.children().size(), 1u);
        EXPECT_EQ(bowl.children()[0].get(), &child);
        // The centre stays put; the children sit on the new bottom-left corner.
        EXPECT_EQ(child.toWorld(eng::Vec2{0, 0}), (eng::Vec2{300 - p.size.w / 2 + 5, 200 - p.size.h / 2 + 5}));
    }

    // A missing picture leaves no size and is reported once.
    int reports = 0;
    stage.images.onMissing = [&](std::string_view) { ++reports; };
    bowl.setImage("Nowhere.png");
    stage.sprite("Nowhere.png");
    EXPECT_EQ(bowl.size(), (eng::Size{}));
    EXPECT_EQ(bowl.image(), "Nowhere.png");
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(stage.images.missing(), (std::vector<std::string>{"Nowhere.png"}));
}

// Purging releases the textures of pictures that no live sprite shows, and only those; a
// removed sprite keeps its picture until it is gone at the end of the frame.
TEST(Images, PurgeNeverTakesAPictureFromALiveSprite) {
    Stage stage;
    eng::Sprite& first = stage.sprite("Bowl.png");
    eng::Sprite& second = stage.sprite("Bowl.png");
    eng::Sprite& spoon = stage.sprite("Spoon.png");
    auto wanted = [&](const char* name) {
        eng::TextureId id = stage.images.find(name)->texture;
        return stage.images.textures().entry(id).wanted;
    };
    using Names = std::set<std::string>;

    stage.images.purgeUnused();
    EXPECT_EQ(released(stage), (Names{"Egg.png"}));

    spoon.removeFromParent();
    stage.images.purgeUnused();
    EXPECT_EQ(released(stage), Names{});
    stage.play(1);
    stage.images.purgeUnused();
    EXPECT_EQ(released(stage), (Names{"Spoon.png"}));

    first.removeFromParent();
    stage.play(1);
    stage.images.purgeUnused();
    EXPECT_EQ(released(stage), Names{});  // the second bowl still shows it

    second.setImage("Egg.png");
    EXPECT_TRUE(wanted("Egg.png"));
    stage.images.purgeUnused();
    EXPECT_EQ(released(stage), (Names{"Bowl.png"}));
    EXPECT_FALSE(wanted("Bowl.png"));

    second.run(eng::animate({"Spoon.png", "Bowl.png"}, 0.1));
    stage.play(12);
    EXPECT_EQ(second.image(), "Bowl.png");
    EXPECT_TRUE(wanted("Bowl.png"));
    stage.images.purgeUnused();
    stage.images.purgeUnused();
    EXPECT_EQ(released(stage), (Names{"Spoon.png", "Egg.png"}));
    EXPECT_TRUE(wanted("Bowl.png"));
    EXPECT_EQ(stage.images.find("Bowl.png")->users, 1);
    EXPECT_EQ(stage.images.find("Egg.png")->users, 0);
}

std::set<std::string> expected(Stage& stage) {
    std::set<std::string> names;
    for (eng::TextureId id : stage.images.textures().takeExpected()) {
        stage.images.forEach([&](const eng::Images::Image& image) {
            if (image.texture == id) names.insert(image.name);
        });
    }
    return names;
}

// Pictures asked for ahead of their showing: by name, by a subtree, by a frame animation as it
// starts; let go again only where no sprite has come to show them.
TEST(Images, PicturesAreAskedForAheadAndLetGoOnlyUnshown) {
    using Names = std::set<std::string>;
    Stage stage;
    int reports = 0;
    stage.images.onMissing = [&](std::string_view) { ++reports; };

    stage.images.expect("Egg.png");
    stage.images.expect("Egg.png");
    stage.images.expect("Nowhere.png");
    EXPECT_EQ(expected(stage), (Names{"Egg.png"}));
    EXPECT_EQ(expected(stage), Names{}) << "taken once";
    EXPECT_EQ(reports, 0) << "a name not baked is no fault here";

    eng::Node& hidden = stage.node();
    hidden.setVisible(false);
    stage.sprite("Spoon.png", &stage.sprite("Bowl.png", &hidden));
    eng::expectPictures(hidden);
    EXPECT_EQ(expected(stage), (Names{"Bowl.png", "Spoon.png"}));

    eng::Sprite& egg = stage.sprite("Egg.png");
    egg.run(eng::animate({"Spoon.png", "Bowl.png", "Egg.png"}, 0.1));
    stage.play(1);
    EXPECT_EQ(expected(stage), (Names{"Spoon.png", "Bowl.png", "Egg.png"}));

    stage.play(30);  // the animation ends on the egg
    released(stage);
    stage.images.letGo("Egg.png");  // shown by a sprite: stays
    EXPECT_EQ(released(stage), Names{});
    egg.removeFromParent();
    stage.play(1);
    stage.images.letGo("Egg.png");
    stage.images.letGo("Nowhere.png");
    EXPECT_EQ(released(stage), (Names{"Egg.png"}));
    stage.images.expect("Egg.png");
    EXPECT_TRUE(stage.images.textures().entry(stage.images.find("Egg.png")->texture).wanted);
}

TEST(Images, IndexIsReadOrRefused) {
    struct Case {
        std::string text;
        bool ok;
        std::size_t count;
    };
    const Case cases[] = {
        {"Bowl.png\t100\t50\t200\t100\tsheet/bowl.png\nEgg.png\t30.5\t40\t61\t80\tegg.png\n\n", true, 2},
        {"Bowl.png\t100\t50\t200\n", false, 0},
        {"Bowl.png\twide\t50\t200\t100\tbowl.png\n", false, 0},
        {"", true, 0},
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vq_engine_tests_index";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        const std::filesystem::path index = dir / "images.tsv";
        std::ofstream(index) << c.text;
        eng::Textures textures;
        eng::Images images(textures);
        std::string error;
        EXPECT_EQ(images.loadIndex(index.string(), &error), c.ok) << c.text;
        EXPECT_EQ(error.empty(), c.ok) << error;
        if (!c.ok) continue;
        EXPECT_EQ(images.count(), c.count);
        if (c.count == 0) continue;
        const eng::Images::Image* egg = images.find("Egg.png");
        ASSERT_NE(egg, nullptr);
        EXPECT_EQ(egg->size, (eng::Size{30.5f, 40}));
        EXPECT_EQ(textures.entry(egg->texture).file, (dir / "egg.png").string());
        EXPECT_EQ(textures.entry(egg->texture).pixelWidth, 61);
        EXPECT_EQ(textures.entry(images.find("Bowl.png")->texture).file, (dir / "sheet/bowl.png").string());
    }
    eng::Textures textures;
    EXPECT_FALSE(eng::Images(textures).loadIndex((dir / "absent.tsv").string()));
    std::filesystem::remove_all(dir);
}

}  // namespace
