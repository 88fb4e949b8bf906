#include "kitchens/dough/sandwich_making_view.h"

#include <fmt/format.h>

#include "app/scene_kit.h"
#include "kitchens/dough/sandwich_steps.h"
#include "kitchens/frame/decoration.h"
#include "kitchens/steps/glide.h"
#include "kitchens/steps/step_kit.h"

namespace dough {

using namespace eng;
using namespace kitchen;

namespace {

/// The cake knife's probe: ahead of the finger, past the blade's tip, and large, so that a finger
/// that follows the hand across the cake, from the knife's rest to where the hand stops, sweeps
/// it over the six cut markers in their order.
constexpr Vec2 kKnifeProbe{128, 52};
constexpr float kKnifeProbeScale = 1.6f;
constexpr float kProbeScale = 0.5f;  ///< the kitchen's own, for every other probe test

FrameValues frameValues() {
    FrameValues f;
    f.sceneCode = app::kSandwich;
    f.className = "SendwichMakingView";
    f.tiles = {{"ViewBg_Back_{}.png", 6, {718, 168}}, {"ViewBg_{}.png", 9, {568, 320}}};
    f.stations = {{{-300, 170}, 1.5, true}, {{50, 750}, 1.5},  {{0, -190}, 1},
                  {{-50, -550}, 1},         {{-1420, 350}, 2}, {{-880, -140}, 1}};
    f.customerFixed = {-2600, 390};
    f.customerScaled = {0, 0};
    f.firstPlayTutorial = false;
    // The settings overlay goes on after the HUD, so it draws over it.
    f.hudFirst = true;
    // The scoops are marked by arrows 0 to 2, the ice-cream knife's spots by arrows 1 to 3.
    f.arrowZero = true;
    return f;
}

/// The cut markers keep one size on every screen: a fifth of the mean of the ratios of the
/// design space to the size the game was first drawn for.
constexpr float kMarkScale = 0.2f * (1136.0f / 1024 + 640.0f / 768) / 2;
constexpr float kHalfScale = 0.8f;
constexpr int kPassed = 10;

}  // namespace

std::unique_ptr<Scene> SendwichMakingView::createScene(app::Context& ctx) {
    return app::sceneWith<SendwichMakingView>(ctx);
}

SendwichMakingView::SendwichMakingView(app::Context& ctx) : Kitchen(ctx, frameValues()) { setUp(); }

SendwichMakingView::~SendwichMakingView() = default;

void SendwichMakingView::buildEquipment() {
    layout_.build(*this, sandwichEquipment());
    for (const char* half : {"bottomHalf", "topHalf"}) sprite(half).setScale(kHalfScale * U());
    for (int m = 1; m <= kCuts + 1; ++m) {
        Sprite& mark = sprite(fmt::format("mark{}", m));
        mark.setScale(kMarkScale);
        mark.setTag(m == 1 ? kPassed : kIdle);
    }
    const Size cutter = sprite("cutter").size();
    recipe_.equip(*this, layout_,
                  RecipeValues{.counterStart = 0,
                               .cutterEmpty = "SandWichBibu_1.png",
                               .cutterHeld = "SandWichBibu_2.png",
                               .cutterLoaded = "SandWichBibu_3.png",
                               .batchImage = "SendWhichPenalAnimation_9.png",
                               .batchAt = {cutter.w / 2, cutter.h / 2},
                               .holedSheet = "SendWhichPenalAnimation_8.png",
                               .cutPress = {1062, -671},
                               .cutRaise = 20,
                               .carryPress = {539, -661},
                               .carryRaise = 20,
                               .carryAway = {-461, -641},
                               .dishStep = 20,
                               // The bake's step follows the camera's return, not its start.
                               .bakeNextAfter = 1 + 0.6});
}

void SendwichMakingView::buildProduct() {
    layout_.build(*this, sandwichProduct());
    // The strokes, the flavours and the items applied are counted from 0 in these tags.
    for (const Piece& row : sandwichProduct())
        if (row.kind == Kind::sprite) sprite(row.name).setTag(kIdle);
    for (int spot = 0; spot < kSpots; ++spot) cream(spot).setOpacity(0);
}

Sprite& SendwichMakingView::cream(int spot) const { return sprite(fmt::format("cream{}", spot + 1)); }
Sprite& SendwichMakingView::scoop(int spot) const { return sprite(fmt::format("scoop{}", spot + 1)); }

DecorationTable SendwichMakingView::decorationTable() const {
    auto layer = [this](int c) { return &layout_.sprite(fmt::format("item{}", c)); };
    DecorationTable t{
        .iconImage = "SendWichDecoIcon_{}.png",
        .mainPanelImage = "SendWhich_MainPenal.png",
        .thumbImage = "SendWhichDecoSubThmb_{}_{}.png",
        .itemImage = "SandWDcoration_{}_{}.png",
        .categories =
            {{{86, 260}, {-2050, 750}, 1.2f, layer(1), ShowBy::wipeAcross, 11},
             {{84, 157}, {-2200, 900}, 1.3f, layer(2), ShowBy::drop, 12},
             // The ice cream has no layer: its scoops are put on by hand.
             {{84, 58}, {-1720, 530}, 1, nullptr, ShowBy::drop, 13},
             {{84, 196}, {}, 1, layer(4), ShowBy::wipeAcross, 14, 10, "CookiDecoSubThmb_3_{1}.png", {}, {}, false},
             {{83, 99}, {-2050, 750}, 1.2f, layer(5), ShowBy::drop, 15, 10, "CakeDecoSubThmb_4_{1}.png"}},
        .product = &layout_.node("base"),
        .wipeBurst = {0, 50},
        .dropBurst = {0, 50},
        .doneCamera = Vec2{-1720, 530},
        .itemLock = 1.5,
        // The item panel draws over the main panel where the two meet.
        .subPanelZ = 2,
        .loopPutSound = true,
        .doneEntersWithPanel = false,
        .doneShownAtStart = false};
    // A flavour's box comes in under a shorter lock than an item does.
    t.categories[2].itemLock = 1.2;
    // The upper layer's spread is wiped on above its topping.
    t.categories[3].wipeZ = 4;
    return t;
}

std::vector<std::unique_ptr<Step>> SendwichMakingView::buildSteps() {
    // The decoration panels' hand, beside the icons of the first stage.
    decoHand_ = &app::addSprite(decorationLayer(), ctx_, "head_click1.png", kParked, U(), 25);
    decoration().panels().setThumbTapHook([this](int c, int n) { thumbTapped(c, n); });
    std::vector<std::unique_ptr<Step>> s = recipe_.steps(*this);
    s.push_back(std::make_unique<KnifeCut>(*this));
    s.push_back(std::make_unique<BottomDecoration>(*this));
    s.push_back(std::make_unique<Spreading>(*this));
    s.push_back(std::make_unique<TopLayer>(*this));
    s.push_back(std::make_unique<TopDecoration>(*this));
    s.push_back(std::make_unique<BoxSandwich>(*this));
    return s;
}

std::vector<Node*> SendwichMakingView::productNodes() { return {&layout_.node("base"), &layout_.node("top")}; }

// Step 28: the baked cake split in two --------------------------------------------------------

void KnifeCut::enter() {
    SendwichMakingView& v = view();
    app::Context& ctx = k.context();
    for (const char* gone : {"pan", "stove", "knob"}) v.sprite(gone).setVisible(false);
    // On its way to the knife the dish carries the cake as its two layers.
    Sprite& raw = v.sprite("raw");
    raw.setPosition(219, 170);
    raw.setImage("SandWichComplate_1.png");
    raw.setOpacity(255);
    v.sprite("baked").setImage("SandWichComplate_2.png");
    k.nextStation();
    Sprite& dish = v.sprite("dish");
    dish.setZ(5);
    dish.run(sequence(delay(1), show(),
                      together(rotateTo(1, 0), moveTo(1, k.P(938, -17)), call([&ctx] { ctx.play(kToolSound); })),
                      call([&v] {
                          for (const char* half : {"bottomHalf", "topHalf"}) v.sprite(half).setOpacity(255);
                          for (const char* onDish : {"raw", "baked"}) v.sprite(onDish).setOpacity(0);
                      })));
    Sprite& knife = v.sprite("knife");
    knife.run(sequence(
        delay(1), show(), together(rotateTo(1, 0), moveBy(1, k.P(1000, 0)), call([&ctx] { ctx.play(kToolSound); })),
        call([this] {
            delayedDragHint(k, {{585, -42}, {923, -9}, 1, 0}, 0.5, [this] { view().sprite("knife").setTag(kArmed); });
        })));
}

bool KnifeCut::press() {
    Sprite& knife = view().sprite("knife");
    const Vec2 at = k.touch().world;
    if (knife.tag() != kArmed || !knife.boundingBox().contains(at)) return false;
    k.parkHand();
    k.context().play(kPickSound);
    RecipeState& r = k.recipe();
    r.returnPos = knife.position();
    r.dragItemId = kHeldId;
    k.ShowArrowIndication(180, k.P(532, -570), 1);
    knife.setImage("SandWhichKinfe_1.png");
    knife.setPosition(at + k.P(-60, 60));
    k.setProbeScale(kKnifeProbeScale);
    return true;
}

void KnifeCut::drag() {
    RecipeState& r = k.recipe();
    if (r.dragItemId != kHeldId) return;
    SendwichMakingView& v = view();
    Sprite& knife = v.sprite("knife");
    const Vec2 world = k.touch().world;
    const Vec2 at = atLeastY(k, world, -90);
    knife.setPosition(at + k.P(-60, 60));
    k.placeProbe(world + k.P(kKnifeProbe));
    knife.setZ(world.y > 480 * k.context().metrics.sy() ? 7 : 6);
    Sprite& top = v.sprite("topHalf");
    // The markers count in their order only: each right after the one before it.
    for (int j = 2; j <= SendwichMakingView::kCuts + 1; ++j) {
        Sprite& mark = v.sprite(fmt::format("mark{}", j));
        if (mark.tag() == kPassed || v.sprite(fmt::format("mark{}", j - 1)).tag() != kPassed ||
            !k.probe().boundingBox().intersects(mark.boundingBox()))
            continue;
        k.context().play("Knife.mp3");
        ++r.subCounter;
        mark.setTag(kPassed);
        top.setPosition(top.position() + k.P(10, 0));
    }
    if (r.subCounter < SendwichMakingView::kCuts) return;
    r.subCounter = 0;
    r.dragItemId = 0;
    k.HideArrowIndication(1);
    k.parkProbe();
    k.setProbeScale(kProbeScale);
    app::Context& ctx = k.context();
    top.run(together(moveTo(0.3, k.P(1058, 0)), rotateTo(0.3, 30)));
    knife.run(sequence(together(moveTo(0.3, r.returnPos), call([&ctx] { ctx.play(kExitSound); })), call([this] {
                           SendwichMakingView& sv = view();
                           Sprite& k2 = sv.sprite("knife");
                           k2.setImage("SandWhichKinfe.png");
                           k2.setTag(kIdle);
                           k.ToolCompleteParticle(sv.sprite("topHalf").position());
                           k.praise();
                           k.nextStep(0.5);
                       })));
}

void KnifeCut::release() {
    if (k.recipe().dragItemId != kHeldId) return;
    k.HideArrowIndication(1);
    k.context().audio.stopAllEffects();
    k.LockInput(0.6);
    k.parkProbe();
    k.setProbeScale(kProbeScale);
    Sprite& knife = view().sprite("knife");
    k.ReturnTool(knife, [this] {
        view().sprite("knife").setImage("SandWhichKinfe.png");
        k.recipe().dragItemId = 0;
    });
}

// Step 31: the upper layer laid on the ice cream ----------------------------------------------

void TopLayer::enter() {
    SendwichMakingView& v = view();
    app::Context& ctx = k.context();
    Sprite& top = v.sprite("top");
    top.setPosition(k.P(867, -421));
    top.setScale(0.9f * k.U());
    top.setImage("IceCreamSendwichPenal.png");
    top.run(sequence(delay(0.5), show(),
                     together(rotateTo(0.5, 0), moveTo(0.5, k.P(1867, -420)), call([&ctx] { ctx.play(kToolSound); })),
                     call([this] {
                         // The hand ends on the arrow's box, where the lifted layer is set down.
                         delayedDragHint(k, {{1855, -455}, {2200, -290}, 1, 0}, 0.5,
                                         [this] { view().sprite("top").setTag(kArmed); });
                     })));
    v.sprite("dish").run(sequence(delay(0.5), show(), moveTo(0.5, k.P(1829, -435))));
}

bool TopLayer::press() {
    Sprite& top = view().sprite("top");
    const Vec2 at = k.touch().world;
    if (top.tag() != kArmed || !top.boundingBox().contains(at)) return false;
    k.parkHand();
    k.context().play(kPickSound);
    RecipeState& r = k.recipe();
    r.returnPos = top.position();
    r.dragItemId = kHeldId;
    top.setImage("IceCreamSendwichMove.png");
    k.ShowArrowIndication(180, k.P(2204, -224), 1);
    top.setPosition(at);
    return true;
}

void TopLayer::drag() {
    RecipeState& r = k.recipe();
    if (r.dragItemId != kHeldId) return;
    SendwichMakingView& v = view();
    Sprite& top = v.sprite("top");
    const Vec2 at = k.touch().world;
    top.setScale(k.U());
    top.setPosition(at);
    if (!k.DropTest(at, {25, 25})) return;
    r.dragItemId = 0;
    k.HideArrowIndication(1);
    k.LockInput(2);
    top.setImage("DecorationVBradUp.png");
    top.setTag(kIdle);
    app::Context& ctx = k.context();
    const app::ScreenMetrics& m = ctx.metrics;
    const Vec2 home = k.P(2207, -277);
    top.run(sequence(together(place(k.P(2207, -177)), scaleTo(0.2, m.sx(), 0.9f * m.sy())),
                     together(moveTo(0.2, home), scaleTo(0.2, m.sx(), m.sy()),
                              call([&ctx] { ctx.play(kPutSound, true); }), fadeTo(0.2, 255)),
                     call([this, &ctx] {
                         SendwichMakingView& sv = view();
                         sv.sprite("top").run(jumpBy(0.2, {0, 0}, 5, 2));
                         ctx.audio.stopAllEffects();
                         k.praise();
                         const Vec2 base = sv.sprite("base").position();
                         k.ToolCompleteParticle(base + k.P(0, 50));
                         k.SlideToolOut(sv.sprite("dish"), 0.5, -1000);
                         k.nextStep(1);
                     })));
}

void TopLayer::release() {
    if (k.recipe().dragItemId != kHeldId) return;
    k.HideArrowIndication(1);
    k.context().audio.stopAllEffects();
    k.LockInput(0.6);
    k.ReturnTool(view().sprite("top"), [this] {
        view().sprite("top").setImage("IceCreamSendwichPenal.png");
        k.recipe().dragItemId = 0;
    });
}

// Step 33: the contest's hand-off, or the box ---------------------------------------------------

void BoxSandwich::enter() {
    app::Context& ctx = k.context();
    if (ctx.state.ContestViewSelect == ctx.state.WhichLevel) {
        k.gameLayer().run(sequence(delay(0.5), call([&ctx] { ctx.open("ContestView"); })));
        return;
    }
    k.nextStation();
    SendwichMakingView& v = view();
    Sprite& base = v.sprite("base");
    base.run(sequence(
        delay(2), show(), call([this] {
            SendwichMakingView& sv = view();
            sv.sprite("base").setZ(5);
            sv.sprite("top").setZ(6);
            sv.sprite("boxBack").setScale(1);
            sv.sprite("boxFront").setScale(1);
            sv.sprite("base").setPosition(k.P(2028, -263));
        }),
        // The boxed cake stands low, under the order bubble.
        together(scaleTo(0.3, 0.7f * k.U()), moveTo(0.3, k.P(3028, -285)), call([&ctx] { ctx.play(kToolSound); }))));
    Sprite& top = v.sprite("top");
    top.run(sequence(delay(2), show(), call([this] { view().sprite("top").setPosition(k.P(2030, -168)); }),
                     together(scaleTo(0.3, 0.7f * k.U()), moveTo(0.3, k.P(3030, -218))), delay(1),
                     call([this] { k.FinishKitchen(); })));
}

}  // namespace dough
