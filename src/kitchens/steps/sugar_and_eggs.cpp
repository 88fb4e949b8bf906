/*
 * Builds three steps as plain data and appends them in playing order. They share sprites, so each
 * relies on what the one before left on the table: the first brings in the scale, the sugar bowl,
 * the bag and the spoon, the second sends the bag and the spoon off and sets the bowl aside, and
 * the third sends the scale off and brings in the eggs and the two other bowls.
 */
#include "kitchens/steps/sugar_and_eggs.h"

#include "kitchens/steps/eggs.h"
#include "kitchens/steps/glide.h"

namespace kitchen {

using namespace eng;

void sugarAndEggsSteps(Kitchen& k, const Layout& l, const Scale& scale, const SugarAndEggs& v,
                       std::vector<std::unique_ptr<Step>>& s) {
    // Hands out the address of the layout's own sprite; the steps hold bare pointers and own none
    // of them.
    auto sprite = [&l](const char* name) { return &l.sprite(name); };
    // The spoon is listed twice, as the last thing to glide in and as the tool of the trip, and
    // both must name the same sprite. The points `over`, `tip` and `pourTo` share x = 830, so
    // between them only the height changes: -500, -470, -420.
    s.push_back(std::make_unique<ScaleSpoon>(
        k, ScaleSpoon::Values{.glides = {{sprite("scale"), 2.7, {0, 1000}},
                                         {sprite("sugarBowl"), 3.2, {1000, 0}},
                                         {sprite("sugarBag"), 3.4, {-1000, 0}},
                                         {sprite("flourSpoon"), 3.6, {-1000, 0}, 0.5}},
                              .trip = {.spoon = sprite("flourSpoon"),
                                       .full = sprite("spoonFull"),
                                       .scoopHint = {{1200, -787}, {1131, -511}, 1, 0},
                                       .pourHint = {{1134, -501}, {764, -588}, 1, 0},
                                       .scoopArrow = {1124, -423},
                                       .scoopClampY = v.scoopClampY,
                                       .scoopTop = {1186, -405},
                                       .scoopDip = {1180, -445},
                                       .scoopRest = {1165, -454},
                                       .pourArrow = {759, -509},
                                       .pourClampY = -770,
                                       .closeUpBy = {50, 400},
                                       .zoom = 1.4f,
                                       .rest = {1205, -751},
                                       .scoopLock = v.scoopLock},
                              .falling = sprite("spoonFalling"),
                              .bowl = sprite("sugarBowl"),
                              .inBowl = sprite("sugarInBowl"),
                              .scale = scale,
                              .over = {830, -500},
                              .tip = {830, -470},
                              .pourTo = {830, -420},
                              .fallingFrames = {"SpoonFloaarAnim_2.png", "SpoonFloaarAnim_1.png"}}));
    // The bag and the spoon came in with -1000 in x, so +1000 takes them back the way they came.
    // The scale stays, because the bowl is still standing on it when this step begins.
    s.push_back(std::make_unique<BowlAside>(
        k, BowlAside::Values{
               .glides = {{sprite("sugarBag"), 0.4, {1000, 0}, 0.3, kExitSound, false},
                          {sprite("flourSpoon"), 0.4, {1000, 0}, 0.3, {}, false, false}},
               .bowl = sprite("sugarBowl"),
               .scale = scale,
               // The hand ends where the bowl will stand, inside the arrow's box at the small end of its pulse.
               .hint = {{763, -678}, {457, -600}, 1, 0},
               .arrow = {475, -529},
               .clampY = v.asideClampY,
               .place = {474, -600}}));
    // The arrow, the rim and the tap hint share x = 772, and `away` is the rim plus 1000: 772 +
    // 1000 = 1772. They are separate numbers, so moving one leaves the others where they are.
    s.push_back(
        std::make_unique<Eggs>(k, Eggs::Values{
                                      .slides = {{sprite("eggDish"), 1.1, -1000, 0.5, kToolSound}},
                                      .before =
                                          [&k, &l] {
                                              // The sprites are looked up when the callback runs,
                                              // through captured references, so the kitchen and
                                              // the layout must both still exist then.
                                              Sprite& bowl = l.sprite("butterBowl");
                                              // An action left over from an earlier step would go
                                              // on moving or fading the bowl after it is placed
                                              // below.
                                              bowl.stopAllActions();
                                              bowl.setVisible(true);
                                              // Starts 1000 to the left of its place, at x = 415 -
                                              // 1000 = -585; the glide of +1000 below then ends at
                                              // 415.
                                              bowl.setPosition(k.P(415 - 1000, -735));
                                              l.sprite("butterInBowl").setOpacity(255);
                                              // The scale leaves by -1000 in y, the reverse of the
                                              // +1000 that brought it in during the first step.
                                              runGlides(
                                                  k, {{&l.sprite("mixBowl"), 0.6, {0, 1000}},
                                                      {&bowl, 1.1, {1000, 0}},
                                                      {&l.sprite("scale"), 0.4, {0, -1000}, 0.3, kExitSound, false}});
                                          },
                                      .dish = sprite("eggDish"),
                                      .eggs = {sprite("egg1"), sprite("egg2")},
                                      .liquids = {sprite("eggLiquid1"), sprite("eggLiquid2")},
                                      .bowl = sprite("mixBowl"),
                                      .hint = {{1115, -700}, {775, -645}, 2, -30},
                                      .arrow = {772, -544},
                                      .frames = frames("Egg_Animation_{}.png", 1, 6),
                                      .rim = {772, -530},
                                      .tapHint = {{772, -500}, 0.5},
                                      .closeUpBy = {-50, 400},
                                      .knock = {907, -618},
                                      .dip = {907, -636},
                                      .away = {1772, -530}}));
}

}  // namespace kitchen
