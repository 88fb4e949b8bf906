#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fonts.h"
#include "node.h"

namespace eng {

enum class HAlign { left, centre, right };
enum class VAlign { top, centre, bottom };

/// What can be set on one letter of a label by itself.
struct Letter {
    std::uint8_t opacity = 255;
    bool visible = true;
    float scale = 1;  ///< about the letter's centre
};

/// The code points of UTF-8 text; a malformed sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

/// Text in one face and size, laid out in lines: wrapped at a width, aligned left, centred or
/// right, and placed top, middle or bottom in a box that may be set. It draws one quad per letter
/// in its colour, with an optional outline ring behind all letters.
///
/// Its size is the laid-out text (grown by the outline width on each side) or the box where one is
/// set; its anchor is its centre, as a sprite's. Every letter has an opacity of its own, which is
/// what it draws with: a letter can show while the label's opacity is 0, and setting the label's
/// opacity sets every letter's to it. Letters are numbered by code point of the text, spaces and
/// line breaks included, and those have no letter. Size and letters are current as soon as a setter
/// returns; a setter that changes nothing does no work. A font that is not available is reported
/// once and leaves the label empty, of size 0.
class Label : public Node {
public:
    Label(Fonts& fonts, std::string_view text, FontStyle style);

    const std::string& text() const { return text_; }
    /// New text: the letters start again at the label's opacity.
    void setText(std::string_view utf8);

    const FontStyle& style() const { return style_; }
    /// `style.outline` > 0 turns the outline on, in the current outline colour.
    void setStyle(FontStyle style);
    /// An outline of `width` design units in `color`, drawn behind the letters; width 0 removes it.
    void setOutline(Color3 color, float width);

    /// Lines longer than this break at a space, or inside a word that fits nowhere; 0 never wraps.
    void setWrapWidth(float width);
    void setAlignment(HAlign a);
    void setVerticalAlignment(VAlign a);
    void setLineSpacing(float extra);
    /// A fixed size for the label: a width above 0 fixes the width (and wraps there unless a wrap
    /// width is set), a height above 0 fixes the height. {0, 0} fits the box to the text.
    Size box() const { return box_; }
    void setBox(Size box);

    /// The number of code points of the text: the range of letter indices.
    std::size_t letterCount() const { return slots_.size(); }
    /// False at a space, a line break, a letter the font cannot draw and past the end.
    bool hasLetter(std::size_t i) const { return i < slots_.size() && slots_[i].has; }
    /// The letter at code point `i`, or nullptr where there is none.
    Letter* letter(std::size_t i) { return hasLetter(i) ? &slots_[i].letter : nullptr; }
    const Letter* letter(std::size_t i) const { return hasLetter(i) ? &slots_[i].letter : nullptr; }
    std::size_t lineCount() const { return lineCount_; }
    bool fontAvailable() const { return fontOk_; }

    /// Sets the label's opacity and every letter's.
    void setOpacity(std::uint8_t o) override;
    void draw(DrawContext& ctx, const Affine& world) override;

private:
    struct Slot {
        char32_t code = 0;
        bool has = false;
        Letter letter;
        Vec2 pen;  ///< the letter's point on the baseline, in the label's space
    };
    void layout(bool resetLetters);
    float penStep(char32_t prev, char32_t code);
    float measure(std::size_t begin, std::size_t end);

    Fonts& fonts_;
    std::string text_;
    std::u32string codes_;
    FontStyle style_;
    FontStyle plain_;  ///< the style without its outline: what the letters themselves are drawn in
    Color3 outlineColor_{0, 0, 0};
    float wrapWidth_ = 0;
    HAlign hAlign_ = HAlign::left;
    VAlign vAlign_ = VAlign::top;
    float lineSpacing_ = 0;
    Size box_{};

    std::vector<Slot> slots_;
    std::size_t lineCount_ = 0;
    bool fontOk_ = false;
};

}  // namespace eng
