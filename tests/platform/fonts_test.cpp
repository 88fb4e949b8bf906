/*
 * Rasterises letters from a real font file into a texture atlas and checks the measurements that
 * text layout relies on. The fixture copies the face into a folder of its own, and each test
 * builds a fresh texture registry with a font source on top of it. Metrics and quads are compared
 * in design units, while ink is read straight from the atlas pixels through a glyph's uv box.
 * Tolerances absorb the rounding of outlines to whole pixels.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/ttf_fonts.h"

namespace {

namespace fs = std::filesystem;

/// A fonts folder holding a free face under the game's name for it.
class TtfFontsTest : public testing::Test {
protected:
    // The process id in the folder name keeps test processes that run at the same time apart. A
    // skip leaves this method before dir is set, and TearDown still runs afterwards.
    void SetUp() override {
        if (!fs::exists(VQ_TEST_FONT)) GTEST_SKIP() << VQ_TEST_FONT << " is not installed";
        dir = fs::temp_directory_path() / ("vq-fonts-" + std::to_string(getpid()));
        fs::create_directories(dir);
        fs::copy_file(VQ_TEST_FONT, dir / "BRITANIC.TTF", fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// The coverage of one atlas pixel at texture coordinate `uv`.
    std::uint8_t coverage(const eng::Textures& textures, const eng::Glyph& g, eng::Vec2 uv) const {
        const auto& e = textures.entry(g.texture);
        const int x = static_cast<int>(uv.x * static_cast<float>(e.pixelWidth));
        const int y = static_cast<int>(uv.y * static_cast<float>(e.pixelHeight));
        return e.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(e.pixelWidth) + x) * 4 + 3];
    }

    fs::path dir;
    // The name has to match the file that SetUp writes.
    const eng::FontStyle style{"BRITANIC.TTF", 20};
};

TEST_F(TtfFontsTest, MetricsAndAGlyphInDesignUnitsAtAnyDensity) {
    eng::Textures textures;
    desktop::TtfFonts fonts(textures, dir.string());

    const auto m = fonts.metrics(style);
    ASSERT_TRUE(m);
    EXPECT_GT(m->ascent, 10);
    EXPECT_LT(m->ascent, 25);
    EXPECT_GT(m->descent, 0);
    EXPECT_GE(m->lineHeight, m->ascent + m->descent - 1);

    const eng::Glyph* a = fonts.glyph(style, U'A');
    ASSERT_TRUE(a);
    EXPECT_NE(a->texture, eng::kWhiteTexture);
    EXPECT_GT(a->advance, 5);
    // An upper-case letter stands on the baseline and reaches most of the way to the ascent.
    EXPECT_NEAR(a->quad.minY(), 0, 1.5);
    EXPECT_GT(a->quad.maxY(), 0.5f * m->ascent);
    EXPECT_LE(a->quad.maxY(), m->ascent + 1);
    const auto& atlas = textures.entry(a->texture);
    EXPECT_GT(atlas.version, 0u) << "the atlas was marked for upload";
    // Its middle column has ink and its padded corner has none: the uv box frames the letter.
    const eng::Vec2 tl = a->uv[0], br = a->uv[1];
    EXPECT_EQ(coverage(textures, *a, tl), 0);
    bool ink = false;
    for (int i = 1; i < 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        // Nineteen points down the middle of the box are tried, since an A has gaps there; one
        // fully covered pixel is enough.
        ink |= coverage(textures, *a, {(tl.x + br.x) / 2, tl.y + t * (br.y - tl.y)}) == 255;
    }
    EXPECT_TRUE(ink);

    const eng::Glyph* space = fonts.glyph(style, U' ');
    ASSERT_TRUE(space);
    EXPECT_TRUE(space->quad.empty());
    EXPECT_GT(space->advance, 0);

    // Twice the density: twice the pixels, the same size in design units, the same glyph object.
    const eng::Rect before = a->quad;
    const float pixelsBefore = (a->uv[1].x - a->uv[0].x) * desktop::TtfFonts::kAtlasSize;
    fonts.setDensity(2);
    const eng::Glyph* sharp = fonts.glyph(style, U'A');
    EXPECT_EQ(sharp, a);
    const float pixelsAfter = (sharp->uv[1].x - sharp->uv[0].x) * desktop::TtfFonts::kAtlasSize;
    EXPECT_NEAR(pixelsAfter / pixelsBefore, 2.0, 0.25);
    EXPECT_NEAR(sharp->quad.w, before.w, 1.0);
    EXPECT_NEAR(sharp->quad.h, before.h, 1.0);
    EXPECT_NEAR(sharp->quad.minY(), before.minY(), 0.75);
    EXPECT_NEAR(fonts.metrics(style)->ascent, m->ascent, 0.5);
}

TEST_F(TtfFontsTest, AnOutlineRingsThePlainLetter) {
    eng::Textures textures;
    desktop::TtfFonts fonts(textures, dir.string(), 2);
    eng::FontStyle outlined = style;
    outlined.outline = 2;
    // A copy, so the later requests for glyphs cannot change the values compared against.
    const eng::Glyph plain = *fonts.glyph(style, U'A');
    const eng::Glyph* ring = fonts.glyph(outlined, U'A');
    ASSERT_TRUE(ring);
    EXPECT_NE(ring, fonts.glyph(style, U'A'));
    EXPECT_EQ(ring->advance, plain.advance);
    const struct {
        const char* edge;
        float plainEdge, ringEdge, sign;
    } edges[] = {
        {"left", plain.quad.minX(), ring->quad.minX(), -1},
        {"right", plain.quad.maxX(), ring->quad.maxX(), 1},
        {"bottom", plain.quad.minY(), ring->quad.minY(), -1},
        {"top", plain.quad.maxY(), ring->quad.maxY(), 1},
    };
    // The sign makes outward growth positive on all four sides: a left edge going from 1 to -1
    // gives (-1 - 1) * -1 = 2, the outline's width.
    for (const auto& e : edges) EXPECT_NEAR((e.ringEdge - e.plainEdge) * e.sign, 2.0, 0.6) << e.edge;
}

TEST_F(TtfFontsTest, AnUnknownFontHasNoMetrics) {
    eng::Textures textures;
    desktop::TtfFonts fonts(textures, dir.string());
    const eng::FontStyle unknown{"ARCO for OSX.otf", 20};
    EXPECT_FALSE(fonts.metrics(unknown));
    EXPECT_EQ(fonts.glyph(unknown, U'A'), nullptr);
    // The size is 1 rather than 0 because the registry counts an entry that is no font atlas.
    EXPECT_EQ(textures.size(), 1u) << "no atlas for a font that is not there";
}

}  // namespace
