#include <gtest/gtest.h>

#include "engine/label.h"
#include "test_host.h"

namespace hudtest {
namespace {

/// The label of the girl's current bubble, by the line it shows.
eng::Label* lineLabel(Game& game, std::string_view text) {
    eng::Label* found = nullptr;
    game.headless().engine().scene()->forEachInOrder([&](eng::Node& n) {
        if (auto* l = dynamic_cast<eng::Label*>(&n); l && l->text() == text) found = l;
    });
    return found;
}

/// Letter positions shown so far, and the positions (letters and spaces) they account for: the
/// typing has consumed every position up to the last letter shown.
std::size_t positionsTyped(const eng::Label& label) {
    std::size_t typed = 0;
    for (std::size_t i = 0; i < label.letterCount(); ++i)
        if (const eng::Letter* l = label.letter(i); l && l->opacity == 255) typed = i + 1;
    return typed;
}

TEST(Dialog, ALineIsTypedOnePositionPerTickAfterTheBubbleComesInAndThenArmsItsStep) {
    Game::Options o;
    o.game.returning = true;
    Game game(o);
    TestHost& host = game.openHost();
    host.shop->DressupgirlSet();
    game.journal("sound");

    // Step 4 shows line 4, and shows it once more 0.5 s later: the bubble's sound plays twice,
    // the line is typed once.
    host.shop->ShowDressupGirl(4);
    const std::string_view line = "Cake's ready! Let's decorate it and make it pretty.";
    eng::Label* label = lineLabel(game, line);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->letterCount(), line.size());

    game.seconds(2.25);
    EXPECT_EQ(positionsTyped(*label), 0u) << "nothing before 2.3 s";
    game.seconds(0.1);
    EXPECT_EQ(positionsTyped(*label), 1u) << "the first letter at 2.3 s";
    game.seconds(1.1);  // twenty ticks of 0.055 s
    const std::size_t typed = positionsTyped(*label);
    EXPECT_GE(typed, 20u);
    EXPECT_LE(typed, 22u);

    game.seconds(2.5);  // the rest of the line, spaces costing their tick too, and its follow-up
    EXPECT_EQ(positionsTyped(*label), line.size());
    const auto sounds = game.journal("sound");
    EXPECT_EQ(count(sounds, "GirlSound_4.mp3"), 1);
    EXPECT_EQ(count(sounds, "Tool Entry & Exit 1.mp3"), 2);
    EXPECT_EQ(host.calls, std::vector<std::string>{"hand 1"});
    auto bubble = game.find("Dilouge_Popup_1.png");
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->tag, 20);

    // The armed bubble's tap: the recipe goes on, once.
    game.tap(bubble->box.centre());
    game.seconds(1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"hand 1", "hide overlay", "hide hand", "next step"}));
    EXPECT_EQ(bubble->node->tag(), 0);
    game.seconds(1.5);
    EXPECT_FALSE(game.find("Dilouge_Popup_1.png"));
}

}  // namespace
}  // namespace hudtest
