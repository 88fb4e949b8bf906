#pragma once

#include <array>
#include <optional>
#include <string>

#include "draw_list.h"
#include "geometry.h"

namespace eng {

/// A face at a size, in design units. `outline` > 0 asks for the outline ring of that width.
struct FontStyle {
    std::string file;  ///< the game's font file name, e.g. "BRITANIC.TTF"
    float size = 20;
    bool bold = false;
    float outline = 0;
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

struct FontMetrics {
    float ascent = 0;      ///< above the baseline, design units
    float descent = 0;     ///< below the baseline, positive
    float lineHeight = 0;  ///< baseline to baseline
};

/// One rasterised letter: its quad relative to the pen on the baseline, in design units.
struct Glyph {
    TextureId texture = kWhiteTexture;
    Rect quad;                 ///< empty for a letter that draws nothing (a space)
    std::array<Vec2, 2> uv{};  ///< top-left and bottom-right texture coordinates
    float advance = 0;
};

/// Where text comes from. The desktop rasterises with a TrueType library at the window's density;
/// tests use a fixed-width twin.
class Fonts {
public:
    virtual ~Fonts() = default;
    /// nullopt when the font file is not available.
    virtual std::optional<FontMetrics> metrics(const FontStyle& style) = 0;
    /// The glyph of a code point, or nullptr when the font has none and no replacement.
    virtual const Glyph* glyph(const FontStyle& style, char32_t codePoint) = 0;
    virtual float kerning(const FontStyle&, char32_t, char32_t) { return 0; }
};

}  // namespace eng
