/*
 * Sets up the doll cake kitchen, which follows the same baking recipe as the cake with its own
 * values and tin images. Between baking and decoration it adds TurnOut, in which the player drags
 * the tin to the turntable and an animation leaves the cake there. TurnOut tells its phases apart
 * by the tin's tag and the recipe's dragItemId, which its press, drag and release all check. In
 * decoration, ApplyItem() adds hooks for the categories whose layers affect one another, and the
 * finished product is boxed at the end.
 */
#include "kitchens/cake/doll_cake_making_view.h"

#include <fmt/format.h>

#include "app/scene_kit.h"
#include "kitchens/frame/decoration.h"
#include "kitchens/steps/step_kit.h"

namespace cake {

using namespace eng;
using namespace kitchen;

namespace {

FrameValues frameValues() {
    FrameValues f;
    f.sceneCode = app::kDollCake;
    f.className = "DollCakeMakingView";
    f.tiles = kitchenRoom(/*ownFifthTile=*/true);
    // Six stations, one more than the cake kitchen has: {0, 200} stands fourth. TurnOut::enter()
    // moves on by one station, so the list has to match the number of moves the steps make.
    f.stations = {{{-300, 170}, 2, true}, {{320, 740}, 1.5},  {{-340, -160}, 1},
                  {{0, 200}, 1},          {{-1480, -460}, 2}, {{-800, -100}, 1}};
    f.firstStepAfter = 6;
    f.firstPlayTutorial = false;
    // The HUD goes on first, above the settings overlay.
    f.hudFirst = true;
    f.hudZ = 22;
    return f;
}

// Sets every field of RecipeValues, so none of the cake's defaults remains. Designated
// initialisers must keep the order in which the struct declares its fields.
RecipeValues recipeValues() {
    return {.scoopClampY = -830,
            .spoonPourClampY = -620,
            .chocBowlClampY = -845,
            .batterArrow = {918, -530},
            .batterSpot = {781, -374},
            .batterRocks = 0,
            .ovenArrow = {911, -312},
            .tinHeld = "DollOvenBowal_1.png",
            .tinRest = "DollOvenBowal_2.png",
            .tinOutClampY = -650,
            .tinOutZ = 5};
}

// Marks the tin as ready to be dragged: enter() sets it once the tin has arrived, and drop() takes
// it off.
constexpr int kTurnOutTag = 30;
// The dragItemId while the tin is in hand; 0 means that nothing is held.
constexpr int kTinHeld = 9;
constexpr int kTinFrontZ = 5;
constexpr std::uint8_t kOpen = 255;

/// The baked cake turned out of its dome tin onto the turntable: the tin glides into reach and is
/// dragged onto the turntable's spot, where it is turned over, set down, knocked twice and lifted
/// off the cake, then put back.
class TurnOut : public Step {
public:
    // The sprites are borrowed from the kitchen's layout and not owned, so they must outlive the
    // step.
    struct Values {
        Sprite* tin = nullptr;
        Sprite* front = nullptr;
        Sprite* baked = nullptr;
        Sprite* turntable = nullptr;
        std::string heldImage;
        std::string restImage;
        std::string turnedImage;
    };
    TurnOut(Kitchen& kitchen, Values values) : Step(kitchen), v_(std::move(values)) {}

    void enter() override {
        k.nextStation();
        app::Context& ctx = k.context();
        // The tin waits 1, then moves and shrinks to 0.8 together. Its tag is set only after that,
        // so a press during the glide is refused and cannot pull the tin away from a running move.
        v_.tin->run(sequence(delay(1), together(moveTo(1, k.P(444, -690)), scaleTo(1, 0.8f * k.U()), call([&ctx] {
                                                    ctx.play(kExitSound);
                                                })),
                             call([this] {
                                 v_.tin->setTag(kTurnOutTag);
                                 showHint(k, DragHint{k.P(450, -730), k.P(888, -684), 1, 0});
                             })));
    }

    bool press() override {
        Sprite& tin = *v_.tin;
        const Vec2 world = k.touch().world;
        if (tin.tag() != kTurnOutTag || !tin.boundingBox().contains(world)) return false;
        RecipeState& r = k.recipe();
        k.parkHand();
        k.context().play(kPickSound);
        // Must be read before the tin jumps to the touch below, since drop() later sends the tin
        // back to this point.
        r.returnPos = tin.position();
        k.ShowArrowIndication(180, k.P(890, -552), 1);
        tin.setImage(v_.heldImage);
        tin.setScale(k.U());
        r.dragItemId = kTinHeld;
        tin.setPosition(world);
        return true;
    }

    void drag() override {
        if (k.recipe().dragItemId != kTinHeld || v_.tin->tag() != kTurnOutTag) return;
        // The tin follows the finger but stops at the lower limit of -808. The probe gets the
        // limited point too, so the drop test judges where the tin is drawn and not where the
        // finger is.
        const Vec2 at = atLeastY(k, k.touch().world, -808);
        v_.tin->setZ(kTinFrontZ);
        v_.tin->setPosition(at);
        k.placeProbe(at);
        // The tin lands during the drag, as soon as the probe meets the target, without waiting
        // for the finger to lift.
        if (k.DropTestProbe()) drop();
    }

    void release() override {
        // After a landing drop() has already cleared dragItemId, so lifting the finger ends here
        // and no return is started against the turning-over animation.
        if (k.recipe().dragItemId != kTinHeld) return;
        k.context().audio.stopAllEffects();
        k.HideArrowIndication(1);
        k.LockInput(0.6);
        k.ReturnTool(*v_.tin, [this] {
            // The tag is still set when the tin was let go short of the turntable, so the tin gets
            // back its small size, its front and its visible cake, ready for another try.
            if (v_.tin->tag() == kTurnOutTag) {
                v_.tin->setScale(0.8f * k.U());
                v_.front->setVisible(true);
                v_.baked->setOpacity(kOpen);
            }
            v_.tin->setImage(v_.restImage);
            k.recipe().dragItemId = 0;
        });
    }

private:
    void drop() {
        app::Context& ctx = k.context();
        // Cleared before anything else, so that further drag and release calls from the same touch
        // leave the tin alone.
        k.recipe().dragItemId = 0;
        k.HideArrowIndication(1);
        k.parkProbe();
        Sprite& tin = *v_.tin;
        tin.setImage(v_.turnedImage);
        v_.front->setVisible(false);
        v_.baked->setOpacity(0);
        tin.setZ(kTinFrontZ);
        // The animation below takes 0.3 + 0.5 + 0.3 + 0.3 + 0.3 = 1.7, so the lock of 2 outlasts
        // it. A longer animation needs a longer lock.
        k.LockInput(2);
        tin.setTag(kIdle);
        const Vec2 spot = k.P(901, -621);
        // The turned tin starts 60 above the spot (-561 against -621) and comes down on it. The
        // turntable sprite is made opaque only on landing, while the tin covers the spot, and
        // shows when the tin lifts after two hops. returnPos is read as this sequence is built,
        // not when the last move starts.
        tin.run(sequence(place(k.P(901, -561)),
                         together(moveTo(0.3, spot), scaleTo(0.3, k.U()), call([&ctx] { ctx.play("StampSound.mp3"); })),
                         call([this] { v_.turntable->setOpacity(kOpen); }), jumpTo(0.5, spot, 20, 2),
                         moveTo(0.3, k.P(901, -420)), call([this, spot] {
                             // The tin is upright again with its front showing, but the baked cake
                             // inside stays at opacity 0, since it now stands on the turntable.
                             v_.tin->setImage(v_.heldImage);
                             v_.front->setVisible(true);
                             k.ToolCompleteParticle(spot);
                             k.praise();
                         }),
                         delay(0.3), together(moveTo(0.3, k.recipe().returnPos), scaleTo(0.3, 0.8f * k.U())),
                         call([this] {
                             v_.tin->setImage(v_.restImage);
                             k.recipe().dragItemId = 0;
                             k.nextStep(0.5);
                         })));
    }

    Values v_;
};

}  // namespace

std::unique_ptr<Scene> DollCakeMakingView::createScene(app::Context& ctx) {
    return app::sceneWith<DollCakeMakingView>(ctx);
}

DollCakeMakingView::DollCakeMakingView(app::Context& ctx) : CakeKitchen(ctx, frameValues()) { setUp(); }

DollCakeMakingView::~DollCakeMakingView() = default;

void DollCakeMakingView::buildEquipment() {
    equipment_ = dollEquipment();
    buildEquipmentFrom(equipment_);
}

void DollCakeMakingView::buildProduct() { layout_.build(*this, dollProduct()); }

DecorationTable DollCakeMakingView::decorationTable() const {
    auto layer = [this](int c) { return &layout_.sprite(fmt::format("item{}", c)); };
    // closeUp() multiplies the play area's offset by the zoom, so it must get the same zoom as the
    // categories use: an offset of 100 shifts the camera by 97. Changing one without the other
    // would put the doll off centre.
    constexpr float kWholeZoom = 0.97f;
    const Vec2 whole = closeUp({-1712, 446}, kWholeZoom);
    return {.iconImage = "DollCackDecoIcon_{}.png",
            .thumbImage = "DollCakeDecoSubThmb_{}_{}.png",
            .itemImage = "DollCackDecorationItem_{}_{}.png",
            // Every category shows the whole doll: from her plate to the top of a crown she is as
            // tall as the room between the screen's bottom and the HUD, so no close-up can keep her
            // whole.
            .categories = {{{85, 525}, whole, kWholeZoom, layer(1), ShowBy::wipeDown, 11},
                           {{85, 415}, whole, kWholeZoom, layer(2), ShowBy::drop, 12},
                           {{85, 305}, whole, kWholeZoom, layer(3), ShowBy::drop, 13},
                           {{85, 195}, whole, kWholeZoom, layer(4), ShowBy::drop, 14},
                           {{85, 85}, whole, kWholeZoom, layer(5), ShowBy::drop, 15}},
            .product = &layout_.node("plate"),
            .doneCamera = closeUp({-1800, 490}, 1),
            .itemLock = 1.2,
            .dimmed = {4, 5},
            .orderBookOnFirstPlay = true};
}

std::vector<std::unique_ptr<Step>> DollCakeMakingView::buildSteps() {
    const Layout& l = layout_;
    auto sprite = [&l](const char* name) { return &l.sprite(name); };
    // No tutorial stops this kitchen, so the callback goes straight on. TurnOut then comes as step
    // 18, decoration as 19 and the box as 20.
    std::vector<std::unique_ptr<Step>> s = bakeSteps(recipeValues(), [this] { nextStep(0.5); });
    s.push_back(std::make_unique<TurnOut>(*this, TurnOut::Values{.tin = sprite("tin"),
                                                                 .front = sprite("tinFront"),
                                                                 .baked = sprite("tinCake"),
                                                                 .turntable = sprite("turntable"),
                                                                 .heldImage = "DollOvenBowal_1.png",
                                                                 .restImage = "DollOvenBowal_2.png",
                                                                 .turnedImage = "DollOvenBowal_5.png"}));
    s.push_back(std::make_unique<EnterDecoration>(*this, EnterDecoration::Values{.product = sprite("plate")}));
    s.push_back(std::make_unique<BoxUp>(*this, BoxUp::Values{.product = sprite("plate"),
                                                             .boxParts = {&l.node("boxBack"), &l.node("boxFront")},
                                                             .boxedImage = "CackDecorationPlate_1.png",
                                                             .boxedZAtOnce = true,
                                                             .boxedAt = {2088, -300},
                                                             // Lower than the cake's: the boxed doll stands
                                                             // tall, and under the order bubble.
                                                             .away = {3088, -340},
                                                             .awayScale = 0.5f}));
    return s;
}

// Lets a picked item change other layers as well as its own. The hooks run later, during the
// animation, so they capture the decoration and the figure by reference, both of which belong to
// the kitchen, and never the local hooks object.
void DollCakeMakingView::ApplyItem(int category, int item) {
    Decoration& d = decoration();
    Sprite& figure = layout_.sprite("figure");
    ApplyHooks hooks;
    switch (category) {
        case 1:
            // The skirt's trim would show through the cream while it is wiped on.
            hooks.atTap = [&d] { d.layer(5).setOpacity(0); };
            hooks.atEnd = [&d] { d.layer(5).setOpacity(kOpen); };
            break;
        case 3:
            // A bodice opens the crown and the trim, and the crown comes down onto it again.
            hooks.atTap = [&d, &figure] {
                d.panels().icon(4).setOpacity(kOpen);
                d.panels().icon(5).setOpacity(kOpen);
                figure.setVisible(false);
                d.replayDrop(4);
            };
            hooks.atFall = [&d, &figure] {
                // The figure hidden at the tap returns only if layer 4 has tag 0. With any other
                // tag it stays hidden, as category 4 leaves it once its own item has fallen.
                if (d.layer(4).tag() == 0) figure.setVisible(true);
                d.layer(4).setOpacity(kOpen);
            };
            hooks.settle = [&d] {
                Decoration::wobble(d.layer(4));
                Decoration::wobble(d.layer(3));
            };
            break;
        case 4:
            // The figure shows from the tap until the crown's atFall hook, which hides it again,
            // so that the doll is not left without it while the crown is on its way.
            hooks.atTap = [&figure] { figure.setVisible(true); };
            hooks.atFall = [&figure] { figure.setVisible(false); };
            break;
        default:
            break;
    }
    // Categories 2 and 5 arrive here with empty hooks and change nothing but what apply() itself
    // does.
    d.apply(category, item, hooks);
}

std::vector<Node*> DollCakeMakingView::productNodes() { return {&layout_.node("plate")}; }

}  // namespace cake
