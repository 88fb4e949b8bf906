/*
 * Checks how a label breaks, aligns and measures its text, and how its letters are coloured and
 * faded. A fake font source with fixed metrics lets positions be worked out by hand, and it stores
 * the code point in the texture coordinate so a quad can be traced to its letter. Labels are drawn
 * straight into a list, without a stage or scene, and the tests compare the resulting records with
 * the sizes and letter states the label reports.
 */
#include "engine/label.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/draw_context.h"
#include "support/mono_fonts.h"

namespace {

using eng::HAlign;
using eng::Label;
using eng::Size;
using eng::VAlign;
using eng::Vec2;

// At size 10 a letter is 6 wide, a line 12 high, and the baseline 9 below the top of its line;
// a letter's quad reaches 2 below the baseline.
const eng::FontStyle kFace{"BRITANIC.TTF", 10};

// Draws with the identity transform, so corners come out in the label's own space, measured from
// its bottom-left corner whatever its position.
eng::DrawList drawLocal(Label& label) {
    eng::DrawList list;
    eng::DrawContext ctx(list);
    label.draw(ctx, eng::Affine{});
    return list;
}

/// The bottom-left corner of the quad that shows `code` (MonoFonts puts the code point in u).
std::optional<Vec2> cornerOf(const eng::DrawList& list, char32_t code) {
    // Exact comparison works because such small code points are exact in a float. The first match
    // wins, so a probe letter should occur only once in its text.
    for (const auto& r : list.records)
        if (r.uv[0].x == static_cast<float>(code)) return r.corners[0];
    return std::nullopt;
}

// A wrap of 0 means no wrapping, and a box side of 0 is taken from the text: box {20, 0} around
// two lines gives 20 by 24.
struct LayoutCase {
    const char* name;
    const char* text;
    float wrap;
    Size box;
    HAlign h;
    VAlign v;
    float spacing;
    Size size;
    std::size_t lines;
    char32_t probe;  ///< a letter of the text and where its quad's corner must be
    Vec2 corner;
};

// In the first row "c" follows two letters, so x is 12; its baseline is 12 - 9 = 3 up and the quad
// reaches 2 lower, so y is 1. In "centred lines" the widest line is 18 and "ab" is 12, so "a"
// starts at 3, and on the upper line y is 24 - 9 - 2 = 13. Spacing counts only between lines: 12 +
// 4 + 12 = 28.
const LayoutCase kLayouts[] = {
    {"one line", "abc", 0, {}, HAlign::left, VAlign::top, 0, {18, 12}, 1, U'c', {12, 1}},
    {"wraps at a space", "ab cd", 20, {}, HAlign::left, VAlign::top, 0, {12, 24}, 2, U'c', {0, 1}},
    {"wraps whole words", "ab cdef", 30, {}, HAlign::left, VAlign::top, 0, {24, 24}, 2, U'c', {0, 1}},
    {"line spacing", "ab cd", 20, {}, HAlign::left, VAlign::top, 4, {12, 28}, 2, U'c', {0, 1}},
    {"centred lines", "ab cde", 20, {}, HAlign::centre, VAlign::top, 0, {18, 24}, 2, U'a', {3, 13}},
    {"right lines", "ab cde", 20, {}, HAlign::right, VAlign::top, 0, {18, 24}, 2, U'b', {12, 13}},
    {"long word breaks", "abcdefg", 20, {}, HAlign::left, VAlign::top, 0, {18, 36}, 3, U'g', {0, 1}},
    {"line break", "ab\ncd", 0, {}, HAlign::left, VAlign::top, 0, {12, 24}, 2, U'd', {6, 1}},
    {"trailing spaces take no room", "ab   ", 0, {}, HAlign::right, VAlign::top, 0, {12, 12}, 1, U'a', {0, 1}},
    {"middle of a box", "ab", 0, {40, 40}, HAlign::centre, VAlign::centre, 0, {40, 40}, 1, U'a', {14, 15}},
    {"bottom right of a box", "ab", 0, {40, 40}, HAlign::right, VAlign::bottom, 0, {40, 40}, 1, U'b', {34, 1}},
    {"box width wraps", "ab cd", 0, {20, 0}, HAlign::left, VAlign::top, 0, {20, 24}, 2, U'd', {6, 1}},
};

TEST(Label, LaysOutLinesInItsBox) {
    test::MonoFonts fonts;
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        Label label(fonts, c.text, kFace);
        label.setWrapWidth(c.wrap);
        label.setBox(c.box);
        label.setAlignment(c.h);
        label.setVerticalAlignment(c.v);
        label.setLineSpacing(c.spacing);
        EXPECT_EQ(label.size(), c.size);
        EXPECT_EQ(label.lineCount(), c.lines);
        auto corner = cornerOf(drawLocal(label), c.probe);
        // The corner is dereferenced below, so a letter that was not drawn must end the test here.
        ASSERT_TRUE(corner);
        EXPECT_FLOAT_EQ(corner->x, c.corner.x);
        EXPECT_FLOAT_EQ(corner->y, c.corner.y);
    }
}

TEST(Label, IsCentredOnItsPositionAndFollowsTextChanges) {
    test::MonoFonts fonts;
    Label label(fonts, "abc", kFace);
    label.setPosition(100, 50);
    // Three letters make 18 by 12, and half of that is taken off the position: 100 - 9 = 91 and 50
    // - 6 = 44.
    EXPECT_EQ(label.boundingBox(), (eng::Rect{91, 44, 18, 12}));
    label.setText("abcdefghij");
    EXPECT_EQ(label.size(), (Size{60, 12}));
}

TEST(Label, OutlineIsDrawnBehindTheLettersAndWidensTheBox) {
    test::MonoFonts fonts;
    Label label(fonts, "ab", kFace);
    label.setColor({255, 255, 255});
    label.setOutline({90, 40, 20}, 2);
    // The outline adds 2 on both sides, turning 12 by 12 into 16 by 16.
    EXPECT_EQ(label.size(), (Size{16, 16}));
    auto list = drawLocal(label);
    // Two letters give two rings and two fills. Both rings come first, so no ring covers a
    // neighbouring letter.
    ASSERT_EQ(list.records.size(), 4u);
    EXPECT_EQ(list.records[0].color, (eng::Color4{90, 40, 20, 255}));
    EXPECT_EQ(list.records[1].color, (eng::Color4{90, 40, 20, 255}));
    EXPECT_EQ(list.records[2].color, (eng::Color4{255, 255, 255, 255}));
    // The ring is 2 units larger than its letter on every side.
    EXPECT_FLOAT_EQ(list.records[0].corners[0].x, list.records[2].corners[0].x - 2);
    EXPECT_FLOAT_EQ(list.records[2].corners[0].x, 2);
}

TEST(Label, LettersHaveTheirOwnOpacity) {
    test::MonoFonts fonts;
    // Letters are indexed by code point, not byte: "é" takes two bytes but one index. The space
    // and the break keep indices 1 and 3 although they have no letter to show.
    Label label(fonts, "\xC3\xA9 b\nc", kFace);  // "é b", a break, "c"
    ASSERT_EQ(label.letterCount(), 5u);
    const bool expected[] = {true, false, true, false, true};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(label.hasLetter(i), expected[i]) << i;
        EXPECT_EQ(label.letter(i) != nullptr, expected[i]) << i;
    }
    EXPECT_FALSE(label.hasLetter(5));

    label.setOpacity(0);
    EXPECT_TRUE(drawLocal(label).records.empty());
    label.letter(2)->opacity = 255;  // a letter shows while the label's opacity is 0
    auto list = drawLocal(label);
    ASSERT_EQ(list.records.size(), 1u);
    EXPECT_EQ(list.records[0].uv[0].x, static_cast<float>(U'b'));
    EXPECT_EQ(list.records[0].color.a, 255);

    label.setOpacity(120);  // resets every letter
    for (std::size_t i : {0u, 2u, 4u}) EXPECT_EQ(label.letter(i)->opacity, 120) << i;
    EXPECT_EQ(drawLocal(label).records.size(), 3u);
    label.letter(4)->visible = false;
    EXPECT_EQ(drawLocal(label).records.size(), 2u);

    label.letter(0)->opacity = 7;
    // Both lines already fit in 100, so this changes the layout settings without moving a break.
    label.setWrapWidth(100);  // a relayout of the same text keeps the letters
    EXPECT_EQ(label.letter(0)->opacity, 7);
    label.setText("xyz");  // new text starts again at the label's opacity
    EXPECT_EQ(label.letter(0)->opacity, 120);
}

TEST(Label, MissingFontDrawsNothingAndHasNoSize) {
    test::MonoFonts fonts;
    fonts.setMissing("Nowhere.ttf");
    Label label(fonts, "abc", {"Nowhere.ttf", 10});
    EXPECT_FALSE(label.fontAvailable());
    EXPECT_EQ(label.size(), (Size{}));
    EXPECT_TRUE(drawLocal(label).records.empty());
    // The text still has an "a" at index 0, but without a font there is no letter for it.
    EXPECT_FALSE(label.hasLetter(0));
}

}  // namespace
