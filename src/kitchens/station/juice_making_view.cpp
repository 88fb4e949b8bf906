/*
 * Drives the juice kitchen from station to station: it builds the pieces by name into one layout,
 * creates the steps that play the stations, and pans the camera between them. Two counters steer
 * it. The station index picks the pan in ScrollBackgroundEffect, and the tool step picks what
 * ToolEffect does once a pan has ended. Work at a station starts from the pan's arrival callback,
 * so nothing there begins while the camera is still moving. The glass is one node that travels
 * through the later stations with juice, decorations and box as its children.
 */
#include "kitchens/station/juice_making_view.h"

#include <fmt/format.h>

#include "app/native_bridge.h"
#include "app/scene_kit.h"
#include "kitchens/frame/decoration.h"
#include "kitchens/station/juice_stations.h"
#include "kitchens/station/station_step.h"

namespace station {

using namespace eng;
using namespace kitchen;

namespace {

// A free function, because its result is an argument to the base constructor and is needed before
// any member of the view exists.
FrameValues frameValues() {
    FrameValues f;
    f.sceneCode = app::kJuice;
    f.className = "JuiceMakingView";
    f.setUpLock = 3;
    f.tiles = kitchenRoom();
    f.tutorialCustomer = false;
    f.probeScale = 1;
    f.hintHandScale = 0.7f;
    f.hintHandZ = 20;
    f.tapHand = true;
    f.stationDriven = true;
    return f;
}

constexpr int kStations = 4;  ///< that take touches; the fifth boxes the glass
constexpr double kPanSeconds = 1.5;
// The first stop is absolute: it is measured from corner(), and only this part goes through P(),
// while the 760 upwards is added as it stands.
constexpr Vec2 kFirstStation{-205, 170};
constexpr float kFirstStationUp = 760;
// This and the three other kTo values are steps from the camera's current target, not positions,
// so changing one shifts the stops after it as well. With no other camera move between, the
// decoration stop lies at x 30 - 380 - 1545 = -1895 and y -795 + 0 + 350 = -445 from the first
// station.
constexpr Vec2 kToBlender{30, -795};
constexpr Vec2 kToGlasses{-380, 0};
constexpr Vec2 kToDecoration{-1545, 350};
constexpr Vec2 kToBox{-880, -95};
// Unlike the camera steps, the glass's two destinations are positions, converted with P() where
// they are used.
constexpr Vec2 kGlassAtDecoration{2198, -417};
/// Low enough that the boxed glass, its straws standing tall, stays under the order bubble.
constexpr Vec2 kGlassAway{3088, -388};
constexpr float kGlassJump = 150;
constexpr int kGirlInFrontZ = 21;
constexpr int kTutorialLine = 12;
constexpr int kContestVisitStage = 8;
constexpr int kTutorialPopupZ = 20;

}  // namespace

std::unique_ptr<Scene> JuiceMakingView::createScene(app::Context& ctx) { return app::sceneWith<JuiceMakingView>(ctx); }

// setUp() runs in this body and not in the base constructor, since virtual calls made there would
// not reach this class's overrides, and layout_ and juice_ would not be constructed yet.
JuiceMakingView::JuiceMakingView(app::Context& ctx) : Kitchen(ctx, frameValues()) { setUp(); }

JuiceMakingView::~JuiceMakingView() = default;

// These pieces go into the same layout_ as the table in buildProduct, so both sets are looked up
// by name in one place.
void JuiceMakingView::buildEquipment() { layout_.build(*this, ovenCorner()); }

// Builds the table's pieces, then sets what a row does not hold: usability, random angles, anchors
// and the button's endless pulse. The build has to come first, as the rest looks the pieces up by
// name.
void JuiceMakingView::buildProduct() {
    layout_.build(*this, juiceEquipment());
    const Layout& l = layout_;
    // Shown but not yet usable: each becomes usable when its turn comes.
    for (const char* name : {"basket1", "basket2", "basket3",       "board",   "knifePanel", "knife",       "plate",
                             "jug",     "jugCap",  "blenderButton", "iceBowl", "milkJug",    "butterPanel", "saltPanel",
                             "choice1", "choice2", "choice3",       "choice4", "choice5",    "choice6"})
        l.sprite(name).setOpacity(kUnusable);
    l.sprite("jugCap").setTag(kArmed);
    // The six cubes share one image; a separate angle from 10 to 60 for each keeps them from
    // looking like copies.
    for (int i = 1; i <= 6; ++i)
        l.sprite(fmt::format("jugIce{}", i)).setRotation(static_cast<float>(ctx_.random.uniform(10, 60)));
    // The anchor is the middle of the bottom edge, so these pieces scale up from their base
    // instead of from their centre. Their positions in the table, such as {106, -1} for the milk,
    // are to be read as that point.
    for (const std::string name : {"jugMilk1", "jugMilk2", "jugMilk3", "jugMilk4", "jugMilk5", "jugBlend", "glass"})
        l.node(name).setAnchor({0.5f, 0});
    for (int g = 1; g <= 6; ++g) {
        l.node(fmt::format("choice{}", g)).setAnchor({0.5f, 0});
        l.node(fmt::format("juice{}", g)).setAnchor({0.5f, 0});
    }
    // The ice has no offset in the table and is centred from the bowl's real size, 15 above the
    // middle: a bowl of 200 by 100 would put it at (100, 65).
    Sprite& bowl = l.sprite("iceBowl");
    l.sprite("bowlIce").setPosition(bowl.size().w / 2, bowl.size().h / 2 + 15);
    // With no width the towel draws nothing, although the table has it shown, until its x scale is
    // raised.
    Sprite& towel = l.sprite("towel");
    towel.setScaleX(0);
    // The pulse takes one second a round and starts now, while the button is still hidden, so
    // showing it is enough. As it keeps writing the scale, a scale set elsewhere would not last.
    l.sprite("glassDone").run(repeatForever(sequence(scaleTo(0.5, 0.6f), bounceOut(scaleTo(0.5, 0.7f)))));
}

// Describes the five categories for the shared decoration code. It takes pointers to the glass and
// the deco layers, so the layout must have been built before this is called.
DecorationTable JuiceMakingView::decorationTable() const {
    auto layer = [this](int c) { return &layout_.sprite(fmt::format("deco{}", c)); };
    DecorationTable t{.iconImage = "JuceDecoIcon_{}.png",
                      .thumbImage = "JuiceDecoSubThmb_{}_{}.png",
                      .itemImage = "JM_Deco_Itms_{}_{}.png",
                      .categories = {},
                      .product = &layout_.node("glass"),
                      .dropBurst = {0, 280},
                      .itemLock = 1.2,
                      .orderBookOnFirstPlay = true,
                      .loopPutSound = false};
    // The icons stand in a column 115 apart, from 540 down to 80. This array and the two below are
    // read with the same index and need one entry for each category.
    const Vec2 icons[] = {{90, 540}, {90, 425}, {90, 310}, {90, 195}, {90, 80}};
    const Vec2 cameras[] = {{-2050, 600}, {-2200, 600}, {-2200, 600}, {-2200, 600}, {-2150, 600}};
    const float zooms[] = {1.2f, 1.2f, 1.2f, 1.2f, 1.2f};
    // Categories count from 1, as in the deco names, and the arrays from 0. Category 3 therefore
    // reads index 2, uses the layer deco3 and gets rank slot 13.
    for (int c = 1; c <= 5; ++c) {
        const auto i = static_cast<std::size_t>(c - 1);
        t.categories.push_back({.icon = icons[i],
                                .camera = cameras[i],
                                .zoom = zooms[i],
                                .layer = layer(c),
                                .show = c == 2 ? ShowBy::dropAndWobble : ShowBy::drop,
                                .rankSlot = 10 + c,
                                // The second category shows the cake kitchen's sprinkles.
                                .thumbImage = c == 2 ? "CakeDecoSubThmb_4_{1}.png" : ""});
    }
    return t;
}

// The order is a contract: a step's place here is its station index, and step(0), step(1) and
// step(2) are entered by number as the fruit, the blender and the glasses.
std::vector<std::unique_ptr<Step>> JuiceMakingView::buildSteps() {
    std::vector<std::unique_ptr<Step>> s;
    s.push_back(fruitStation(*this));
    s.push_back(blenderStation(*this));
    s.push_back(glassStation(*this));
    return s;
}

// Stations 0 to 3 ask for their step; from index 4, the boxing, there is no active step and the
// result is null.
Step* JuiceMakingView::activeStep() const { return stationIndex() < kStations ? step(stationIndex()) : nullptr; }

// Stations ----------------------------------------------------------------------------------------

void JuiceMakingView::ScrollBackgroundEffect() {
    Camera& cam = camera();
    // Read before the pan starts, because the pans to the blender, the glasses and the decoration
    // are added to it.
    const Vec2 from = cam.target();
    switch (stationIndex()) {
        case 0: {
            if (ctx_.state.OrderPelay != 0) hud().HideDressupGirl(1);
            const Vec2 to = corner() + P(kFirstStation) + Vec2{0, kFirstStationUp};
            // The first pan takes 2 seconds instead of 1.5, and the tool step as it stands on
            // arrival decides which step ToolEffect enters.
            cam.go({.to = to, .scale = U(), .seconds = 2, .arrived = [this] { ToolEffect(); }});
            return;
        }
        case 1:
            // The tool step is raised on arrival and before ToolEffect, which picks the step by
            // it; with the order reversed, a tool step still at 0 would enter the fruit station
            // again.
            cam.go({.to = from + kToBlender, .scale = U(), .seconds = kPanSeconds, .arrived = [this] {
                        setToolStep(1);
                        ToolEffect();
                    }});
            return;
        // The glasses are entered directly and not through ToolEffect, where tool step 2 means
        // going on to the next station.
        case 2:
            cam.go({.to = from + kToGlasses, .scale = U(), .seconds = kPanSeconds, .arrived = [this] {
                        if (Step* glasses = step(2)) glasses->enter();
                    }});
            return;
        case 3:
            // The jump lasts 1 second and the pan 1.5, so the glass has landed before
            // beginDecoration starts to scale it.
            layout_.sprite("glass").run(jumpTo(1, P(kGlassAtDecoration), kGlassJump, 1));
            cam.go({.to = from + kToDecoration, .scale = U(), .seconds = kPanSeconds, .arrived = [this] {
                        beginDecoration();
                    }});
            return;
        case 4:
            boxAndServe();
            return;
        default:
            return;
    }
}

// Tool steps 0 and 1 enter the step of the same number, 2 moves on to the next station, and any
// other value does nothing.
void JuiceMakingView::ToolEffect() {
    switch (toolStep()) {
        case 0:
        case 1:
            if (Step* s = step(toolStep())) s->enter();
            return;
        case 2:
            goToNextStation();
            return;
        default:
            return;
    }
}

// The glass first springs to full size in half a second; the first category opens after that, so
// the decoration starts with the glass at its final scale.
void JuiceMakingView::beginDecoration() {
    layout_.sprite("glass").run(sequence(backOut(scaleTo(0.5, 1)), call([this] { decoration().enter(1); })));
}

// The tool step must be 2 before the rerun, because that is the value with which ToolEffect leaves
// the station, here for the boxing.
void JuiceMakingView::afterDecoration(double wait) {
    setToolStep(2);
    runAgain(wait);
}

void JuiceMakingView::boxAndServe() {
    Sprite& glass = layout_.sprite("glass");
    // The parts are switched to full scale in one go, not grown. The callback runs later but may
    // keep the pointer, as it refers to a string literal.
    for (const char* part : {"boxBack", "boxLid"})
        layout_.node(part).run(sequence(delay(0.5), call([this, part] { layout_.node(part).setScale(1); })));
    // Lifts the glass, with its children, over neighbours of lower z, such as the jug's front at
    // 3, before it flies off.
    glass.setZ(5);
    // The jump has no displacement of its own: moveTo carries the glass to its place, and jumpBy
    // adds an arc 150 high.
    glass.run(together(moveTo(1, P(kGlassAway)), scaleTo(1.5, 0.7f), jumpBy(1, {0, 0}, kGlassJump, 1)));
    camera().go({.to = camera().target() + kToBox, .scale = U(), .seconds = kPanSeconds, .hold = 1, .arrived = [this] {
                     FinishKitchen();
                 }});
}

// Keep the test in step with decorationTable, where category 2 is likewise the one shown with
// dropAndWobble. Its settle hook stays unset, while the others get an empty function in its place.
void JuiceMakingView::ApplyItem(int category, int item) {
    // Only the second category's items wobble once they are down; the others land still.
    ApplyHooks hooks;
    if (category != 2) hooks.settle = [] {};
    decoration().apply(category, item, hooks);
}

// The glass alone is enough, since the juice, the decorations and the box are its children and
// follow it.
std::vector<Node*> JuiceMakingView::productNodes() { return {&layout_.node("glass")}; }

// The tutorial ------------------------------------------------------------------------------------

void JuiceMakingView::tutorialStop() {
    gameLayer().run(sequence(delay(0.5), call([this] {
                                 tutorialPopup_ = app::addSprite(gameLayer(), ctx_, "LevelPopupTranstar_5.png",
                                                                 P(764, -602), U(), kTutorialPopupZ)
                                                      .handle<Sprite>();
                                 // The girl is found by her image among the layer's direct
                                 // children, so a changed file name would leave her unraised. At z
                                 // 21 she stands just in front of the popup at 20.
                                 for (const auto& child : gameLayer().children())
                                     if (auto* girl = dynamic_cast<Sprite*>(child.get());
                                         girl && girl->image() == "DressupCharcter_Body.png")
                                         girl->setZ(kGirlInFrontZ);
                                 hud().ShowDressupGirl(kTutorialLine);
                             })));
}

// Both conditions must hold: the stored first-play flag is set and the tutorial is not at stage 8.
// The flag is read again on each call, so the answer can change during play.
bool JuiceMakingView::tutorialStops() {
    return ctx_.bridge.GetUserDefaultBool("isGamePlayFirstTime") && ctx_.state.FirstTimeStart != kContestVisitStage;
}

namespace {
constexpr float kHandUp = -90;
}  // namespace

// Spots 1 and 2 show the hand at a fixed point, and any other number hides it, so HandEffect(0)
// clears it.
void JuiceMakingView::HandEffect(int spot) {
    const app::ScreenMetrics& m = ctx_.metrics;
    switch (spot) {
        // Both points lie near the bottom edge: the hand is turned a quarter anticlockwise about
        // its fingertip, so that it reaches up and right of the point instead of below it.
        case 1:
            showOverlayHand(P(785, 72), kHandUp);
            return;
        case 2:
            // This point is scaled from screen measures and then shifted by the game layer's
            // position, to land in the layer's own coordinates. With an x scale of 1.5 and a layer
            // at x 40 it gives 67 * 1.5 - 40 = 60.5.
            showOverlayHand({67 * m.sx() - m.GameLayerPositionX, 36 * m.sy() - m.GameLayerPositionY}, kHandUp);
            return;
        default:
            hideOverlayHand();
            return;
    }
}

// The order is left to right as the table places them, at x 806, 990 and 1173. The pointers refer
// to the layout's nodes and give the caller no ownership.
std::array<Node*, 3> JuiceMakingView::fruitBaskets() {
    return {&layout_.node("basket1"), &layout_.node("basket2"), &layout_.node("basket3")};
}

// Hides the popup without removing it. The null check covers a call when no popup has been made,
// as on plays without the tutorial's stop.
void JuiceMakingView::hideOverlay() {
    if (Sprite* popup = tutorialPopup_.get()) popup->setVisible(false);
}

}  // namespace station
