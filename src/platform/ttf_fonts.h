#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/fonts.h"
#include "engine/textures.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

/// The game's text, rasterised with SDL_ttf from the font files in the assets folder. Glyphs are
/// drawn at size × density pixels (pixels per design unit, 2 on a HiDPI window) so text is sharp,
/// and packed into atlas textures that the program fills: white coverage, premultiplied, which
/// the label's colour tints. An outlined style is a glyph set of its own, placed so that its ring
/// sits evenly around the plain letter. Needs neither a display nor GL.
///
/// A returned glyph stays at its address for the life of this object, also across a change of
/// density (it is then drawn again in place).
class TtfFonts : public eng::Fonts {
public:
    TtfFonts(eng::Textures& textures, std::string fontsFolder, float density = 1);
    ~TtfFonts() override;
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    void setDensity(float pixelsPerUnit);
    float density() const { return density_; }

    std::optional<eng::FontMetrics> metrics(const eng::FontStyle& style) override;
    const eng::Glyph* glyph(const eng::FontStyle& style, char32_t codePoint) override;
    float kerning(const eng::FontStyle& style, char32_t left, char32_t right) override;

    /// The side of each square atlas texture, in pixels.
    static constexpr int kAtlasSize = 1024;

private:
    using Key = std::tuple<std::string, float, bool, float>;
    struct Face {
        eng::FontStyle style;
        TTF_Font* font = nullptr;
        int outlinePixels = 0;
        eng::FontMetrics metrics;
        std::unordered_map<char32_t, eng::Glyph> glyphs;
    };
    struct Atlas {
        eng::TextureId texture = eng::kWhiteTexture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    Face* face(const eng::FontStyle& style);
    bool openFont(Face& f);
    void rasterise(Face& f, char32_t codePoint, eng::Glyph& out);
    /// Finds room for a w × h box; false when no atlas can hold it.
    bool place(int w, int h, eng::TextureId& texture, int& x, int& y);

    eng::Textures& textures_;
    std::string folder_;
    float density_;
    std::map<Key, std::unique_ptr<Face>> faces_;
    std::set<std::string> missing_;
    std::vector<Atlas> atlases_;
};

}  // namespace desktop
