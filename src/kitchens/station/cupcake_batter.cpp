// The cupcake's first station, one step per `toolStep`: the strawberry chopped onto the plate, two
// eggs cracked into the bowl, two spoonfuls of flour into the sifter, the sifting, a spoonful of
// sugar, and the fruit tipped in and whisked into batter.

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "app/scene_kit.h"
#include "kitchens/station/chopping.h"
#include "kitchens/station/cupcake_making_view.h"
#include "kitchens/station/station_step.h"
#include "kitchens/steps/step_kit.h"

namespace station {

using namespace eng;
using namespace kitchen;

namespace {

/// What a step of the cupcake needs of its kitchen.
class CupStep : public StationStep {
public:
    // The view is handed to the base as the kitchen and kept here as well, so it has to outlive
    // the step.
    explicit CupStep(CupCakeMakingView& v) : StationStep(v, v.layout()), v_(v) {}

protected:
    CupState& cup() { return v_.cup(); }
    void closeUp(Vec2 by, float zoom) { v_.closeUp(by, zoom); }
    void cameraBack(double seconds) { v_.cameraBack(seconds); }
    /// The camera back, with no close-up left pending.
    void cameraHome(double seconds) {
        // The return is asked for before the saved position is cleared, since clearing it leaves
        // no place to return to.
        cameraBack(seconds);
        cup().savedCamera = {};
    }
    /// The completion burst over the mixing bowl, with the praise voice.
    void doneAtBowl() { done(sprite("mixingBowl").position()); }
    void stopSounds() { ctx().audio.stopAllEffects(); }
    /// 1000 design units along x, as the tools are parked.
    Vec2 aside(float dx) const { return {dx * k.context().metrics.sx(), 0}; }

    // The same object as `k`, kept under its own type for the cupcake's state and camera calls.
    CupCakeMakingView& v_;
};

// Step 0: the strawberry --------------------------------------------------------------------------

constexpr Vec2 kBoardHome{669, -722};
constexpr Vec2 kPlateAside{488, -623};
constexpr Vec2 kBowlHome{778, -674};

// The basket's tap belongs to this step; from the strawberry's landing on, the touches go to the
// shared chopping. Both work on the same cup state, so the values set at the tap are the ones the
// chopping counts with. The step ends in the actions that follow the pour.
class StrawberryStep : public CupStep {
public:
    // The pour callback holds `this`. That stays valid because a Step can't be copied and the
    // chopping is a member that goes when the step does.
    explicit StrawberryStep(CupCakeMakingView& v)
        : CupStep(v),
          chop_(v, v.layout(), v.cup(),
                {.names = {.board = "cuttingBoard",
                           .boardFruit = "boardFruit",
                           .slice = "fruitStages{}",
                           .piece = "fruitPieces{}",
                           .leaf = "fruitLeaf",
                           .leafKnife = "leafKnife",
                           .knife = "chopKnife",
                           .plate = "fruitPlate",
                           .plateFruit = "plateFruits{}"},
                 .pieces = 4,
                 .boardLowest = -847,
                 .panelHeld = kLeafKnifeHeld,
                 .knifeHeld = kKnifeHeld,
                 .boardHeld = kBoardHeld,
                 .afterPour = [this](Vec2 dropped) { return boardAway(dropped); }}) {}

    // The entrance is timed by delays from one start: the basket is in place after 0.5, the three
    // fruits hop from 0.7, 0.9 and 1.1, and the board shows at 2 and lands at 2.6. A change to one
    // delay has to be checked against the others.
    void enter() override {
        app::Context& c = ctx();
        Sprite& basket = sprite("fruitBasket");
        basket.run(sequence(show(), delay(0.2), call([this] { play(kToolSound); }),
                            moveTo(0.3, {basket.position().x, k.P(0, -582).y}), delay(0.3), squash()));
        // One angle serves all three fruits, while the height is drawn for each. The closing turn
        // by the negative angle brings a fruit back exactly: 15 one way, then 15 the other.
        const float turn = static_cast<float>(c.random.uniform(10, 20));
        for (int i = 1; i <= 3; ++i) {
            const float height = static_cast<float>(c.random.uniform(10, 15));
            sprite(fmt::format("basketFruits{}", i))
                .run(sequence(delay(0.2 * i + 0.5),
                              together(rotateBy(0.3, turn), jumpBy(0.3, {0, 0}, height, 1), squash()),
                              rotateBy(0.2, -turn)));
        }
        sprite("cuttingBoard")
            .run(sequence(delay(2), show(), call([this] { play(kEnterSound); }),
                          bounceOut(moveTo(0.6, k.P(kBoardHome))), call([this] {
                              // The basket opens when the board has landed. An earlier tap would
                              // throw the strawberry at a board that is still on its way.
                              Sprite& b = sprite("fruitBasket");
                              k.ShowArrowIndication(180, b.position() + k.P(0, 65), 1);
                              b.setOpacity(kUsable);
                          })));
    }

    bool press() override {
        Sprite& basket = sprite("fruitBasket");
        // tapBasket makes the basket unusable, so after the first tap this test fails and touches
        // on its place go on to the chopping.
        if (usable(basket) && hit(basket, k.touch().world)) {
            tapBasket(basket);
            return true;
        }
        return chop_.press();
    }

    void drag() override { chop_.drag(); }
    void release() override { chop_.release(); }

private:
    void tapBasket(Sprite& basket) {
        play(kPickSound);
        k.HideArrowIndication(1);
        basket.setOpacity(kUnusable);
        basket.run(squash());
        sprite("basketFruits3").setVisible(false);
        CupState& c = cup();
        // The counts are set before prepare, which gives pictures to chopCount + 1 slices and
        // would otherwise work from the old count. The flying picture below has the number 1
        // written out, the same as the default of ChopState::fruit, so another fruit needs both
        // changed.
        c.knifeStep = 25;
        c.chopCount = 4;
        c.knifeSpot = {566, -697};
        chop_.prepare();
        // The strawberry flies in an arc from the basket onto the board.
        Sprite& flying =
            app::addSprite(k.gameLayer(), ctx(), "JM_UseFruit_1.png", basket.position() + k.P(0, 30), 0.6f);
        play(kEnterSound);
        // The arc is a jump with no travel of its own, 100 high, laid over the straight move. The
        // chopping's enter is called from the landing and not from this step's enter, because the
        // board has no fruit to cut until then.
        flying.run(sequence(
            together(scaleTo(0.5, 1), moveTo(0.5, sprite("boardFruit").position()), jumpBy(0.5, {0, 0}, 100, 1)),
            call([this] { chop_.enter(); }), removeSelf()));
    }

    /// The board, emptied onto the plate, goes back and away; the basket leaves, the plate waits
    /// beside the bowl, which comes in for the eggs.
    ActionPtr boardAway(Vec2 dropped) {
        // The chopping asks for this sequence at the moment of the drop, so what stands outside a
        // call is worked out then, and the bodies of the calls run when their turn comes. The
        // board straightens and goes home first, then leaves 1000 to the left of where it was
        // dropped: from (900, -600) it heads for (-100, -600).
        return sequence(
            rotateTo(0.5, 0), call([this] { chop_.cameraBack(0.5); }), moveTo(0.5, k.P(kBoardHome)), call([this] {
                play(kExitSound);
                Sprite& basket = sprite("fruitBasket");
                basket.run(sequence(backIn(moveTo(0.5, basket.position() + Vec2{1000, 0})), fadeTo(0, 0), hide()));
            }),
            backIn(moveTo(0.5, dropped - Vec2{1000, 0})), hide(), call([this] {
                play(kToolSound);
                sprite("fruitPlate").run(together(jumpBy(0.5, {0, 0}, 50, 1), moveTo(0.5, k.P(kPlateAside))));
                sprite("mixingBowl").run(moveTo(0.5, k.P(kBowlHome)));
                // The step number is set first, as ToolEffect acts for the step that is current
                // when it is called.
                k.setToolStep(1);
                k.ToolEffect();
            }));
    }

    Chopping chop_;
};

// Step 1: the eggs --------------------------------------------------------------------------------

constexpr int kDishTakes = 10;  ///< the dish's tag while an egg may be taken
// The dish's other tag, set while an egg sits on the bowl; press refuses a second egg until the
// first has been emptied.
constexpr int kEggAtBowl = 11;
constexpr int kEggOnRim = 10;
constexpr int kEggCracked = 20;
constexpr Vec2 kEggArrow{774, -564};
constexpr Vec2 kEggRim{776, -580};
constexpr Vec2 kEggTapHint{776, -550};
constexpr Vec2 kEggKnock{907, -607};
constexpr Vec2 kEggKnocked{907, -620};
constexpr Vec2 kEggCrackedAt{776, -570};
constexpr Vec2 kEggAway{1517, -527};
constexpr float kEggLowest = -910;
constexpr int kEggZ = 20;

// The carried egg's tag says what a touch may do with it: 0 while it follows the finger, kEggOnRim
// when a tap will knock it, kEggCracked when a tap will empty it. The dish's tag runs beside it
// and admits one egg at a time. dragItemId stays set through all three stages, because the egg's
// number is worked out from it.
class EggStep : public CupStep {
public:
    using CupStep::CupStep;

    void enter() override {
        // The dish starts to give eggs from the slide's callback, so a touch during the entrance
        // finds no matching tag.
        k.SlideToolIn(sprite("eggDish"), 1, -1000, 0.5, kToolSound, [this] {
            sprite("eggDish").setTag(kDishTakes);
            k.ShowDragHint(k.P(1090, -712), k.P(775, -575), 2, -30);
        });
    }

    bool press() override {
        Sprite& dish = sprite("eggDish");
        if (dish.tag() != kDishTakes) return false;
        // The eggs' bounding boxes are in the dish's space, so the touch is brought into that
        // space before the test. An egg already taken is invisible and is passed over.
        const Vec2 inDish = dish.toLocal(k.touch().screen);
        for (int e = 1; e <= 2; ++e) {
            Sprite& egg = sprite(fmt::format("dishEggs{}", e));
            if (!egg.visible() || !egg.boundingBox().contains(inDish)) continue;
            pickEgg(e, egg);
            return true;
        }
        return false;
    }

    bool holding() const override {
        // Tag 0 is the one stage in which letting go puts the egg back. On the rim it stays where
        // it is, although dragItemId is still set.
        const Sprite* egg = k.carried();
        return isEgg() && egg && egg->tag() == 0;
    }

    void drag() override {
        Sprite* egg = k.carried();
        if (!isEgg() || !egg || egg->tag() != 0) return;
        // The egg hangs 20 design units below the limited touch point, while the drop test takes
        // the unlimited touch, so neither the offset nor the lower limit moves the drop area.
        const Vec2 at = atLeastY(k, k.touch().world, kEggLowest);
        egg->setPosition(at.x, at.y - 20 * k.context().metrics.sy());
        if (!k.DropTest(k.touch().world, {25, 25})) return;
        k.HideArrowIndication(1);
        k.LockInput(2);
        egg->setPosition(k.P(kEggRim));
        // With this tag, further moves and the release pass the egg by. dragItemId is left alone
        // on purpose: empty() still needs it to tell which egg this is.
        egg->setTag(kEggOnRim);
        egg->setOpacity(kUsable);
        sprite("eggDish").setTag(kEggAtBowl);
        k.ShowTapHint(k.P(kEggTapHint), 0.5);
        closeUp({-100, 400}, 1.4f);
    }

    void release() override {
        Sprite* egg = k.carried();
        if (!isEgg() || !egg || egg->tag() != 0) return;
        // Turns the held id into the dish's numbering: kFirstEgg gives 1 and the id after it gives
        // 2.
        const int e = k.recipe().dragItemId - kFirstEgg + 1;
        stopSounds();
        k.LockInput(0.6);
        k.HideArrowIndication(1);
        // The copy flies back to the point where the finger took it and is then parked, while the
        // egg in the dish shows again at once.
        egg->run(sequence(moveTo(0.3, cup().toolHome), place(kParked)));
        sprite(fmt::format("dishEggs{}", e)).setVisible(true);
        k.recipe().dragItemId = 0;
    }

    void tapCarried(Sprite& egg) override {
        if (egg.tag() == kEggOnRim)
            knock(egg);
        else if (egg.tag() == kEggCracked)
            empty(egg);
    }

private:
    bool isEgg() const {
        const int held = k.recipe().dragItemId;
        return held >= kFirstEgg && held <= kLastEgg;
    }

    void pickEgg(int e, Sprite& onDish) {
        // The inverse of the calculation in release and empty: egg 2 is stored as kFirstEgg + 1.
        k.recipe().dragItemId = kFirstEgg + e - 1;
        k.parkHand();
        play(kPickSound);
        const Vec2 at = k.touch().world;
        // The touch point itself is the egg's home, since the copy starts at the finger and not at
        // the egg's place in the dish.
        cup().toolHome = at;
        k.ShowArrowIndication(180, k.P(kEggArrow), 1);
        onDish.setVisible(false);
        Sprite& egg = k.carry("Egg_Animation_1.png", {at.x, at.y - 20 * k.context().metrics.sy()});
        egg.setZ(kEggZ);
        egg.setOpacity(kUnusable);
        egg.setTag(0);
    }

    void knock(Sprite& egg) {
        // The tag stays at kEggOnRim until the last call, so the lock is what keeps a second tap
        // from starting another knock. It holds for 3, and the moves take 0.5 + 0.4 + 0.4 + 0.5 =
        // 1.8.
        k.LockInput(3);
        auto tap = [this] {
            return sequence(
                together(moveTo(0.2, k.P(kEggKnocked)), rotateTo(0.2, -5)),
                together(moveTo(0.2, k.P(kEggKnock)), rotateTo(0.2, 0), call([this] { play("egg_broke.mp3"); })));
        };
        egg.run(sequence(moveTo(0.5, k.P(kEggKnock)), tap(), tap(),
                         call([&egg] { egg.setImage("Egg_Animation_2.png"); }), moveTo(0.5, k.P(kEggCrackedAt)),
                         call([this, &egg] {
                             k.hintHand().setVisible(true);
                             egg.setTag(kEggCracked);
                             egg.setOpacity(kUsable);
                         })));
    }

    void empty(Sprite& egg) {
        k.LockInput(3);
        // Read now, because the sequence below sets dragItemId to 0 before it ends.
        const int e = k.recipe().dragItemId - kFirstEgg + 1;
        sprite(fmt::format("eggLiquids{}", e)).run(sequence(delay(0.6), fadeTo(0.2, 255)));
        egg.run(sequence(together(animate({"Egg_Animation_3.png", "Egg_Animation_4.png", "Egg_Animation_5.png",
                                           "Egg_Animation_6.png"},
                                          0.2),
                                  call([this] { play("egg_fall.mp3"); })),
                         delay(0.8), call([this] {
                             k.recipe().dragItemId = 0;
                             doneAtBowl();
                         }),
                         moveTo(0.2, k.P(kEggAway)), hide(), call([this, &egg] {
                             RecipeState& r = k.recipe();
                             // subCounter is the number of eggs emptied. After the first it is 1
                             // and the dish simply opens again; after the second it goes back to
                             // 0, for the next step to count from, and the recipe moves on.
                             ++r.subCounter;
                             cameraHome(1);
                             k.parkHand();
                             if (r.subCounter == 2) {
                                 r.subCounter = 0;
                                 k.nextStep(0.5);
                             }
                             egg.setTag(0);
                             sprite("eggDish").setTag(kDishTakes);
                         })));
    }
};

// Step 2: the flour into the sifter ---------------------------------------------------------------

constexpr int kSpoonToBag = 10;
// The spoon's tag when it is full. Together with kSpoonToBag it tells press which arrow to show
// and which id to hold; with kIdle the spoon can't be picked.
constexpr int kSpoonToSifter = 20;
constexpr Vec2 kSpoonHome{1221, -756};
constexpr Vec2 kBagArrow{1139, -491};
constexpr Vec2 kSifterArrow{773, -407};
constexpr float kSpoonLowestAtBag = -847;
// The full spoon is kept 204 units higher than the empty one, whose way leads down to the bag.
constexpr float kSpoonLowestAtSifter = -643;

/// Where the spoon pours each spoonful: over the sifter, tilted, and the end of its slow pour.
struct PourPoints {
    Vec2 a, b, c;
};
// Indexed by the spoonfuls already poured. The second row lies 40 higher at each of its three
// points.
constexpr PourPoints kSpoonfuls[] = {{{857, -380}, {847, -360}, {847, -300}}, {{857, -340}, {847, -320}, {847, -260}}};

// Two rounds of the same loop: the spoon is dragged to the bag, scoops by itself, is dragged to
// the sifter and pours by itself. The finger's part ends when the spoon meets the arrow, and the
// spoon's tag opens the next part when its own movement is over.
class FlourStep : public CupStep {
public:
    using CupStep::CupStep;

    void enter() override {
        k.SlideToolOut(sprite("eggDish"), 0.2, 1000);
        k.SlideToolIn(sprite("sifter"), 0.6, 1000, 0.3, kToolSound);
        k.SlideToolIn(sprite("flourBag"), 0.8, -1000, 0.3, kToolSound);
        // The spoon is the last tool to come in, and its callback arms it.
        k.SlideToolIn(sprite("flourSpoon"), 1, -1000, 0.5, kToolSound, [this] { arm(); });
    }

    bool press() override {
        Sprite& spoon = sprite("flourSpoon");
        if (!hit(spoon, k.touch().world)) return false;
        if (spoon.tag() == kSpoonToBag) {
            pick(spoon, kBagArrow, kFlourToBag);
            return true;
        }
        if (spoon.tag() == kSpoonToSifter) {
            pick(spoon, kSifterArrow, kFlourToSifter);
            // The close-up belongs to the full spoon alone, so release and the end of the pour are
            // the places that undo it.
            closeUp({30, 100}, 1.3f);
            return true;
        }
        return false;
    }

    void drag() override {
        const int held = k.recipe().dragItemId;
        if (held != kFlourToBag && held != kFlourToSifter) return;
        Sprite& spoon = sprite("flourSpoon");
        spoon.setPosition(atLeastY(k, k.touch().world, held == kFlourToBag ? kSpoonLowestAtBag : kSpoonLowestAtSifter));
        if (!k.arrowMeets(1, spoon)) return;
        // Cleared before the spoon starts to work, so that lifting the finger now doesn't send it
        // home in mid-scoop.
        k.recipe().dragItemId = 0;
        k.HideArrowIndication(1);
        // Not to be picked again while it works: it is armed anew when it has done.
        spoon.setTag(kIdle);
        // Uses the copy taken at the top, because dragItemId is 0 by now.
        if (held == kFlourToBag)
            scoop(spoon);
        else
            pour(spoon);
    }

    void release() override {
        const int held = k.recipe().dragItemId;
        if (held != kFlourToBag && held != kFlourToSifter) return;
        stopSounds();
        // A missed pour also brings the camera back, which takes 1, so its lock is 1.2. A missed
        // scoop has just the spoon's 0.3 to cover.
        k.LockInput(held == kFlourToSifter ? 1.2 : 0.6);
        k.HideArrowIndication(1);
        sprite("flourSpoon").run(sequence(moveTo(0.3, cup().toolHome), call([this] { k.recipe().dragItemId = 0; })));
        if (held == kFlourToSifter) cameraHome(1);
    }

private:
    void arm() {
        sprite("flourSpoon").setTag(kSpoonToBag);
        k.ShowDragHint(k.P(1215, -761), k.P(1147, -564), 1, 0);
    }

    void pick(Sprite& spoon, Vec2 arrow, int held) {
        k.parkHand();
        play(kPickSound);
        // The resting place is saved before the spoon jumps to the finger further down; the other
        // order would make the touch point its home.
        cup().toolHome = spoon.position();
        k.ShowArrowIndication(180, k.P(arrow), 1);
        k.recipe().dragItemId = held;
        spoon.setPosition(k.touch().world);
    }

    void scoop(Sprite& spoon) {
        // The moves add up to 1.1, slightly longer than the lock. The kIdle tag is what bars a
        // pick until the last call sets the new one.
        k.LockInput(1);
        spoon.run(sequence(moveTo(0.2, k.P(1145, -440)), together(rotateTo(0.2, -30), moveTo(0.2, k.P(1193, -466))),
                           delay(0.3), together(rotateTo(0.2, 0), moveTo(0.2, k.P(1193, -440))),
                           moveTo(0.2, k.P(1145, -460)), call([this] {
                               sprite("flourSpoon").setTag(kSpoonToSifter);
                               // The hand starts on the spoon where it rests, (1145, -460): the
                               // spoon's picture reaches down to -505, not to -513.
                               k.ShowDragHint(k.P(1137, -480), k.P(781, -440), 1, 0);
                           })));
        // The delay of 0.4 is the length of the first two moves, 0.2 + 0.2, so the flour appears
        // when the spoon has dipped and tilted.
        sprite("spoonFlour").run(sequence(delay(0.4), together(fadeTo(0.2, 255), call([this] { play("comb.mp3"); }))));
    }

    void pour(Sprite& spoon) {
        k.LockInput(4);
        // The clamp keeps the index inside the two rows whatever the counter holds.
        const PourPoints& at = kSpoonfuls[std::clamp(k.recipe().subCounter, 0, 1)];
        // The third move lasts 1.2 and is the pour itself: pourBegins starts with it and pourEnds
        // follows it. All of it takes 2.4, within the lock of 4.
        spoon.run(sequence(moveTo(0.3, k.P(at.a)), together(rotateTo(0.3, -30), moveTo(0.3, k.P(at.b))),
                           together(moveTo(1.2, k.P(at.c)), call([this] { pourBegins(); })),
                           call([this] { pourEnds(); }), together(rotateTo(0.3, 0), moveTo(0.3, k.P(at.b))),
                           moveTo(0.3, k.P(kSpoonHome)), call([this] { counted(); })));
    }

    void pourBegins() {
        Sprite& falling = sprite("flourPour");
        falling.setOpacity(255);
        // This runs until pourEnds stops it, so the two calls must stay paired in the sequence.
        falling.run(repeatForever(animate({"SpoonFloaarAnim_1.png", "SpoonFloaarAnim_2.png"}, 0.2)));
        sprite("spoonFlour").run(fadeTo(1, 0));
        play("flour_3sec.mp3");
        // The first spoonful plays the sifter's pictures downwards, from 8 to 4, and the second
        // fades the loose flour in on top. The sifting step later goes up again, from 5 to 8.
        if (k.recipe().subCounter == 0)
            sprite("sifter").run(animate({"FlowerCharni_8.png", "FlowerCharni_7.png", "FlowerCharni_6.png",
                                          "FlowerCharni_5.png", "FlowerCharni_4.png"},
                                         0.2));
        else
            sprite("sifterFlour").run(fadeTo(1.2, 255));
    }

    void pourEnds() {
        Sprite& falling = sprite("flourPour");
        // The endless animation has to be stopped here; setting the opacity alone would leave it
        // running unseen.
        falling.stopAllActions();
        falling.setOpacity(0);
        cameraHome(1);
        stopSounds();
        done(sprite("sifter").position());
    }

    void counted() {
        RecipeState& r = k.recipe();
        // The comparison sees the count before this spoonful: 0 after the first, which arms the
        // spoon again, and 1 after the second, which ends the step.
        if (r.subCounter++ == 1) {
            k.nextStep(0.6);
            return;
        }
        arm();
    }
};

// Step 3: the sifting -----------------------------------------------------------------------------

constexpr float kSiftLeft = 750;
// The sifter's whole travel is 40 units, so it shakes over the bowl however far the finger swings.
constexpr float kSiftRight = 790;
// Below this the sifter's flour counts as gone. It must be at least kSiftStep, or the subtraction
// in drag could go below zero and wrap round in eight bits.
constexpr std::uint8_t kSiftEmpty = 10;
constexpr std::uint8_t kSiftStep = 2;
constexpr int kSifted = 90;

/// The sifter's and the bowl's flour by the sifting count: from that count on.
struct SiftStage {
    int from;
    const char* sifter;
    const char* bowl;
};
// drag compares with ==, so a pair of pictures is set once, on the exact count: 1, 11, 31 and 51.
// An entry at or beyond kSifted would be replaced at once by the closing pictures or not be
// reached.
constexpr SiftStage kSiftStages[] = {{1, "FlowerCharni_5.png", "BowlInFlor_Animation_2.png"},
                                     {11, "FlowerCharni_6.png", "BowlInFlor_Animation_3.png"},
                                     {31, "FlowerCharni_7.png", "BowlInFlor_Animation_4.png"},
                                     {51, "FlowerCharni_8.png", "BowlInFlor_Animation_5.png"}};

// Progress is counted in touch moves and not in distance. First the flour fades from the sifter
// into the bowl, then a counter changes the pictures until the sifting is complete. Both the
// opacity and the counter stay on the sprites, so lifting the finger loses nothing.
class SiftStep : public CupStep {
public:
    using CupStep::CupStep;

    void enter() override {
        k.SlideToolOut(sprite("flourBag"), 0.4, 1000);
        k.SlideToolOut(
            sprite("flourSpoon"), 0.2, 1000, kExitSound,
            [this] {
                // The close-up starts here and not at the pick, so release leaves the camera where
                // it is and the end of the sifting takes it back.
                closeUp({10, 100}, 1.3f);
                sprite("sifter").setTag(kArmed);
                k.ShowShakeHint(k.P(874, -518), k.P(684, -518), k.P(874, -518), 1);
            },
            0.5);
    }

    bool press() override {
        Sprite& sifter = sprite("sifter");
        if (sifter.tag() != kArmed || !hit(sifter, k.touch().world)) return false;
        k.parkHand();
        play(kPickSound);
        k.recipe().dragItemId = kSifterHeld;
        cup().toolHome = sifter.position();
        sifter.setPosition(k.touch().world.x, sifter.position().y);
        return true;
    }

    void drag() override {
        if (k.recipe().dragItemId != kSifterHeld) return;
        Sprite& sifter = sprite("sifter");
        const float x = std::clamp(k.touch().world.x, k.P(kSiftLeft, 0).x, k.P(kSiftRight, 0).x);
        sifter.setPosition(x, sifter.position().y);
        Sprite& falling = sprite("flourFall");
        // Started again when the last run has finished; restarting on each move would hold it at
        // its first frame.
        if (!falling.runsAnyAction())
            falling.run(sequence(fadeTo(0.2, 255),
                                 together(animate({"CharniDown_Animation_2.png", "CharniDown_Animation_1.png"}, 0.2),
                                          call([this] { play("brush.mp3"); })),
                                 fadeTo(0.2, 0), call([this] { stopSounds(); })));
        Sprite& inSifter = sprite("sifterFlour");
        Sprite& inBowl = sprite("bowlFlour");
        // From a full 255, steps of 2 reach 9 after 123 moves. The next move sets both opacities
        // to their ends and counts 1, and the ninetieth counted move finishes, so 213 moves in
        // all.
        if (inSifter.opacity() >= kSiftEmpty) {
            inSifter.setOpacity(static_cast<std::uint8_t>(inSifter.opacity() - kSiftStep));
            inBowl.setOpacity(static_cast<std::uint8_t>(std::min(255, inBowl.opacity() + kSiftStep)));
            return;
        }
        inSifter.setOpacity(0);
        inBowl.setOpacity(255);
        // The sifter flour's tag serves as the counter, and it goes back to 0 at the end.
        const int count = inSifter.tag() + 1;
        inSifter.setTag(count);
        for (const SiftStage& s : kSiftStages)
            if (count == s.from) {
                sifter.setImage(s.sifter);
                inBowl.setImage(s.bowl);
            }
        if (count < kSifted) return;
        sifter.setImage("FlowerCharni_1.png");
        inBowl.setImage("BowlInFlor_Animation_6.png");
        // The hold ends before the sifter is sent home, so a finger that keeps moving neither
        // drags it nor counts on.
        k.recipe().dragItemId = 0;
        inSifter.setTag(0);
        sifter.setTag(kIdle);
        sifter.run(sequence(moveTo(0.2, cup().toolHome), call([this] {
                                doneAtBowl();
                                cameraHome(1);
                                k.nextStep(1.5);
                            })));
    }

    void release() override {
        if (k.recipe().dragItemId != kSifterHeld) return;
        stopSounds();
        k.LockInput(0.6);
        // The hold is cleared when the sifter is back, and the lock of 0.6 covers the 0.3 that it
        // takes.
        sprite("sifter").run(sequence(moveTo(0.3, cup().toolHome), call([this] { k.recipe().dragItemId = 0; })));
    }
};

// Step 4: the sugar -------------------------------------------------------------------------------

constexpr Vec2 kSugarSpoonHome{1142, -768};
constexpr Vec2 kScoopArrow{1100, -562};
constexpr Vec2 kSugarArrow{771, -574};
constexpr float kLowestEmpty = -872;
constexpr float kLowestFull = -663;

// One spoon makes two trips, and `sugarFilled` tells them apart: it chooses the arrow, the lowest
// height, the close-up, and whether reaching the arrow scoops or pours. It turns true at the end
// of the scoop and false as the pour begins.
class SugarStep : public CupStep {
public:
    using CupStep::CupStep;

    void enter() override {
        Sprite& sifter = sprite("sifter");
        sifter.run(sequence(delay(0.4), call([this] { sugarIn(); }),
                            together(rotateTo(0.3, 0), moveBy(0.3, aside(-1000)), call([this] { play(kExitSound); })),
                            hide()));
    }

    bool press() override {
        Sprite& spoon = sprite("sugarSpoon");
        if (!usable(spoon) || !hit(spoon, k.touch().world)) return false;
        k.parkHand();
        play(kPickSound);
        cup().toolHome = spoon.position();
        hold(spoon, kSugarSpoonHeld);
        spoon.setPosition(k.touch().world);
        if (cup().sugarFilled) {
            k.ShowArrowIndication(180, k.P(kSugarArrow), 1);
            closeUp({10, 100}, 1.3f);
        } else {
            k.ShowArrowIndication(180, k.P(kScoopArrow), 1);
        }
        return true;
    }

    void drag() override {
        if (k.recipe().dragItemId != kSugarSpoonHeld) return;
        Sprite& spoon = sprite("sugarSpoon");
        // The limit depends on the load: an empty spoon may go down to -872, a full one stops at
        // -663.
        spoon.setPosition(atLeastY(k, k.touch().world, cup().sugarFilled ? kLowestFull : kLowestEmpty));
        if (!k.arrowMeets(1, spoon)) return;
        letGo(spoon);
        // Scooping gives the opacity back in its last call, while pouring leaves it, so the spoon
        // can't be picked once its sugar is in the bowl. That matters because the pour lasts 3.7
        // and the lock just 1.
        spoon.setOpacity(kUnusable);
        k.HideArrowIndication(1);
        k.LockInput(1);
        if (cup().sugarFilled)
            pour(spoon);
        else
            scoop(spoon);
    }

    void release() override {
        if (k.recipe().dragItemId != kSugarSpoonHeld) return;
        Sprite& spoon = sprite("sugarSpoon");
        letGo(spoon);
        stopSounds();
        k.LockInput(0.6);
        k.HideArrowIndication(1);
        // Picking the empty spoon moved no camera, so there is nothing to undo on that trip.
        if (cup().sugarFilled) cameraBack(1);
        spoon.run(moveTo(0.3, cup().toolHome));
    }

private:
    void sugarIn() {
        for (const char* name : {"sugarBowl", "sugarSpoon"}) {
            Sprite& s = sprite(name);
            s.setVisible(true);
            s.run(moveBy(0.5, aside(-1000)));
        }
        // The delay equals the slide's 0.5, so the hint reads the spoon's position after it has
        // arrived.
        sprite("sugarSpoon").run(sequence(delay(0.5), call([this] {
                                              Sprite& spoon = sprite("sugarSpoon");
                                              hint(spoon.position(), k.P(1114, -614));
                                              spoon.setOpacity(kUsable);
                                          })));
    }

    void scoop(Sprite& spoon) {
        spoon.run(sequence(moveTo(0.2, k.P(1171, -580)), together(rotateTo(0.2, -30), moveTo(0.2, k.P(1171, -560))),
                           delay(0.3), together(rotateTo(0.2, 0), moveTo(0.2, k.P(1171, -550))),
                           moveTo(0.2, k.P(1171, -580)), call([this] {
                               // Set when the scoop is over, just before the spoon is usable
                               // again, so that the next pick sees a full spoon.
                               cup().sugarFilled = true;
                               Sprite& s = sprite("sugarSpoon");
                               hint(s.position(), k.P(776, -589));
                               s.setOpacity(kUsable);
                           })));
        sprite("spoonSugar").run(sequence(delay(0.4), together(fadeTo(0.2, 255), call([this] { play("comb.mp3"); }))));
    }

    void pour(Sprite& spoon) {
        spoon.run(sequence(
            moveTo(0.2, k.P(844, -510)), call([this] {
                Sprite& falling = sprite("sugarPour");
                falling.setVisible(true);
                falling.run(repeatForever(animate({"CupCake_SugarAnim_1.png", "CupCake_SugarAnim_2.png"}, 0.2)));
                play("flour_3sec.mp3");
                // Both fades last 3, the same as the spoon's slow rise, so the sugar leaves the
                // spoon and fills the bowl in the time that the stream is seen.
                sprite("bowlSugar").run(fadeTo(3, 255));
                sprite("spoonSugar").run(fadeTo(3, 0));
                cup().sugarFilled = false;
            }),
            moveBy(3, {0, 10}), call([this] {
                Sprite& falling = sprite("sugarPour");
                falling.setVisible(false);
                falling.stopAllActions();
                doneAtBowl();
                cameraBack(1);
            }),
            moveTo(0.5, k.P(kSugarSpoonHome)), call([this] { k.nextStep(0); })));
    }
};

// Step 5: the fruit plate and the whisk -----------------------------------------------------------

constexpr Vec2 kPlateArrow{767, -580};
/// The close-up that the plate's pick starts.
constexpr Vec2 kPlateCloseUp{10, 100};
constexpr float kPlateZoom = 1.3f;
constexpr float kPlateLowest = -665;
constexpr Vec2 kPlateTips{644, -474};
constexpr Vec2 kFruitIntoBowl{306, 159};  ///< in the plate's space
constexpr int kPlateHeldZ = 5;
constexpr float kWhiskLowest = -638;
// The probe is placed this far below the finger, so that the test is made with the lower part of
// the whisk.
constexpr float kWhiskProbeBelow = 70;
constexpr Rect kWhiskZone{710, -522, 230, 97};
constexpr float kWhiskCountsFrom = 712;
constexpr int kWhiskSounds = 10;  ///< the bowl's tag while the whisk is heard
constexpr int kFirstStage = 10;   ///< the probe's tags while a batter animation of a stage plays
constexpr int kSecondStage = 20;
// The count at which beat() finishes. The second animated stage covers 101 to 200.
constexpr int kWhisked = 201;

/// The batter's picture by the whisking count, up to and with `upTo`.
struct WhiskStage {
    int upTo;
    const char* image;
};
constexpr WhiskStage kWhiskStages[] = {{20, "CupCake_BowlMixing_Animation_2.png"},
                                       {50, "CupCake_BowlMixing_Animation_3.png"},
                                       {70, "CupCake_BowlMixing_Animation_4.png"}};

// The plate is tipped first, and its last action brings in the whisk. The whisking keeps its state
// in tags: the batter's tag counts the moves, the bowl's says that the sound is on, the probe's
// that a batter animation is playing, and the whisk's that it may be picked. Leaving the bowl
// resets the bowl's and the probe's tags but not the count.
class WhiskStep : public CupStep {
public:
    using CupStep::CupStep;

    void enter() override {
        k.SlideToolOut(sprite("sugarBowl"), 0.4, 1000);
        k.SlideToolOut(
            sprite("sugarSpoon"), 0.2, 1000, kExitSound,
            [this] {
                Sprite& plate = sprite("fruitPlate");
                // The camera closes in on the bowl as the plate is taken up: the hand stops where the
                // finger is over the arrow once it has (the way to (775, -606) ends short of it).
                hint(plate.position(),
                     endForCloseUp(k.P(775, -606), arrowDrop(k.P(kPlateArrow)), kPlateCloseUp, kPlateZoom));
                plate.setOpacity(kUsable);
            },
            0.5);
    }

    bool press() override {
        const Vec2 at = k.touch().world;
        Sprite& plate = sprite("fruitPlate");
        if (usable(plate) && hit(plate, at)) {
            play(kPickSound);
            hold(plate, kPlateHeld);
            plate.setZ(kPlateHeldZ);
            k.parkHand();
            k.ShowArrowIndication(-180, k.P(kPlateArrow), 1);
            cup().toolHome = plate.position();
            closeUp(kPlateCloseUp, kPlateZoom);
            return true;
        }
        Sprite& whisk = sprite("whisk");
        // The tag is set at the end of whiskIn, so the whisk can't be caught while it slides in.
        if (whisk.tag() == kArmed && hit(whisk, at)) {
            closeUp({10, 200}, 1.3f);
            k.parkHand();
            play(kPickSound);
            cup().toolHome = whisk.position();
            whisk.setImage("ChoclateMixer_1.png");
            k.recipe().dragItemId = kWhiskHeld;
            whisk.setPosition(at);
            return true;
        }
        return false;
    }

    void drag() override {
        const int held = k.recipe().dragItemId;
        if (held == kPlateHeld)
            dragPlate();
        else if (held == kWhiskHeld)
            dragWhisk();
    }

    void release() override {
        const int held = k.recipe().dragItemId;
        if (held == kPlateHeld) {
            Sprite& plate = sprite("fruitPlate");
            letGo(plate);
            cameraBack(0.5);
            k.LockInput(0.6);
            play(kExitSound);
            k.HideArrowIndication(1);
            plate.run(elasticOut(moveTo(0.5, cup().toolHome), 0.3f));
        } else if (held == kWhiskHeld) {
            // This must come before the whisk's way home is started, because it stops all the
            // whisk's actions and would stop that one too.
            whiskOut();
            k.gameLayer().stopAllActions();
            cameraHome(1);
            k.LockInput(1.5);
            sprite("whisk").run(sequence(moveTo(0.3, cup().toolHome), call([this] {
                                             Sprite& w = sprite("whisk");
                                             w.setZ(1);
                                             w.setImage("ChoclateMixer_1.png");
                                             k.recipe().dragItemId = 0;
                                         })));
        }
    }

private:
    void dragPlate() {
        Sprite& plate = sprite("fruitPlate");
        const Vec2 at = k.touch().world;
        plate.setPosition(atLeastY(k, at, kPlateLowest));
        k.placeProbe(at);
        if (!k.DropTestProbe()) return;
        k.HideArrowIndication(1);
        letGo(plate);
        plate.setOpacity(kUnusable);
        k.parkProbe();
        // The drop point is noted now, since the plate moves to its tipping place first and leaves
        // to the right from the drop point's height.
        const Vec2 dropped = plate.position();
        // The wait of 2 covers what tipFruit starts: with four pieces the last lands at 0.8 + 0.4
        // = 1.2, and the strawberry in the bowl is fully faded in at 1.8.
        plate.run(sequence(moveTo(0.3, k.P(kPlateTips)), rotateTo(0.3, 75), call([this] { tipFruit(); }), delay(2),
                           call([this] {
                               doneAtBowl();
                               cameraBack(0.5);
                           }),
                           rotateTo(0.5, 0), call([this] { play(kExitSound); }),
                           backIn(moveTo(0.5, dropped + Vec2{1000, 0})), hide(), call([this] { whiskIn(); })));
    }

    void tipFruit() {
        sprite("fruitPlate").setZ(1);
        // The target is in the plate's own space, so it holds for the plate as it stands tilted by
        // 75. The pieces follow each other at intervals of 0.2.
        for (int i = 1; i <= cup().chopCount; ++i)
            sprite(fmt::format("plateFruits{}", i))
                .run(sequence(delay(0.2 * i), moveTo(0.4, kFruitIntoBowl), call([this] { play(kPutSound); }), hide()));
        sprite("bowlStrawberry").run(sequence(delay(0.5), fadeTo(1.3, 255)));
    }

    void whiskIn() {
        Sprite& whisk = sprite("whisk");
        whisk.run(sequence(delay(0.5), show(),
                           together(rotateTo(0.3, 0), moveBy(0.3, aside(-1000)), call([this] { play(kExitSound); })),
                           delay(0.5), call([this] {
                               // The batter's sprite becomes opaque together with the arming, so
                               // that beat() has something visible to change from the first
                               // counted move.
                               sprite("bowlBatter").setOpacity(255);
                               sprite("whisk").setTag(kArmed);
                           })));
    }

    /// The whisk out of the bowl: its sound and its beating stop until it is back in.
    void whiskOut() {
        ctx().audio.stopEffect(cup().drillSoundId);
        // With the tag at 0, the next move inside the bowl starts the sound and the beating again.
        // dragWhisk comes here on each move outside, so this may run many times in a row.
        sprite("mixingBowl").setTag(0);
        Sprite& whisk = sprite("whisk");
        whisk.stopAllActions();
        whisk.setImage("ChoclateMixer_1.png");
        sprite("bowlBatter").stopAllActions();
        // A stopped batter animation never reaches the closing call that clears this tag. Left
        // set, it would make beat() return early for the rest of that stage.
        k.probe().setTag(0);
    }

    void dragWhisk() {
        Sprite& whisk = sprite("whisk");
        const Vec2 at = atLeastY(k, k.touch().world, kWhiskLowest);
        whisk.setZ(10);
        whisk.setPosition(at);
        k.setProbeScale(0.5f);
        k.placeProbe({at.x, at.y - kWhiskProbeBelow * k.context().metrics.sy()});
        Sprite& bowl = sprite("mixingBowl");
        // Both tests must hold: the probe below the finger meets the bowl, and the finger itself
        // is in the zone. Outside, the whisk is still held and follows the finger.
        if (!k.probeMeets(bowl) || !onScreen(k, kWhiskZone).contains(at)) {
            whiskOut();
            whisk.setZ(3);
            return;
        }
        // The looped sound and the beating start on the first move inside and not again until
        // whiskOut has cleared the tag. The sound's id is kept because that is how it is stopped.
        if (bowl.tag() != kWhiskSounds) {
            cup().drillSoundId = ctx().play("DrillSound.mp3", true);
            bowl.setTag(kWhiskSounds);
            whisk.run(repeatForever(animate({"ChoclateMixer_2.png", "ChoclateMixer_3.png"}, 0.1)));
        }
        // Left of this line the whisk sounds and beats, but the move adds nothing to the count.
        if (at.x < k.P(kWhiskCountsFrom, 0).x) return;
        whisk.setZ(2);
        Sprite& batter = sprite("bowlBatter");
        const int count = batter.tag() + 1;
        batter.setTag(count);
        beat(batter, count);
    }

    void beat(Sprite& batter, int count) {
        Sprite& probe = k.probe();
        // The first picture covers counts 1 to 20 and stands for the mixed batter, so the separate
        // ingredients are made transparent beneath it. Counts 21 to 50 take the second picture and
        // 51 to 70 the third.
        if (count <= kWhiskStages[0].upTo) {
            batter.setImage(kWhiskStages[0].image);
            for (const char* name : {"bowlFlour", "bowlStrawberry", "bowlSugar", "eggLiquids1", "eggLiquids2"})
                sprite(name).setOpacity(0);
        } else if (count <= kWhiskStages[2].upTo) {
            batter.setImage(count <= kWhiskStages[1].upTo ? kWhiskStages[1].image : kWhiskStages[2].image);
        } else if (count <= 100) {
            // Moves arrive faster than the animation plays. While the tag is set they count but
            // don't start it again, and its last call frees the tag.
            if (probe.tag() == kFirstStage) return;
            probe.setTag(kFirstStage);
            batter.run(
                sequence(animate({"CupCake_BowlMixing_Animation_5.png", "CupCake_BowlMixing_Animation_6.png"}, 0.2),
                         call([this] { k.probe().setTag(0); })));
        } else if (count < kWhisked) {
            if (probe.tag() == kSecondStage) return;
            probe.setTag(kSecondStage);
            // At count 101 an animation of the earlier stage may still be playing. It is stopped
            // so that its frames don't mix with these, and so that its closing call can't clear
            // the tag just set.
            batter.stopAllActions();
            batter.run(
                sequence(animate({"CupCake_BowlMixing_Animation_6.png", "CupCake_BowlMixing_Animation_7.png"}, 0.2),
                         call([this] { k.probe().setTag(0); })));
        } else {
            whisked(batter);
        }
    }

    void whisked(Sprite& batter) {
        cameraHome(1);
        // Ends the hold while the finger may still be down, so later moves can't count past the
        // end.
        k.recipe().dragItemId = 0;
        batter.stopAllActions();
        batter.setImage("CupCake_BowlMixing_Animation_8.png");
        ctx().audio.stopEffect(cup().drillSoundId);
        doneAtBowl();
        Sprite& whisk = sprite("whisk");
        // The beating repeats without end and has to stop before the resting picture is set, or
        // its next frame would replace it.
        whisk.stopAllActions();
        whisk.setImage("ChoclateMixer_1.png");
        whisk.setZ(1);
        // The station changes from the last call, after the whisk has gone home, slid out to the
        // right and been hidden, with a pause of 0.5.
        whisk.run(sequence(moveTo(0.3, cup().toolHome), call([this] {
                               Sprite& w = sprite("whisk");
                               w.setTag(kIdle);
                               w.setVisible(true);
                               w.setScale(k.U());
                           }),
                           delay(0.2),
                           together(rotateTo(0.3, 0), moveBy(0.3, aside(1000)), call([this] { play(kExitSound); })),
                           hide(), delay(0.5), call([this] { k.goToNextStation(); })));
    }
};

}  // namespace

// These functions are the way in to the step classes, which are local to this unit. The caller
// owns the returned step and must keep the view alive as long as the step, which holds a reference
// to it.
std::unique_ptr<Step> strawberryStep(CupCakeMakingView& v) { return std::make_unique<StrawberryStep>(v); }
std::unique_ptr<Step> eggStep(CupCakeMakingView& v) { return std::make_unique<EggStep>(v); }
std::unique_ptr<Step> flourStep(CupCakeMakingView& v) { return std::make_unique<FlourStep>(v); }
std::unique_ptr<Step> siftStep(CupCakeMakingView& v) { return std::make_unique<SiftStep>(v); }
std::unique_ptr<Step> sugarStep(CupCakeMakingView& v) { return std::make_unique<SugarStep>(v); }
std::unique_ptr<Step> whiskStep(CupCakeMakingView& v) { return std::make_unique<WhiskStep>(v); }

}  // namespace station
