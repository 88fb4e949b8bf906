/*
 * Runs the cupcake kitchen from the first ingredient to the boxed cupcake. The layout tables
 * become sprites that the code then finds by name through layout_, and buildSteps supplies the
 * step objects for the first three stations. ScrollBackgroundEffect pans the camera to the current
 * station and, on arrival, enters a step or starts the decoration; the last station boxes the
 * cupcake and finishes the kitchen. Within the first station, ToolEffect picks the step by tool
 * number. cup_ holds what outlives a single step, such as the bag's colour and the camera position
 * before a close-up.
 */
#include "kitchens/station/cupcake_making_view.h"

#include <fmt/format.h>

#include "app/scene_kit.h"
#include "kitchens/frame/decoration.h"
#include "kitchens/station/station_step.h"

namespace station {

using namespace eng;
using namespace kitchen;

namespace {

// Called while the base class is still being constructed, so it is a free function and touches
// nothing of the view.
FrameValues frameValues() {
    FrameValues f;
    f.sceneCode = app::kCupcake;
    f.className = "CupCakeMakingView";
    f.tiles = kitchenRoom();
    f.firstPlayTutorial = false;
    f.hudFirst = true;
    f.probeScale = 0.5f;
    f.hintHandScale = 0.7f;
    f.hintHandZ = 25;
    f.tapHand = true;
    f.stationDriven = true;
    return f;
}

constexpr int kBatterSteps = 6;  ///< the first station's, one per `toolStep`
// Bag and oven follow the batter steps in the list from buildSteps, at indices 6 and 7.
constexpr int kBagStation = kBatterSteps;
constexpr int kOvenStation = kBatterSteps + 1;
// A tool step, not an index into the step list: 6 is the first value past the batter steps 0 to 5,
// and ToolEffect answers it by going to the next station.
constexpr int kBoxStep = 6;
constexpr double kPan = 1.5;
constexpr Vec2 kFirstStation{-205, 170};
constexpr float kFirstStationUp = 760;
// The four kTo offsets are added to wherever the camera is aimed at that moment, so they chain:
// after bag and oven the net shift from the first station is (-20, -150). A close-up that is not
// undone before the next pan would shift all later stations.
constexpr Vec2 kToBag{0, -775};
constexpr Vec2 kToOven{-20, 625};
constexpr Vec2 kToDecoration{-1500, -250};
constexpr Vec2 kToBox{-880, -135};
constexpr Vec2 kBowlAtBag{1019, 7};
constexpr float kBowlHop = 100;
/// Where the boxed cupcake stands on the shop's counter: 59 lower than (3088, -260), as the cupcake
/// is drawn that much higher in its picture at this scale (below).
constexpr Vec2 kBoxed{3088, -319};
constexpr float kBoxedScale = 0.5f;
constexpr float kBoxJump = 150;
/// The cupcake's pictures draw it at seven tenths of their canvas, so that the close-ups show it
/// whole below the coin and star panels; the box closes round it at the same size.
constexpr float kBoxSize = 0.7f;
constexpr int kBoxedZ = 10;
// Measured on the cupcake's own canvas, as cakeTop is its child; hence no P() when it drops.
constexpr Vec2 kCakeTopFrom{181, 1304};
constexpr Vec2 kCakeTopOn{181, 304};
constexpr Vec2 kToppingBurst{2214, -217};
constexpr float kToppingFrom = 1.2f;
constexpr Vec2 kColourListAt{0, 35};
constexpr float kListShorter = 80;
constexpr float kThumbX = 100;
constexpr float kThumbFrom = 40;
constexpr float kThumbGap = 25;
constexpr int kColours = 10;

}  // namespace

std::unique_ptr<Scene> CupCakeMakingView::createScene(app::Context& ctx) {
    return app::sceneWith<CupCakeMakingView>(ctx);
}

// setUp runs here rather than in Kitchen's constructor, because only now does layout_ exist and do
// virtual calls reach this class.
CupCakeMakingView::CupCakeMakingView(app::Context& ctx) : Kitchen(ctx, frameValues()) { setUp(); }

CupCakeMakingView::~CupCakeMakingView() = default;

void CupCakeMakingView::buildEquipment() { layout_.build(*this, cupcakeScenery()); }

// Needs buildEquipment to have run, as ovenDoor and ovenButton in the tag list come from the
// scenery table.
void CupCakeMakingView::buildProduct() {
    layout_.build(*this, cupcakeEquipment());
    const Layout& l = layout_;
    // Shown but not yet usable: each becomes usable when its step comes.
    for (const char* name : {"fruitBasket", "cuttingBoard", "leafKnife", "chopKnife", "fruitPlate", "mixingBowl",
                             "sugarSpoon", "batterGlass", "ribbonPanel", "bakingTray", "bagPanel"})
        l.sprite(name).setOpacity(kUnusable);
    // Tags carry the tools' states and the counters of repeated moves: all start at 0.
    for (const char* name :
         {"eggDish",      "flourSpoon",  "sifter",      "sifterFlour", "whisk",       "mixingBowl", "bowlBatter",
          "batterGlass",  "ribbonPanel", "pipingBag",   "bakingTray",  "ovenDoor",    "ovenButton", "decoCupcake",
          "itemLayers2",  "itemLayers3", "itemLayers4", "itemLayers5", "itemLayers6", "leafKnife",  "chopKnife",
          "cuttingBoard", "fruitPlate",  "sugarSpoon",  "bagPanel"})
        l.node(name).setTag(kIdle);
    // Anchored at the bottom edge, the batter grows upwards when scaled; the icing flow below
    // hangs from its top edge and grows downwards.
    l.node("linerBatter").setAnchor({0.5f, 0});
    l.node("icingFlow").setAnchor({0.5f, 1});
    l.node("glassFront").setScaleY(1);
    buildColourList();
}

// The list starts at scale 0 with touch off, and so do its thumbs at scale 0, so whatever opens
// the panel has to scale them up and enable touch.
void CupCakeMakingView::buildColourList() {
    Sprite& panel = layout_.sprite("colourPanel");
    const Size size = panel.size();
    auto list = make<ScrollView>(Size{size.w, size.h - kListShorter});
    list->setPosition(kColourListAt);
    list->setScale(0);
    list->setTouchEnabled(false);
    float y = kThumbFrom;
    for (int i = 1; i <= kColours; ++i) {
        auto thumb = make<Sprite>(ctx_.images, fmt::format("CupCake_Pnl_Bag_Color_{}.png", i));
        const float h = thumb->size().h;
        // y is the thumb's lower edge and the position its centre. With a height of 100, the first
        // centre is 40 + 50 = 90, y moves on to 165 and the next centre is 215.
        thumb->setPosition(kThumbX, y + h / 2);
        thumb->setScale(0);
        y += h + kThumbGap;
        // The content node owns the thumb; the array keeps a plain pointer, taken from add()
        // because thumb is empty after the move. Slots run from 1 to 10 to match the picture
        // numbers.
        colourThumbs_[static_cast<std::size_t>(i)] = &list->content().add(std::move(thumb));
    }
    list->setContentSize({colourThumbs_[1]->size().w, y});
    colourList_ = &panel.add(std::move(list));
    colourList_->setOffset(colourList_->minOffset());
}

DecorationTable CupCakeMakingView::decorationTable() const {
    // Category 1 is the cupcake itself, so choosing a cup changes the parent sprite; the other
    // categories have a layer on top of it.
    auto layer = [this](int c) {
        return &layout_.sprite(c == 1 ? std::string("decoCupcake") : fmt::format("itemLayers{}", c));
    };
    DecorationTable t{.iconImage = "CupCakeDecoIcon_{}.png",
                      .thumbImage = "CupCakeDecoSubThmb_{}_{}.png",
                      .itemImage = "CupCake_Deco_UseItms_{}_{}.png",
                      .categories = {},
                      .product = &layout_.node("decoCupcake"),
                      .itemLock = 1.8,
                      .doneLock = 7,
                      .orderBookOnFirstPlay = true,
                      .doneEntersWithPanel = false,
                      .doneShownAtStart = false};
    // Cameras, zooms, shows and thumbs are read with the same index, category minus one, so each
    // needs six entries in category order.
    const Vec2 cameras[] = {{-2200, 780}, {-2200, 700}, {-2270, 700}, {-2300, 780}, {-2200, 700}, {-2200, 700}};
    const float zooms[] = {1.3f, 1.3f, 1.35f, 1.4f, 1.3f, 1.3f};
    const ShowBy shows[] = {ShowBy::drop,          ShowBy::wipeDown, ShowBy::wipeDown,
                            ShowBy::dropAndWobble, ShowBy::drop,     ShowBy::drop};
    // The third category shows the cookie's thumbnails, the fifth the cake's sprinkles.
    const char* thumbs[] = {"", "", "CookiDecoSubThmb_3_{1}.png", "", "CakeDecoSubThmb_4_{1}.png", ""};
    for (int c = 1; c <= 6; ++c) {
        const auto i = static_cast<std::size_t>(c - 1);
        Sprite* l = layer(c);
        // Icons run down the strip 95 apart, from 540 for the first to 65 for the sixth. The rank
        // slots are 11 to 16, and ApplyItem writes 11 and 16 by hand, so the two must agree.
        DecorationCategory cat{.icon = {90, 540.f - 95.f * static_cast<float>(i)},
                               .camera = cameras[i],
                               .zoom = zooms[i],
                               .layer = l,
                               .show = shows[i],
                               .rankSlot = 10 + c,
                               .thumbImage = thumbs[i]};
        // The burst goes off where the item lands on the cupcake.
        if (c > 1) {
            const Sprite& cup = layout_.sprite("decoCupcake");
            // A layer's position counts from the cupcake's corner, while the cupcake's counts from
            // its centre, so half the size comes off. On a 360 by 600 picture, (177, 315) becomes
            // (-3, 15) and the burst lands at (2206, -334).
            const Vec2 local = l->position() - Vec2{cup.size().w / 2, cup.size().h / 2};
            cat.burstAt = Vec2{2209, -349} + local;
        }
        t.categories.push_back(cat);
    }
    return t;
}

std::vector<std::unique_ptr<Step>> CupCakeMakingView::buildSteps() {
    std::vector<std::unique_ptr<Step>> s;
    // The order is a contract: activeStep and ToolEffect use the tool step directly as index.
    s.push_back(strawberryStep(*this));
    s.push_back(eggStep(*this));
    s.push_back(flourStep(*this));
    s.push_back(siftStep(*this));
    s.push_back(sugarStep(*this));
    s.push_back(whiskStep(*this));
    s.push_back(bagStation(*this));
    s.push_back(ovenStation(*this));
    return s;
}

// Null during decoration and boxing, and once the tool step has passed the last batter step, so
// callers must check.
Step* CupCakeMakingView::activeStep() const {
    switch (stationIndex()) {
        case 0:
            return toolStep() < kBatterSteps ? step(toolStep()) : nullptr;
        case 1:
            return step(kBagStation);
        case 2:
            return step(kOvenStation);
        default:
            return nullptr;
    }
}

void CupCakeMakingView::cameraBack(double seconds) {
    camera().go({.to = cup_.savedCamera, .scale = U(), .seconds = seconds});
}

void CupCakeMakingView::closeUp(Vec2 by, float zoom) {
    // There is one slot, so a second close-up before cameraBack would overwrite the place to
    // return to.
    cup_.savedCamera = camera().target();
    camera().go({.to = camera().target() + by, .scale = zoom * U(), .seconds = 1});
}

// Stations ----------------------------------------------------------------------------------------

void CupCakeMakingView::ScrollBackgroundEffect() {
    Camera& cam = camera();
    const Vec2 from = cam.target();
    const Layout& l = layout_;
    switch (stationIndex()) {
        case 0:
            if (ctx_.state.OrderPelay != 0) hud().HideDressupGirl(1);
            // The probe's tag marks the whisk's batter animations and the nozzle over the liners.
            probe().setTag(kIdle);
            cam.go({.to = corner() + P(kFirstStation) + Vec2{0, kFirstStationUp},
                    .scale = U(),
                    .seconds = 2,
                    .arrived = [this] { ToolEffect(); }});
            return;
        case 1: {
            for (const char* name :
                 {"bagLayers1", "bagLayers2", "bagLayers3", "bagLayers4", "batterGlass", "glassFront"})
                l.node(name).setVisible(true);
            Sprite& bowl = l.sprite("mixingBowl");
            // The jump has no displacement of its own; it only lifts the bowl in an arc of 100
            // while moveTo carries it across.
            bowl.run(together(moveTo(kPan, P(kBowlAtBag)), jumpBy(kPan, {0, 0}, kBowlHop, 1)));
            cam.go({.to = from + kToBag, .scale = U(), .seconds = kPan, .arrived = [this] {
                        if (Step* s = step(kBagStation)) s->enter();
                    }});
            return;
        }
        case 2:
            // The colour picked at the bag station is known by now, and both pictures take the
            // same number: colour 3 gives CupCake_Liq_Bag_3.png and CupCake_Pnl_Liq_Bag_3.png.
            l.sprite("pipingBag").setImage(fmt::format("CupCake_Liq_Bag_{}.png", cup_.bagColour));
            l.sprite("bagPanel").setImage(fmt::format("CupCake_Pnl_Liq_Bag_{}.png", cup_.bagColour));
            cam.go({.to = from + kToOven, .scale = U(), .seconds = kPan, .arrived = [this] {
                        if (Step* s = step(kOvenStation)) s->enter();
                    }});
            return;
        case 3:
            cam.go(
                {.to = from + kToDecoration, .scale = U(), .seconds = kPan, .arrived = [this] { beginDecoration(); }});
            return;
        case 4:
            boxUp();
            return;
        default:
            return;
    }
}

void CupCakeMakingView::ToolEffect() {
    const int s = toolStep();
    if (s >= 0 && s < kBatterSteps) {
        if (Step* st = step(s)) st->enter();
    } else if (s == kBoxStep) {
        goToNextStation();
    }
}

void CupCakeMakingView::beginDecoration() {
    decoration().enter(1);
    Sprite& cup = layout_.sprite("decoCupcake");
    cup.run(sequence(squash(), call([this] {
                         Sprite& top = layout_.sprite("cakeTop");
                         top.setVisible(true);
                         ctx_.play(kEnterSound);
                         top.setPosition(kCakeTopFrom);
                         top.run(moveTo(0.5, kCakeTopOn));
                     })));
}

void CupCakeMakingView::afterDecoration(double wait) {
    setToolStep(kBoxStep);
    runAgain(wait);
}

void CupCakeMakingView::boxUp() {
    Sprite& cup = layout_.sprite("decoCupcake");
    cup.setZ(kBoxedZ);
    // The group lasts as long as its longest part, 1.5 seconds, so the box closes only after the
    // cupcake has landed. The camera pan below takes the same time; change them together.
    cup.run(sequence(together(moveTo(1.5, P(kBoxed)), scaleTo(1.5, kBoxedScale * U()), jumpBy(1, {0, 0}, kBoxJump, 1)),
                     call([this] {
                         layout_.node("boxBack").setScale(kBoxSize);
                         layout_.node("boxLid").setScale(kBoxSize);
                     })));
    camera().go({.to = camera().target() + kToBox, .scale = U(), .seconds = kPan, .hold = 1, .arrived = [this] {
                     FinishKitchen();
                 }});
}

// Categories 2 to 5 go through the decoration's own apply. Cup and topping are done by hand here,
// so they must set picture, tag and RankItem themselves.
void CupCakeMakingView::ApplyItem(int c, int item) {
    Decoration& d = decoration();
    switch (c) {
        case 1: {
            Sprite& cup = layout_.sprite("decoCupcake");
            cup.setImage(fmt::format("CupCake_Deco_UseItms_1_{}.png", item));
            // The front is a separate sprite drawn over the item layers, so it has to change with
            // the cup or the two would not match.
            layout_.sprite("cupFront").setImage(fmt::format("CupCake_Deco_Cup_Front_{}.png", item));
            praise();
            ToolCompleteParticle(cup.position());
            cup.setTag(item);
            ctx_.state.RankItem[11] = item;
            showDone();
            return;
        }
        case 2:
        case 3:
            // The cream's reveal shows Done only when it has ended.
            d.apply(c, item, {.atEnd = [this, &d, c] {
                        d.layer(c).setVisible(true);
                        showDone();
                    }});
            return;
        case 4:
        case 5:
            d.apply(c, item, {.atTap = [&d, c] { d.layer(c).setVisible(true); }});
            showDone();
            return;
        case 6: {
            Sprite& topping = layout_.sprite("itemLayers6");
            topping.setImage(fmt::format("CupCake_Deco_UseItms_6_{}.png", item));
            topping.setTag(item);
            ctx_.state.RankItem[16] = item;
            showDone();
            // A second tap within the 0.3 seconds would otherwise leave the earlier shrink
            // running, along with its praise and burst. Opacity and scale are then reset so that
            // each choice starts from 1.2.
            topping.stopAllActions();
            topping.setVisible(true);
            topping.setOpacity(255);
            topping.setScale(kToppingFrom);
            topping.run(sequence(scaleTo(0.3, 1), call([this] {
                                     praise();
                                     ToolCompleteParticle(P(kToppingBurst));
                                 })));
            return;
        }
        default:
            return;
    }
}

void CupCakeMakingView::showDone() {
    decoration().panels().showDone();
    // doneTap reads this flag, so show the button through this method and not through the panels
    // alone.
    doneShown_ = true;
}

bool CupCakeMakingView::doneTap(Vec2 screen) {
    // Done stands hidden beside the strip until an item is on the cupcake: until then a tap
    // there is no tap on Done.
    return doneShown_ && Kitchen::doneTap(screen);
}

void CupCakeMakingView::decorationRelease() {
    // At the bag station a release chooses a bag colour; the base handling would take it for a
    // decoration item.
    if (stationIndex() == 1) {
        pickColour(*this);
        return;
    }
    Kitchen::decorationRelease();
}

// One node is enough, as the cake top, items and box are its children.
std::vector<Node*> CupCakeMakingView::productNodes() { return {&layout_.node("decoCupcake")}; }

}  // namespace station
