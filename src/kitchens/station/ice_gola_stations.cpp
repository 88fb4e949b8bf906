// The ice gola's stations: the machine that shaves the ice, the shapes it is pressed into, and the
// colours poured over it before decoration.

#include <fmt/format.h>

#include <algorithm>

#include "app/scene_kit.h"
#include "kitchens/station/ice_gola_maker_view.h"
#include "kitchens/station/station_step.h"
#include "kitchens/steps/step_kit.h"

namespace station {

using namespace eng;
using namespace kitchen;

namespace {

// Tints the shapes and bottles once a choice is confirmed, to show that they are out of play.
constexpr Color3 kGreyed{220, 220, 220};
// The layout has one row for each number up to this; the view keeps a count of its own for the
// same bottles, and the two must agree.
constexpr int kBottles = 10;
constexpr int kShapes = 5;

/// What an ice-gola station needs of its kitchen.
class GolaStation : public StationStep {
public:
    explicit GolaStation(IceGolaMakerView& v) : StationStep(v, v.layout()), v_(v) {}

protected:
    // The state lives in the view and outlasts a station: the shape chosen at station 1 names the
    // colour pictures at station 2 and the topping of category 3.
    GolaState& gola() { return v_.gola(); }
    /// The completion of a piece of work at a sprite.
    void doneAt(const Node& n) { done(n.position()); }
    /// The station's tools slide in from 1000 away; `then` runs when the last has arrived.
    void slideIn(std::initializer_list<const char*> names, float by, std::function<void()> then) {
        // The moves are relative, so this suits tools still waiting at their set-up place; a
        // second call would carry them 1000 too far. The slides all take 0.5 seconds, and the
        // callback hangs on the last name in the list, so with an empty list it would not run.
        play(kEnterSound);
        std::size_t i = 0;
        for (const char* name : names) {
            Sprite& s = sprite(name);
            s.setVisible(true);
            const bool last = ++i == names.size();
            s.run(sequence(elasticOut(moveBy(0.5, {by, 0})), call(last ? then : std::function<void()>{})));
        }
    }

    IceGolaMakerView& v_;
};

// Station 0: the machine ------------------------------------------------------------------------

constexpr int kHandleHeld = 1;
// The held ids 1 to 4 differ across the three stations, so a drag can tell from dragItemId whether
// the held thing is its own.
constexpr int kTrayHeld = 2;
constexpr Vec2 kHandleFirstHint{873, -723};
// Spans x 808 to 908 and y -782 to -682. The first hint at (873, -723) ends inside it, and the
// handle's lowest height of -770 still lets it reach the slot.
constexpr Rect kHandleSlot{808, -782, 100, 100};
constexpr Vec2 kHandleFitted{912, -689};
constexpr Vec2 kFillReady{575, -559};
constexpr Vec2 kCrankHint{581, -401};
constexpr float kHandleLowest = -770;
constexpr float kTrayLowest = -835;
constexpr int kIceLayers = 8;

// The handle is used twice. It first goes into the slot, which brings in the tray; the tray is set
// on the hidden iceFill, which then appears and sinks into place; only then does handleFitted turn
// true and the handle go onto the crank. A tap on the crank shaves the ice and leads to the next
// station. At each stage the code makes just the next tool usable, and that keeps the order.
class MachineStation : public GolaStation {
public:
    using GolaStation::GolaStation;

    // The handle becomes usable after its slide, because press records its position as the home to
    // return to, and a pick on the way would record a wrong one.
    void enter() override {
        slideIn({"machineBody", "machinePlate", "machineFront", "handle"}, 1000, [this] {
            Sprite& handle = sprite("handle");
            hint(handle.position(), k.P(kHandleFirstHint));
            handle.setOpacity(kUsable);
        });
    }

    bool press() override {
        const Vec2 at = k.touch().world;
        for (auto [name, id] : {std::pair{"handle", kHandleHeld}, std::pair{"iceTray", kTrayHeld}}) {
            Sprite& tool = sprite(name);
            if (!usable(tool) || !hit(tool, at)) continue;
            play(kPickSound);
            hold(tool, id);
            // In front of machineFront, which stands at z 2; the handle goes back to 0 when it is
            // home or fitted.
            tool.setZ(5);
            k.parkHand();
            gola().toolHome = tool.position();
            return true;
        }
        Sprite& crank = sprite("crank");
        if (usable(crank) && hit(crank, at)) {
            turnCrank(crank);
            return true;
        }
        return false;
    }

    // The tool follows the finger but not below its lowest height, and the probe follows the tool,
    // so contact is tested at the tool and not at the raw touch.
    void drag() override {
        const int held = k.recipe().dragItemId;
        if (held != kHandleHeld && held != kTrayHeld) return;
        Sprite& tool = sprite(held == kHandleHeld ? "handle" : "iceTray");
        const Vec2 at = atLeastY(k, k.touch().world, held == kHandleHeld ? kHandleLowest : kTrayLowest);
        tool.setPosition(at);
        k.placeProbe(at);
        if (held == kHandleHeld)
            dragHandle(tool);
        else
            dragTray(tool);
    }

    void release() override {
        const int held = k.recipe().dragItemId;
        if (held != kHandleHeld && held != kTrayHeld) return;
        const bool handle = held == kHandleHeld;
        Sprite& tool = sprite(handle ? "handle" : "iceTray");
        letGo(tool);
        // Longer than the way home: the handle needs 0.5 + 0.3 = 0.8 seconds and the tray 0.5, so
        // neither is picked up again before it rests at toolHome.
        k.LockInput(handle ? 0.9 : 0.6);
        play(kToolSound);
        if (handle) {
            tool.run(sequence(moveTo(0.5, gola().toolHome), call([&tool] { tool.setZ(0); }), jumpBy(0.3, {0, 0}, 50, 1),
                              call([this] { handleHint(); })));
        } else {
            tool.run(sequence(moveTo(0.5, gola().toolHome),
                              call([this] { hint(sprite("iceTray").position(), sprite("iceFill").position()); })));
        }
    }

private:
    void handleHint() {
        const Vec2 from = sprite("handle").position();
        hint(from, gola().handleFitted ? sprite("crank").position() : k.P(kHandleFirstHint));
    }

    // Before handleFitted is set the target is a fixed slot, compared on screen with the probe's
    // box; after it, the target is the crank. The tool is let go before the fitting animation
    // starts, so that the finger no longer pulls against it. The tray comes in 0.3 + 0.5 + 0.5 =
    // 1.3 seconds after the slot is reached.
    void dragHandle(Sprite& handle) {
        if (!gola().handleFitted) {
            if (!k.probe().boundingBox().intersects(onScreen(k, kHandleSlot))) return;
            letGo(handle);
            handle.setOpacity(kUnusable);
            handle.run(sequence(moveTo(0.3, k.P(kHandleFitted)), jumpBy(0.5, {0, 0}, 50, 2), call([this] {
                                    Sprite& h = sprite("handle");
                                    doneAt(h);
                                    h.setZ(0);
                                }),
                                delay(0.5), call([this] { trayIn(); })));
            return;
        }
        // The crank is still hidden here and serves as the target. On contact the handle is hidden
        // and parked, and the crank sprite takes over its part in the picture.
        Sprite& crank = sprite("crank");
        if (!k.probeMeets(crank)) return;
        letGo(handle);
        handle.setOpacity(kUnusable);
        handle.setVisible(false);
        handle.setPosition(kParked);
        crank.setVisible(true);
        doneAt(crank);
        showTapHand(k.P(kCrankHint));
        crank.setOpacity(kUsable);
    }

    void trayIn() {
        play(kEnterSound);
        for (const char* name : {"trayPanel", "iceTray"}) {
            Sprite& s = sprite(name);
            s.setVisible(true);
            s.run(backOut(moveBy(0.5, {-1000, 0})));
        }
        // Runs beside the slide started above and waits just as long, so the hint starts from the
        // tray's final position, x 1150, and not from a point on the way.
        sprite("iceTray").run(sequence(delay(0.5), call([this] {
                                           Sprite& tray = sprite("iceTray");
                                           hint(tray.position(), sprite("iceFill").position());
                                           tray.setOpacity(kUsable);
                                       })));
    }

    // The hidden iceFill marks where the tray belongs. After the landing the tray is hidden and
    // parked, and iceFill appears in its stead and sinks from (575, -455) to (575, -559).
    void dragTray(Sprite& tray) {
        Sprite& fill = sprite("iceFill");
        if (!k.probeMeets(fill)) return;
        letGo(tray);
        tray.setOpacity(kUnusable);
        tray.run(sequence(moveTo(0.3, fill.position()), jumpBy(0.5, {0, 0}, 50, 1), call([this] {
                              play(kExitSound);
                              Sprite& panel = sprite("trayPanel");
                              panel.run(sequence(moveBy(0.5, {1000, 0}), hide()));
                              Sprite& t = sprite("iceTray");
                              t.setVisible(false);
                              t.setPosition(kParked);
                              Sprite& ice = sprite("iceFill");
                              ice.setVisible(true);
                              ice.run(sequence(moveTo(0.5, k.P(kFillReady)), call([this] {
                                                   doneAt(sprite("iceFill"));
                                                   // Set before the handle becomes usable again, so
                                                   // that the next drag looks for the crank and not for
                                                   // the slot.
                                                   gola().handleFitted = true;
                                                   Sprite& handle = sprite("handle");
                                                   hint(handle.position(), sprite("crank").position());
                                                   handle.setOpacity(kUsable);
                                               })));
                          })));
    }

    // Made unusable first, so that a second tap cannot start the machine again. The crank, the
    // stream and the sound loop without an end of their own; the filling of iceFill is the clock
    // that stops them.
    void turnCrank(Sprite& crank) {
        play(kPickSound);
        hideTapHand();
        crank.setOpacity(kUnusable);
        std::vector<std::string> turning;
        for (int i = 1; i <= 8; ++i) turning.push_back(fmt::format("IceGola_Use_HandleAnim_{}.png", i));
        crank.run(repeatForever(animate(turning, 0.1)));
        ctx().play("GolaMachine.mp3", true);
        Sprite& flow = sprite("iceFlow");
        flow.setVisible(true);
        flow.run(repeatForever(animate({"IceGola_IceFlaw_Anim_1.png", "IceGola_IceFlaw_Anim_2.png"}, 0.2)));
        // Each layer starts when the one before it is solid: layer 8 begins after 0.6 * 7 = 4.2
        // seconds and is full at 4.8.
        for (int layer = 1; layer <= kIceLayers; ++layer)
            sprite(fmt::format("iceLayer{}", layer)).run(sequence(delay(0.6 * (layer - 1)), fadeTo(0.6, 255)));
        std::vector<std::string> filling;
        for (int i = 1; i <= 8; ++i) filling.push_back(fmt::format("IceGola_Use_Ice_{}.png", i));
        // The sequence goes on after iceFill is hidden, since its last call leads to the next
        // station; stopping this sprite's actions in between would leave the kitchen at the
        // machine. Stopping the sound ends all effects, so it comes before doneAt.
        sprite("iceFill").run(sequence(animate(filling, 0.8), call([this] {
                                           sprite("iceFill").setVisible(false);
                                           ctx().audio.stopAllEffects();
                                           Sprite& f = sprite("iceFlow");
                                           f.stopAllActions();
                                           f.setVisible(false);
                                           sprite("crank").stopAllActions();
                                           doneAt(sprite("iceLayer1"));
                                       }),
                                       delay(0.8), call([this] { k.goToNextStation(); })));
    }
};

// Station 1: the shapes ---------------------------------------------------------------------------

constexpr int kToolHeld = 3;
constexpr Vec2 kShapeTapHint{1306, 102};
/// The press counts only with the finger right of x 1020 and the probe on the block: the hand
/// ends there, inside the work (at (926, 57) it would stop short of it).
constexpr Vec2 kPressHintTo{1120, 20};
constexpr Vec2 kPressHintFrom{-50, 30};  ///< from the tool
constexpr Vec2 kToolFromTouch{80, -50};
// The probe works up and to the left of the finger. In plain layout numbers a finger at (1057,
// -75) puts the probe on the block's centre (922, 45) and the tool at (1137, -125), so tool and
// block stay visible beside the hand.
constexpr Vec2 kProbeFromTouch{-135, 120};
constexpr float kToolLowest = -98;
constexpr float kPressFromX = 1020;
constexpr float kPressProbeScale = 0.2f;
// Longer than the tool's wobble of 2 * (0.2 + 0.1) = 0.6 seconds, so one wobble ends before the
// next begins.
constexpr double kCrackEvery = 0.78;
constexpr int kPressed = 200;
// Out of 255, so the tool is still plainly seen while it slides away.
constexpr std::uint8_t kSpent = 250;

/// The block's picture by the presses counted.
struct PressFrame {
    int from;
    const char* image;
};
// Each picture is set in a window of three counts, for instance at 10, 11 and 12, and then left
// alone until the next window at 50. As the count grows by one, no window is jumped over.
constexpr PressFrame kPressFrames[] = {{10, "IceGola_S2_GolaAnim_2.png"},
                                       {50, "IceGola_S2_GolaAnim_3.png"},
                                       {100, "IceGola_S2_GolaAnim_4.png"},
                                       {150, "IceGola_S2_GolaAnim_5.png"},
                                       {200, "IceGola_S2_GolaAnim_6.png"}};

// A shape may be changed as often as the player likes until Done is tapped; after that the shapes
// are closed and the press tool slides in. Holding the tool against the block raises the count in
// GolaState, and at 200 the tool leaves and the next station follows.
class ShapeStation : public GolaStation {
public:
    using GolaStation::GolaStation;

    void enter() override {
        slideIn({"golaPlate", "golaBlock"}, 1000, [this] {
            if (!k.orderMode()) showTapHand(k.P(kShapeTapHint));
            if (k.orderMode()) k.hud().OrderBookShow();
            for (int s = 1; s <= kShapes; ++s) shape(s).setOpacity(kUsable);
        });
    }

    // Done is tested first, then the tool, then the shapes. While the tool is held its picture
    // changes and the probe shrinks, so that touching the block takes a closer aim; release puts
    // the other picture back once the tool is home.
    bool press() override {
        const Vec2 at = k.touch().world;
        Sprite& confirm = sprite("shapeDone");
        if (usable(confirm) && confirm.visible() && hit(confirm, at)) {
            confirmShape(confirm);
            return true;
        }
        Sprite& tool = sprite("pressTool");
        if (usable(tool) && hit(tool, at)) {
            play(kPickSound);
            k.parkHand();
            hold(tool, kToolHeld);
            k.setProbeScale(kPressProbeScale);
            tool.setImage("IceGola_Tool.png");
            gola().toolHome = tool.position();
            return true;
        }
        for (int s = 1; s <= kShapes; ++s)
            if (usable(shape(s)) && hit(shape(s), at)) {
                chooseShape(s);
                return true;
            }
        return false;
    }

    void drag() override {
        if (k.recipe().dragItemId != kToolHeld) return;
        Sprite& tool = sprite("pressTool");
        const Vec2 at = atLeastY(k, k.touch().world, kToolLowest);
        tool.setPosition(at + kToolFromTouch);
        k.placeProbe(at + kProbeFromTouch);
        Sprite& block = sprite("golaBlock");
        if (at.x <= k.P(kPressFromX, 0).x || !k.probeMeets(block)) return;
        Sprite& probe = k.probe();
        // The delay put on the probe is the clock for the effects: as long as it runs, presses are
        // still counted but give no new crack.
        if (!probe.runsAnyAction()) {
            // The crack and the shake come at most so often, however fast the presses.
            probe.run(delay(kCrackEvery));
            play("IceCrackSound.mp3");
            tool.run(repeat(sequence(backOut(rotateBy(0.2, -10)), rotateBy(0.1, 10)), 2));
            v_.layout().burst("crackBurst").start();
        }
        // Counts drag calls that pass both tests, not separate strokes. The number is kept when
        // the tool is let go, so the player can rest and carry on.
        const int n = ++gola().presses;
        for (const PressFrame& f : kPressFrames)
            if (n >= f.from && n <= f.from + 2) block.setImage(f.image);
        if (n < kPressed) return;
        doneAt(block);
        letGo(tool);
        tool.setOpacity(kSpent);
        // 0.2 + 0.5 + 0.8 = 1.5 seconds pass between the last press and the next station.
        tool.run(sequence(delay(0.2), call([this] { play(kExitSound); }), backIn(moveBy(0.5, {1000, 0})), hide(),
                          delay(0.8), call([this] { k.goToNextStation(); })));
    }

    void release() override {
        if (k.recipe().dragItemId != kToolHeld) return;
        Sprite& tool = sprite("pressTool");
        tool.stopAllActions();
        letGo(tool);
        k.LockInput(0.9);
        play(kToolSound);
        tool.run(sequence(moveTo(0.5, gola().toolHome), call([this] {
                              sprite("pressTool").setImage("IceGola_PnlTool.png");
                              pressHint();
                          })));
    }

private:
    Sprite& shape(int s) const { return sprite(fmt::format("shape{}", s)); }
    void pressHint() { hint(sprite("pressTool").position() + kPressHintFrom, k.P(kPressHintTo)); }

    // All five are made usable before the chosen one is closed, so the shape picked earlier can be
    // chosen again and a repeated tap on the present one does nothing. The lock of 0.6 seconds
    // covers the two scalings of 0.3. The shape also goes into the pictures for the block, the
    // plate and its colour layer, so that the later station finds them ready.
    void chooseShape(int s) {
        GolaState& g = gola();
        play(kPickSound);
        g.shape = s;
        ctx().state.RankItem[10] = s;
        for (int i = 1; i <= kShapes; ++i) shape(i).setOpacity(kUsable);
        Sprite& chosen = shape(s);
        chosen.setOpacity(kUnusable);
        sprite("shapeDone").setVisible(true);
        chosen.run(sequence(elasticOut(scaleTo(0.3, 0.9f * k.U())), scaleTo(0.3, k.U())));
        hideTapHand();
        k.LockInput(0.6);
        ParticleSystem& burst = v_.layout().burst("shapeBurst");
        burst.setPosition(sprite("golaBlock").position());
        burst.start();
        play("particle 1.mp3");
        sprite("golaShape").setImage(fmt::format("IceGola_S2_Shap_{}.png", s));
        sprite("decoGola").setImage(fmt::format("IceGola_Deco_Use_Gola_{}.png", s));
        sprite("decoColour").setImage(fmt::format("IceGola_Deco_Use_Color_{}_1.png", s));
    }

    void confirmShape(Sprite& confirm) {
        play(kPickSound);
        if (k.orderMode()) k.hud().OrderBookHide();
        confirm.setOpacity(kUnusable);
        confirm.setVisible(false);
        for (int s = 1; s <= kShapes; ++s) {
            // The stop has to come before the tint, or it would cancel the tint as well.
            shape(s).stopAllActions();
            shape(s).run(tintTo(1, kGreyed));
            shape(s).setOpacity(kUnusable);
        }
        play(kEnterSound);
        Sprite& tool = sprite("pressTool");
        tool.setVisible(true);
        // The tool is made usable only after the slide, as its position at pick-up becomes its
        // home.
        tool.run(sequence(elasticOut(moveBy(0.5, {1000, 0})), call([this] {
                              pressHint();
                              sprite("pressTool").setOpacity(kUsable);
                          })));
    }
};

// Station 2: the colours ------------------------------------------------------------------------

constexpr int kBottleHeld = 4;
constexpr float kBottleLowest = -375;
// Spans x 2110 to 2280 and y -305 to -209, just over the plate at (2198, -335); the lowest height
// of a bottle, -375, leaves the whole zone within reach.
constexpr Rect kPourZone{2110, -305, 170, 96};
constexpr Vec2 kPouring{2321, -4};
constexpr float kPourTilt = -100;
// Times both the fade of the colour and the wait before the bottle is righted, so the colour is
// full when the stream stops.
constexpr double kPour = 6;
constexpr int kHeldBottleZ = 10;
constexpr int kFirstHighBottle = 8;

// Bottles can be poured one after another until Done is tapped. decoColour carries the colour
// being poured, and decoGola under it keeps the result of earlier pours. Picking a bottle hides
// Done and a finished pour shows it again, so a bottle put back without pouring does not bring it
// back.
class ColourStation : public GolaStation {
public:
    using GolaStation::GolaStation;

    void enter() override {
        play(kEnterSound);
        Sprite& plate = sprite("decoPlate");
        plate.setVisible(true);
        // The plate is put straight into place without a slide, from x 1198 to 2198. The hint
        // below reads its position, so this must come first.
        plate.setPosition(plate.position() + Vec2{1000, 0});
        if (!k.orderMode()) plateHint(3);
        if (k.orderMode()) k.hud().OrderBookShow();
        for (int b = 1; b <= kBottles; ++b) bottle(b).setOpacity(kUsable);
    }

    bool press() override {
        const Vec2 at = k.touch().world;
        Sprite& confirm = sprite("colourDone");
        if (usable(confirm) && confirm.visible() && hit(confirm, at)) {
            confirmColour(confirm);
            return true;
        }
        for (int b = 1; b <= kBottles; ++b)
            if (usable(bottle(b)) && hit(bottle(b), at)) {
                pickBottle(b);
                return true;
            }
        return false;
    }

    // pickBottle stored the held bottle's number in colour, so this finds the right sprite. Once
    // the probe meets the zone, pour lets the bottle go and the animation takes over.
    void drag() override {
        if (k.recipe().dragItemId != kBottleHeld) return;
        const int b = gola().colour;
        Sprite& held = bottle(b);
        const Vec2 at = atLeastY(k, k.touch().world, kBottleLowest);
        held.setPosition(at);
        k.placeProbe(at);
        if (!k.probe().boundingBox().intersects(onScreen(k, kPourZone))) return;
        pour(held, b);
    }

    void release() override {
        if (k.recipe().dragItemId != kBottleHeld) return;
        const int b = gola().colour;
        Sprite& held = bottle(b);
        held.stopAllActions();
        letGo(held);
        k.LockInput(0.9);
        play(kToolSound);
        held.run(sequence(moveTo(0.5, gola().toolHome), call([this, b] {
                              rest(b);
                              if (!k.orderMode()) plateHint(b);
                          })));
    }

private:
    Sprite& bottle(int b) const { return sprite(fmt::format("bottle{}", b)); }
    void plateHint(int b) { hint(bottle(b).position(), sprite("decoPlate").position()); }

    /// A bottle back in its row: the last three stand in front of one another.
    void rest(int b) {
        if (b >= kFirstHighBottle) {
            // Gives bottles 8, 9 and 10 the z values 3, 4 and 5 together, so that their overlap is
            // right whichever of them came back.
            for (int i = kFirstHighBottle; i <= kBottles; ++i) bottle(i).setZ(3 + i - kFirstHighBottle);
        } else {
            bottle(b).setZ(0);
        }
    }

    void pickBottle(int b) {
        GolaState& g = gola();
        play(kPickSound);
        g.colour = b;
        ctx().state.RankItem[16] = b;
        k.parkHand();
        Sprite& picked = bottle(b);
        g.toolHome = picked.position();
        k.LockInput(0.4);
        sprite("colourDone").setVisible(false);
        // A colour already poured stays under the next one.
        Sprite& colour = sprite("decoColour");
        // Copies the finished colour down before the upper layer is cleared. With shape 2, bottle
        // 4 poured and bottle 7 picked, decoGola takes IceGola_Deco_Use_Color_2_4.png and the
        // upper layer waits at opacity 0 with Color_2_7. If bottle 7 goes back unpoured, the next
        // pick finds opacity 0 and leaves decoGola as it is, so the earlier colour is not lost.
        if (colour.opacity() == 255) sprite("decoGola").setImage(colour.image());
        colour.setOpacity(0);
        colour.setImage(fmt::format("IceGola_Deco_Use_Color_{}_{}.png", g.shape, b));
        hold(picked, kBottleHeld);
        picked.setZ(kHeldBottleZ);
    }

    void pour(Sprite& held, int b) {
        letGo(held);
        held.setOpacity(kUnusable);
        // No other bottle can be picked until this one is home; a pick would overwrite toolHome
        // and colour while the pour still needs them.
        for (int i = 1; i <= kBottles; ++i) bottle(i).setOpacity(kUnusable);
        Sprite& stream = sprite("pourStream");
        stream.setImage(fmt::format("IceGola_BottolColor_Liq_{}_1.png", b));
        stream.run(repeatForever(animate(
            {fmt::format("IceGola_BottolColor_Liq_{}_1.png", b), fmt::format("IceGola_BottolColor_Liq_{}_2.png", b)},
            0.1)));
        // Moving and tilting take 0.3 + 0.5 = 0.8 seconds, and the stream, already animated, is
        // shown only then. With the pour the whole runs 6.8 seconds.
        held.run(sequence(moveTo(0.3, k.P(kPouring)), backOut(rotateBy(0.5, kPourTilt)), call([this, b] {
                              sprite("pourStream").setVisible(true);
                              bottle(b).setImage(fmt::format("IceGola_ColorBottol_{}_2.png", b));
                              ctx().play("liquid_3sec.mp3", true);
                              sprite("decoColour").run(fadeTo(kPour, 255));
                          }),
                          delay(kPour), call([this, b] { poured(b); })));
    }

    // Stops the looping stream and sound, then turns the bottle upright, changes its picture back
    // and sends it home. The bottles and Done come back in the last call, when the bottle stands
    // in its row again.
    void poured(int b) {
        Sprite& stream = sprite("pourStream");
        stream.setVisible(false);
        stream.stopAllActions();
        ctx().audio.stopAllEffects();
        doneAt(sprite("decoPlate"));
        Sprite& held = bottle(b);
        held.stopAllActions();
        held.run(sequence(backOut(rotateTo(0.5, 0)), call([this, b] {
                              bottle(b).setImage(fmt::format("IceGola_ColorBottol_{}_1.png", b));
                              play(kToolSound);
                          }),
                          moveTo(0.5, gola().toolHome), call([this, b] {
                              rest(b);
                              for (int i = 1; i <= kBottles; ++i) bottle(i).setOpacity(kUsable);
                              sprite("colourDone").setVisible(true);
                          })));
    }

    // Does not go on to the next station: the camera's station stays the same while the plate is
    // decorated, and the view moves on afterwards.
    void confirmColour(Sprite& confirm) {
        play(kPickSound);
        confirm.setOpacity(kUnusable);
        confirm.setVisible(false);
        if (k.orderMode()) k.hud().OrderBookHide();
        for (int b = 1; b <= kBottles; ++b) {
            bottle(b).stopAllActions();
            bottle(b).run(tintTo(1, kGreyed));
            bottle(b).setOpacity(kUnusable);
        }
        v_.beginDecoration();
    }
};

}  // namespace

// The station classes are local to this source, so these functions are how the view gets them.
// Each step keeps a reference to the kitchen, which must outlive it.
std::unique_ptr<Step> machineStation(IceGolaMakerView& kitchen) { return std::make_unique<MachineStation>(kitchen); }
std::unique_ptr<Step> shapeStation(IceGolaMakerView& kitchen) { return std::make_unique<ShapeStation>(kitchen); }
std::unique_ptr<Step> colourStation(IceGolaMakerView& kitchen) { return std::make_unique<ColourStation>(kitchen); }

}  // namespace station
