/*
 * Runs the three stations of juice making: choosing and chopping a fruit, filling and running the
 * blender, and pouring into a chosen glass. In each station enter() brings the props in, press(),
 * drag() and release() route the finger, and action sequences play the outcome and finally call
 * k.goToNextStation(). The stations share the kitchen's JuiceState: the fruit and chopCount set at
 * the first decide the pieces and images of the later two. Progress within a station is held by
 * opacity marks and sprite tags, which the sequences' callbacks set when the next touch is wanted.
 * A drag ends either in the probe's drop test, which starts the pour, or in release(), which sends
 * the prop home.
 */
#include "kitchens/station/juice_stations.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "app/scene_kit.h"
#include "kitchens/station/chopping.h"
#include "kitchens/station/juice_making_view.h"
#include "kitchens/station/station_step.h"

namespace station {

using namespace eng;
using namespace kitchen;

namespace {

/// Where the drag hints over the jug end.
constexpr Vec2 kJugSpot{653, 311};
constexpr Vec2 kJugArrow{651, 310};

// What the finger holds, for the frame's touch routing.
enum Held { kNothing = 0, kPanel, kKnife, kBoard, kPlate, kIngredient, kJug };

/// A point in a parent's own space, stretched as the screen stretches the visible area.
Vec2 stretched(const app::ScreenMetrics& m, Vec2 p) {
    // Each axis scales by its own ratio. If the view is a tenth wider than the screen and equally
    // high, {-132, 79} becomes {-145.2, 79}.
    return {p.x * m.ViewResolutionSize.w / m.screenSize.w, p.y * m.ViewResolutionSize.h / m.screenSize.h};
}

/// What a juice station needs of its kitchen.
class JuiceStation : public StationStep {
public:
    explicit JuiceStation(JuiceMakingView& v) : StationStep(v, v.layout()), v_(v) {}

protected:
    JuiceState& juice() { return v_.juice(); }
    /// The camera back where it stood before the station's close-up.
    void cameraBack(double seconds) { k.camera().go({.to = juice().savedCamera, .scale = k.U(), .seconds = seconds}); }
    void closeUp(Vec2 by, float zoom) {
        juice().savedCamera = k.camera().target();
        k.camera().go({.to = k.camera().target() + by, .scale = zoom * k.U(), .seconds = 1});
    }

    // The view that StationStep also receives, kept here under its own type so that the stations
    // can reach juice(), the tutorial calls and the layout's bars.
    JuiceMakingView& v_;
};

// Station 0 ---------------------------------------------------------------------------------------
// Station 0 ---------------------------------------------------------------------------------------

/// The values of each fruit: cuts, the knife's step between them and where it starts, and whether
/// its leaf comes off first.
struct Fruit {
    int cuts;
    float knifeStep;
    Vec2 knifeSpot;
    bool leaf;
};
// Indexed by the basket's number less one. Basket 2 gives the second row: 6 cuts, a knife step of
// 20, and no leaf to take off.
constexpr Fruit kFruits[] = {{4, 25, {566, -697}, true}, {6, 20, {583, -659}, false}, {7, 16, {585, -677}, false}};
// Matches the largest cut count in kFruits, the third row's 7. Chopping is built once with this
// number, before a fruit is chosen, so a fruit with more cuts needs it raised too.
constexpr int kMaxPieces = 7;

// Offers three baskets and, once one is chosen, passes the touches on to chop_. The choice is
// written to JuiceState before the chopping starts, and chop_ hands control back through the
// afterPour callback, which sends the board off and ends the station.
class FruitStation : public JuiceStation {
public:
    // The afterPour callback captures this, so the station has to stay at the address where it was
    // built; moving or copying it would leave the callback pointing at the old object. The three
    // held ids come from the same enum as the other stations' props, which keeps them distinct in
    // dragItemId.
    explicit FruitStation(JuiceMakingView& v)
        : JuiceStation(v),
          chop_(v, v.layout(), v.juice(),
                {.pieces = kMaxPieces,
                 .boardLowest = -867,
                 .panelHeld = kPanel,
                 .knifeHeld = kKnife,
                 .boardHeld = kBoard,
                 .afterPour = [this](Vec2 dropped) {
                     return sequence(rotateTo(0.5, 0), call([this] {
                                         play(kExitSound);
                                         chop_.cameraBack(0.5);
                                     }),
                                     backIn(moveTo(0.5, dropped + Vec2{1000, 0})), hide(), delay(1),
                                     call([this] { k.goToNextStation(); }));
                 }}) {}

    void enter() override {
        app::Context& c = ctx();
        // Drawn once, so the nine fruits tilt by the same angle, while each gets its own hop
        // height below. The later rotateBy(-turn) undoes the tilt exactly, whatever was drawn.
        const float turn = static_cast<float>(c.random.uniform(10, 20));
        for (int b = 1; b <= 3; ++b) {
            Sprite& basket = basketOf(b);
            // The baskets drop one after another: the delays are 0.4, 0.6 and 0.8 seconds and the
            // fall takes 0.3, so the last one lands at 1.1. Each keeps its own x and changes y
            // alone.
            basket.run(sequence(show(), delay(0.2 * b + 0.2), call([this] { play(kToolSound); }),
                                moveTo(0.3, {basket.position().x, k.P(0, -582).y}), delay(0.3), squash()));
            for (int i = 1; i <= 3; ++i) {
                const float height = static_cast<float>(c.random.uniform(10, 15));
                // The delay depends on i and not on b, so fruits with the same number hop together
                // across the baskets, at 0.7, 0.9 and 1.1 seconds.
                sprite(fmt::format("basketFruit{}_{}", b, i))
                    .run(sequence(delay(0.2 * i + 0.5),
                                  together(rotateBy(0.3, turn), jumpBy(0.3, {0, 0}, height, 1), squash()),
                                  rotateBy(0.2, -turn)));
            }
        }
        Sprite& board = sprite("board");
        // Two seconds leave the last basket, down at 1.1 seconds, time to settle. The baskets are
        // opened to touch from the end of this sequence, so a choice cannot come before the board
        // is in place.
        board.run(sequence(delay(2), show(), call([this] { play(kEnterSound); }),
                           bounceOut(moveTo(0.6, k.P(669, -722))), call([this] { boardArrived(); })));
    }

    bool press() override {
        const Vec2 at = k.touch().world;
        // Baskets are tried first. chooseFruit() marks them unusable, after which presses fall
        // through to chop_.
        for (int b = 1; b <= 3; ++b)
            if (usable(basketOf(b)) && hit(basketOf(b), at)) {
                chooseFruit(b);
                return true;
            }
        return chop_.press();
    }

    void drag() override { chop_.drag(); }
    void release() override { chop_.release(); }

private:
    Sprite& basketOf(int b) const { return sprite(fmt::format("basket{}", b)); }

    void boardArrived() {
        if (k.orderMode()) k.hud().OrderBookShow();
        // When the tutorial stops here, it takes over at once: this method then places no arrows
        // and does not mark the baskets usable.
        if (v_.tutorialStops()) {
            v_.tutorialStop();
            return;
        }
        for (int b = 1; b <= 3; ++b) {
            Sprite& basket = basketOf(b);
            // The basket's number doubles as the arrow's id, which is how chooseFruit() can take
            // the three arrows away again by counting from 1 to 3.
            k.ShowArrowIndication(180, basket.position() + k.P(0, 65), b);
            basket.setOpacity(kUsable);
        }
    }

    void chooseFruit(int b) {
        JuiceState& j = juice();
        app::GameState& s = ctx().state;
        play(kPickSound);
        // All three baskets close, the chosen one included, so that a second tap cannot start
        // another fruit while the first is in flight.
        for (int i = 1; i <= 3; ++i) {
            k.HideArrowIndication(i);
            basketOf(i).setOpacity(kUnusable);
        }
        Sprite& basket = basketOf(b);
        basket.run(squash());
        // The third fruit vanishes from the basket because the flying sprite made below takes its
        // place.
        sprite(fmt::format("basketFruit{}_3", b)).setVisible(false);
        j.fruit = b;
        s.RankItem[10] = b;
        if (k.orderMode()) k.hud().OrderBookHide();
        const Fruit& f = kFruits[b - 1];
        // The chosen fruit's numbers go into the shared state before chop_.prepare(), since chop_
        // was built on that same JuiceState and would otherwise prepare with the previous values.
        // chopCount is read again at the blender, where it sets how many pieces slide off the
        // plate.
        j.chopCount = f.cuts;
        j.knifeStep = f.knifeStep;
        j.knifeSpot = f.knifeSpot;
        j.leaf = f.leaf;
        chop_.prepare();

        // The fruit flies from its basket onto the board.
        Sprite& flying = app::addSprite(k.gameLayer(), ctx(), fmt::format("JM_UseFruit_{}.png", b),
                                        basket.position() + k.P(0, 30), 0.6f);
        play(kEnterSound);
        // jumpBy has no displacement of its own: it adds an arc 100 high to the straight line of
        // moveTo. The chopping begins on landing, and removeSelf() has to stay last because the
        // sequence runs on the sprite it removes.
        flying.run(sequence(
            together(scaleTo(0.5, 1), jumpBy(0.5, {0, 0}, 100, 1), moveTo(0.5, sprite("boardFruit").position())),
            call([this] { chop_.enter(); }), removeSelf()));
    }

    Chopping chop_;
};

// Station 1 ---------------------------------------------------------------------------------------

struct Ingredient {
    // One thing added at the blender: its sprite, the image while it rests, the image while it is
    // held, and the lowest y, in layout units, to which it can be dragged.
    const char* sprite;
    const char* rest;
    const char* held;
    float lowest;
};
// Row order is pouring order. JuiceState's ingredient counts from 1, so row 0 is ice and row 3 is
// salt; kIngredientSpots runs parallel and has to be kept in the same order.
constexpr Ingredient kIngredients[] = {{"iceBowl", "JM_IceBowl_1.png", "JM_IceBowl_1_1.png", -68},
                                       {"milkJug", "JM_MilkJug_1.png", "JM_MilkJug_2.png", -23},
                                       {"butterPanel", "JM_Pnl_Butter_1.png", "JM_Pnl_Butter_2.png", -79},
                                       {"saltPanel", "JM_Pnl_Salt_1.png", "JM_Pnl_Salt_2.png", -68}};
constexpr Vec2 kIngredientSpots[] = {{983, -3}, {998, 41}, {975, -17}, {997, -1}};
constexpr int kIce = 1, kMilk = 2, kButter = 3;
constexpr Vec2 kPlateAtBlender{1050, -20};
constexpr float kPlateLowest = -87;
constexpr Vec2 kCapOff{432, -25};
constexpr Vec2 kCapOn{660, 302};
// Sprite tags serve as small state machines for the cap and the blender button. The two pairs use
// the same numbers without clashing, as each tag is read from its own sprite.
constexpr int kCapOnJug = 10;
constexpr int kCapLifted = 20;
constexpr int kBlenderOff = 10;
constexpr int kBlenderRunning = 20;

/// A sprite shaking in place for as long as it runs.
ActionPtr shaking() {
    // The four moves add up to zero (5, 0, -5, then 0 again), so the sprite does not wander over
    // repeated cycles of 0.2 seconds. It has no end of its own and has to be stopped by the
    // caller, as buttonTap() does.
    return repeatForever(
        sequence(moveBy(0.05, {5, 0}), moveBy(0.05, {-5, 0}), moveBy(0.05, {-5, 0}), moveBy(0.05, {5, 0})));
}

// Takes the player through a fixed order: lift the cap, tip the plate of fruit, add four
// ingredients, put the cap back, start the blender, stop it. Each stage makes the next prop usable
// from the end of its own animation, so the order lives in the callbacks and not in press(), which
// merely tests what is usable now.
class BlenderStation : public JuiceStation {
public:
    using JuiceStation::JuiceStation;

    void enter() override {
        Sprite& plate = sprite("plate");
        plate.setVisible(true);
        plate.setPosition(k.P(kPlateAtBlender) + Vec2{1000, 0});
        // The cap opens to touch only when the plate has arrived, because lifting it leads
        // straight to the plate's turn.
        plate.run(sequence(elasticOut(moveTo(0.5, k.P(kPlateAtBlender))), call([this] {
                               showTapHand(k.P(659, 301));
                               sprite("jugCap").setOpacity(kUsable);
                           })));
    }

    bool press() override {
        const Vec2 at = k.touch().world;
        Sprite& cap = sprite("jugCap");
        if (usable(cap) && hit(cap, at)) {
            capTap(cap);
            return true;
        }
        Sprite& button = sprite("blenderButton");
        // The touch is tested against the tapping hand and not the button itself, so without a
        // hand on screen the button cannot be pressed. The hand is checked first because tapHand()
        // may give null.
        if (Sprite* hand = k.tapHand(); hand && usable(button) && hit(*hand, at)) {
            buttonTap(button);
            return true;
        }
        Sprite& plate = sprite("plate");
        if (usable(plate) && hit(plate, at)) {
            play(kPickSound);
            hold(plate, kPlate);
            plate.setZ(5);
            k.parkHand();
            k.ShowArrowIndication(-180, k.P(kJugArrow), 1);
            return true;
        }
        const Ingredient& in = ingredient();
        // Just the current ingredient can be picked up; the sprites of the others are not tested,
        // even where they are on screen.
        Sprite& tool = sprite(in.sprite);
        if (usable(tool) && hit(tool, at)) {
            play(kPickSound);
            hold(tool, kIngredient);
            tool.setZ(5);
            k.parkHand();
            k.ShowArrowIndication(-180, k.P(kJugArrow), 1);
            tool.setImage(in.held);
            // With butter the panel stays where it is and a separate piece follows the finger, so
            // the piece is brought from its parking place to the touch point at once and not at
            // the first drag.
            if (juice().ingredient == kButter) sprite("butterPiece").setPosition(at);
            return true;
        }
        return false;
    }

    void drag() override {
        const Vec2 at = k.touch().world;
        switch (k.recipe().dragItemId) {
            case kPlate: {
                Sprite& plate = sprite("plate");
                // The finger may go lower, but the plate stops at kPlateLowest; y grows upwards,
                // so the larger value wins. The probe gets the clamped point, which means the drop
                // test judges the plate as drawn and not the finger.
                const Vec2 to{at.x, std::max(at.y, k.P(0, kPlateLowest).y)};
                plate.setPosition(to);
                k.placeProbe(to);
                if (k.DropTestProbe()) tipPlate(plate);
                return;
            }
            case kIngredient: {
                const Ingredient& in = ingredient();
                Sprite& dragged = juice().ingredient == kButter ? sprite("butterPiece") : sprite(in.sprite);
                const Vec2 to{at.x, std::max(at.y, k.P(0, in.lowest).y)};
                dragged.setPosition(to);
                k.placeProbe(to);
                if (k.DropTestProbe()) pourIngredient();
                return;
            }
            default:
                return;
        }
    }

    void release() override {
        switch (k.recipe().dragItemId) {
            case kPlate: {
                Sprite& plate = sprite("plate");
                k.HideArrowIndication(1);
                letGo(plate);
                // The lock of 0.6 seconds outlasts the 0.5 second flight home, so the plate cannot
                // be grabbed in mid-air. The other returns in these stations use the same pair of
                // times.
                k.LockInput(0.6);
                play(kExitSound);
                plate.run(sequence(elasticOut(moveTo(0.5, k.P(kPlateAtBlender))),
                                   call([this] { hint(sprite("plate").position(), k.P(kJugSpot)); })));
                return;
            }
            case kIngredient: {
                const int n = juice().ingredient;
                Sprite& tool = sprite(ingredient().sprite);
                k.HideArrowIndication(1);
                letGo(tool);
                k.LockInput(0.6);
                play(kExitSound);
                if (n == kButter) {
                    Sprite& piece = sprite("butterPiece");
                    // The panel shows its resting image again only when the piece is back on it,
                    // and in the same callback the piece is parked. Doing either sooner would show
                    // two pieces or none.
                    piece.run(sequence(moveTo(0.5, k.P(kIngredientSpots[kButter - 1])), call([this] {
                                           Sprite& panel = sprite("butterPanel");
                                           panel.setImage(kIngredients[kButter - 1].rest);
                                           hint(panel.position(), k.P(kJugSpot));
                                           sprite("butterPiece").setPosition(kParked);
                                       })));
                    return;
                }
                tool.run(sequence(elasticOut(moveTo(0.5, k.P(kIngredientSpots[n - 1]))), call([this, n, &tool] {
                                      tool.setImage(kIngredients[n - 1].rest);
                                      hint(tool.position(), k.P(kJugSpot));
                                  })));
                return;
            }
            default:
                return;
        }
    }

private:
    // The clamp keeps the index within the table's four rows, since press() asks for the
    // ingredient even while the cap or the plate is the prop in play. 0 gives the ice row and 5
    // the salt row.
    const Ingredient& ingredient() { return kIngredients[std::clamp(juice().ingredient, 1, 4) - 1]; }
    // Used for its place alone. capTap() hides jugFront before the blending, yet buttonTap() still
    // reads its position afterwards to mark the finished step.
    Vec2 jugFront() const { return sprite("jugFront").position(); }

    void capTap(Sprite& cap) {
        play(kPickSound);
        hideTapHand();
        cap.setOpacity(kUnusable);
        // The same cap is tapped twice, and the tag tells which time it is. It has to carry
        // kCapOnJug at the first tap, or the closing branch would run before anything is in the
        // jug.
        if (cap.tag() == kCapOnJug) {
            cap.setTag(kCapLifted);
            cap.run(sequence(squash(), together(jumpBy(0.5, {0, 0}, 100, 1), moveTo(0.5, k.P(kCapOff))), call([this] {
                                 hint(sprite("plate").position(), k.P(kJugSpot));
                                 sprite("plate").setOpacity(kUsable);
                             }),
                             squash()));
            return;
        }
        // The cap goes back on: the jug is ready to blend.
        sprite("toolFrame").run(moveTo(0.5, k.P(643, 442)));
        sprite("jugInner").setVisible(true);
        sprite("jugFront").setVisible(false);
        cap.setTag(kCapOnJug);
        cap.run(sequence(squash(), together(jumpBy(0.5, {0, 0}, 100, 1), moveTo(0.5, k.P(kCapOn))), call([this] {
                             showTapHand(k.P(640, -39));
                             Sprite& button = sprite("blenderButton");
                             button.setOpacity(kUsable);
                             button.setTag(kBlenderOff);
                         })));
    }

    void tipPlate(Sprite& plate) {
        k.HideArrowIndication(1);
        letGo(plate);
        plate.setOpacity(kUnusable);
        k.parkProbe();
        // Taken before the plate moves to the jug, so that it later leaves to the right at the
        // height where it was dropped. The pours below do the same with their tools.
        const Vec2 dropped = plate.position();
        plate.run(sequence(
            moveTo(0.3, k.P(721, 404)), rotateTo(0.3, -75), call([this] {
                sprite("plate").setZ(1);
                const Vec2 to = stretched(ctx().metrics, {-132, 79});
                // Pieces leave 0.2 seconds apart and slide for 0.4. With the largest count, 7, the
                // last lands at 1.8 seconds, just when the fruit in the jug has faded in (0.5 +
                // 1.3), and inside the two second wait that follows. More pieces or a slower slide
                // need a longer wait.
                for (int i = 1; i <= juice().chopCount; ++i)
                    sprite(fmt::format("plateFruit{}", i))
                        .run(sequence(delay(0.2 * i), moveTo(0.4, to), call([this] { play(kPutSound); }), hide()));
                Sprite& fruit = sprite("jugFruit");
                fruit.setImage(fmt::format("JM_Mixure_Jug_Fruit_{}.png", juice().fruit));
                fruit.run(sequence(delay(0.5), fadeTo(1.3, 255)));
            }),
            delay(2), call([this] { done(jugFront()); }), rotateTo(0.5, 0), call([this] { play(kExitSound); }),
            backIn(moveTo(0.5, dropped + Vec2{1000, 0})), hide(), call([this] { toolEnter(); })));
    }

    /// The next ingredient comes in from the right.
    void toolEnter() {
        // Used as an index without a clamp, so the counter has to be between 1 and 4 here. It is,
        // if it starts at 1: ice, milk and butter each raise it through next(), and salt does not.
        const int n = juice().ingredient;
        Sprite& tool = sprite(kIngredients[n - 1].sprite);
        tool.setVisible(true);
        play(kEnterSound);
        const Vec2 spot = k.P(kIngredientSpots[n - 1]);
        tool.setPosition(spot + Vec2{1000, 0});
        tool.run(sequence(elasticOut(moveTo(0.6, spot)), call([this, &tool] {
                              hint(tool.position(), k.P(kJugSpot));
                              tool.setOpacity(kUsable);
                          })));
    }

    /// After an ingredient has gone: the next one, `after` seconds on.
    ActionPtr next(double after) {
        return sequence(delay(after), call([this] {
                            ++juice().ingredient;
                            toolEnter();
                        }));
    }

    void pourIngredient() {
        const int n = juice().ingredient;
        Sprite& tool = sprite(kIngredients[n - 1].sprite);
        k.HideArrowIndication(1);
        letGo(tool);
        tool.setOpacity(kUnusable);
        k.parkProbe();
        // Salt is handled as the default case and is the one that does not end in next(): it calls
        // for the cap instead.
        switch (n) {
            case kIce:
                pourIce(tool);
                return;
            case kMilk:
                pourMilk(tool);
                return;
            case kButter:
                dropButter(tool);
                return;
            default:
                pourSalt(tool);
                return;
        }
    }

    void pourIce(Sprite& bowl) {
        const Vec2 dropped = bowl.position();
        bowl.setZ(1);
        bowl.run(sequence(moveTo(0.3, k.P(664, 400)), backOut(rotateTo(0.3, -180)), call([this] {
                              // The jug is raised while the ice falls and is put back to 0 one
                              // second after the bowl has gone. That second also serves as the
                              // pause before the milk, hence next(0).
                              sprite("jug").setZ(1);
                              for (int i = 1; i <= 6; ++i) {
                                  Sprite& ice = sprite(fmt::format("jugIce{}", i));
                                  // The layout holds each cube 200 above its place in the jug. The
                                  // sixth starts at 1.2 seconds and lands at 1.6, inside the two
                                  // second wait.
                                  ice.run(sequence(delay(0.2 * i), show(), moveBy(0.4, {0, -200}),
                                                   call([this] { play(kPutSound); })));
                              }
                              sprite("bowlIce").run(sequence(delay(0.5), fadeTo(1, 0)));
                          }),
                          delay(2), call([this] { done(jugFront()); }), backOut(rotateTo(0.5, 0)),
                          call([this] { play(kExitSound); }), backIn(moveTo(0.5, dropped + Vec2{1000, 0})), hide(),
                          delay(1), call([this] { sprite("jug").setZ(0); }), next(0)));
    }

    void pourMilk(Sprite& jug) {
        const Vec2 dropped = jug.position();
        jug.run(
            sequence(moveTo(0.3, k.P(779, 412)), backOut(rotateTo(0.3, -75)), call([this] {
                         sprite("milkJug").setImage("JM_MilkJug_3.png");
                         Sprite& stream = sprite("milkStream");
                         stream.setVisible(true);
                         stream.run(repeatForever(animate({"JM_Jug_MilkAnim_1.png", "JM_Jug_MilkAnim_2.png"}, 0.1)));
                         ctx().play("pouring.mp3", true);
                         // The milk rises through five layers, each taking over from the one two below.
                         auto layer = [this](int i) -> Sprite& { return sprite(fmt::format("jugMilk{}", i)); };
                         // Captures layer by value, as do the steps below with start and out.
                         // These helpers are locals of a callback that returns at once, while the
                         // steps go on running for six seconds more.
                         auto start = [layer](int i) {
                             Sprite& l = layer(i);
                             l.run(repeatForever(sequence(backOut(scaleTo(0.5, 1.05f)), backIn(scaleTo(0.5, 1)))));
                             // The last layer fades in faster because its time is shorter: it
                             // starts at 6 seconds, is full at 7, and the pour is cut off at 7.5.
                             l.run(fadeTo(i == 5 ? 1 : 1.5, 255));
                         };
                         auto out = [layer](int i) {
                             layer(i).stopAllActions();
                             layer(i).setOpacity(0);
                         };
                         // Layers start at 0, 1.5, 3, 4.5 and 6 seconds. From the third on, each
                         // start hides the layer two below, so the one directly below still covers
                         // the fade-in. That leaves layers 4 and 5 running when the pour ends.
                         k.busyNode().run(sequence(call([start] { start(1); }), delay(1.5), call([start] { start(2); }),
                                                   delay(1.5), call([start, out] {
                                                       out(1);
                                                       start(3);
                                                   }),
                                                   delay(1.5), call([start, out] {
                                                       out(2);
                                                       start(4);
                                                   }),
                                                   delay(1.5), call([start, out] {
                                                       out(3);
                                                       start(5);
                                                   })));
                     }),
                     delay(7.5), call([this] {
                         sprite("milkJug").setImage("JM_MilkJug_4.png");
                         ctx().audio.stopAllEffects();
                         Sprite& stream = sprite("milkStream");
                         stream.stopAllActions();
                         stream.setVisible(false);
                         // Settles what the timeline left running: layer 4 is removed, and layer 5
                         // is fixed at full opacity and scale 1, since stopping its endless pulse
                         // could catch it at any size up to 1.05.
                         Sprite& fourth = sprite("jugMilk4");
                         fourth.stopAllActions();
                         fourth.setOpacity(0);
                         Sprite& last = sprite("jugMilk5");
                         last.stopAllActions();
                         last.setOpacity(255);
                         last.setScale(1);
                         done(jugFront());
                     }),
                     backOut(rotateTo(0.5, 0)), call([this] { play(kExitSound); }),
                     backIn(moveTo(0.5, dropped + Vec2{1000, 0})), hide(), next(1)));
    }

    void dropButter(Sprite& panel) {
        Sprite& piece = sprite("butterPiece");
        piece.setZ(2);
        piece.setPosition(k.P(651, 329));
        piece.run(sequence(together(rotateBy(0.5, 90), moveBy(0.5, {0, -100})), call([this] {
                               sprite("jugButter").run(squash());
                               // Hidden and not removed, because the rest of this sequence, next()
                               // included, still runs on the piece.
                               sprite("butterPiece").setVisible(false);
                           }),
                           delay(0.5), call([this, &panel] {
                               done(jugFront());
                               // The slide runs on the panel while the piece's sequence goes on to
                               // next(0.5). Both take half a second, so the salt comes in as the
                               // butter panel leaves.
                               panel.run(sequence(moveTo(0.5, panel.position() + Vec2{1000, 0}), hide()));
                           }),
                           next(0.5)));
    }

    void pourSalt(Sprite& panel) {
        const Vec2 dropped = panel.position();
        panel.run(sequence(moveTo(0.3, k.P(714, 416)), backOut(rotateTo(0.5, -150)), call([this, &panel] {
                               Sprite& stream = sprite("saltStream");
                               stream.setVisible(true);
                               stream.run(repeatForever(animate({"JM_Salt_Anim_1.png", "JM_Salt_Anim_2.png"}, 0.1)));
                               ctx().play("sugarpour.mp3", true);
                               panel.setZ(2);
                               // Eight shakes of 0.5 seconds fill the four second wait exactly,
                               // and each returns to where it began. If one number changes, the
                               // other has to follow, or the shaking would go on while the panel
                               // turns back.
                               panel.run(repeat(sequence(backIn(moveBy(0.3, {10, 10})), moveBy(0.2, {-10, -10})), 8));
                           }),
                           delay(4), call([this] {
                               ctx().audio.stopAllEffects();
                               Sprite& stream = sprite("saltStream");
                               stream.stopAllActions();
                               stream.setVisible(false);
                               done(jugFront());
                           }),
                           backOut(rotateTo(0.5, 0)), call([this, &panel] {
                               panel.setZ(5);
                               play(kExitSound);
                           }),
                           backIn(moveTo(0.5, dropped + Vec2{1000, 0})), hide(), delay(1), call([this] {
                               // The jug is full: the cap goes back on.
                               showTapHand(k.P(425, -20));
                               sprite("jugCap").setOpacity(kUsable);
                           })));
    }

    void buttonTap(Sprite& button) {
        app::Context& c = ctx();
        play("BtnPress.mp3");
        hideTapHand();
        button.setOpacity(kUnusable);
        // The first press starts the blender, the second stops it. In between the button is
        // unusable until blendFrames() opens it again, so the blend cannot be cut short.
        if (button.tag() == kBlenderOff) {
            button.setTag(kBlenderRunning);
            button.setImage("JM_Mixure_Btn_2.png");
            c.play("Mixure_sound.mp3", true);
            for (const char* shaken : {"blender", "jug", "jugCap"}) sprite(shaken).run(shaking());
            v_.layout().bar("toolBar").run(progressFromTo(8, 0, 100));
            // The 13 sprites that make up the separate contents (fruit, butter, six cubes, five
            // milk layers) fade over two seconds while the blend, which takes their place, fades
            // in over one.
            std::vector<std::string> fading{"jugFruit", "jugButter"};
            for (int i = 1; i <= 6; ++i) fading.push_back(fmt::format("jugIce{}", i));
            for (int i = 1; i <= 5; ++i) fading.push_back(fmt::format("jugMilk{}", i));
            for (const std::string& name : fading) sprite(name).run(fadeTo(2, 0));
            Sprite& blend = sprite("jugBlend");
            const int f = juice().fruit;
            blend.setImage(fmt::format("JM_Mixure_Anim_{}_1.png", f));
            blend.run(sequence(fadeTo(1, 255), call([this, f] { blendFrames(f); })));
            return;
        }
        sprite("toolFrame").run(backIn(moveTo(0.5, k.P(643, 1442))));
        // The shaking and the looping sound have no end of their own, so this press has to stop
        // them. The sound goes before done(), so that anything done() plays is not cut off with
        // it.
        for (const char* stopped : {"blender", "jug", "jugCap", "jugBlend"}) sprite(stopped).stopAllActions();
        c.audio.stopAllEffects();
        done(jugFront());
        button.setTag(kBlenderOff);
        button.setImage("JM_Mixure_Btn_1.png");
        k.busyNode().run(sequence(delay(1), call([this] { k.goToNextStation(); })));
    }

    /// The blend, timed on the input lock so that nothing is touched meanwhile; the button can be
    /// pressed again only once it has run.
    void blendFrames(int f) {
        // Both ends are included: frames(4, 8) gives five names.
        auto frames = [f](int from, int to) {
            std::vector<std::string> out;
            for (int i = from; i <= to; ++i) out.push_back(fmt::format("JM_Mixure_Anim_{}_{}.png", f, i));
            return out;
        };
        Sprite& blend = sprite("jugBlend");
        auto phase = [&blend](std::vector<std::string> images, double seconds) {
            const double cycle = 0.1 * static_cast<double>(images.size());
            // Turns a length into whole cycles, with 0.5 added to round to the nearest. Two images
            // make a cycle of 0.2 seconds, so 3 seconds are 15 cycles; five images make 0.5, so 6.
            // Without the rounding, a quotient a hair under 15 would be cut to 14.
            const auto times = static_cast<unsigned>(seconds / cycle + 0.5);
            return call([&blend, images = std::move(images), times] {
                blend.stopAllActions();
                blend.run(repeat(animate(images, 0.1), times));
            });
        };
        // A phase only starts its animation and returns at once, so the delay after it has to
        // match its seconds. Together they take 3 + 3 + 2 = 8 seconds.
        k.busyNode().run(sequence(phase(frames(2, 3), 3), delay(3), phase(frames(4, 8), 3), delay(3),
                                  phase(frames(9, 10), 2), delay(2), call([this] {
                                      showTapHand(k.P(685, -41));
                                      sprite("blenderButton").setOpacity(kUsable);
                                  })));
    }
};

// Station 2 ---------------------------------------------------------------------------------------

constexpr int kGlasses = 6;
constexpr Color3 kBlinkGrey{150, 150, 150};
constexpr Vec2 kJugHome{672, 202};
constexpr Vec2 kGlassArrow{968, 186};
constexpr float kJugLowest = -10;

// Lets the player try glasses freely until the choice is confirmed, then moves the camera to the
// jug and waits for it to be dragged over the glass. The jug becomes usable only after the camera
// arrives, and a successful pour ends the station.
class GlassStation : public JuiceStation {
public:
    using JuiceStation::JuiceStation;

    void enter() override {
        play(kEnterSound);
        for (int g = 1; g <= kGlasses; ++g) choice(g).setOpacity(kUsable);
        if (k.orderMode()) k.hud().OrderBookShow();
        Sprite& towel = sprite("towel");
        towel.run(backOut(scaleTo(0.5, k.U(), towel.scaleY())));
    }

    bool press() override {
        const Vec2 at = k.touch().world;
        for (int g = 1; g <= kGlasses; ++g)
            if (usable(choice(g)) && hit(choice(g), at)) {
                chooseGlass(g);
                return true;
            }
        Sprite& confirm = sprite("glassDone");
        // Visibility counts as well as usability: chooseGlass() shows this button at the end of
        // the first glass's entrance, so nothing can be confirmed before a glass has been chosen.
        if (usable(confirm) && confirm.visible() && hit(confirm, at)) {
            confirmGlass(confirm);
            return true;
        }
        Sprite& jug = sprite("jug");
        if (usable(jug) && hit(jug, at)) {
            play(kPickSound);
            k.parkHand();
            hold(jug, kJug);
            // Covers the 0.3 seconds in which the cap flies off the jug.
            k.LockInput(0.3);
            sprite("jugCap").run(together(jumpBy(0.3, {0, 0}, 100, 1), moveTo(0.3, k.P(kCapOff))));
            k.ShowArrowIndication(-180, k.P(kGlassArrow), 1);
            return true;
        }
        return false;
    }

    void drag() override {
        if (k.recipe().dragItemId != kJug) return;
        Sprite& jug = sprite("jug");
        const Vec2 at = k.touch().world;
        const Vec2 to{at.x, std::max(at.y, k.P(0, kJugLowest).y)};
        jug.setPosition(to);
        k.placeProbe(to);
        if (k.DropTestProbe()) pour(jug);
    }

    void release() override {
        if (k.recipe().dragItemId != kJug) return;
        Sprite& jug = sprite("jug");
        k.HideArrowIndication(1);
        letGo(jug);
        k.LockInput(0.6);
        play(kExitSound);
        Sprite& cap = sprite("jugCap");
        // The lift begun in press() may still be running if the finger lets go early; left alone,
        // it would pull against the move back onto the jug.
        cap.stopAllActions();
        cap.run(together(jumpBy(0.5, {0, 0}, 100, 1), moveTo(0.5, k.P(kCapOn))));
        jug.run(sequence(elasticOut(moveTo(0.5, k.P(kJugHome))), call([this] { jugHint(); })));
    }

private:
    Sprite& choice(int g) const { return sprite(fmt::format("choice{}", g)); }
    Sprite& glass() const { return sprite("glass"); }
    void jugHint() { hint(sprite("jug").position(), glass().position() + Vec2{0, 200}); }

    void chooseGlass(int g) {
        play(kPickSound);
        juice().glass = g;
        ctx().state.RankItem[16] = g;
        // Glasses can be chosen again and again, so the previous blink has to be stopped. Stopping
        // it midway leaves a grey tint, hence the reset to white.
        for (int i = 1; i <= kGlasses; ++i) {
            choice(i).stopAllActions();
            choice(i).setColor(kWhite);
        }
        choice(g).run(repeatForever(sequence(tintTo(0.5, kBlinkGrey), tintTo(0.5, kWhite))));
        Sprite& served = glass();
        served.setImage(fmt::format("JM_UseGlass_{}_1.png", g));
        sprite("glassFront").setImage(fmt::format("JM_UseGlass_{}_2.png", g));
        // Outlasts the 0.15 second delay and the 0.5 second growth, so that no other glass is
        // picked while this one is still appearing.
        k.LockInput(0.7);
        served.stopAllActions();
        served.setScale(0);
        served.run(sequence(delay(0.15), call([this] { play(kToolSound); }), bounceOut(scaleTo(0.5, 0.7f)),
                            call([this] { sprite("glassDone").setVisible(true); })));
    }

    void confirmGlass(Sprite& confirm) {
        if (k.orderMode()) k.hud().OrderBookHide();
        play(kPickSound);
        confirm.setOpacity(kUnusable);
        confirm.setVisible(false);
        for (int g = 1; g <= kGlasses; ++g) {
            choice(g).stopAllActions();
            choice(g).setColor(kWhite);
            choice(g).setOpacity(kUnusable);
        }
        // The hint and the jug's release to touch wait for arrived, so the drag does not begin
        // while the view is still moving.
        k.camera().go({.to = k.camera().target() + Vec2{380, 0}, .scale = k.U(), .seconds = 1, .arrived = [this] {
                           jugHint();
                           sprite("jug").setOpacity(kUsable);
                       }});
    }

    void pour(Sprite& jug) {
        k.HideArrowIndication(1);
        letGo(jug);
        jug.setOpacity(kUnusable);
        k.parkProbe();
        // Copied into locals because the callback below runs after this method has returned. The
        // clamp keeps the glass number within the six bars named juice1 to juice6.
        const int f = juice().fruit, g = std::clamp(juice().glass, 1, kGlasses);
        jug.run(sequence(
            moveTo(0.3, k.P(1091, 303)), backOut(rotateTo(0.5, -75)), call([this, f, g] {
                Sprite& blend = sprite("jugBlend");
                blend.stopAllActions();
                blend.setImage(fmt::format("JM_Mixure_Anim_{}_11.png", f));
                blend.setOpacity(255);
                // The jug empties, the bar fills and the following delay lasts, each over four
                // seconds. They have to change together, or the stream would stop before or after
                // the glass is full.
                blend.run(fadeTo(4, 0));
                Sprite& stream = sprite("glassStream");
                stream.setVisible(true);
                stream.run(repeatForever(animate(
                    {fmt::format("S3_MixLiqAnim_{}_1.png", f), fmt::format("S3_MixLiqAnim_{}_2.png", f)}, 0.1)));
                ctx().play("pouring.mp3", true);
                Bar& fill = v_.layout().bar(fmt::format("juice{}", g));
                fill.sprite().setImage(fmt::format("JM_UseGlass_Juice_{}_{}.png", g, f));
                fill.run(progressFromTo(4, 0, 100));
            }),
            delay(4), call([this] {
                Sprite& stream = sprite("glassStream");
                stream.stopAllActions();
                stream.setVisible(false);
                ctx().audio.stopAllEffects();
                done(glass().position() + Vec2{0, 100});
                // Swells to 0.8 and settles at 0.7, the scale chooseGlass() gave it.
                glass().run(sequence(backOut(scaleTo(0.5, 0.8f)), scaleTo(0.3, 0.7f)));
            }),
            backOut(rotateTo(0.5, 0)), call([this] {
                sprite("jugCap").run(together(jumpBy(0.5, {0, 0}, 100, 1), moveTo(0.5, k.P(kCapOn))));
                play(kExitSound);
            }),
            moveTo(0.5, k.P(kJugHome)), call([this] { k.goToNextStation(); })));
    }
};

}  // namespace

// The station classes are local to this file, so these three functions are how the rest of the
// program gets them. Each step keeps a reference to the kitchen, which therefore has to outlive
// it.
std::unique_ptr<Step> fruitStation(JuiceMakingView& kitchen) { return std::make_unique<FruitStation>(kitchen); }
std::unique_ptr<Step> blenderStation(JuiceMakingView& kitchen) { return std::make_unique<BlenderStation>(kitchen); }
std::unique_ptr<Step> glassStation(JuiceMakingView& kitchen) { return std::make_unique<GlassStation>(kitchen); }

}  // namespace station
