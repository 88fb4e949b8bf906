#include "ttf_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace desktop {

namespace {

/// Transparent pixels kept around each glyph in the atlas, so that filtering never reaches a
/// neighbour's coverage.
constexpr int kPad = 1;
constexpr char32_t kReplacement = U'?';

int toPixels(float designUnits, float density) {
    return std::max(1, static_cast<int>(std::lround(designUnits * density)));
}

}  // namespace

TtfFonts::TtfFonts(eng::Textures& textures, std::string fontsFolder, float density)
    : textures_(textures), folder_(std::move(fontsFolder)), density_(density > 0 ? density : 1) {
    if (TTF_Init() != 0) spdlog::warn("fonts: cannot start the font library: {}", TTF_GetError());
}

TtfFonts::~TtfFonts() {
    for (auto& [key, f] : faces_)
        if (f->font) TTF_CloseFont(f->font);
    faces_.clear();
    TTF_Quit();
}

bool TtfFonts::openFont(Face& f) {
    const std::string path = (std::filesystem::path(folder_) / f.style.file).string();
    f.font = TTF_OpenFont(path.c_str(), toPixels(f.style.size, density_));
    if (!f.font) {
        if (missing_.insert(f.style.file).second)
            spdlog::warn("fonts: cannot open {}: {}", f.style.file, TTF_GetError());
        return false;
    }
    TTF_SetFontStyle(f.font, f.style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    f.outlinePixels = f.style.outline > 0 ? toPixels(f.style.outline, density_) : 0;
    TTF_SetFontOutline(f.font, f.outlinePixels);
    // The outline widens the face's box, but the text sits on the same baseline as the plain
    // letters it rings: metrics are the plain face's, and the ring reaches past them.
    const int ascent = TTF_FontAscent(f.font) - f.outlinePixels;
    f.metrics.ascent = static_cast<float>(ascent) / density_;
    f.metrics.descent = static_cast<float>(-TTF_FontDescent(f.font)) / density_;
    f.metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(f.font)) / density_;
    return true;
}

TtfFonts::Face* TtfFonts::face(const eng::FontStyle& style) {
    Key key{style.file, style.size, style.bold, style.outline};
    auto it = faces_.find(key);
    if (it == faces_.end()) {
        auto f = std::make_unique<Face>();
        f->style = style;
        openFont(*f);
        it = faces_.emplace(std::move(key), std::move(f)).first;
    }
    return it->second->font ? it->second.get() : nullptr;
}

std::optional<eng::FontMetrics> TtfFonts::metrics(const eng::FontStyle& style) {
    Face* f = face(style);
    if (!f) return std::nullopt;
    return f->metrics;
}

bool TtfFonts::place(int w, int h, eng::TextureId& texture, int& x, int& y) {
    if (w > kAtlasSize || h > kAtlasSize) return false;
    // Shelves: left to right along a row as tall as its tallest glyph, then a new row below.
    for (Atlas& a : atlases_) {
        if (a.shelfX + w > kAtlasSize) {
            a.shelfY += a.shelfHeight;
            a.shelfX = 0;
            a.shelfHeight = 0;
        }
        if (a.shelfY + h > kAtlasSize) continue;
        x = a.shelfX;
        y = a.shelfY;
        a.shelfX += w;
        a.shelfHeight = std::max(a.shelfHeight, h);
        texture = a.texture;
        return true;
    }
    Atlas a;
    a.texture = textures_.addBuffer(kAtlasSize, kAtlasSize);
    atlases_.push_back(a);
    return place(w, h, texture, x, y);
}

void TtfFonts::rasterise(Face& f, char32_t codePoint, eng::Glyph& out) {
    out = eng::Glyph{};
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(f.font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0)
        out.advance = static_cast<float>(advance) / density_;

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f.font, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return;  // a letter with nothing to draw, such as a space in some faces
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;

    // Crop to the ink: glyph surfaces are as tall as the whole line.
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (px[y * rgba->pitch + x * 4 + 3]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        SDL_FreeSurface(rgba);
        return;
    }

    // Where SDL_ttf put the pen and the baseline in its surface. An outline is drawn as a
    // plain glyph would be from its own top-left, so it sits `outline` right of and above
    // where a ring around the letter belongs.
    const int penX = std::max(0, -minX) + f.outlinePixels;
    const int baseline = TTF_FontAscent(f.font) - f.outlinePixels;

    const int w = x1 - x0 + 1 + 2 * kPad;
    const int h = y1 - y0 + 1 + 2 * kPad;
    int ax = 0, ay = 0;
    eng::TextureId texture = eng::kWhiteTexture;
    if (!place(w, h, texture, ax, ay)) {
        spdlog::warn("fonts: a glyph of {} at size {} is too large for the atlas", f.style.file, f.style.size);
        SDL_FreeSurface(rgba);
        return;
    }
    std::uint8_t* atlas = textures_.pixels(texture);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = atlas + (static_cast<std::size_t>(ay + y) * kAtlasSize + ax) * 4;
        std::memset(row, 0, static_cast<std::size_t>(w) * 4);
        const int sy = y0 - kPad + y;
        if (sy < 0 || sy >= rgba->h) continue;
        for (int x = 0; x < w; ++x) {
            const int sx = x0 - kPad + x;
            if (sx < 0 || sx >= rgba->w) continue;
            const std::uint8_t a = px[sy * rgba->pitch + sx * 4 + 3];
            std::memset(row + x * 4, a, 4);  // white, premultiplied
        }
    }
    textures_.touch(texture);
    SDL_FreeSurface(rgba);

    const int left = x0 - kPad - penX;
    const int bottom = baseline - (y1 + 1 + kPad);  // pixels above the baseline, y up
    out.texture = texture;
    out.quad = {static_cast<float>(left) / density_, static_cast<float>(bottom) / density_,
                static_cast<float>(w) / density_, static_cast<float>(h) / density_};
    const float side = static_cast<float>(kAtlasSize);
    out.uv = {eng::Vec2{static_cast<float>(ax) / side, static_cast<float>(ay) / side},
              eng::Vec2{static_cast<float>(ax + w) / side, static_cast<float>(ay + h) / side}};
}

const eng::Glyph* TtfFonts::glyph(const eng::FontStyle& style, char32_t codePoint) {
    Face* f = face(style);
    if (!f) return nullptr;
    auto it = f->glyphs.find(codePoint);
    if (it != f->glyphs.end()) return &it->second;
    if (!TTF_GlyphIsProvided32(f->font, codePoint)) {
        if (codePoint == kReplacement) return nullptr;
        return glyph(style, kReplacement);
    }
    eng::Glyph& g = f->glyphs[codePoint];
    rasterise(*f, codePoint, g);
    return &g;
}

float TtfFonts::kerning(const eng::FontStyle& style, char32_t left, char32_t right) {
    Face* f = face(style);
    if (!f) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f->font, left, right)) / density_;
}

void TtfFonts::setDensity(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0) || pixelsPerUnit == density_) return;
    density_ = pixelsPerUnit;
    for (Atlas& a : atlases_) {
        a.shelfX = a.shelfY = a.shelfHeight = 0;
        std::memset(textures_.pixels(a.texture), 0, static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4);
        textures_.touch(a.texture);
    }
    for (auto& [key, f] : faces_) {
        if (!f->font) continue;
        TTF_CloseFont(f->font);
        f->font = nullptr;
        if (!openFont(*f)) {
            for (auto& [cp, g] : f->glyphs) g = eng::Glyph{};
            continue;
        }
        for (auto& [cp, g] : f->glyphs) rasterise(*f, cp, g);
    }
}

}  // namespace desktop
