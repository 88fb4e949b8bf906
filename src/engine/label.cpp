/*
 * Turns UTF-8 text into code points, breaks them into lines, and stores a pen position for each
 * letter that drawing later turns into quads. Setters that change the text or its geometry run
 * `layout` at once, which rebuilds all slots and the node's size. Slots run parallel to the code
 * points, so a letter's index is its place in the text. Measuring and placing use the style
 * without its outline; the outlined style serves only for the ring glyphs.
 */
#include "label.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <set>

#include "draw_context.h"

namespace eng {

namespace {

/// Widths are sums of floats; a line this close to the wrap width still fits.
constexpr float kFitSlack = 1e-3f;

bool isBreak(char32_t c) { return c == U'\n'; }
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000'; }

void warnMissingFont(const std::string& file) {
    // Once per file for the whole program: a missing face would otherwise flood the log each time
    // a label is made.
    static std::set<std::string> warned;
    if (warned.insert(file).second) spdlog::warn("missing font: {}", file);
}

}  // namespace

// Each byte that cannot start a valid sequence yields one U+FFFD and decoding resumes at the very
// next byte, so the loop always advances and a damaged sequence does not swallow good text after
// it.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot lead.
        const int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For C3 A9, `extra` is 1, the mask is 0x1F and c
        // starts as 3; the next byte makes it 0xE9.
        char32_t c = extra == 0 ? b0 : b0 & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (b & 0x3F);
        }
        // The smallest value each length may encode. C0 80 decodes to 0, below 0x80, and so is
        // refused as overlong; surrogates and values above 0x10FFFF are refused too.
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;  // resynchronise on the next byte
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

Label::Label(Fonts& fonts, std::string_view text, FontStyle style)
    : fonts_(fonts), text_(text), codes_(decodeUtf8(text)), style_(std::move(style)) {
    layout(true);
}

void Label::setText(std::string_view utf8) {
    if (utf8 == text_) return;
    text_ = std::string(utf8);
    codes_ = decodeUtf8(utf8);
    layout(true);
}

void Label::setStyle(FontStyle style) {
    if (style == style_) return;
    style_ = std::move(style);
    // The text is unchanged, so the indices still match and each letter keeps its own opacity,
    // visibility and scale.
    layout(false);
}

void Label::setOutline(Color3 color, float width) {
    // Set before `setStyle`, which returns early when the width is the same. A new colour needs no
    // layout because it is read at drawing time.
    outlineColor_ = color;
    FontStyle s = style_;
    s.outline = std::max(0.0f, width);
    setStyle(std::move(s));
}

void Label::setWrapWidth(float width) {
    width = std::max(0.0f, width);
    if (width == wrapWidth_) return;
    wrapWidth_ = width;
    layout(false);
}

void Label::setAlignment(HAlign a) {
    if (a == hAlign_) return;
    hAlign_ = a;
    layout(false);
}

void Label::setVerticalAlignment(VAlign a) {
    if (a == vAlign_) return;
    vAlign_ = a;
    layout(false);
}

void Label::setLineSpacing(float extra) {
    if (extra == lineSpacing_) return;
    lineSpacing_ = extra;
    layout(false);
}

void Label::setBox(Size box) {
    box = {std::max(0.0f, box.w), std::max(0.0f, box.h)};
    if (box == box_) return;
    box_ = box;
    layout(false);
}

void Label::setOpacity(std::uint8_t o) {
    Node::setOpacity(o);
    for (Slot& s : slots_) s.letter.opacity = o;
}

// A `prev` of 0 marks the start of a line, where no kerning applies. A missing glyph adds no
// advance.
float Label::penStep(char32_t prev, char32_t code) {
    const Glyph* g = fonts_.glyph(plain_, code);
    float a = g ? g->advance : 0;
    if (prev) a += fonts_.kerning(plain_, prev, code);
    return a;
}

float Label::measure(std::size_t begin, std::size_t end) {
    while (end > begin && isSpace(codes_[end - 1])) --end;  // trailing spaces take no room
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) w += penStep(i > begin ? codes_[i - 1] : 0, codes_[i]);
    return w;
}

// Rebuilds slots, line breaks, size and pen positions in that order, as each step uses the one
// before. With `resetLetters` the letters restart at the label's opacity; otherwise their settings
// are carried over by index.
void Label::layout(bool resetLetters) {
    plain_ = style_;
    // Advances and kerning come from this style, so an outline does not change the spacing of the
    // letters.
    plain_.outline = 0;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(codes_.size(), Slot{});
    for (std::size_t i = 0; i < codes_.size(); ++i) {
        slots_[i].code = codes_[i];
        slots_[i].letter.opacity = opacity();
        if (!resetLetters && i < old.size()) slots_[i].letter = old[i].letter;
    }
    lineCount_ = 0;

    const auto metrics = fonts_.metrics(plain_);
    fontOk_ = metrics.has_value();
    // The fresh slots have `has` false, so returning here leaves no letter to reach or draw.
    if (!fontOk_) {
        warnMissingFont(style_.file);
        setSize({});
        return;
    }

    // Break into lines: at every line break, then greedily at the wrap width.
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    // A wrap width set by itself wins over the box's width; with both at 0 only line breaks end a
    // line.
    const float wrap = wrapWidth_ > 0 ? wrapWidth_ : box_.w;
    for (std::size_t para = 0; !codes_.empty();) {
        std::size_t paraEnd = para;
        while (paraEnd < codes_.size() && !isBreak(codes_[paraEnd])) ++paraEnd;
        std::size_t start = para;
        do {  // an empty paragraph is one empty line
            std::size_t end = paraEnd;
            if (wrap > 0) {
                float w = 0;
                // `paraEnd` serves as the "no space" mark because i stays below it.
                std::size_t lastSpace = paraEnd;  // none yet
                for (std::size_t i = start; i < paraEnd; ++i) {
                    const float a = penStep(i > start ? codes_[i - 1] : 0, codes_[i]);
                    // A space never forces a break itself; it may pass the wrap width, since
                    // `measure` drops it at the line's end.
                    if (isSpace(codes_[i])) {
                        lastSpace = i;
                    } else if (i > start && w + a > wrap + kFitSlack) {
                        // Break at the last space, or inside a word too long for any line.
                        const bool wordBefore = lastSpace != paraEnd && measure(start, lastSpace) > 0;
                        // With letters and spaces 10 wide and a wrap of 35, "ab cde" overflows at
                        // c (30 + 10), so the line ends at the space with width 20. If only spaces
                        // came before, the break is at i, which is past `start`, so every line
                        // makes progress.
                        end = wordBefore ? lastSpace : i;
                        break;
                    }
                    w += a;
                }
            }
            lines.push_back({start, end, measure(start, end)});
            start = end;
            if (end < paraEnd)
                while (start < paraEnd && isSpace(codes_[start])) ++start;  // a wrap eats the spaces it breaks at
        } while (start < paraEnd);
        if (paraEnd == codes_.size()) break;
        para = paraEnd + 1;  // a text that ends in a break ends in an empty line
    }
    lineCount_ = lines.size();

    const float pad = style_.outline;
    float textW = 0;
    for (const Line& l : lines) textW = std::max(textW, l.width);
    const float n = static_cast<float>(lines.size());
    // Extra spacing goes between lines only: three lines of height 20 with spacing 4 make 68.
    const float textH = lines.empty() ? 0 : n * metrics->lineHeight + (n - 1) * lineSpacing_;
    Size natural = lines.empty() ? Size{} : Size{textW + 2 * pad, textH + 2 * pad};
    Size size{box_.w > 0 ? box_.w : natural.w, box_.h > 0 ? box_.h : natural.h};
    setSize(size);

    const float areaW = size.w - 2 * pad, areaH = size.h - 2 * pad;
    // The top edge of the text block, with y up. For an inner height of 100, a text height of 40
    // and no outline it is 100, 70 or 40 for top, centre and bottom.
    const float top = pad + (vAlign_ == VAlign::top ? areaH : vAlign_ == VAlign::centre ? (areaH + textH) / 2 : textH);
    // The baseline sits in the middle of the line's leading.
    const float baselineDrop = (metrics->lineHeight - metrics->ascent - metrics->descent) / 2 + metrics->ascent;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        // For a line height of 24, ascent 15 and descent 5, the drop is 2 + 15, so the first
        // baseline lies 17 below the block's top.
        const float y = top - static_cast<float>(k) * (metrics->lineHeight + lineSpacing_) - baselineDrop;
        float x = pad + (hAlign_ == HAlign::left     ? 0
                         : hAlign_ == HAlign::centre ? (areaW - l.width) / 2
                                                     : areaW - l.width);
        for (std::size_t i = l.begin; i < l.end; ++i) {
            // Repeats the steps of `penStep`, so the drawn line is as wide as the one measured for
            // wrapping and alignment.
            if (i > l.begin) x += fonts_.kerning(plain_, codes_[i - 1], codes_[i]);
            Slot& s = slots_[i];
            s.pen = {x, y};
            const Glyph* g = fonts_.glyph(plain_, codes_[i]);
            s.has = g && !g->quad.empty() && !isSpace(codes_[i]);
            x += g ? g->advance : 0;
        }
    }
}

// Tests each letter's own opacity and not the label's. Glyphs are looked up anew on each draw, as
// the slots store only code and pen.
void Label::draw(DrawContext& ctx, const Affine& world) {
    if (!fontOk_) return;
    auto pass = [&](bool outline, Color3 color) {
        for (const Slot& s : slots_) {
            if (!s.has || !s.letter.visible || s.letter.opacity == 0 || s.letter.scale == 0) continue;
            const Glyph* body = fonts_.glyph(plain_, s.code);
            const Glyph* g = outline ? fonts_.glyph(style_, s.code) : body;
            if (!body || !g || g->quad.empty()) continue;
            // Letters and their rings scale about the letter's centre.
            const Vec2 c = s.pen + body->quad.centre();
            const float k = s.letter.scale;
            // Both passes scale about the centre of the plain glyph, which keeps ring and letter
            // together. With the pen at 10 and a quad from 0 to 8, the centre is 14; at scale 0.5
            // the letter spans 12 to 16.
            const Rect r{c.x + (s.pen.x + g->quad.x - c.x) * k, c.y + (s.pen.y + g->quad.y - c.y) * k, g->quad.w * k,
                         g->quad.h * k};
            const Rect uv{g->uv[0].x, g->uv[0].y, g->uv[1].x - g->uv[0].x, g->uv[1].y - g->uv[0].y};
            ctx.quad(g->texture, world, r, uv, DrawContext::premultiply(color, s.letter.opacity));
        }
    };
    // All rings go down before any letter, so a ring cannot cover the neighbouring letter.
    if (style_.outline > 0) pass(true, outlineColor_);
    pass(false, color());
}

}  // namespace eng
