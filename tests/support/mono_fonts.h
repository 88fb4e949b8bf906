#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/fonts.h"

namespace test {

/// A fixed-width font for tests: every letter advances 0.6 × size, the ascent is 0.8 × size, the
/// descent 0.2 × size and the line height 1.2 × size, so that a test can work out a text box by
/// hand. A letter's quad fills its cell (descent to ascent, one advance wide, grown by the outline
/// width on every side when an outline is asked for); a space has an advance and no quad.
///
/// Every font file is available unless `setMissing` says otherwise. Glyphs draw from texture
/// `kTexture`, and a glyph's uv carries its code point in u (u runs from the code point to the code
/// point + 1), so a test can read back from a draw list which letter a quad shows.
class MonoFonts : public eng::Fonts {
public:
    static constexpr eng::TextureId kTexture = 900;
    static constexpr float kAdvance = 0.6f;
    static constexpr float kAscent = 0.8f;
    static constexpr float kDescent = 0.2f;
    static constexpr float kLineHeight = 1.2f;

    void setMissing(std::string file) { missing_.insert(std::move(file)); }

    std::optional<eng::FontMetrics> metrics(const eng::FontStyle& style) override {
        if (missing_.count(style.file)) return std::nullopt;
        return eng::FontMetrics{kAscent * style.size, kDescent * style.size, kLineHeight * style.size};
    }

    const eng::Glyph* glyph(const eng::FontStyle& style, char32_t codePoint) override {
        if (missing_.count(style.file)) return nullptr;
        auto key = std::make_tuple(style.size, style.outline, codePoint);
        auto it = glyphs_.find(key);
        if (it != glyphs_.end()) return &it->second;
        eng::Glyph g;
        g.texture = kTexture;
        g.advance = kAdvance * style.size;
        if (codePoint != U' ') {
            const float o = style.outline;
            g.quad = {-o, -kDescent * style.size - o, g.advance + 2 * o, (kAscent + kDescent) * style.size + 2 * o};
        }
        const float u = static_cast<float>(codePoint);
        g.uv = {eng::Vec2{u, 0}, eng::Vec2{u + 1, 1}};
        return &glyphs_.emplace(key, g).first->second;
    }

private:
    std::set<std::string> missing_;
    std::map<std::tuple<float, float, char32_t>, eng::Glyph> glyphs_;
};

}  // namespace test
