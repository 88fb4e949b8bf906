/*
 * Runs the ice-gola kitchen as a tour of four camera stations and owns what they share: the
 * layout, the GolaState and the resting places of the decoration items. ScrollBackgroundEffect
 * pans to the station given by stationIndex and enters its step when the camera arrives; the steps
 * themselves ask for the next station. Decoration is no station of its own: the colour step starts
 * it while the index is still 2, and afterDecoration then moves on to index 3, where boxUp packs
 * the plate and finishes the kitchen. The product is built before anything looks up a sprite by
 * name.
 */
#include "kitchens/station/ice_gola_maker_view.h"

#include <fmt/format.h>

#include "app/scene_kit.h"
#include "kitchens/frame/decoration.h"
#include "kitchens/station/station_step.h"

namespace station {

using namespace eng;
using namespace kitchen;

namespace {

// A free function, because its result is needed for the Kitchen base before any member of the view
// exists.
FrameValues frameValues() {
    FrameValues f;
    f.sceneCode = app::kIceGola;
    f.className = "IceGolaMakerView";
    f.tiles = kitchenRoom(/*ownFifthTile=*/true);
    f.firstPlayTutorial = false;
    f.hintHandScale = 0.7f;
    f.hintHandZ = 20;
    f.tapHand = true;
    f.stationDriven = true;
    return f;
}

constexpr int kStations = 3;  ///< that take touches; the fourth boxes the gola
constexpr int kBottles = 10;
constexpr double kPan = 2;
constexpr Vec2 kFirstStation{-205, 170};
constexpr float kFirstStationUp = 720;
// These moves count from the camera's target when the pan starts, not from the corner as the first
// station does. From the machine to the colours they add up to (-1370, -385), so changing one
// shifts the later stations too.
constexpr Vec2 kToShapes{-220, -735};
constexpr Vec2 kToColours{-1150, 350};
constexpr Vec2 kToBox{-1020, -120};
constexpr Vec2 kBoxed{3078, -240};
constexpr float kBoxedScale = 0.5f;
constexpr int kBoxedZ = 20;

/// The two Done buttons of the stations pulse from set-up on.
ActionPtr pulse() { return repeatForever(sequence(scaleTo(0.5, 0.6f), bounceOut(scaleTo(0.5, 0.7f)))); }

}  // namespace

std::unique_ptr<Scene> IceGolaMakerView::createScene(app::Context& ctx) {
    return app::sceneWith<IceGolaMakerView>(ctx);
}

// setUp is called here and not left to the base constructor, since virtual calls made there would
// not reach this class's overrides and layout_ would not exist yet.
IceGolaMakerView::IceGolaMakerView(app::Context& ctx) : Kitchen(ctx, frameValues()) { setUp(); }

IceGolaMakerView::~IceGolaMakerView() = default;

void IceGolaMakerView::buildEquipment() { layout_.build(*this, ovenCorner()); }

void IceGolaMakerView::buildProduct() {
    layout_.build(*this, golaEquipment());
    const Layout& l = layout_;
    // Opacity carries the usable state: the stations ask usable() before they take a touch and set
    // kUsable once a tool has arrived.
    for (const char* name : {"crank", "handle", "iceTray", "pressTool", "decoPlate"})
        l.sprite(name).setOpacity(kUnusable);
    for (int k = 1; k <= 5; ++k) l.sprite(fmt::format("shape{}", k)).setOpacity(kUnusable);
    for (int k = 1; k <= kBottles; ++k) l.sprite(fmt::format("bottle{}", k)).setOpacity(kUnusable);
    l.node("pressTool").setAnchor({1, 0});
    // The two Done buttons stand in the world but keep the play area's offset in their height.
    const float offset = ctx_.metrics.GameLayerPositionY;
    // The pulse starts while the buttons are hidden, so a station merely makes them visible. They
    // are not made unusable above, which is why press also checks visible().
    for (const char* done : {"shapeDone", "colourDone"}) {
        Sprite& button = l.sprite(done);
        button.setPosition(button.position() + Vec2{0, offset});
        button.run(pulse());
    }
    // Kept before any item moves; category c has its home at index c - 1.
    for (int c = 1; c <= 5; ++c) itemHomes_.push_back(l.node(fmt::format("item{}", c)).position());
}

// Needs the layout built, as it takes decoPlate's address. In the thumbnail patterns {1} picks the
// second format argument, the item, and skips the category: item 4 of category 2 gives
// SendWhichDecoSubThmb_3_4.png. Rank slots 11 to 15 are those ApplyItem writes.
DecorationTable IceGolaMakerView::decorationTable() const {
    DecorationTable t{.iconImage = "IceGolaDecoIcon_{}.png",
                      .thumbImage = "IceGolaDecoSubThmb_{}_{}.png",
                      .itemImage = "IceGola_Deco_UseItm_{}_{}.png",
                      .categories = {},
                      .product = &layout_.node("decoPlate"),
                      .itemLock = 1.2,
                      .doneLock = 4.5,
                      .orderBookOnFirstPlay = true,
                      .doneEntersWithPanel = false};
    const Vec2 icons[] = {{90, 540}, {90, 425}, {90, 310}, {90, 195}, {90, 80}};
    const Vec2 cameras[] = {{-2200, 780}, {-2200, 780}, {-2270, 780}, {-2270, 780}, {-2200, 700}};
    const float zooms[] = {1.3f, 1.3f, 1.35f, 1.35f, 1.3f};
    // The second category shows the sandwich cake's toppings, the third the cake's sprinkles.
    const char* thumbs[] = {"", "SendWhichDecoSubThmb_3_{1}.png", "CakeDecoSubThmb_4_{1}.png", "", ""};
    for (int c = 1; c <= 5; ++c) {
        const auto i = static_cast<std::size_t>(c - 1);
        t.categories.push_back(
            {.icon = icons[i], .camera = cameras[i], .zoom = zooms[i], .rankSlot = 10 + c, .thumbImage = thumbs[i]});
    }
    return t;
}

// The position in this list is the station index, so the order must agree with the cases of
// ScrollBackgroundEffect and the count with kStations.
std::vector<std::unique_ptr<Step>> IceGolaMakerView::buildSteps() {
    std::vector<std::unique_ptr<Step>> s;
    s.push_back(machineStation(*this));
    s.push_back(shapeStation(*this));
    s.push_back(colourStation(*this));
    return s;
}

// During decoration this is still the colour station; confirmColour has by then made its bottles
// unusable and hidden its Done button, so its press takes nothing.
Step* IceGolaMakerView::activeStep() const { return stationIndex() < kStations ? step(stationIndex()) : nullptr; }

void IceGolaMakerView::ScrollBackgroundEffect() {
    Camera& cam = camera();
    const Vec2 from = cam.target();
    // Builds a callback that holds its own copies of this and the station, because the local
    // arrive is gone when the camera gets there two seconds later. Entering on arrival keeps the
    // tools from sliding in before they can be seen.
    auto arrive = [this](int station) {
        return [this, station] {
            if (Step* s = step(station)) s->enter();
        };
    };
    switch (stationIndex()) {
        case 0:
            if (ctx_.state.OrderPelay != 0) hud().HideDressupGirl(1);
            cam.go({.to = corner() + P(kFirstStation) + Vec2{0, kFirstStationUp},
                    .scale = U(),
                    .seconds = kPan,
                    .arrived = arrive(0)});
            return;
        case 1:
            cam.go({.to = from + kToShapes, .scale = U(), .seconds = kPan, .arrived = arrive(1)});
            return;
        case 2:
            cam.go({.to = from + kToColours, .scale = U(), .seconds = kPan, .arrived = arrive(2)});
            return;
        case 3:
            boxUp();
            return;
        default:
            return;
    }
}

void IceGolaMakerView::beginDecoration() { decoration().enter(1); }

bool IceGolaMakerView::doneTap(Vec2 screen) {
    if (!decoration().started() || !decoration().panels().doneHit(screen)) return false;
    parkHand();
    return Kitchen::doneTap(screen);
}

void IceGolaMakerView::afterDecoration(double wait) {
    scheduleOnce(
        "boxUp", [this] { goToNextStation(); }, static_cast<float>(wait));
}

void IceGolaMakerView::boxUp() {
    Sprite& plate = layout_.sprite("decoPlate");
    // Lifts the plate over the bottles and the stream, which reach z 11 at most. The two box parts
    // are the plate's children, so they go with it and are opened once it has landed.
    plate.setZ(kBoxedZ);
    plate.run(sequence(together(jumpBy(2, {0, 0}, 50, 1), moveTo(2, P(kBoxed)), scaleTo(2, kBoxedScale)), call([this] {
                           layout_.node("boxBack").setScale(1);
                           layout_.node("boxLid").setScale(1);
                       })));
    camera().go({.to = camera().target() + kToBox, .scale = U(), .seconds = 2, .hold = 1, .arrived = [this] {
                     FinishKitchen();
                 }});
}

void IceGolaMakerView::ApplyItem(int c, int item) {
    if (c < 1 || c > 5) return;
    Decoration& d = decoration();
    ctx_.state.RankItem[static_cast<std::size_t>(10 + c)] = item;
    d.panels().showDone();
    Sprite& layer = layout_.sprite(fmt::format("item{}", c));
    const Vec2 home = itemHomes_[static_cast<std::size_t>(c - 1)];
    switch (c) {
        case 1:
            layout_.sprite("decoBase").setImage(fmt::format("IceGola_Deco_UseItm_1_Back_{}.png", item));
            layout_.sprite("decoBase").setVisible(true);
            layer.setImage(fmt::format("IceGola_Deco_UseItm_1_{}.png", item));
            layer.setVisible(true);
            ToolCompleteParticle(P(2196, -383));
            praise();
            return;
        // This topping has a picture for each shape: item 2 on shape 4 loads
        // IceGola_Deco_UseItm_3_2_4.png.
        case 3:
            layer.setImage(fmt::format("IceGola_Deco_UseItm_3_{}_{}.png", item, gola_.shape));
            break;
        default:
            layer.setImage(fmt::format("IceGola_Deco_UseItm_{}_{}.png", c, item));
            break;
    }
    // The item drops in from above; all but the last then bounce where they land.
    const Vec2 bursts[] = {{}, {2333, -400}, {2196, -258}, {2196, -300}, {2196, -258}};
    const Vec2 burst = bursts[c - 1];
    // Another item may be picked while the last one still falls. Stopping it and starting again
    // from home keeps the relative drop exact: item2 starts at y 220 and lands at 120 each time,
    // where a drop from a halfway point would end too low.
    layer.stopAllActions();
    layer.setOpacity(0);
    layer.setVisible(true);
    layer.setPosition(home + Vec2{0, 100});
    ActionPtr after = c == 5 ? sequence(squash(), call([this, burst] {
                                            ToolCompleteParticle(P(burst));
                                            praise();
                                        }))
                             : sequence(call([this, burst] {
                                            ToolCompleteParticle(P(burst));
                                            praise();
                                        }),
                                        jumpBy(0.3, {0, 0}, 10, 3));
    layer.run(sequence(together(moveBy(0.3, {0, -100}), fadeTo(0.3, 255)), std::move(after)));
}

std::vector<Node*> IceGolaMakerView::productNodes() { return {&layout_.node("decoPlate")}; }

}  // namespace station
