/*
 * Turns the named sprites of a laid-out kitchen into a playable sequence of 28 cooking steps. The
 * machines are set up first: the stove is built, the oven, scale and cutter are filled in, and
 * touch guards and starting counts are put in place. The step list is then built around those same
 * machines, so it depends on that setup having run. Steps hand work on through shared sprites: the
 * picture, place or opacity that one leaves is where a later one begins. The differences between
 * kitchens come in through the recipe values, and a step's position in the list is its number.
 */
#include "kitchens/dough/dough_recipe.h"

#include "app/scene_kit.h"
#include "kitchens/steps/at_the_stove.h"
#include "kitchens/steps/dough.h"
#include "kitchens/steps/flour_spoon.h"
#include "kitchens/steps/glide.h"
#include "kitchens/steps/mixing.h"
#include "kitchens/steps/pantry.h"
#include "kitchens/steps/sifting.h"
#include "kitchens/steps/sugar_and_eggs.h"
#include "kitchens/steps/tip_into.h"

namespace dough {

using namespace eng;
using namespace kitchen;

namespace {

// Used by both labels on the scale, so the reading and its unit sit at the same depth.
constexpr int kLabelZ = 0;
/// A scoop's moves take this long from the drop to the spoon's rest: the input stays shut for
/// all of it, so that a grab as the spoon comes back cannot scoop it a second time.
constexpr double kWholeScoop = 4 * 0.2 + 0.3;
/// The measuring spoon's tags for its three powders: scoop, then pour.
constexpr int kCocoaScoop = 50;
constexpr int kCocoaPour = 60;
// Flour and cocoa travel on the same sprite, "flourSpoon", so their tags have to differ from each
// other. With 30 and 40 here against 50 and 60 for the cocoa, a tag left over from the flour trip
// cannot be taken for a stage of the cocoa trip.
constexpr int kFlourScoop = 30;
constexpr int kFlourPour = 40;

/// A tool that comes in or goes without a turn or a sound.
Glide plain(Sprite* tool, double wait, Vec2 by, bool in = true) { return {tool, wait, by, 0.3, {}, in, false}; }
// A tool that leaves with the exit sound. The shift is relative to where the tool stands, so to
// send it back the way it came, negate the shift it came in with: the sieve enters by 1000 and
// leaves by -1000. Unlike plain(), this leaves the last field of the Glide at its default.
Glide away(Sprite* tool, double wait, Vec2 by) { return {tool, wait, by, 0.3, kExitSound, false}; }

}  // namespace

// Has to run before steps(), and once for a laid-out world. The layout is kept by address and the
// touch guards capture this object, so both the layout and the recipe must stay alive, and in
// place, for as long as the kitchen uses them. A second call would replace the stove while steps
// built earlier still hold a pointer to the old one.
void DoughRecipe::equip(Kitchen& k, const Layout& l, const RecipeValues& values) {
    layout_ = &l;
    // Stored before the machines are filled in, because the oven and the cutter below read their
    // sprite names and pictures from v_ and not from the parameter.
    v_ = values;
    app::Context& ctx = k.context();
    stove_ = std::make_unique<Stove>(k, Stove::Values{.stove = &l.sprite("stove"),
                                                      .knob = &l.sprite("knob"),
                                                      .fire = &l.sprite("fire"),
                                                      .gas = &l.burst("stoveGas")});
    // Assigning the whole struct puts the fields not listed here, the station among them, back to
    // their defaults. A station number set on the oven before this point would therefore be lost;
    // it has to be set afterwards, through oven(). The steam is a list, here with the one burst
    // that the recipe values name.
    oven_ = {.door = &l.sprite("ovenDoor"),
             .tray = &l.sprite("ovenTray"),
             .button = &l.sprite("ovenButton"),
             .fan = &l.sprite("ovenFan"),
             .smoke = &l.sprite("ovenSmoke"),
             .bar = &l.bar("ovenBar"),
             .steam = {&l.burst(v_.steam)}};

    Sprite& scale = l.sprite("scale");
    Label& grams = app::addLabel(scale, ctx, "0", {"BRITANIC.TTF", 18}, k.P(122, 38), kLabelZ);
    // The tag starts at zero together with the text "0", so that the number kept on the label and
    // the number shown agree before anything is weighed.
    grams.setTag(0);
    // The unit is a label of its own, to the right of the reading and in a smaller size. The steps
    // are given the number's label alone, so a new reading can be written without repeating the
    // unit.
    app::addLabel(scale, ctx, ".gm", {"BRITANIC.TTF", 12}, k.P(143, 37), kLabelZ);
    scale_ = {.body = &scale, .reading = &grams};

    // The cutter ties together three places where the dough is seen: the sheet on the table, the
    // batch inside the cutter and the batch on the dish. The whole sheet must be the same picture
    // that the rolling ends on, SendWhichPenalAnimation_7.png, or the dough would change its look
    // between rolling and cutting. The batch on the dish is the sprite named by v_.raw, which the
    // bake later takes as its raw picture.
    cutter_ = {.cutter = &l.sprite("cutter"),
               .sheet = &l.sprite("dough"),
               .onDish = &l.sprite(v_.raw),
               .emptyImage = v_.cutterEmpty,
               .heldImage = v_.cutterHeld,
               .loadedImage = v_.cutterLoaded,
               .batchImage = v_.batchImage,
               .batchAt = v_.batchAt,
               .wholeSheet = "SendWhichPenalAnimation_7.png",
               .holedSheet = v_.holedSheet};

    // The counts of the working steps live in the tags of what they animate.
    for (const char* counted : {"melted", "sieveFlour", "mixture", "table"}) l.sprite(counted).setTag(v_.counterStart);

    // The knob's condition holds at every station, unlike the oven's two guards below.
    k.addTouchGuard(
        stove_->knob(), [] { return true; }, true);
    // The station is compared when the condition is asked, not when the guard is added. That is
    // why the oven's station may still be filled in after equip(), and why the condition captures
    // this and does not copy the number.
    k.addTouchGuard(
        *oven_.door, [&k, this] { return k.stationIndex() == oven_.station; }, false);
    // The same condition as for the door, so both parts of the oven answer to one station number.
    // The two guards differ in the last argument, which is true here as for the knob and false for
    // the door.
    k.addTouchGuard(
        *oven_.button, [&k, this] { return k.stationIndex() == oven_.station; }, true);
}

// Builds the list in playing order; the caller owns the steps. They hold pointers to the stove,
// the oven and the cutter inside this recipe, so the recipe must outlive them and must not be
// moved. The numbers in the section comments are positions in the list, and dishStep is compared
// with 18, 19 and 20 below: adding or removing a step before those shifts the positions and calls
// for new numbers in these tests.
std::vector<std::unique_ptr<Step>> DoughRecipe::steps(Kitchen& k) {
    // The pointer is null until equip() has run. The reference made from it refers to the layout
    // itself, so the callbacks below that capture l by reference stay valid after this function
    // returns, as long as the layout lives.
    const Layout& l = *layout_;
    // Steps that ask for the same name work on the same sprite. This is how state passes between
    // them: "mixture" is filled with batter by the mixing and is then what the dough is lifted out
    // of.
    auto sprite = [&l](const char* name) { return &l.sprite(name); };
    // The stove steps are assigned to this list, not appended, so they have to come first; the
    // later ones are added behind them.
    std::vector<std::unique_ptr<Step>> s;

    // 0 to 4: the butter melted at the stove and poured into its bowl.
    s = stoveSteps(
        k, AtTheStove{.stove = stove_.get(),
                      .pan = sprite("pan"),
                      .panel = sprite("board"),
                      .panelPieces = {sprite("boardPiece1"), sprite("boardPiece2"), sprite("boardPiece3"),
                                      sprite("boardPiece4")},
                      .panPieces = {sprite("panPiece1"), sprite("panPiece2"), sprite("panPiece3"), sprite("panPiece4")},
                      .melted = sprite("melted"),
                      .panStream = sprite("panStream"),
                      .spoon = sprite("spoon"),
                      .barFrame = sprite("barFrame"),
                      .bar = &l.bar("toolBar"),
                      .bowl = sprite("butterBowl"),
                      .inBowl = sprite("butterInBowl"),
                      .panelSound = v_.boardSound,
                      .piecesHint = {{538, -40}, {857, 8}, 2, -30},
                      .carriedImage = "PanButterPanle_{}.png",
                      .hitInBox = true,
                      .carryOffset = {0, 0},
                      .dropBox = {25, 25},
                      .landing = {{{118, 117}, {78, 104}, {162, 98}, {118, 85}}},
                      .meltPictures = "PanInButter_Anim_{}.png",
                      .streamFrames = {"PanButterFlow_1.png", "PanButterFlow_2.png"}});

    // 5 to 7: the sugar weighed, set aside, and the eggs.
    sugarAndEggsSteps(k, l, scale_, {.scoopClampY = -835, .scoopLock = kWholeScoop, .asideClampY = -825}, s);

    // 8 to 10: the flour sifted into the bowl, and the cocoa.
    s.push_back(std::make_unique<FlourSpoon>(
        k, FlourSpoon::Values{
               .slides = {{sprite("eggDish"), 0.2, 1000, 0.3, kExitSound, false},
                          {sprite("sieve"), 0.6, 1000, 0.3, kToolSound},
                          {sprite("flourBag"), 0.8, -1000, 0.3, kToolSound},
                          {sprite("flourSpoon"), 1, -1000, 0.5, kToolSound}},
               .before = [&k, &l] { l.sprite("flourSpoon").setPosition(k.P(2205, -751)); },
               .trip = {.spoon = sprite("flourSpoon"),
                        .full = sprite("spoonFull"),
                        .scoopHint = {{1200, -787}, {1131, -511}, 1, 0},
                        .pourHint = {{1134, -501}, {764, -488}, 1, 0},
                        .scoopArrow = {1124, -423},
                        .scoopClampY = -835,
                        .scoopTop = {1186, -405},
                        .scoopDip = {1180, -445},
                        .scoopRest = {1165, -454},
                        .pourArrow = {759, -350},
                        .pourClampY = -565,
                        .closeUpBy = {50, 100},
                        .zoom = 1.4f,
                        .rest = {1205, -751},
                        .scoopLock = kWholeScoop,
                        .scoopTag = kFlourScoop,
                        .pourTag = kFlourPour,
                        .pourId = 6},
               .falling = sprite("spoonFalling"),
               .sieve = sprite("sieve"),
               .sieveFlour = sprite("sieveFlour"),
               .spoonfuls = {{{830, -350}, {830, -320}, {830, -270}}, {{830, -310}, {830, -280}, {830, -230}}},
               .fallingFrames = {"SpoonFloaarAnim_2.png", "SpoonFloaarAnim_1.png"},
               .sieveFilling = frames("FlowerCharni_{}.png", 8, 4),
               .pourSound = "flour_3sec.mp3"}));
    // One entry in the stages changes two pictures, so the sieve and the bowl keep pace with each
    // other: the entry for 30 pairs FlowerCharni_6.png in the sieve with
    // BowlInFlor_Animation_3.png in the bowl. The sieve's count starts from the tag that equip()
    // gave "sieveFlour". The bag and the spoon slide out by 1000, the reverse of the -1000 that
    // brought them in for the flour, and the spoon is needed again in the next step.
    s.push_back(std::make_unique<Sifting>(
        k, Sifting::Values{.slides = {{sprite("flourBag"), 0.4, 1000, 0.3, kExitSound, false},
                                      {sprite("flourSpoon"), 0.2, 1000, 0.3, kExitSound, false}},
                           .closeUpBy = {0, 150},
                           .sieve = sprite("sieve"),
                           .sieveFlour = sprite("sieveFlour"),
                           .falling = sprite("sieveFalling"),
                           .bowlFlour = sprite("bowlFlour"),
                           .bowl = sprite("mixBowl"),
                           .hintAt = {776, -580},
                           .hintA = {657, -560},
                           .hintB = {891, -562},
                           .minX = 755,
                           .maxX = 790,
                           .fallingFrames = {"CharniDown_Animation_2.png", "CharniDown_Animation_1.png"},
                           .stages = {{10, "FlowerCharni_5.png", "BowlInFlor_Animation_2.png"},
                                      {30, "FlowerCharni_6.png", "BowlInFlor_Animation_3.png"},
                                      {50, "FlowerCharni_7.png", "BowlInFlor_Animation_4.png"},
                                      {70, "FlowerCharni_8.png", "BowlInFlor_Animation_5.png"}},
                           .sieveDone = "FlowerCharni_1.png",
                           .bowlDone = "BowlInFlor_Animation_6.png",
                           .heldId = 7}));
    // The cocoa reuses the flour's spoon, its load and its falling powder, with other pictures and
    // other tags. The scoop half of the trip is nearly the flour's own; the pour half aims at the
    // mixing bowl, since the sieve leaves at the start of this step. That is why the pour's hint,
    // arrow and clamp differ from the flour's.
    s.push_back(
        std::make_unique<ScaleSpoon>(
            k, ScaleSpoon::Values{.glides = {away(sprite("sieve"), 0.2, {-1000, 0}),
                                             {sprite("cocoaBag"), 0.5, {-1000, 0}},
                                             {sprite("flourSpoon"), 0.8, {-1000, 0}, 0.5}},
                                  .before =
                                      [&k, &l] {
                                          // This place is the starting point for a later relative
                                          // move: when the dough is lifted, the bowl glides by the
                                          // difference between (494, -634) and (772, -673).
                                          // Changing these coordinates means changing that
                                          // subtraction too, or the bowl will stop somewhere else.
                                          Sprite& bowl = l.sprite("mixBowl");
                                          bowl.setPosition(k.P(772, -673));
                                          // The flour is given the picture that the sifting ends
                                          // on and full opacity, so the cocoa falls on a full bowl
                                          // whatever the fade or picture was when this step began.
                                          Sprite& flour = l.sprite("bowlFlour");
                                          flour.setImage("BowlInFlor_Animation_6.png");
                                          flour.setOpacity(255);
                                          // The spoon is parked off to the right so that the glide
                                          // ends on its rest: 2205 - 1000 = 1205, the x of the
                                          // trip's rest, with y already at -751. The parking
                                          // place, the glide and the rest have to be changed
                                          // together.
                                          l.sprite("flourSpoon").setPosition(k.P(2205, -751));
                                          // The falling powder and the spoon's load still carry
                                          // the flour's pictures. They are changed while the spoon
                                          // is parked away, ahead of its return for the cocoa.
                                          l.sprite("spoonFalling").setImage("SpoonFloaarAnim_3.png");
                                          l.sprite("spoonFull").setImage("FlourSpoon_3.png");
                                      },
                                  .nextStation = false,
                                  .trip = {.spoon = sprite("flourSpoon"),
                                           .full = sprite("spoonFull"),
                                           .scoopHint = {{1200, -787}, {1131, -511}, 1, 0},
                                           .pourHint = {{1134, -501}, {790, -660}, 1, 0},
                                           .scoopArrow = {1124, -453},
                                           .scoopClampY = -835,
                                           .scoopTop = {1186, -405},
                                           .scoopDip = {1180, -445},
                                           .scoopRest = {1165, -454},
                                           .pourArrow = {759, -559},
                                           .pourClampY = -706,
                                           .closeUpBy = {50, 300},
                                           .zoom = 1.4f,
                                           .rest = {1205, -751},
                                           .scoopLock = kWholeScoop,
                                           .scoopTag = kCocoaScoop,
                                           .pourTag = kCocoaPour,
                                           .pourId = 8},
                                  .falling = sprite("spoonFalling"),
                                  .bowl = sprite("mixBowl"),
                                  .inBowl = sprite("bowlCocoa"),
                                  .scale = scale_,
                                  .over = {830, -500},
                                  .tip = {830, -470},
                                  .pourTo = {830, -420},
                                  .fallingFrames = {"SpoonFloaarAnim_4.png", "SpoonFloaarAnim_3.png"}}));

    // 11 to 15: salt, the weighed sugar, the melted butter, vanilla and milk.
    s.push_back(std::make_unique<SaltShake>(
        k, SaltShake::Values{.carry = {.glides = {away(sprite("cocoaBag"), 0.2, {1000, 0}),
                                                  plain(sprite("flourSpoon"), 0.2, {1000, 0}, false),
                                                  {sprite("salt"), 0.6, {-1000, 0}}},
                                       .tool = sprite("salt"),
                                       .target = sprite("mixBowl"),
                                       .hint = {{1110, -705}, {770, -630}, 1, 0},
                                       .closeUpBy = {50, 300},
                                       .arrow = {759, -559},
                                       .restImage = "Salt_Bottel_Panle.png",
                                       .heldImage = "Salt_Bottel_Move.png",
                                       .clampY = -695,
                                       .heldId = 9},
                             .pouring = &l.burst("saltPouring"),
                             .inBowl = sprite("bowlSalt"),
                             .spot = {843, -522},
                             .shakeTo = {867, -503}}));
    // Pours the sugar weighed earlier. The two fades take the same 2.2, so the sugar disappears
    // from its own bowl at the rate at which it appears in the mixing bowl. The place the bowl
    // leaves for has the same y as the pouring spot, -457.
    s.push_back(std::make_unique<TipInto>(
        k, TipInto::Values{.before =
                               [&k, &l] {
                                   // This callback sets the table for two steps: the sugar bowl
                                   // for this one and the butter bowl for the next, which has no
                                   // glides and no callback of its own. Without the lines for the
                                   // butter, the next step would depend on wherever the stove
                                   // steps left that bowl.
                                   k.SlideToolOut(l.sprite("salt"), 0.2, 1000);
                                   Sprite& sugar = l.sprite("sugarBowl");
                                   sugar.setVisible(true);
                                   sugar.setPosition(k.P(474, -600));
                                   // The fade of this step runs down to 0, so the sugar has to
                                   // start fully opaque to be seen leaving the bowl. The butter
                                   // gets the same treatment below for the step after.
                                   l.sprite("sugarInBowl").setOpacity(255);
                                   Sprite& butter = l.sprite("butterBowl");
                                   butter.setVisible(true);
                                   butter.setPosition(k.P(415, -735));
                                   l.sprite("butterInBowl").setOpacity(255);
                               },
                           .tool = sprite("sugarBowl"),
                           .target = sprite("mixBowl"),
                           .armTag = kArmedAgain,
                           .hint = {{462, -626}, {771, -656}, 1, 0},
                           .hintWait = 0.7,
                           .closeUpBy = {0, 150},
                           .arrow = {772, -544},
                           .clampY = -650,
                           .dropBox = Size{25, 25},
                           .spot = {700, -457},
                           .stream = sprite("sugarStream"),
                           .streamFrames = {"SugerBowlAnim_1.png", "SugerBowlAnim_2.png"},
                           .streamRock = 10,
                           .fades = {{sprite("sugarInBowl"), 0, 2.2}, {sprite("bowlSugar"), 255, 2.2}},
                           .away = Vec2{-1700, -457},
                           .heldId = 10}));
    // The bowl was already put in place by the step before. The times are graded: the butter
    // appears in the mixing bowl over 2, its own bowl fades empty over 4.5, the pour lasts 5 and
    // the lock after the drop is 6. Keep that order when changing one of them, so that the bowl is
    // empty before the pour ends and the lock outlasts the pour.
    s.push_back(std::make_unique<TipInto>(
        k, TipInto::Values{.tool = sprite("butterBowl"),
                           .target = sprite("mixBowl"),
                           .hint = {{423, -763}, {776, -625}, 1, 0},
                           .closeUpBy = {0, 150},
                           .arrow = {772, -544},
                           .restImage = "ChoclateBowlBack.png",
                           .heldImage = "ChoclateBowlBack_1.png",
                           .clampY = -678,
                           .heldZ = 5,
                           .dropLock = 6,
                           .spot = {833, -470},
                           .angle = -45,
                           .rockTo = -50,
                           .stream = sprite("butterStream"),
                           .streamFrames = {"ButterBowlFlow_1.png", "ButterBowlFlow_2.png"},
                           .streamFrame = 0.2,
                           .sound = kPourSound,
                           .fades = {{sprite("bowlButter"), 255, 2, frames("FloarBowlInButter_Animation_{}.png", 1, 3)},
                                     {sprite("butterInBowl"), 0, 4.5}},
                           .pourFor = 5,
                           .endZ = 5,
                           .nextAfter = 0.6,
                           .heldId = 11}));
    // The cap is a separate sprite that must look like part of the bottle while they come in, so
    // both have the same wait and the same shift, and the cap's glide is a plain one. The cap goes
    // back on from straight above: capAbove and capHome share x 1107, and y falls by 20, from -521
    // to -541.
    s.push_back(std::make_unique<VanillaDrops>(
        k, VanillaDrops::Values{.carry = {.glides = {away(sprite("butterBowl"), 0.2, {-1000, 0}),
                                                     {sprite("vanilla"), 0.6, {-1000, 0}},
                                                     plain(sprite("vanillaCap"), 0.6, {-1000, 0})},
                                          .tool = sprite("vanilla"),
                                          .target = sprite("mixBowl"),
                                          .hint = {{1115, -665}, {772, -634}, 1, 0},
                                          .closeUpBy = {50, 300},
                                          .arrow = {759, -559},
                                          .restImage = "VanilaBottel.png",
                                          .heldImage = "VanilaBottelMove.png",
                                          .clampY = -670,
                                          .heldZ = 10,
                                          .heldId = 12},
                                .cap = sprite("vanillaCap"),
                                .inBowl = sprite("bowlVanilla"),
                                .capOff = {1000, -715},
                                .capAbove = {1107, -521},
                                .capHome = {1107, -541},
                                .spot = {844, -455},
                                .dropFrom = {775, -524}}));
    // The bottle and its cap leave together for the same reason that they came in together: equal
    // waits and shifts keep the cap on the bottle, and the exit sound is given to the bottle
    // alone.
    s.push_back(std::make_unique<JugPour>(
        k, JugPour::Values{.carry = {.glides = {away(sprite("vanilla"), 0.2, {1000, 0}),
                                                plain(sprite("vanillaCap"), 0.2, {1000, 0}, false),
                                                {sprite("milkJug"), 0.6, {-1000, 0}}},
                                     .tool = sprite("milkJug"),
                                     .target = sprite("mixBowl"),
                                     .hint = {{1110, -665}, {772, -634}, 1, 0},
                                     .closeUpBy = {50, 200},
                                     .arrow = {772, -544},
                                     .restImage = "JM_MilkJug_1.png",
                                     .heldImage = "JM_MilkJug_2.png",
                                     .clampY = -583,
                                     .heldZ = 10,
                                     .dropBox = {25, 25},
                                     .heldId = 13},
                           .stream = sprite("milkStream"),
                           .inBowl = sprite("bowlMilk"),
                           .spot = {873, -326},
                           .pouringImage = "JM_MilkJug_3.png",
                           .emptyImage = "JM_MilkJug_4.png",
                           .doneImage = "JM_MilkJug_5.png",
                           .streamFrames = {"JM_Jug_MilkAnim_2.png", "JM_Jug_MilkAnim_1.png"},
                           .milkFrames = frames("WaterBowlAnim_{}.png", 2, 5)}));

    // 16 and 17: the batter mixed and turned out onto the table.
    s.push_back(std::make_unique<Mixing>(
        k, Mixing::Values{.slides = {{sprite("milkJug"), 0.2, 1000, 0.3, kExitSound, false},
                                     {sprite("mixer"), 0.5, -1000, 0.3, kToolSound}},
                          .before = [&l] { l.sprite("mixture").setOpacity(255); },
                          .mixer = sprite("mixer"),
                          .bowl = sprite("mixBowl"),
                          .batter = sprite("mixture"),
                          .ingredients = {sprite("bowlFlour"), sprite("bowlCocoa"), sprite("bowlSalt"),
                                          sprite("bowlSugar"), sprite("bowlVanilla"), sprite("bowlMilk"),
                                          sprite("bowlButter"), sprite("eggLiquid1"), sprite("eggLiquid2")},
                          .closeUpBy = {0, 200},
                          .restImage = "ChoclateMixer_1.png",
                          .runFrames = {"ChoclateMixer_2.png", "ChoclateMixer_3.png"},
                          .clampY = -622,
                          .zone = {716, -528, 933 - 716, -435 + 528},
                          .stages = {{20, {"SandWhichMixAnim_2.png"}},
                                     {50, {"SandWhichMixAnim_3.png"}},
                                     {70, {"SandWhichMixAnim_4.png"}},
                                     {100, {"SandWhichMixAnim_5.png", "SandWhichMixAnim_6.png"}, 10},
                                     {200, {"SandWhichMixAnim_5.png", "SandWhichMixAnim_6.png"}, 20}},
                          .doneImage = "SandWhichMixAnim_7.png",
                          .restZ = 5,
                          .heldId = 14}));
    // Made once for the two plain entrances of the dish, at step 18 or 19. Step 20 uses a glide of
    // its own, because there the dish comes with a sound and after a shorter wait.
    const Glide dishIn = plain(sprite("dish"), 0.6, {1000, 0});
    // The bowl's shift is written as target minus start: 494 - 772 = -278 and -634 + 673 = 39. It
    // therefore makes room for the table by moving from (772, -673) to (494, -634), close to where
    // this step's hint begins.
    std::vector<Glide> lift{away(sprite("mixer"), 0.2, {1000, 0}),
                            {sprite("mixBowl"), 0.6, {494 - 772, -634 + 673}},
                            {sprite("table"), 0.6, {-1000, 0}}};
    // The dough is lowered straight onto the table: x stays at 1040 while y goes from -555 to
    // -695. It lands as picture 0 of the series that the rolling continues, and its resting place
    // is also what the move off the table before the oven is reckoned from.
    s.push_back(std::make_unique<DoughLift>(k, DoughLift::Values{.glides = lift,
                                                                 .bowl = sprite("mixBowl"),
                                                                 .inBowl = sprite("mixture"),
                                                                 .dough = sprite("dough"),
                                                                 .hint = {{502, -623}, {1054, -700}, 1, 0},
                                                                 .closeUpBy = {-100, 200},
                                                                 .arrow = {1050, -550},
                                                                 .liftedImage = "SendWhichPenalAnimation_0.png",
                                                                 .landedImage = "SendWhichPenalAnimation_0.png",
                                                                 .above = {1040, -555},
                                                                 .place = {1040, -695},
                                                                 .heldId = 15}));

    // 18 to 20: rolled, cut in one batch and carried to the dish.
    // The pin first: its hint waits for it.
    std::vector<Glide> roll{{sprite("pin"), 0.6, {0, 1000}}, away(sprite("mixBowl"), 0.2, {-1000, 0})};
    // Added at the end so that the pin stays the first glide, which the hint relies on.
    if (v_.dishStep == 18) roll.push_back(dishIn);
    // Each stage replaces the sheet's picture as the count grows: 10 brings picture 1, 50 picture
    // 2, and so on to picture 6 at 240. The finished sheet is picture 7, the one that the cutter
    // knows as its whole sheet. The count begins from the tag that equip() put on "table", not on
    // "dough".
    s.push_back(
        std::make_unique<Rolling>(k, Rolling::Values{.glides = roll,
                                                     .pin = sprite("pin"),
                                                     .table = sprite("table"),
                                                     .dough = sprite("dough"),
                                                     .closeUpBy = {-350, 300},
                                                     .hintAt = {1060, -704},
                                                     .hintA = {1063, -638},
                                                     .hintB = {1058, -815},
                                                     .stages = {{10, {"SendWhichPenalAnimation_1.png"}},
                                                                {50, {"SendWhichPenalAnimation_2.png"}},
                                                                {90, {"SendWhichPenalAnimation_3.png"}},
                                                                {140, {"SendWhichPenalAnimation_4.png"}},
                                                                {190, {"SendWhichPenalAnimation_5.png"}},
                                                                {240, {"SendWhichPenalAnimation_6.png"}}},
                                                     .doneImage = "SendWhichPenalAnimation_7.png",
                                                     .pinFrames = {"FlorStick_Anim_2.png", "FlorStick_Anim_1.png"},
                                                     .heldId = 16}));
    // The pin goes back down by the 1000 that it came up, while the cutter enters from the left.
    std::vector<Glide> cut{away(sprite("pin"), 0.2, {0, -1000}), {sprite("cutter"), 0.6, {1000, 0}}};
    // Here the dish goes to the front of the list, ahead of the pin and the cutter, unlike in step
    // 18. Its wait of 0.6 equals the cutter's, so the two set off together.
    if (v_.dishStep == 19) cut.insert(cut.begin(), dishIn);
    // This step and the next work on the same cutter_, which carries the loaded batch from one to
    // the other. They must stay neighbours and in this order: the carry begins with the cutter
    // where the cut has left it.
    s.push_back(
        std::make_unique<BatchCut>(k, BatchCut::Values{.cutter = &cutter_,
                                                       .glides = cut,
                                                       // Both hands end where a finger lifted on them has reached the
                                                       // arrow's box, also at the small end of its pulse.
                                                       .hint = {{540, -707}, {1041, -660}, 1, 0, Vec2{539, -707}},
                                                       .arrow = v_.cutArrow,
                                                       .press = v_.cutPress,
                                                       .raise = v_.cutRaise}));
    // Stays empty when the dish has come in during one of the two steps before. The three tests on
    // dishStep exclude each other, so the dish glides in at most once; a number other than 18, 19
    // or 20 matches none of them, and the dish would then be absent while the batch is carried.
    std::vector<Glide> carry;
    if (v_.dishStep == 20) carry.push_back({sprite("dish"), 0.5, {1000, 0}});
    // The batch ends on the dish as the sprite named by v_.raw. The hint runs opposite to that of
    // the cut, from the sheet back to the dish, and the places come from the recipe values because
    // the shape of the batch differs between kitchens.
    s.push_back(std::make_unique<BatchCarry>(k, BatchCarry::Values{.cutter = &cutter_,
                                                                   .glides = carry,
                                                                   .hint = {{1041, -711}, {539, -645}, 1, 0},
                                                                   .arrow = v_.carryArrow,
                                                                   .press = v_.carryPress,
                                                                   .raise = v_.carryRaise,
                                                                   .away = v_.carryAway}));

    // 21 to 27: the oven.
    s.push_back(std::make_unique<OvenDoor>(
        k, OvenDoor::Values{.oven = &oven_,
                            .before =
                                [&k, &l] {
                                    // The table and the dough on it are separate sprites, so both
                                    // have to be sent off. The dough waits 0.2 as the table does
                                    // and goes to x 2040, which is its place at 1040 plus the
                                    // table's shift of 1000; it is then hidden.
                                    k.SlideToolOut(l.sprite("table"), 0.2, 1000);
                                    l.sprite("dough").run(sequence(delay(0.2), moveTo(0.3, k.P(2040, -695)), hide()));
                                    // The oven's door and button are tied by their guards to the
                                    // oven's station, so the kitchen has to move on before this
                                    // step's door can be used.
                                    k.nextStation();
                                    app::Context& c = k.context();
                                    // The dish follows to the new station: it waits 1, then
                                    // travels and shrinks for 1, and so arrives at 2. The door's
                                    // hint waits 2.5 and thus appears after the dish has settled.
                                    // The context is captured by reference, but it is the
                                    // kitchen's own object and not a local, so the delayed call
                                    // can still use it.
                                    l.sprite("dish").run(
                                        sequence(delay(1), together(moveTo(1, k.P(497, -638)), scaleTo(1, 0.8f * k.U()),
                                                                    call([&c] { c.play(kToolSound); }))));
                                },
                            .hint = {{934, -373}, 2.5},
                            .image = "OvenDoor_2.png",
                            .trayTo = Vec2{903, -408}}));
    // Puts the dish on the tray that the open door has brought out to (903, -408). The dish
    // shrinks from 0.8 to 0.7 on the way in, and the return trip restores 0.8. The held and
    // resting pictures are the same, so the dish does not change its look when picked up.
    s.push_back(std::make_unique<TinMove>(k, TinMove::Values{.tin = sprite("dish"),
                                                             .hint = {{540, -610}, {930, -370}, 1, 0},
                                                             .arrow = {911, -392},
                                                             .heldImage = "ShapeDish.png",
                                                             .restImage = "ShapeDish.png",
                                                             .clampY = -616,
                                                             .place = {906, -370},
                                                             .placeScale = 0.7f,
                                                             .burstAt = Vec2{927, -347},
                                                             .after = [&k] { k.nextStep(0.5); },
                                                             .heldId = 19}));
    // Closes the door with the dish inside. The hint points elsewhere than for the opening, and no
    // place for the tray is given, in contrast to the two steps that open the door.
    s.push_back(std::make_unique<OvenDoor>(
        k, OvenDoor::Values{
               .oven = &oven_, .hint = {{583, -323}, 0.2}, .armTag = kArmedAgain, .image = "OvenDoor_1.png"}));
    // Swaps the raw batch for the baked one on the dish. The raw sprite must be the one that the
    // cutter laid down, which holds because both names come from v_.raw. Both sides are lists,
    // here with one sprite each.
    s.push_back(std::make_unique<Bake>(k, Bake::Values{.oven = &oven_,
                                                       .burstAt = sprite("dish"),
                                                       .raw = {&l.sprite(v_.raw)},
                                                       .baked = {&l.sprite(v_.baked)},
                                                       .hint = {{1272, -507}, 0.2},
                                                       .closeUpBy = {-180, 200},
                                                       .nextAfter = v_.bakeNextAfter}));
    // The hint has the same spot as for the bake, since the button that starts the oven also turns
    // it off.
    s.push_back(
        std::make_unique<OvenOff>(k, OvenOff::Values{.oven = &oven_, .hint = {{1272, -507}, 0.2}, .stopsHint = false}));
    // The same picture and tray place as for the first opening, so that the tray returns to where
    // the dish was set down and the next hint can start from there.
    s.push_back(std::make_unique<OvenDoor>(
        k, OvenDoor::Values{
               .oven = &oven_, .hint = {{934, -373}, 0.2}, .image = "OvenDoor_2.png", .trayTo = Vec2{903, -408}}));
    // The way in, reversed: the hint's two ends are swapped and the dish grows back to 0.8. It
    // comes to rest exactly on the arrow's point, (552, -586), which is not quite where it stood
    // before baking, (497, -638). As on the way in, the step moves the game on by itself, 0.5
    // after the dish is placed.
    s.push_back(std::make_unique<TinMove>(k, TinMove::Values{.tin = sprite("dish"),
                                                             .armTag = kArmedAgain,
                                                             .hint = {{930, -370}, {540, -610}, 1, 0},
                                                             .arrow = {552, -586},
                                                             .heldImage = "ShapeDish.png",
                                                             .restImage = "ShapeDish.png",
                                                             .clampY = -616,
                                                             .place = {552, -586},
                                                             .placeScale = 0.8f,
                                                             .after = [&k] { k.nextStep(0.5); },
                                                             .heldId = 19}));
    return s;
}

}  // namespace dough
