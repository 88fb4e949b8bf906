#pragma once

#include <array>
#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"

namespace hud {

struct HudParts;

/// The baker girl, dressed in the outfit chosen in the dress-up scene, and her dialog bubble:
/// one of fourteen lines typed out letter by letter with a voice clip, followed by what that line
/// leads to (the customer's order, or an armed tutorial step with a hint hand).
class GirlDialog {
public:
    static constexpr std::array<std::string_view, 14> kLines{
        "Hi ! Wellcome Our bakery How Can I Help you?",
        "ok just 5 minutes waiting your order.",
        "My dream has come ture! I finally get to open my very own bakery!",
        "OMG,our First Customer!",
        "Cake's ready! Let's decorate it and make it pretty.",
        "I love it! I'll tell all my friends about you.",
        "I'm rich! Well,almost. Let's give the customer her cake.",
        "I want to look like a real baker. I better choose a fub outfit!",
        "Wow! I got enough experience to open a second shop.",
        "A new shop calls for new recipes. Hope my customers will love 'em!",
        "I got a new phone so we can get takeway orders.Let's try it.",
        "Orders will get us lots of coins and stars.",
        "This customer has a specific order. Don't forget to use those items when you make her order.",
        "I heard there's a cake contest. I bet i can win!",
    };
    static constexpr double kTypingTick = 0.055;

    explicit GirlDialog(HudParts& hud) : hud_(hud) {}

    /// `DressupgirlSet`.
    void build();
    /// `ShowDressupGirl`, `HideDressupGirl`.
    void show(int step);
    void hide(int mode);
    void hideGirl();
    /// `DilogPopup`: a new bubble for a line. `DilogPopupshow`: shows the line in the current one.
    void popup(int line);
    void showLine(int line);
    /// `type`: one letter position per tick.
    void tick();

    eng::Sprite* girl() const { return girl_.get(); }
    eng::Sprite* bubble() const { return bubble_.get(); }
    eng::Label* label() const { return label_.get(); }

private:
    void followUp(int line);
    /// The bubble shrinks away, then the tool sound.
    void bubbleOut();
    void overlay(std::string_view image, eng::Vec2 at, bool replace);
    void shrinkOverlay(double after);

    HudParts& hud_;
    eng::Handle<eng::Sprite> girl_;
    eng::Handle<eng::Sprite> overlay_;
    eng::Handle<eng::Sprite> bubble_;
    eng::Handle<eng::Label> label_;
    int dialogLine_ = 0;
    std::size_t typedLetters_ = 0;
    bool voicePlayed_ = false;
};

}  // namespace hud
