/*
 * Sets up the equipment the cakes share and builds the ordered lists of steps that work on it.
 * buildEquipmentFrom has to run first, because the steps are given the addresses of the layout's
 * sprites, of the stove and of the oven, all of which must then stay in place as long as the steps
 * do. mixSteps goes from melting the chocolate to finished batter; bakeSteps starts from that list
 * and adds the tin and the oven. What varies between recipes comes in through RecipeValues, and
 * the remaining positions, pictures and timings are fixed here. A sprite brought in by one step is
 * often used and sent off by a later one, so the order of the steps is part of their meaning.
 */
#include "kitchens/cake/cake_kitchen.h"

#include "app/scene_kit.h"
#include "kitchens/steps/at_the_stove.h"
#include "kitchens/steps/bowl_pour.h"
#include "kitchens/steps/eggs.h"
#include "kitchens/steps/flour_spoon.h"
#include "kitchens/steps/mixing.h"
#include "kitchens/steps/sifting.h"

namespace cake {

using namespace eng;
using namespace kitchen;

// The rows must supply each name looked up here and in the step lists, because names are the one
// link between the layout and this code. The layout is built first, as everything after it takes
// addresses from it. The three tags set to 0 belong to the sprites whose work is counted, such as
// sieveFlour in Sifting and batter in Mixing, so a different start shifts the moment at which
// their pictures change.
void CakeKitchen::buildEquipmentFrom(std::span<const Piece> rows, std::initializer_list<std::string_view> steam) {
    layout_.build(*this, rows);
    // The cake and the doll cake count their work from 0; the wedding cake from the unset tag.
    if (countsFromZero_)
        for (const char* counter : {"melted", "sieveFlour", "batter"}) layout_.sprite(counter).setTag(0);

    // The steps keep the plain address of this stove, so making a new one after mixSteps has run
    // would leave them pointing at the old one.
    stove_ = std::make_unique<Stove>(*this, Stove::Values{.stove = &layout_.sprite("stove"),
                                                          .knob = &layout_.sprite("knob"),
                                                          .fire = &layout_.sprite("fire"),
                                                          .gas = &layout_.burst("stoveGas")});
    // The whole struct is replaced, so members not named here, station among them, go back to
    // their defaults. A station has to be set after this call to last.
    oven_ = {.door = &layout_.sprite("ovenDoor"),
             .tray = &layout_.sprite("ovenTray"),
             .button = &layout_.sprite("ovenButton"),
             .fan = &layout_.sprite("ovenFan"),
             .smoke = &layout_.sprite("ovenSmoke"),
             .bar = &layout_.bar("ovenBar"),
             .steam = {}};
    // Appended after the assignment above, which has just emptied the list. With no names given
    // the oven simply has no steam bursts.
    for (std::string_view name : steam) oven_.steam.push_back(&layout_.burst(name));

    // The knob takes every touch in its box; the oven's door and button answer at the oven only,
    // and the button takes every touch there.
    addTouchGuard(
        stove_->knob(), [] { return true; }, true);
    // Both oven guards compare the stations when a touch arrives, not when they are added, so they
    // follow the player from station to station and also see an oven station that is set later.
    addTouchGuard(
        *oven_.door, [this] { return stationIndex() == oven_.station; }, false);
    addTouchGuard(
        *oven_.button, [this] { return stationIndex() == oven_.station; }, true);
}

// Shifts a camera offset sideways by the corner's x, enlarged by the zoom and turned back into
// design units; y is left as it is. P(1, 1) stands for the size of one design unit and its x must
// not be 0. With a corner x of 44, a zoom of 1.3 and a unit of 0.5 the shift is 57.2 / 0.5 =
// 114.4, so a camera of {100, 100} becomes {214.4, 100}.
Vec2 CakeKitchen::closeUp(Vec2 camera, float zoom) const {
    const Vec2 unit = P(1, 1);
    return camera + Vec2{corner().x * zoom / unit.x, 0};
}

// Returns the steps in the order of the work: stove, eggs, flour, sifting, chocolate, mixing. The
// eggs step sets nextStation and so marks the crossing from the stove to the work table. Slides
// come in opposite pairs: the egg dish enters by -1000 and leaves by 1000 in the next step, while
// the sieve enters by 1000 and leaves by -1000 two steps later. Changing one distance without its
// partner would leave a tool in view or out of reach.
std::vector<std::unique_ptr<Step>> CakeKitchen::mixSteps(const RecipeValues& r) {
    const Layout& l = layout_;
    // Gives the address of the layout's own sprite, so that steps share objects: the batter that
    // Mixing works on is the one that the pour into the tin fades out.
    auto sprite = [&l](const char* name) { return &l.sprite(name); };
    // The assignment below replaces the whole vector with the stove's steps, so a step pushed
    // before it would be lost. The pieces on the panel, the pieces in the pan and the landing
    // spots are each four, and have to stay equal in number.
    std::vector<std::unique_ptr<Step>> s;

    // At the stove.
    s = stoveSteps(
        *this,
        AtTheStove{
            .stove = stove_.get(),
            .pan = sprite("pan"),
            .panel = sprite("panel"),
            .panelPieces = {sprite("panelPiece1"), sprite("panelPiece2"), sprite("panelPiece3"), sprite("panelPiece4")},
            .panPieces = {sprite("panPiece1"), sprite("panPiece2"), sprite("panPiece3"), sprite("panPiece4")},
            .melted = sprite("melted"),
            .panStream = sprite("panStream"),
            .spoon = sprite("spoon"),
            .barFrame = sprite("barFrame"),
            .bar = &l.bar("toolBar"),
            .bowl = sprite("chocBowl"),
            .inBowl = sprite("chocInBowl"),
            .piecesHint = {{599, 156}, {864, 5}, 2, -30},
            .carriedImage = "PanChoclatePanle_1.png",
            .landing = {{{122, 119}, {80, 101}, {160, 97}, {116, 80}}},
            .meltPictures = "PanInChoclate_Anim_{}.png",
            .streamFrames = {"PanChoclateFlow_1.png", "PanChoclateFlow_2.png"}});

    // At the work table.
    s.push_back(std::make_unique<Eggs>(*this, Eggs::Values{.slides = {{sprite("eggDish"), 3, -1000, 0.5, kToolSound}},
                                                           .nextStation = true,
                                                           .dish = sprite("eggDish"),
                                                           .eggs = {sprite("egg1"), sprite("egg2")},
                                                           .liquids = {sprite("eggLiquid1"), sprite("eggLiquid2")},
                                                           .bowl = sprite("flourBowl"),
                                                           .hint = {{851, -720}, {520, -600}, 2, -30, Vec2{850, -720}},
                                                           .arrow = {520, -512},
                                                           .frames = frames("Egg_Animation_{}.png", 1, 6),
                                                           .rim = {517, -527},
                                                           .tapHint = {{518, -500}, 0.5},
                                                           .closeUpBy = {50, 400},
                                                           .knock = {653, -603},
                                                           .dip = {653, -615},
                                                           .away = {1517, -527}}));
    // The dish leaves first and the sieve, bag and spoon follow at 0.6, 0.8 and 1, so the tools
    // arrive one after another. There are two spoonfuls of three points each, and the second lies
    // 40 higher at every point: -380 becomes -340, -360 becomes -320 and -300 becomes -260, as the
    // heap has grown. The two clamp heights come from the recipe.
    s.push_back(std::make_unique<FlourSpoon>(
        *this, FlourSpoon::Values{
                   .slides = {{sprite("eggDish"), 0.2, 1000, 0.3, kExitSound, false},
                              {sprite("sieve"), 0.6, 1000, 0.3, kToolSound},
                              {sprite("flourBag"), 0.8, -1000, 0.3, kToolSound},
                              {sprite("flourSpoon"), 1, -1000, 0.5, kToolSound}},
                   .trip = {.spoon = sprite("flourSpoon"),
                            .full = sprite("spoonFull"),
                            .scoopHint = {{970, -823}, {872, -550}, 1, 0},
                            .pourHint = {{880, -537}, {519, -482}, 1, 0},
                            .scoopArrow = {863, -460},
                            .scoopClampY = r.scoopClampY,
                            .scoopTop = {921, -434},
                            .scoopDip = {924, -488},
                            .scoopRest = {879, -495},
                            .pourArrow = {520, -394},
                            .pourClampY = r.spoonPourClampY,
                            .closeUpBy = {100, 100},
                            .zoom = 1.3f,
                            .rest = {986, -780}},
                   .falling = sprite("spoonFalling"),
                   .sieve = sprite("sieve"),
                   .sieveFlour = sprite("sieveFlour"),
                   .spoonfuls = {{{594, -380}, {586, -360}, {586, -300}}, {{594, -340}, {586, -320}, {586, -260}}},
                   .fallingFrames = {"SpoonFloaarAnim_1.png", "SpoonFloaarAnim_2.png"},
                   .sieveFilling = frames("FlowerCharni_{}.png", 8, 4)}));
    // Each stage pairs a picture of the sieve with one of the bowl, so that one empties as the
    // other fills. At a count of 35 the stages at 10 and 30 have been passed, which gives sieve
    // picture 6 and bowl picture 3. The sieve's numbers rise as its flour goes down, while the
    // FlourSpoon step names its filling pictures from 8 to 4. Keep the stages in rising order, and
    // the closing pictures apart from them, since those belong to the finished state.
    s.push_back(std::make_unique<Sifting>(
        *this, Sifting::Values{.slides = {{sprite("flourBag"), 0.4, 1000, 0.3, kExitSound, false},
                                          {sprite("flourSpoon"), 0.2, 1000, 0.3, kExitSound, false}},
                               .closeUpBy = {100, 100},
                               .sieve = sprite("sieve"),
                               .sieveFlour = sprite("sieveFlour"),
                               .falling = sprite("sieveFalling"),
                               .bowlFlour = sprite("bowlFlour"),
                               .bowl = sprite("flourBowl"),
                               .hintAt = {527, -573},
                               .hintA = {399, -553},
                               .hintB = {647, -559},
                               .fallingFrames = {"CharniDown_Animation_2.png", "CharniDown_Animation_1.png"},
                               .stages = {{10, "FlowerCharni_5.png", "BowlInFlor_Animation_2.png"},
                                          {30, "FlowerCharni_6.png", "BowlInFlor_Animation_3.png"},
                                          {50, "FlowerCharni_7.png", "BowlInFlor_Animation_4.png"},
                                          {70, "FlowerCharni_8.png", "BowlInFlor_Animation_5.png"}},
                               .sieveDone = "FlowerCharni_1.png",
                               .bowlDone = "BowlInFlor_Animation_6.png"}));
    // The chocolate appears in the flour bowl quickly, with a fade of 1, while the pouring bowl
    // takes 4.5 to empty, so the first of it shows long before the pour is over. The sieve goes
    // off to the side it came from before the pour can begin.
    s.push_back(
        std::make_unique<Pour>(*this, Pour::Values{.slides = {{sprite("sieve"), 0.4, -1000, 0.3, kExitSound, false},
                                                              {sprite("chocBowl"), 0.2, -1000, 0.3, kExitSound}},
                                                   .settle = 0.5,
                                                   .before =
                                                       [this] {
                                                           // The bowl was last used at the stove, so it is put
                                                           // at the slide's starting point here: 1874 - 1000 =
                                                           // 874, close to the hint's start at 883. Its
                                                           // contents are made fully visible because the fades
                                                           // below take them down to 0.
                                                           layout_.sprite("chocBowl").setPosition(P(1874, -710));
                                                           layout_.sprite("chocInBowl").setOpacity(255);
                                                       },
                                                   .tool = sprite("chocBowl"),
                                                   .target = sprite("flourBowl"),
                                                   .hint = {{883, -732}, {520, -595}, 1, 0},
                                                   .restImage = "ChoclateBowlBack.png",
                                                   .heldImage = "ChoclateBowlBack_1.png",
                                                   .arrow = {520, -512},
                                                   .clampY = r.chocBowlClampY,
                                                   .dropZ = 1,
                                                   .spot = {572, -464},
                                                   .camera = {{100, 100}, false, 1.3f},
                                                   .stream = sprite("chocStream"),
                                                   .streamFrames = {"ChoclateBowlFlow_1.png", "ChoclateBowlFlow_2.png"},
                                                   .fades = {{sprite("bowlChoc"), 255, 1,
                                                              frames("FloarBowlInChoklate_Animation_{}.png", 1, 3)},
                                                             {sprite("chocInBowl"), 0, 4.5}},
                                                   .heldId = 6}));
    // The batter is made visible before the work starts, since its stage pictures take over from
    // the flour, chocolate and eggs listed as ingredients. The zone is written as corner and size:
    // x runs from 473 to 657, which is 184 wide, and y from -532 to -422, which is 110 high. At a
    // count of 60 the stages at 20 and 50 have been passed, so picture 3 shows. The chocolate bowl
    // slides back by 1000, to the spot where the pour began.
    s.push_back(std::make_unique<Mixing>(
        *this, Mixing::Values{
                   .slides = {{sprite("chocBowl"), 0.2, 1000, 0.3, kExitSound, false},
                              {sprite("mixer"), 0.5, -1000, 0.3, kExitSound}},
                   .before = [this] { layout_.sprite("batter").setOpacity(255); },
                   .mixer = sprite("mixer"),
                   .bowl = sprite("flourBowl"),
                   .batter = sprite("batter"),
                   .ingredients = {sprite("bowlFlour"), sprite("bowlChoc"), sprite("eggLiquid1"), sprite("eggLiquid2")},
                   .closeUpBy = {100, 200},
                   .restImage = "ChoclateMixer_1.png",
                   .runFrames = {"ChoclateMixer_2.png", "ChoclateMixer_3.png"},
                   .zone = {473, -532, 657 - 473, -422 + 532},
                   .stages = {{20, {"Flor_BowlMixing_Animation_2.png"}},
                              {50, {"Flor_BowlMixing_Animation_3.png"}},
                              {70, {"Flor_BowlMixing_Animation_4.png"}},
                              {100, {"Flor_BowlMixing_Animation_5.png", "Flor_BowlMixing_Animation_6.png"}, 10},
                              {200, {"Flor_BowlMixing_Animation_7.png", "Flor_BowlMixing_Animation_8.png"}, 20}},
                   .doneImage = "Flor_BowlMixing_Animation_9.png"}));
    return s;
}

// tinIsOut becomes the closing action of the last step. The tin's move into the oven goes on by
// calling nextStep itself, but the move out leaves that to tinIsOut, so the caller decides what
// follows the baking.
std::vector<std::unique_ptr<Step>> CakeKitchen::bakeSteps(const RecipeValues& r, std::function<void()> tinIsOut) {
    const Layout& l = layout_;
    auto sprite = [&l](const char* name) { return &l.sprite(name); };
    // The mixing steps come first, built from the same recipe values, and the rest is appended to
    // them. In the pour that follows, the tin's batter fades in and the bowl's fades out over the
    // same 4.5, so the one seems to fill from the other, while the bowl rocks between 60 and 65 as
    // often as the recipe asks.
    std::vector<std::unique_ptr<Step>> s = mixSteps(r);

    // The batter into the tin.
    s.push_back(std::make_unique<Pour>(
        *this, Pour::Values{.slides = {{sprite("mixer"), 0.2, 1000, 0.3, kExitSound, false},
                                       {sprite("tin"), 0.2, -1000, 0.3, kExitSound}},
                            .settle = 0.5,
                            .tool = sprite("flourBowl"),
                            .target = sprite("tin"),
                            .hint = {{516, -656}, {925, -605}, 1, 0},
                            .restImage = "FloarBowal_Back_1.png",
                            .heldImage = "FloarBowal_Back_2.png",
                            .arrow = r.batterArrow,
                            .clampY = -800,
                            .dropZ = 3,
                            .spot = r.batterSpot,
                            .angle = 60,
                            .rockTo = 65,
                            .rocks = r.batterRocks,
                            .camera = {{-200, 150}, false, 1.3f},
                            .stream = sprite("batterStream"),
                            .streamFrames = {"FlorFlow_Animation_1.png", "FlorFlow_Animation_2.png"},
                            .fades = {{sprite("tinBatter"), 255, 4.5}, {sprite("batter"), 0, 4.5}},
                            .heldId = 8}));

    // At the oven.
    s.push_back(std::make_unique<OvenDoor>(
        *this, OvenDoor::Values{.oven = &oven_,
                                .before =
                                    [this] {
                                        // The empty bowl is sent off before the station changes,
                                        // as its work is done, whereas the tin is still needed and
                                        // has to travel along to the oven.
                                        SlideToolOut(layout_.sprite("flourBowl"), 0.2, -1000);
                                        nextStation();
                                        // The sound callback holds the context instead of the
                                        // kitchen, so the context has to outlive the tin's action.
                                        app::Context& c = ctx_;
                                        // The tin waits one second, then moves and shrinks
                                        // together for another, and so stands at (552, -586) after
                                        // two. The door's hint has 2.5, which leaves half a second
                                        // after the tin has come to rest.
                                        layout_.sprite("tin").run(
                                            sequence(delay(1), together(moveTo(1, P(552, -586)), scaleTo(1, 0.8f * U()),
                                                                        call([&c] { c.play(kExitSound); }))));
                                    },
                                .hint = {{934, -373}, 2.5},
                                .image = "OvenDoor_2.png",
                                .trayTo = Vec2{903, -408}}));
    // The tin goes from the spot it has just reached onto the tray, shrinking from 0.8 to 0.7. The
    // hint ends at (930, -370), near the real resting place at (927, -347).
    s.push_back(std::make_unique<TinMove>(*this, TinMove::Values{.tin = sprite("tin"),
                                                                 .hint = {{540, -610}, {930, -370}, 1, 0},
                                                                 .arrow = r.ovenArrow,
                                                                 .heldImage = r.tinHeld,
                                                                 .restImage = r.tinRest,
                                                                 .place = {927, -347},
                                                                 .placeScale = 0.7f,
                                                                 .after = [this] { nextStep(0.5); }}));
    // Shuts the door. It is the same sprite as in the opening step, so it is armed with another
    // tag, and the three door steps alternate between the default and kArmedAgain. No tray target
    // is given, as the tray is sent out by the two opening steps.
    s.push_back(std::make_unique<OvenDoor>(
        *this, OvenDoor::Values{
                   .oven = &oven_, .hint = {{583, -323}, 0.2}, .armTag = kArmedAgain, .image = "OvenDoor_1.png"}));
    // The raw batter and the baked cake are separate sprites in the same tin, and the change from
    // one to the other happens in this step. The batter was brought to full opacity by the earlier
    // pour, so that pour has to come first. The bar, fan, smoke and steam are reached through the
    // shared oven.
    s.push_back(std::make_unique<Bake>(*this, Bake::Values{.oven = &oven_,
                                                           .burstAt = sprite("tin"),
                                                           .raw = {sprite("tinBatter")},
                                                           .baked = {sprite("tinCake")},
                                                           .hint = {{1272, -507}, 0.2},
                                                           .closeUpBy = {-180, 200}}));
    // Hints at the same point as the baking step, (1272, -507), because one button both starts and
    // stops the oven. It stands before the door step so that the oven is off when the tin comes
    // out.
    s.push_back(std::make_unique<OvenOff>(*this, OvenOff::Values{.oven = &oven_, .hint = {{1272, -507}, 0.2}}));
    // Repeats the first opening with the same picture and tray target, but with a hint at 0.2
    // instead of 2.5, as no tin is on its way this time.
    s.push_back(std::make_unique<OvenDoor>(
        *this, OvenDoor::Values{
                   .oven = &oven_, .hint = {{934, -373}, 0.2}, .image = "OvenDoor_2.png", .trayTo = Vec2{903, -408}}));
    // The move into the oven in reverse: the hint's two ends are swapped, and the tin returns to
    // exactly (552, -586) at scale 0.8, where it stood before baking. If that spot changes, the
    // move in the first door step has to change with it. The tin was armed once already, hence the
    // other tag. The clamp and the drawing order come from the recipe for this direction, while
    // the way in leaves both unset.
    s.push_back(std::make_unique<TinMove>(*this, TinMove::Values{.tin = sprite("tin"),
                                                                 .armTag = kArmedAgain,
                                                                 .hint = {{930, -370}, {540, -610}, 1, 0},
                                                                 .arrow = {552, -586},
                                                                 .heldImage = r.tinHeld,
                                                                 .restImage = r.tinRest,
                                                                 .clampY = r.tinOutClampY,
                                                                 .place = {552, -586},
                                                                 .placeScale = 0.8f,
                                                                 .putZ = r.tinOutZ,
                                                                 .after = std::move(tinIsOut)}));

    return s;
}

}  // namespace cake
