/*
 * Shows the girl, her speech bubble and the tutorial pictures, and types her lines letter by
 * letter. A tutorial step enters through show(), which places the girl and opens a bubble;
 * showLine() grows the bubble and starts a timer on the HUD's view, tick() uncovers the letters,
 * and followUp() decides what comes after the last one. The line number, the letter count and the
 * voice flag carry a line through these calls. Sprites are held by handles and checked at each
 * use, because they can be gone by the time a delayed call runs.
 */
#include "hud/girl_dialog.h"

#include <fmt/format.h>

#include "hud/hud_parts.h"
#include "hud/shop_view.h"

namespace hud {

using namespace eng;

namespace {

const FontStyle kLineFont{"BRITANIC.TTF", 30};
constexpr Color3 kLineColour{117, 0, 230};
constexpr const char* kTypingKey = "type";
constexpr int kGirlZ = 10;

/// Where the girl stands for a step, and at what multiple of U (0: her scale stays).
struct GirlStep {
    int step;
    Vec2 at;
    float scale;
    int line;  ///< the line she says, or -1
};
// Steps 3 and 5 have no entry, so show() ignores them. Step 1 only places the girl; each of the
// others says the line of its own number.
constexpr GirlStep kSteps[] = {
    {1, {2855, -494}, 0, -1},    {2, {297, -110}, 0.6f, 2},    {4, {615, -858}, 0.6f, 4},   {6, {2855, -494}, 0.8f, 6},
    {7, {297, -110}, 0.6f, 7},   {8, {297, -110}, 0.6f, 8},    {9, {297, -110}, 0.6f, 9},   {10, {297, -110}, 0.6f, 10},
    {11, {297, -110}, 0.6f, 11}, {12, {477, -1037}, 0.6f, 12}, {13, {297, -110}, 0.6f, 13},
};

/// The bubble is drawn 30 taller than the text's spots assume, so that the longest line's three
/// rows fit its cream middle; every spot rises by half of that to stay in the middle.
constexpr float kBubbleTaller = 30;

/// Where a line's text stands in the bubble; line 5 keeps the label where it is.
bool labelSpot(int line, Vec2& at) {
    switch (line) {
        case 0:
        case 1:
            at = {360, 95};
            break;
        case 3:
            at = {381, 97};
            break;
        case 5:
            // `at` is left untouched, and the false result tells popup() not to move the label.
            return false;
        case 12:
            at = {361, 97};
            break;
        default:
            at = {352, 95};
            break;
    }
    at.y += kBubbleTaller / 2;
    return true;
}

/// The tutorial lines arm the bubble with their step's tag once typed.
int stepTagOf(int line) {
    if (line == 2) return 10;
    if (line >= 4 && line <= 13) return 10 * (line - 2);
    return 0;
}

}  // namespace

void GirlDialog::build() {
    app::Context& ctx = hud_.ctx;
    const app::GameState& s = ctx.state;
    if (Sprite* old = girl_.get()) old->removeFromParent();
    // Cleared before the parent is chosen: where no parent fits, the handle stays empty and the
    // other methods skip the girl.
    girl_ = {};

    Node* parent = nullptr;
    int z = 0;
    if (s.WhichLevel == app::kMap) {
        parent = hud_.content;
        z = kGirlZ;
    } else if (s.WhichLevel >= app::kCake && s.WhichLevel <= app::kWeddingCake) {
        parent = hud_.host.worldLayer();
    }
    if (!parent) return;

    auto body = make<Sprite>(ctx.images, "DressupCharcter_Body.png");
    body->setPosition(1734, -511);
    body->setScale(0.8f * hud_.U);
    // Built hidden; show() is what makes her visible.
    body->setVisible(false);
    auto item = [&](int category) {
        return fmt::format("DressupMainItem_{}_{}.png", category,
                           s.CharcterDressupItem[static_cast<std::size_t>(category)]);
    };
    // The parts are children of the body, so they move, scale and hide with it. The eyes lie
    // behind it at -1, the clothes over it at 1, and the right hand with item 6 in front of
    // everything at 10.
    app::addSprite(*body, ctx, "DressupCharcter_EyePart.png", {212, 1130}, 1, -1);
    app::addSprite(*body, ctx, "DressupCharcter_EyeBall.png", {217, 1128}, 1, -1);
    app::addSprite(*body, ctx, item(5), {178, 1200}, 1, 1);
    app::addSprite(*body, ctx, item(4), {183, 65}, 1, 1);
    app::addSprite(*body, ctx, item(1), {215, 555}, 1, 1);
    app::addSprite(*body, ctx, item(2), {215, 555}, 1, 1);
    // Choice 0 in category 3 means nothing is worn there, so its sprite is hidden.
    app::addSprite(*body, ctx, item(3), {215, 555}, 1, 1).setVisible(s.CharcterDressupItem[3] != 0);
    app::addSprite(*body, ctx, "DressupCharcter_RigthHand.png", {body->size().w / 2, body->size().h / 2}, 1, 10);
    app::addSprite(*body, ctx, item(6), {523, 879}, 1, 10);
    girl_ = parent->add(std::move(body), z).handle<Sprite>();
}

void GirlDialog::overlay(std::string_view image, Vec2 at, bool replace) {
    // Without `replace` a picture already up is left in place, and overlay_ moves on to the new
    // one, which is then the one shrinkOverlay() acts on.
    if (replace)
        if (Sprite* old = overlay_.get()) old->removeFromParent();
    overlay_ = app::addSprite(*hud_.content, hud_.ctx, image, at, hud_.U).handle<Sprite>();
}

void GirlDialog::shrinkOverlay(double after) {
    if (Sprite* o = overlay_.get()) o->run(sequence(delay(after), scaleTo(0.3, 0)));
}

void GirlDialog::show(int step) {
    const GirlStep* found = nullptr;
    for (const GirlStep& s : kSteps)
        if (s.step == step) found = &s;
    if (!found) return;
    const app::GameState& state = hud_.ctx.state;
    if (Sprite* g = girl_.get()) {
        g->setPosition(found->at);
        // A table scale of 0, as in step 1, keeps the scale she already has.
        if (found->scale > 0) g->setScale(found->scale * hud_.U);
        g->setVisible(true);
    }

    const Vec2 centre{568, 320};
    switch (step) {
        case 2:
        case 7:
        case 8:
        case 11:
            overlay("LevelPopupTranstar_2.png", centre, step == 11);
            break;
        case 10:
            overlay("LevelPopupTranstar_3.png", {580 - 0.9f * hud_.offX, 320 + hud_.offY}, true);
            break;
        case 13:
            overlay("LevelPopupTranstar_4.png", {568 + 0.9f * hud_.offX, 320 + hud_.offY}, false);
            break;
        default:
            break;
    }

    // Steps 2, 7 and 8 show their line only at the stage they belong to.
    const int needsStage = step == 2 ? 1 : step == 7 ? 3 : step == 8 ? 4 : -1;
    const int line = found->line;
    // The girl and the picture are already up at this point; only the line is held back. Step 7 at
    // FirstTimeStart 2, for instance, shows both but opens no bubble.
    if (line < 0 || (needsStage >= 0 && state.FirstTimeStart != needsStage)) return;
    popup(line);
    hud_.content->run(sequence(delay(0.5), call([this, line] { showLine(line); })));
}

void GirlDialog::hideGirl() {
    if (Sprite* g = girl_.get()) g->setVisible(false);
}

void GirlDialog::hide(int mode) {
    switch (mode) {
        case 1:
        case 3:
        case 4:
            hideGirl();
            break;
        case 2:
            hideGirl();
            shrinkOverlay(0.3);
            break;
        case 5:
            shrinkOverlay(0);
            break;
        default:
            break;
    }
}

void GirlDialog::popup(int line) {
    app::Context& ctx = hud_.ctx;
    // The bubble starts at scale 0 and without a real place; showLine() gives it both.
    Sprite& bubble = app::addSprite(*hud_.content, ctx, "Dilouge_Popup_1.png", {}, 0, kGirlZ);
    auto& label = bubble.add(make<Label>(ctx.fonts, "", kLineFont));
    Vec2 at;
    if (labelSpot(line, at)) label.setPosition(at);
    label.setOpacity(0);
    label.setAlignment(HAlign::left);
    label.setLineSpacing(20);
    label.setBox({500, 0});
    label.setColor(kLineColour);
    bubble_ = bubble.handle<Sprite>();
    label_ = label.handle<Label>();
    showLine(line);
}

void GirlDialog::showLine(int line) {
    Sprite* bubble = bubble_.get();
    Label* label = label_.get();
    if (!bubble || !label) return;
    // A line outside the table gets empty text and leaves the bubble where it is.
    const bool known = line >= 0 && line < static_cast<int>(kLines.size());
    dialogLine_ = line;
    float target = hud_.U;
    switch (line) {
        case 0:
        case 1:
        case 3:
            bubble->setPosition(544, 239);
            break;
        case 5:
            bubble->setPosition(780 - hud_.offX, 448 - hud_.offY);
            target = 0.8f * hud_.U;
            break;
        case 6:
            bubble->setPosition(544 - hud_.offX, 239 - hud_.offY);
            break;
        case 12:
            bubble->setPosition(568, 137);
            break;
        default:
            if (known) bubble->setPosition(590, 133);
            break;
    }
    // The bubble is reused for the answer after a greeting, so the letters uncovered for the
    // previous line must be hidden again before the new text is typed.
    label->setOpacity(0);
    label->setText(known ? kLines[static_cast<std::size_t>(line)] : std::string_view{});
    // The bubble waits 1 s and grows for 0.3 s; the timer then holds back another second, so
    // typing begins about 2.3 s after this call.
    bubble->run(sequence(delay(1), scaleTo(0.3, target), call([this] {
                             hud_.ctx.play(kToolSound);
                             hud_.view.schedule(
                                 kTypingKey, [this] { tick(); }, static_cast<float>(kTypingTick), Node::kForever, 1);
                         })));
}

void GirlDialog::tick() {
    Label* label = label_.get();
    // Each tick handles one letter, so a text of 3 letters takes 3 ticks and a fourth to finish. A
    // label that has gone also ends the typing, which keeps the timer from running on.
    if (label && typedLetters_ < label->letterCount()) {
        // The voice clip starts with the first letter and plays once per line.
        if (!voicePlayed_) {
            voicePlayed_ = true;
            hud_.ctx.play(fmt::format("GirlSound_{}.mp3", dialogLine_));
        }
        // A space or a line break costs its tick and shows nothing.
        if (Letter* letter = label->letter(typedLetters_)) letter->opacity = 255;
        ++typedLetters_;
        return;
    }
    // Reset before followUp(), so that the next line starts again from its first letter with its
    // own voice clip.
    voicePlayed_ = false;
    typedLetters_ = 0;
    hud_.view.unschedule(kTypingKey);
    followUp(dialogLine_);
}

void GirlDialog::bubbleOut() {
    // The bubble is only shrunk to nothing, not removed, so that showLine() can open it again.
    if (Sprite* b = bubble_.get()) b->run(sequence(scaleTo(0.3, 0), call([this] { hud_.ctx.play(kToolSound); })));
}

void GirlDialog::followUp(int line) {
    Layer& content = *hud_.content;
    switch (line) {
        case 0:
        case 3:
            // The greeting: the order shows for 2.5 s, then the girl answers in the same bubble.
            content.run(sequence(delay(0.5), call([this] { bubbleOut(); }), delay(0.5),
                                 call([this] { hud_.order.show(); }), delay(2.5), call([this] { hud_.order.hide(); }),
                                 delay(0.5), call([this, line] {
                                     if (Label* l = label_.get(); l && line == 3)
                                         l->setPosition(360, 95 + kBubbleTaller / 2);
                                     showLine(1);
                                 })));
            return;
        case 1:
            content.run(sequence(delay(0.5), call([this] { bubbleOut(); }), delay(0.5), call([this] { hideGirl(); })));
            return;
        default:
            break;
    }
    const int tag = stepTagOf(line);
    // Lines without a tag end here, with the bubble still open.
    if (tag == 0) return;
    content.run(sequence(delay(0.5), call([this, line, tag] {
                             HudHost& host = hud_.host;
                             // The tag is set before the hook runs, so the hook can already rely
                             // on it.
                             if (Sprite* b = bubble_.get()) b->setTag(tag);
                             if (line >= 4 && line <= 6) {
                                 if (KitchenTutorialHooks* cake = host.cakeTutorial()) cake->HandEffect(line - 3);
                             } else if (line == 12) {
                                 if (JuiceTutorialHooks* juice = host.juiceTutorial()) juice->HandEffect(1);
                             } else if (MapTutorialHooks* map = host.mapTutorial()) {
                                 // Reached by the other tagged lines: 2, 7 to 11 and 13.
                                 map->HandEffect(1);
                             }
                         })));
}

}  // namespace hud
