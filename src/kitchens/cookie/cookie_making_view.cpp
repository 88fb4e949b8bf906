/*
 * Sets up the cookie kitchen: it builds the equipment and the product from layout tables and
 * strings together the 25 steps, 0 to 24, from the stove to the box. The steps hold pointers to
 * sprites in `layout_` and to the shared `stove_`, `oven_` and `scale_`, so these have to be built
 * before buildSteps() and stay in place as long as the steps run. What the player chooses on the
 * way passes through `cookieShape_` and the rank items: the cutting step fills in the shapes
 * through shapeLaid(), and decoration and boxing read them to pick pictures.
 */
#include "kitchens/cookie/cookie_making_view.h"

#include <fmt/format.h>

#include "app/scene_kit.h"
#include "kitchens/frame/decoration.h"
#include "kitchens/steps/at_the_stove.h"
#include "kitchens/steps/bowl_pour.h"
#include "kitchens/steps/cutters.h"
#include "kitchens/steps/dough.h"
#include "kitchens/steps/flour_spoon.h"
#include "kitchens/steps/glide.h"
#include "kitchens/steps/mixing.h"
#include "kitchens/steps/sifting.h"
#include "kitchens/steps/sugar_and_eggs.h"
#include "kitchens/steps/tip_into.h"

namespace cookie {

using namespace eng;
using namespace kitchen;

namespace {

// A free function because its result is an argument to the Kitchen constructor, which runs before
// this class's own members exist. The values must therefore not depend on the view.
FrameValues frameValues() {
    FrameValues f;
    f.sceneCode = app::kCookie;
    f.className = "CookiMakingView";
    f.tiles = {{"ViewBg_Back_{}.png", 6, {718, 168}}, {"ViewBg_{}.png", 9, {568, 320}}};
    f.stations = {{{-300, 170}, 1.5, true}, {{50, 750}, 1.5}, {{0, -190}, 1}, {{-1480, -230}, 2}, {{-880, -100}, 1}};
    f.customerFixed = {-1800, 490};
    f.customerScaled = {-800, -100};
    f.firstPlayTutorial = false;
    return f;
}

constexpr int kLabelZ = 0;
/// The order-book icon's higher place in this kitchen, beside the cutters.
constexpr int kBookHigh = 1;

/// The boxing: each baked cookie on the tray takes its shape's decoration picture and the items
/// put on it, stands up in the box, and the box goes.
class BoxCookies : public BoxUp {
public:
    BoxCookies(Kitchen& kitchen, Values values, std::function<void()> before)
        : BoxUp(kitchen, std::move(values)), before_(std::move(before)) {}
    // The cookies have to be dressed and placed before BoxUp takes over the tray, so the callback
    // comes ahead of the base's enter(). Swapped, the boxing would begin with the cookies still in
    // their baked look.
    void enter() override {
        before_();
        BoxUp::enter();
    }

private:
    std::function<void()> before_;
};

}  // namespace

std::unique_ptr<Scene> CookiMakingView::createScene(app::Context& ctx) { return app::sceneWith<CookiMakingView>(ctx); }

// setUp() is called in this constructor's body, when the Kitchen part is complete. Virtual calls
// made from here reach this class's overrides, such as buildEquipment() and buildSteps(), which
// they could not do from inside the Kitchen constructor.
CookiMakingView::CookiMakingView(app::Context& ctx) : Kitchen(ctx, frameValues()) { setUp(); }

// Defined here and not in the header because destroying a unique_ptr member needs the complete
// type it holds, and the headers that supply those types are included in this file.
CookiMakingView::~CookiMakingView() = default;

// The layout has to be built first: the lines after it look up sprites, bursts and bars by name
// and keep their addresses in `stove_`, `oven_` and `scale_`. A name changed in the equipment
// table has to be changed here too.
void CookiMakingView::buildEquipment() {
    layout_.build(*this, equipment());
    stove_ = std::make_unique<Stove>(*this, Stove::Values{.stove = &layout_.sprite("stove"),
                                                          .knob = &layout_.sprite("knob"),
                                                          .fire = &layout_.sprite("fire"),
                                                          .gas = &layout_.burst("stoveGas")});
    // The five oven steps that work the door, the baking and the switch-off share this one record
    // by pointer, so a part changed here changes for them all. The steam list starts empty and is
    // filled just below.
    oven_ = {.door = &layout_.sprite("ovenDoor"),
             .tray = &layout_.sprite("ovenTray"),
             .button = &layout_.sprite("ovenButton"),
             .fan = &layout_.sprite("ovenFan"),
             .smoke = &layout_.sprite("ovenSmoke"),
             .bar = &layout_.bar("ovenBar"),
             .steam = {}};
    // One burst per cookie, named steam1 to steam5, added in cookie order.
    for (int k = 1; k <= kCookies; ++k) oven_.steam.push_back(&layout_.burst(fmt::format("steam{}", k)));

    Sprite& scale = layout_.sprite("scale");
    // Only the number is handed on as the scale's reading. The ".gm" beside it is a separate fixed
    // label, so a new reading can replace the whole text of this one without touching the unit.
    Label& grams = app::addLabel(scale, ctx_, "0", {"BRITANIC.TTF", 18}, P(122, 38), kLabelZ);
    grams.setTag(0);
    app::addLabel(scale, ctx_, ".gm", {"BRITANIC.TTF", 12}, P(143, 37), kLabelZ);
    scale_ = {.body = &scale, .reading = &grams};

    // The knob's condition is constantly true, while the oven's door and button depend on the
    // station.
    addTouchGuard(
        stove_->knob(), [] { return true; }, true);
    // The condition is a lambda so that the current station is compared when the guard is asked,
    // not when it is added. Here, during the build, the answer would be fixed too early. The
    // button below uses the same test.
    addTouchGuard(
        *oven_.door, [this] { return stationIndex() == oven_.station; }, false);
    addTouchGuard(
        *oven_.button, [this] { return stationIndex() == oven_.station; }, true);
}

void CookiMakingView::buildProduct() { layout_.build(*this, product()); }

// These three turn numbers into layout names, counting both cookies and categories from 1. Cookie
// 3 with category 2 gives "deco3" for the cookie on the plate, "deco3_2" for its item layer and
// "baked3_2" for the matching layer on the tray. The layout tables have to use the same pattern.
Sprite& CookiMakingView::decoCookie(int k) const { return layout_.sprite(fmt::format("deco{}", k)); }
Sprite& CookiMakingView::decoLayer(int k, int c) const { return layout_.sprite(fmt::format("deco{}_{}", k, c)); }
Sprite& CookiMakingView::trayLayer(int k, int c) const { return layout_.sprite(fmt::format("baked{}_{}", k, c)); }

// Called by the cutting step for each shape laid on the tray. Laying shape 5 as cookie 2 sets
// `cookieShape_[2]` and rank entry 20 to 5, gives deco2 "DecorationCooki_5.png" and gives baked2
// "CookiShapeDish_5.png". The shape is indexed by the cookie number itself, not by number minus
// one as the spot tables are. It has to be known before decoration, because ApplyItem() builds
// item picture names from it.
void CookiMakingView::shapeLaid(int k, int shape) {
    cookieShape_[static_cast<std::size_t>(k)] = shape;
    ctx_.state.RankItem[static_cast<std::size_t>(10 * k)] = shape;
    decoCookie(k).setImage(fmt::format("DecorationCooki_{}.png", shape));
    layout_.sprite(fmt::format("baked{}", k)).setImage(fmt::format("CookiShapeDish_{}.png", shape));
}

// The position in the returned list is the step's number, as the group comments count them. Each
// step relies on how the ones before it left the sprites, such as which tools are in view and
// where the tray stands, so moving or dropping a step means checking the slides and hints of its
// neighbours.
std::vector<std::unique_ptr<Step>> CookiMakingView::buildSteps() {
    const Layout& l = layout_;
    // Shorthands for use while the list is being built. The callbacks stored in the steps run long
    // after this function has returned, so they capture `this` and look their sprites up again
    // instead of using these.
    auto sprite = [&l](const char* name) { return &l.sprite(name); };
    auto named = [&l](const std::string& name) { return &l.sprite(name); };
    // stoveSteps() returns a whole list that is assigned over this one, so it has to come first.
    // What follows, including sugarAndEggsSteps(), adds to the end.
    std::vector<std::unique_ptr<Step>> s;

    // 0 to 4: at the stove.
    s = stoveSteps(
        *this,
        AtTheStove{
            .stove = stove_.get(),
            .pan = sprite("pan"),
            .panel = sprite("board"),
            .panelPieces = {sprite("boardPiece1"), sprite("boardPiece2"), sprite("boardPiece3"), sprite("boardPiece4")},
            .panPieces = {sprite("panPiece1"), sprite("panPiece2"), sprite("panPiece3"), sprite("panPiece4")},
            .melted = sprite("melted"),
            .panStream = sprite("panStream"),
            .spoon = sprite("spoon"),
            .barFrame = sprite("barFrame"),
            .bar = &l.bar("toolBar"),
            .bowl = sprite("butterBowl"),
            .inBowl = sprite("butterInBowl"),
            .panelSound = kToolSound,
            .piecesHint = {{538, -40}, {857, 8}, 2, -30},
            .carriedImage = "PanButterPanle_{}.png",
            .hitInBox = true,
            .carryOffset = {0, 0},
            .dropBox = {25, 25},
            .landing = {{{118, 117}, {78, 104}, {162, 98}, {118, 85}}},
            .meltPictures = "PanInButter_Anim_{}.png",
            .streamFrames = {"PanButterFlow_1.png", "PanButterFlow_2.png"}});

    // 5 to 7: the scale and the eggs.
    sugarAndEggsSteps(*this, l, scale_, {}, s);

    // 8 to 12: the flour, the sugar and the butter into the mixing bowl, and the mixer.
    s.push_back(std::make_unique<FlourSpoon>(
        *this, FlourSpoon::Values{
                   .slides = {{sprite("eggDish"), 0.2, 1000, 0.3, kExitSound, false},
                              {sprite("sieve"), 0.6, 1000, 0.3, kToolSound},
                              {sprite("flourBag"), 0.8, -1000, 0.3, kToolSound},
                              {sprite("flourSpoon"), 1, -1000, 0.5, kToolSound}},
                   .before = [this] { layout_.sprite("flourSpoon").setPosition(P(2205, -751)); },
                   .trip = {.spoon = sprite("flourSpoon"),
                            .full = sprite("spoonFull"),
                            .scoopHint = {{1200, -787}, {1131, -511}, 1, 0},
                            .pourHint = {{1134, -501}, {764, -488}, 1, 0},
                            .scoopArrow = {1124, -423},
                            .scoopClampY = -840,
                            .scoopTop = {1186, -405},
                            .scoopDip = {1180, -445},
                            .scoopRest = {1165, -454},
                            .pourArrow = {759, -350},
                            .pourClampY = -558,
                            .closeUpBy = {50, 100},
                            .zoom = 1.4f,
                            .rest = {1205, -751},
                            .scoopTag = 30,
                            .pourTag = 40,
                            .pourId = 6},
                   .falling = sprite("spoonFalling"),
                   .sieve = sprite("sieve"),
                   .sieveFlour = sprite("sieveFlour"),
                   .spoonfuls = {{{830, -350}, {830, -320}, {830, -270}}, {{830, -310}, {830, -280}, {830, -230}}},
                   .fallingFrames = {"SpoonFloaarAnim_2.png", "SpoonFloaarAnim_1.png"},
                   .sieveFilling = frames("FlowerCharni_{}.png", 8, 4),
                   .pourSound = "flour_3sec.mp3"}));
    // Step 9. The bag and the spoon leave by the opposite of the distance that brought them in for
    // the step before, 1000 against -1000. Each stage pairs a sieve picture with a bowl picture,
    // so the flour goes down in one as it comes up in the other: at 10 the sieve shows picture 5
    // and the bowl picture 2, at 70 they show 8 and 5. The stages have to stay in rising order.
    s.push_back(std::make_unique<Sifting>(
        *this, Sifting::Values{.slides = {{sprite("flourBag"), 0.4, 1000, 0.3, kExitSound, false},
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
    // Step 10, the sugar. Its target, close-up and arrow are the same as for the butter in step
    // 11, because both are poured into the mixing bowl standing at the same place.
    s.push_back(
        std::make_unique<TipInto>(*this, TipInto::Values{.before =
                                                             [this] {
                                                                 // The sieve has stood over the mixing bowl since the
                                                                 // flour and has to leave before anything else can be
                                                                 // tipped in.
                                                                 SlideToolOut(layout_.sprite("sieve"), 0.2, -1000);
                                                                 Sprite& bowl = layout_.sprite("sugarBowl");
                                                                 // The sugar bowl is shown and put down afresh, since
                                                                 // this step does not rely on where it was left. The
                                                                 // spot lies close to the hint's first point, (462,
                                                                 // -626), so the hand starts on the bowl; moving one
                                                                 // means moving the other.
                                                                 bowl.setVisible(true);
                                                                 bowl.setPosition(P(474, -600));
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
                                                         .fades = {{sprite("sugarInBowl"), 0, 2.2}},
                                                         .away = Vec2{-1700, -457},
                                                         .heldId = 8}));
    // Step 11, the butter. The times fit inside one another: the butter in the mixing bowl appears
    // over 2 seconds, the butter in its own bowl fades over 4.5, the pour lasts 5, and with the
    // 0.6 before the next step that makes 5.6, still under the drop's lock of 6. Lengthening the
    // pour means raising the lock with it. The bowl tips to -45 and rocks to -50 from there.
    s.push_back(std::make_unique<TipInto>(
        *this,
        TipInto::Values{.tool = sprite("butterBowl"),
                        .target = sprite("mixBowl"),
                        .hint = {{423, -763}, {776, -625}, 1, 0},
                        .closeUpBy = {0, 150},
                        .arrow = {772, -544},
                        .restImage = "ChoclateBowlBack.png",
                        .heldImage = "ChoclateBowlBack_1.png",
                        .clampY = -670,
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
                        .heldId = 9}));
    // Step 12. The batter sprite is made opaque as the step begins and the four ingredient sprites
    // are handed over with it, since the mixed batter takes their place. The stages rise from 20
    // to 200, and the last two have two pictures each where the earlier ones have one. The picture
    // left at the end is the one DoughLift finds in the bowl, because both steps use the sprite
    // "mixture".
    s.push_back(std::make_unique<Mixing>(
        *this,
        Mixing::Values{
            .slides = {{sprite("butterBowl"), 0.2, 1000, 0.3, kExitSound, false},
                       {sprite("mixer"), 0.5, -1000, 0.3, kToolSound}},
            .before = [this] { layout_.sprite("mixture").setOpacity(255); },
            .mixer = sprite("mixer"),
            .bowl = sprite("mixBowl"),
            .batter = sprite("mixture"),
            .ingredients = {sprite("bowlFlour"), sprite("bowlButter"), sprite("eggLiquid1"), sprite("eggLiquid2")},
            .closeUpBy = {0, 200},
            .restImage = "ChoclateMixer_1.png",
            .runFrames = {"ChoclateMixer_2.png", "ChoclateMixer_3.png"},
            .clampY = -620,
            .zone = {716, -528, 933 - 716, -435 + 528},
            .stages = {{20, {"Flor_BowlButterMixing_Animation_2.png"}},
                       {50, {"Flor_BowlButterMixing_Animation_3.png"}},
                       {70, {"Flor_BowlButterMixing_Animation_4.png"}},
                       {100, {"Flor_BowlButterMixing_Animation_5.png", "Flor_BowlButterMixing_Animation_6.png"}, 10},
                       {200, {"Flor_BowlButterMixing_Animation_7.png", "Flor_BowlButterMixing_Animation_8.png"}, 20}},
            .doneImage = "Flor_BowlButterMixing_Animation_9.png",
            .restZ = 5,
            .heldId = 10}));

    // 13 to 15: the dough rolled out and cut.
    s.push_back(std::make_unique<DoughLift>(
        *this, DoughLift::Values{.glides = {{sprite("mixer"), 0.2, {1000, 0}, 0.3, kExitSound, false},
                                            {sprite("mixBowl"), 0.6, {494 - 772, -634 + 673}},
                                            {sprite("table"), 0.6, {-1000, 0}}},
                                 .bowl = sprite("mixBowl"),
                                 .inBowl = sprite("mixture"),
                                 .dough = sprite("dough"),
                                 .hint = {{502, -623}, {1054, -700}, 1, 0},
                                 .closeUpBy = {-100, 200},
                                 .arrow = {1050, -550},
                                 .liftedImage = "FlorPenalAnimation_0.png",
                                 .landedImage = "FlorPenalAnimation_1.png",
                                 .above = {1040, -555},
                                 .place = {1040, -695}}));
    // Step 14. The dough's pictures run on across three steps: DoughLift leaves number 1 on the
    // table, the stages here show 2 to 7 as the count goes from 10 to 240, the end shows 8, and
    // the cutting step opens with 9. A picture added in one step shifts the numbers in the next.
    s.push_back(std::make_unique<Rolling>(
        *this, Rolling::Values{.glides = {{sprite("pin"), 0.6, {0, 1000}},
                                          {sprite("mixBowl"), 0.2, {-1000, 0}, 0.3, kExitSound, false}},
                               .pin = sprite("pin"),
                               .table = sprite("table"),
                               .dough = sprite("dough"),
                               .closeUpBy = {-350, 300},
                               .hintAt = {1060, -704},
                               .hintA = {1063, -638},
                               .hintB = {1058, -815},
                               .stages = {{10, {"FlorPenalAnimation_2.png"}},
                                          {50, {"FlorPenalAnimation_3.png"}},
                                          {90, {"FlorPenalAnimation_4.png"}},
                                          {140, {"FlorPenalAnimation_5.png"}},
                                          {190, {"FlorPenalAnimation_6.png"}},
                                          {240, {"FlorPenalAnimation_7.png"}}},
                               .doneImage = "FlorPenalAnimation_8.png",
                               .pinFrames = {"FlorStick_Anim_2.png", "FlorStick_Anim_1.png"}}));
    // The three lists run in parallel: entry 0 of each belongs to number 1, and the spots and
    // slots given below have five entries in the same order. `raw` is used again by the baking
    // step, so it must be passed on here without being moved from.
    std::vector<Sprite*> cutters, marks, raw;
    for (int i = 1; i <= kCookies; ++i) {
        cutters.push_back(named(fmt::format("cutter{}", i)));
        marks.push_back(named(fmt::format("mark{}", i)));
        raw.push_back(named(fmt::format("raw{}", i)));
    }
    // Step 15. The step reports back through three callbacks: `armed` brings up the order book,
    // `laid` records each cookie's shape through shapeLaid(), and `allLaid` puts the book away.
    // The "{}" in the picture names stands for the shape's number, so shape 2 is held as
    // "MoveShapeB_2.png" and loaded as "MoveShapeB_2_1.png".
    s.push_back(std::make_unique<CutAndLay>(*this,
                                            CutAndLay::Values{
                                                .before =
                                                    [this] {
                                                        // The dough takes its last picture together with the
                                                        // five marks, which are hidden until the cutting
                                                        // begins.
                                                        layout_.sprite("dough").setImage("FlorPenalAnimation_9.png");
                                                        for (int i = 1; i <= kCookies; ++i)
                                                            layout_.sprite(fmt::format("mark{}", i)).setVisible(true);
                                                    },
                                                .glides = {{sprite("pin"), 0.2, {0, -1000}, 0.3, kExitSound, false},
                                                           {sprite("tray"), 0.5, {1000, 0}},
                                                           {sprite("cutterPanel"), 0.5, {1000, 0}}},
                                                .panel = sprite("cutterPanel"),
                                                .cutters = cutters,
                                                .marks = marks,
                                                .rawShapes = raw,
                                                .spots = {{{979, -640}, {983, -590}},
                                                          {{1104, -640}, {1105, -590}},
                                                          {{929, -723}, {928, -690}},
                                                          {{1047, -724}, {1047, -690}},
                                                          {{1161, -725}, {1166, -682}}},
                                                .slots = {{{463, -601}, {463, -567}},
                                                          {{598, -606}, {598, -570}},
                                                          {{419, -688}, {412, -649}},
                                                          {{536, -692}, {536, -666}},
                                                          {{651, -684}, {656, -651}}},
                                                .hint = {{516, -853}, {1040, -715}, 1, 0},
                                                .armed =
                                                    [this] {
                                                        // The book is shown only when playing to an order.
                                                        // The raise is set just before showing it because
                                                        // decoration uses another height, kBookLow, for the
                                                        // same icon.
                                                        if (!orderMode()) return;
                                                        hud().orderBookRaise = kBookHigh;
                                                        hud().OrderBookShow();
                                                    },
                                                .heldImage = "MoveShapeB_{}.png",
                                                .loadedImage = "MoveShapeB_{}_1.png",
                                                .shapeImage = "FlorPenalShape_{}.png",
                                                .cutImage = "FlorPenalShape_{}_1.png",
                                                .shapeInCutter = {48, 43},
                                                .trayHint = {541, -693},
                                                .laid = [this](int cookie, int shape) { shapeLaid(cookie, shape); },
                                                .allLaid =
                                                    [this] {
                                                        // Under the same condition as the showing above, so
                                                        // the book is put away only in the mode that brought
                                                        // it up.
                                                        if (orderMode()) hud().OrderBookHide();
                                                    }}));

    // 16 to 22: the oven.
    s.push_back(std::make_unique<OvenDoor>(
        *this, OvenDoor::Values{.oven = &oven_,
                                .before =
                                    [this] {
                                        // Clears the cutting station before the view moves on to
                                        // the oven.
                                        SlideToolOut(layout_.sprite("cutterPanel"), 0.2, -1000);
                                        SlideToolOut(layout_.sprite("table"), 0.2, 1000);
                                        // The dough lies on the table as a sprite of its own, so
                                        // it needs the same delay and distance as the table or the
                                        // two would drift apart.
                                        SlideToolOut(layout_.sprite("dough"), 0.2, 1000, {});
                                        nextStation();
                                        // A reference to the view's context, so the sound callback
                                        // below, which captures it by reference, still refers to a
                                        // living object after this lambda has returned.
                                        app::Context& c = ctx_;
                                        // The tray waits a second and travels for a second,
                                        // arriving 2 seconds in, ahead of the door's hint at 2.5.
                                        // It is drawn at 0.8 on the oven's station, the same scale
                                        // it comes back to after baking.
                                        layout_.sprite("tray").run(
                                            sequence(delay(1), together(moveTo(1, P(497, -638)), scaleTo(1, 0.8f * U()),
                                                                        call([&c] { c.play(kToolSound); }))));
                                    },
                                .hint = {{934, -373}, 2.5},
                                .image = "OvenDoor_2.png",
                                .trayTo = Vec2{903, -408}}));
    // Step 17, the tray into the oven. The hint starts by the tray's place from the step before
    // and ends by the oven. The tray shrinks from 0.8 to 0.7 as it goes in, and keeps the same
    // picture held or at rest. The step itself does not know what follows, so `after` asks for the
    // next one.
    s.push_back(std::make_unique<TinMove>(*this, TinMove::Values{.tin = sprite("tray"),
                                                                 .hint = {{540, -610}, {930, -370}, 1, 0},
                                                                 .arrow = {911, -392},
                                                                 .heldImage = "ShapeDish.png",
                                                                 .restImage = "ShapeDish.png",
                                                                 .clampY = -615,
                                                                 .place = {906, -370},
                                                                 .placeScale = 0.7f,
                                                                 .burstAt = Vec2{927, -347},
                                                                 .after = [this] { nextStep(0.5); },
                                                                 .heldId = 15}));
    // Step 18, the door shut again: "OvenDoor_1.png" takes the place of the open door's
    // "OvenDoor_2.png". No place for the tray is given, unlike in the two steps that open the
    // door.
    s.push_back(std::make_unique<OvenDoor>(
        *this, OvenDoor::Values{
                   .oven = &oven_, .hint = {{583, -323}, 0.2}, .armTag = kArmedAgain, .image = "OvenDoor_1.png"}));
    // Lined up with `raw` by index, so raw cookie 1 turns into baked1. The baked sprites already
    // show the right shapes, because shapeLaid() set their pictures while the tray was being
    // filled.
    std::vector<Sprite*> baked;
    for (int i = 1; i <= kCookies; ++i) baked.push_back(named(fmt::format("baked{}", i)));
    s.push_back(std::make_unique<Bake>(*this, Bake::Values{.oven = &oven_,
                                                           .burstAt = sprite("tray"),
                                                           .raw = raw,
                                                           .baked = baked,
                                                           .hint = {{1272, -507}, 0.2},
                                                           .closeUpBy = {-180, 200}}));
    // Step 20. The hint points at the same spot as in the baking step, the oven's button, which
    // has to be pressed once more to switch the oven off.
    s.push_back(std::make_unique<OvenOff>(
        *this, OvenOff::Values{.oven = &oven_, .hint = {{1272, -507}, 0.2}, .stopsHint = false}));
    // Step 21 opens the door as step 16 did, with the same picture and tray place. It has nothing
    // to clear away first, so its hint can follow after 0.2 seconds instead of 2.5.
    s.push_back(std::make_unique<OvenDoor>(
        *this, OvenDoor::Values{
                   .oven = &oven_, .hint = {{934, -373}, 0.2}, .image = "OvenDoor_2.png", .trayTo = Vec2{903, -408}}));
    // Step 22 is step 17 turned round: the hint's two points are swapped, and the tray goes back
    // to 0.8 beside the oven. The arrow and the resting place are the same point here. It uses
    // kArmedAgain because this is the same tray sprite being moved a second time.
    s.push_back(std::make_unique<TinMove>(*this, TinMove::Values{.tin = sprite("tray"),
                                                                 .armTag = kArmedAgain,
                                                                 .hint = {{930, -370}, {540, -610}, 1, 0},
                                                                 .arrow = {552, -586},
                                                                 .heldImage = "ShapeDish.png",
                                                                 .restImage = "ShapeDish.png",
                                                                 .clampY = -615,
                                                                 .place = {552, -586},
                                                                 .placeScale = 0.8f,
                                                                 .after = [this] { nextStep(0.5); },
                                                                 .heldId = 15}));

    // 23 and 24: decoration, and the box.
    s.push_back(decorationStep());
    // Step 24. The product is the tray with the baked cookies on it, not the cookies dressed on
    // the plate, which is why the player's items are copied to the tray's layers as they are
    // chosen. From the box's place at x 1950 it leaves 1000 to the right.
    BoxUp::Values box{.product = sprite("tray"),
                      .boxParts = {&l.node("boxBack"), &l.node("boxFront")},
                      .boxedImage = "ShapeDish_0.png",
                      .boxedAt = {1950, -270},
                      // Low and small enough to stand under the order bubble.
                      .away = {2950, -295},
                      .awayScale = 0.6f};
    // The callback runs as the step is entered, when the shapes and items are settled, so the box
    // shows the final choice.
    s.push_back(std::make_unique<BoxCookies>(*this, std::move(box), [this] { standCookiesInBox(); }));
    return s;
}

// The same sprite that the boxing step takes as its product.
std::vector<Node*> CookiMakingView::productNodes() { return {&layout_.node("tray")}; }

}  // namespace cookie
