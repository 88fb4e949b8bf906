// The cupcake's second and third stations: the batter poured into the piping bag, which is closed,
// tied and coloured; then piped into the liners on the tray, which is baked in the oven.

#include <fmt/format.h>

#include <algorithm>

#include "app/scene_kit.h"
#include "engine/bar.h"
#include "kitchens/station/cupcake_making_view.h"
#include "kitchens/station/station_step.h"
#include "kitchens/steps/step_kit.h"

namespace station {

using namespace eng;
using namespace kitchen;

namespace {

constexpr Color3 kTint{110, 69, 248};
constexpr Color3 kWhite{255, 255, 255};
// How far a touch may travel and still count as a tap on a colour. At 10 or more, pickColour()
// takes it for a scroll of the list.
constexpr float kTapDistance = 10;
constexpr int kColours = 10;

/// What a station of the cupcake needs of its kitchen.
class CupStation : public StationStep {
public:
    // The base class knows the view only as a kitchen. The typed reference is kept beside it for
    // what the cupcake adds: the shared state, the colour list and the close-ups.
    explicit CupStation(CupCakeMakingView& v) : StationStep(v, v.layout()), v_(v) {}

protected:
    CupState& cup() { return v_.cup(); }
    /// A lower bound on the touch's height that scales with the width, as the stations' do.
    Vec2 atLeastWideY(Vec2 at, float y) const { return {at.x, std::max(at.y, y * k.context().metrics.sx())}; }
    /// The bag in its glass stretches one way, then the other.
    void squashBag() { sprite("bagLayers1").run(squash()); }
    void doneAtBag() { done(sprite("bagLayers1").position()); }

    CupCakeMakingView& v_;
};

// Station 1: the piping bag -----------------------------------------------------------------------

constexpr Vec2 kBowlAtBag{1019, 7};
constexpr Vec2 kBowlHint{623, 224};
constexpr Vec2 kBowlArrow{622, 226};
constexpr Vec2 kBowlPours{777, 321};
// Passed through atLeastWideY(), so the floor moves with the screen's width: with sx() at 2, the
// bowl stops at -100 instead of -50.
constexpr float kBowlLowest = -50;
constexpr Vec2 kGlassTap{630, 90};
constexpr Vec2 kRibbonHome{960, -44};
constexpr Vec2 kRibbonHint{633, 199};
constexpr Vec2 kRibbonArrow{630, 223};
constexpr Vec2 kRibbonBurst{633, 198};
constexpr float kRibbonLowest = -117;
constexpr int kHeldZ = 5;
constexpr int kGlassFrames = 20;

// The station is a chain in which each stage opens the next by setting a sprite to kUsable: bowl,
// glass, ribbon. The colour panel comes after the ribbon, and pickColour() then reveals the button
// that ends the station. A stage that forgets to open its successor leaves the player stuck.
class BagStation : public CupStation {
public:
    using CupStation::CupStation;

    /// The camera has come down to the glass, with the bowl beside it.
    void enter() override {
        Sprite& bowl = sprite("mixingBowl");
        bowl.setOpacity(kUsable);
        hint(bowl.position(), k.P(kBowlHint));
    }

    // The sprites are tried in the order of the stages, and the first one hit takes the touch. The
    // result is true when the press was used and false when it fell on nothing that is open.
    bool press() override {
        const Vec2 at = k.touch().world;
        Sprite& bowl = sprite("mixingBowl");
        if (usable(bowl) && hit(bowl, at)) {
            play(kPickSound);
            hold(bowl, kBowlHeld);
            k.parkHand();
            k.ShowArrowIndication(-180, k.P(kBowlArrow), 1);
            bowl.setZ(kHeldZ);
            bowl.setImage("FloarBowal_Back_2.png");
            return true;
        }
        Sprite& glass = sprite("batterGlass");
        if (usable(glass) && hit(glass, at)) {
            closeBag(glass);
            return true;
        }
        Sprite& ribbon = sprite("ribbonPanel");
        if (usable(ribbon) && hit(ribbon, at)) {
            play(kPickSound);
            hold(ribbon, kRibbonHeld);
            k.parkHand();
            k.ShowArrowIndication(-180, k.P(kRibbonArrow), 1);
            ribbon.setZ(kHeldZ);
            ribbon.setImage("CupCake_Move_Ribin.png");
            return true;
        }
        Sprite& confirm = sprite("colourDoneButton");
        // Being usable is not enough here: the button is made visible by pickColour(), so the
        // station can't be confirmed before a colour has been tapped.
        if (confirm.visible() && usable(confirm) && hit(confirm, at)) {
            colourDone(confirm);
            return true;
        }
        return false;
    }

    void drag() override {
        const int held = k.recipe().dragItemId;
        // Bowl and ribbon share one drag path and differ in sprite, floor and what happens on the
        // drop. Any other held number is ignored.
        if (held != kBowlHeld && held != kRibbonHeld) return;
        const bool bowl = held == kBowlHeld;
        Sprite& tool = sprite(bowl ? "mixingBowl" : "ribbonPanel");
        const Vec2 at = atLeastWideY(k.touch().world, bowl ? kBowlLowest : kRibbonLowest);
        tool.setPosition(at);
        // The probe follows the clamped position, not the raw touch, so the drop test agrees with
        // where the tool is drawn.
        k.placeProbe(at);
        // The drop happens during the drag, as soon as the probe meets its target, and doesn't
        // wait for the finger to lift.
        if (!k.DropTestProbe()) return;
        k.HideArrowIndication(1);
        k.parkHand();
        k.parkProbe();
        letGo(tool);
        if (bowl)
            dropBowl(tool);
        else
            tie(tool);
    }

    void release() override {
        const int held = k.recipe().dragItemId;
        if (held != kBowlHeld && held != kRibbonHeld) return;
        const bool bowl = held == kBowlHeld;
        Sprite& tool = sprite(bowl ? "mixingBowl" : "ribbonPanel");
        letGo(tool);
        play(kExitSound);
        // The lock outlasts the 0.5 second flight home by a tenth, which leaves time for the
        // callback to restore the resting image, the hint and the opacity.
        k.LockInput(0.6);
        k.HideArrowIndication(1);
        tool.setVisible(true);
        // The callback runs after release() has returned, so it captures the flag by value and
        // looks the sprite up again by name.
        tool.run(sequence(backOut(moveTo(0.5, k.P(bowl ? kBowlAtBag : kRibbonHome))), call([this, bowl] {
                              Sprite& t = sprite(bowl ? "mixingBowl" : "ribbonPanel");
                              t.setImage(bowl ? "FloarBowal_Back_1.png" : "CupCake_Pnl_Ribin.png");
                              hint(t.position(), k.P(bowl ? kBowlHint : kRibbonHint));
                              t.setOpacity(kUsable);
                          })));
    }

private:
    void dropBowl(Sprite& bowl) {
        // Set before the moves begin, so the bowl can't be picked up again while it tilts and
        // pours. Pouring starts after one second: half for the move, half for the turn.
        bowl.setOpacity(kUnusable);
        bowl.run(sequence(moveTo(0.5, k.P(kBowlPours)), backOut(rotateTo(0.5, -45)), call([this] { pour(); })));
    }

    void pour() {
        sprite("mixingBowl").setZ(0);
        Sprite& stream = sprite("pourStream");
        stream.setZ(0);
        ctx().play("liquid_3sec.mp3", true);
        Sprite& inGlass = sprite("glassBatter");
        inGlass.setVisible(true);
        stream.setVisible(true);
        stream.run(repeatForever(animate({"CupCake_Bowl_Liq_Flow_1.png", "CupCake_Bowl_Liq_Flow_2.png"}, 0.1)));
        // The 20 second fade is cut short: filled() stops it once the last picture of the glass
        // has shown, so the bowl leaves with part of its batter still visible.
        sprite("bowlBatter").run(fadeTo(20, 0));
        std::vector<std::string> rising;
        for (int i = 1; i <= kGlassFrames; ++i) rising.push_back(fmt::format("CupCake_Glass_Liq_{}.png", i));
        // The rising pictures set the length of the pour. The stream repeats without end and
        // relies on filled() to stop it.
        inGlass.run(sequence(animate(rising, 0.2), call([this] { filled(); })));
    }

    void filled() {
        sprite("bowlBatter").stopAllActions();
        // This stops every effect that is playing, not just the sound of the pour.
        ctx().audio.stopAllEffects();
        Sprite& stream = sprite("pourStream");
        stream.stopAllActions();
        stream.setVisible(false);
        done(sprite("glassBatter").position());
        // The glass opens for a tap only after the bowl has turned upright, slid off and been
        // hidden.
        sprite("mixingBowl")
            .run(sequence(backOut(rotateTo(0.5, 0)), backIn(moveBy(0.5, {1000, 0})), hide(), call([this] {
                              showTapHand(k.P(kGlassTap));
                              sprite("batterGlass").setOpacity(kUsable);
                          })));
    }

    void closeBag(Sprite& glass) {
        play(kPickSound);
        glass.setTag(kHeld);
        glass.setOpacity(kUnusable);
        hideTapHand();
        // The closed bag is one picture, so the batter and the other three layers go. The first
        // layer stays as the bag's sprite from here on: squashBag() moves it and pickColour()
        // changes its image.
        for (const char* name : {"glassBatter", "bagLayers2", "bagLayers3", "bagLayers4"})
            sprite(name).setVisible(false);
        sprite("bagLayers1").setImage("CupCake_Liq_Bag.png");
        squashBag();
        doneAtBag();
        Sprite& ribbon = sprite("ribbonPanel");
        ribbon.setVisible(true);
        // The ribbon slides in from the right and becomes usable on arrival, so it can't be caught
        // in flight.
        ribbon.run(sequence(backOut(moveBy(0.5, {-1000, 0})), call([this] {
                                Sprite& r = sprite("ribbonPanel");
                                hint(r.position(), k.P(kRibbonHint));
                                r.setOpacity(kUsable);
                            })));
    }

    void tie(Sprite& ribbon) {
        // The dragged ribbon is made transparent and the one tied on the bag is shown in its
        // place, so the two are not seen together.
        ribbon.setOpacity(0);
        sprite("bagRibbon").setVisible(true);
        done(k.P(kRibbonBurst));
        squashBag();
        Sprite& panel = sprite("colourPanel");
        // Half a second passes for the bag's squash before the panel enters. The colours open when
        // the panel has stopped.
        panel.run(sequence(delay(0.5), call([this] { play(kEnterSound); }), show(), backOut(moveBy(0.5, {-1000, 0})),
                           call([this] { openColours(); })));
    }

    void openColours() {
        ScrollView& list = v_.colourList();
        list.run(sequence(delay(0.5), scaleTo(0.1, k.U())));
        // Starting at the far end and scrolling to zero runs the whole list past the player, which
        // shows that there is more than fits in the window.
        list.setOffset(list.minOffset());
        list.scrollTo({0, 0}, 1);
        list.setTouchEnabled(true);
        // Thumbnails are numbered from 1, and each starts 0.2 seconds after the one before: the
        // first at 0.2 seconds, the tenth at 2.
        for (int i = 1; i <= kColours; ++i)
            v_.colourThumb(i).run(
                sequence(delay(0.2 * i), together(scaleTo(0.3, 1), tintTo(0.3, kTint), tintTo(0.3, kWhite))));
    }

    void colourDone(Sprite& confirm) {
        confirm.setOpacity(kUnusable);
        // The button's three steps take 0.3 seconds and the panel's exit 0.5, so the next station
        // is asked for after about 0.8 seconds. The lock runs on well past that.
        k.LockInput(4.5);
        play(kPickSound);
        const app::ScreenMetrics& m = ctx().metrics;
        confirm.run(sequence(scaleTo(0.1, 0.8f * m.sx(), 0.7f * m.sy()), scaleTo(0.1, 0.7f * m.sx(), 0.8f * m.sy()),
                             scaleTo(0.1, 0.8f * m.sx(), 0.8f * m.sy()), call([this] { colourPanelAway(); })));
    }

    void colourPanelAway() {
        sprite("colourDoneButton")
            .run(sequence(delay(0.2),
                          together(rotateTo(0.3, 0), moveBy(0.3, {0, 800}), call([this] { play(kExitSound); })),
                          hide()));
        // Scrolling is switched off first, so the list doesn't react to a finger while its panel
        // slides out.
        v_.colourList().setTouchEnabled(false);
        sprite("colourPanel").run(sequence(delay(0.2), moveBy(0.3, {800, 0}), hide(), call([this] {
                                               k.goToNextStation();
                                           })));
    }
};

// Station 2: piping and the oven ------------------------------------------------------------------

constexpr Vec2 kTrayHome{607, -684};
constexpr Vec2 kBagPanelHome{1045, -667};
constexpr Vec2 kBagHint{606, -655};
constexpr Vec2 kLinerArrow{607, -623};
/// The close-up that the bag's pick starts.
constexpr Vec2 kBagCloseUp{50, 300};
constexpr float kBagZoom = 1.2f;
constexpr float kBagLowest = -752;
constexpr float kBagAboveFinger = 50;
// Nozzle and bag are offset from the finger in opposite directions: the bag's sprite sits 50 above
// and the piping point 135 below, both scaled by the height. The player can thus see the liners
// under the finger.
constexpr float kNozzleBelowFinger = 135;
constexpr Rect kLiners{510, -712, 180, 77};  ///< its size is not scaled
// Added to the batter's scale on each pipe() call that finds the nozzle over the liners. From a
// scale of 0, 0.98 would take 123 such calls.
constexpr float kPipeStep = 0.008f;
constexpr float kPiped = 0.98f;
constexpr int kInLiners = 1;  ///< the probe's tag while the nozzle is over the liners
// One below full opacity, which the eye can't tell apart. It marks on the probe that the sound and
// the flow are running, while 255 means they are not.
constexpr std::uint8_t kFlowing = 254;
constexpr Vec2 kDoorTap{942, -379};
constexpr Vec2 kShelfOut{903, -408};
constexpr Vec2 kTrayHint{922, -364};
constexpr Vec2 kOvenArrow{918, -338};
constexpr float kTrayLowest = -690;  ///< not scaled
constexpr Vec2 kTrayInOven{902, -363};
constexpr Vec2 kDoorCloseTap{595, -323};
constexpr Vec2 kDoorCloseBakedTap{592, -322};
constexpr Vec2 kButtonTap{1266, -507};
constexpr Vec2 kDoorOpenBakedTap{930, -362};
constexpr Vec2 kBakeCloseUp{-200, 200};
// The bake starts one second after the switch, so the fades end at 6.6 seconds. bakeEnds() comes
// at 1 + 3.5 + 3.3 = 7.8 seconds. A longer bake needs those delays in switchOn() lengthened too.
constexpr double kBake = 5.6;
// The next four are tags that say what a tap on the door or the button will do. Zero means a tap
// does nothing. The numbers repeat, but each pair is read from its own sprite.
constexpr int kDoorOpens = 10;
constexpr int kDoorCloses = 20;
constexpr int kSwitchOn = 10;
constexpr int kSwitchOff = 20;
constexpr int kTrayInsideZ = 1;
// Above kTrayInsideZ, so the closed door covers the tray in the oven.
constexpr int kDoorShutZ = 2;

// The order is bag, door, tray, door, switch on, switch off, door, door. The door is thus opened
// and closed twice, and `ovenBaked` tells openDoor() and closeDoor() which round it is. Tags on
// the door and button, and opacity on the bag and tray, let one stage through at a time.
class OvenStation : public CupStation {
    /// The nozzle pipes 135 below the finger, and the camera closes in on the tray as the bag is
    /// taken up: the hand stops where the finger, once the camera has, holds the nozzle over the
    /// liners (a finger at (606, -655) holds it below them).
    Vec2 bagHintEnd() {
        const app::ScreenMetrics& m = ctx().metrics;
        // This is the liners' rectangle raised by the nozzle's offset. With both scales at 1 it
        // spans y from -577 to -500, so a finger there puts the nozzle between -712 and -635.
        const Rect finger{kLiners.x * m.sx(), kLiners.y * m.sy() + kNozzleBelowFinger * m.sy(), kLiners.w, kLiners.h};
        return endForCloseUp(k.P(kBagHint), finger, kBagCloseUp, kBagZoom);
    }

public:
    using CupStation::CupStation;

    /// The camera has come to the oven: the tray and the bag come in, the glass goes.
    void enter() override {
        play(kEnterSound);
        Sprite& tray = sprite("bakingTray");
        tray.setVisible(true);
        // The tray takes the first half second alone. The bag's panel waits that long, then comes
        // in and becomes usable once it has settled.
        tray.run(moveTo(0.5, k.P(kTrayHome)));
        Sprite& panel = sprite("bagPanel");
        panel.setVisible(true);
        panel.run(sequence(delay(0.5), call([this] { play(kEnterSound); }), backOut(moveTo(0.5, k.P(kBagPanelHome))),
                           call([this] {
                               Sprite& p = sprite("bagPanel");
                               hint(p.position(), bagHintEnd());
                               p.setOpacity(kUsable);
                           })));
        for (const char* name : {"bagLayers1", "bagLayers2", "bagLayers3", "bagLayers4", "batterGlass", "glassFront"})
            sprite(name).setVisible(false);
    }

    bool press() override {
        const Vec2 at = k.touch().world;
        Sprite& panel = sprite("bagPanel");
        if (usable(panel) && hit(panel, at)) {
            pickBag(panel);
            return true;
        }
        Sprite& tray = sprite("bakingTray");
        if (usable(tray) && hit(tray, at)) {
            tray.setImage("CupCake_Plat_Back_1.png");
            play(kPickSound);
            k.parkHand();
            hold(tray, kTrayHeld);
            k.ShowArrowIndication(180, k.P(kOvenArrow), 1);
            // Saved before the first drag moves the tray, because release() sends it back to this
            // spot.
            cup().trayHome = tray.position();
            return true;
        }
        Sprite& door = sprite("ovenDoor");
        // A door with tag 0 doesn't take the touch, which then goes on to the button's test.
        if (door.tag() != 0 && hit(door, at)) {
            if (door.tag() == kDoorOpens)
                openDoor(door);
            else if (door.tag() == kDoorCloses)
                closeDoor(door);
            return true;
        }
        Sprite& button = sprite("ovenButton");
        // Unlike the door, the button takes the touch even when its tag is 0, so such a press does
        // nothing but still counts as used.
        if (hit(button, at)) {
            if (button.tag() == kSwitchOn)
                switchOn(button);
            else if (button.tag() == kSwitchOff)
                switchOff(button);
            return true;
        }
        return false;
    }

    void drag() override {
        const int held = k.recipe().dragItemId;
        if (held == kBagHeld)
            pipe();
        else if (held == kTrayHeld)
            dragTray();
    }

    void release() override {
        const int held = k.recipe().dragItemId;
        if (held == kBagHeld) {
            releaseBag();
        } else if (held == kTrayHeld) {
            Sprite& tray = sprite("bakingTray");
            letGo(tray);
            play(kExitSound);
            k.LockInput(0.6);
            k.HideArrowIndication(1);
            tray.run(sequence(moveTo(0.5, cup().trayHome), call([this] {
                                  Sprite& t = sprite("bakingTray");
                                  t.setImage("CupCake_Plat_Back.png");
                                  hint(t.position(), k.P(kTrayHint));
                              })));
        }
    }

private:
    // Two sprites stand for the bag: the panel at rest and the piping bag in the hand. Picking up
    // hides the first and shows the second at the finger, and releaseBag() swaps them back.
    void pickBag(Sprite& panel) {
        play(kPickSound);
        k.parkHand();
        panel.setVisible(false);
        Sprite& bag = sprite("pipingBag");
        // A return flight still running would end by hiding and parking the bag while it is held.
        bag.stopAllActions();
        bag.setVisible(true);
        bag.setPosition(k.touch().world);
        hold(bag, kBagHeld);
        bag.setRotation(90);
        bag.run(rotateTo(0.5, 0));
        // A smaller probe makes the overlap with the liners a closer match to the nozzle's tip.
        k.setProbeScale(0.5f);
        k.ShowArrowIndication(-180, k.P(kLinerArrow), 1);
        v_.closeUp(kBagCloseUp, kBagZoom);
    }

    // Puts the probe back to its idle marks, tag 0 and opacity 255. Without the opacity, pipe()
    // would never start the flow and its sound again.
    void stopFlow() {
        Sprite& probe = k.probe();
        probe.setTag(0);
        probe.setOpacity(255);
        ctx().audio.stopAllEffects();
        Sprite& flow = sprite("icingFlow");
        flow.setVisible(false);
        flow.stopAllActions();
    }

    void pipe() {
        const app::ScreenMetrics& m = ctx().metrics;
        const Vec2 at = atLeastWideY(k.touch().world, kBagLowest);
        sprite("pipingBag").setPosition(at.x, at.y + kBagAboveFinger * m.sy());
        k.placeProbe({at.x, at.y - kNozzleBelowFinger * m.sy()});
        Sprite& probe = k.probe();
        const Rect liners{kLiners.x * m.sx(), kLiners.y * m.sy(), kLiners.w, kLiners.h};
        // An overlap is enough; the probe needn't lie wholly inside. On leaving, the flow stops
        // once, and the batter keeps its scale, so piping goes on from where it was.
        if (!probe.boundingBox().intersects(liners)) {
            if (probe.tag() == kInLiners) stopFlow();
            return;
        }
        k.HideArrowIndication(1);
        probe.setTag(kInLiners);
        // Passes once per visit to the liners: the opacity drops to kFlowing at once, so later
        // calls don't stack sounds and animations.
        if (probe.opacity() == 255) {
            probe.setOpacity(kFlowing);
            ctx().play("Mask Spread.mp3", true);
            Sprite& flow = sprite("icingFlow");
            flow.setVisible(true);
            flow.run(repeatForever(sequence(backOut(scaleTo(0.4, 1.5f)), scaleTo(0.3, 1.3f))));
        }
        Sprite& liner = sprite("linerBatter");
        liner.setScale(liner.scaleX() + kPipeStep);
        if (liner.scaleX() >= kPiped) piped();
    }

    void piped() {
        stopFlow();
        Sprite& bag = sprite("pipingBag");
        letGo(bag);
        Sprite& panel = sprite("bagPanel");
        panel.setOpacity(0);
        panel.setVisible(false);
        bag.run(sequence(backOut(moveBy(0.5, {1000, 0})), hide()));
        done(sprite("bakingTray").position());
        // The door gets its tag when the camera has arrived, so it can't be opened during the move
        // out of the close-up.
        k.camera().go({.to = cup().savedCamera, .scale = k.U(), .seconds = 0.5, .arrived = [this] {
                           showTapHand(k.P(kDoorTap));
                           sprite("ovenDoor").setTag(kDoorOpens);
                       }});
    }

    void releaseBag() {
        // Anything still running on the world layer is stopped before the camera is sent back, so
        // the two don't pull against each other.
        k.gameLayer().stopAllActions();
        v_.cameraBack(0.5);
        stopFlow();
        Sprite& bag = sprite("pipingBag");
        letGo(bag);
        play(kExitSound);
        k.LockInput(0.6);
        k.HideArrowIndication(1);
        bag.stopAllActions();
        // The bag turns back to 90 degrees, the angle pickBag() starts from, and the panel
        // reappears under it when it lands.
        bag.run(sequence(together(moveTo(0.5, sprite("bagPanel").position()), rotateTo(0.5, 90)), call([this] {
                             Sprite& p = sprite("bagPanel");
                             p.setVisible(true);
                             hint(p.position(), bagHintEnd());
                             Sprite& b = sprite("pipingBag");
                             b.setVisible(false);
                             b.setPosition(kParked);
                         })));
    }

    void dragTray() {
        Sprite& tray = sprite("bakingTray");
        const Vec2 at{k.touch().world.x, std::max(k.touch().world.y, kTrayLowest)};
        tray.setZ(kHeldZ);
        tray.setPosition(at);
        k.placeProbe(at);
        if (!k.DropTestProbe()) return;
        k.LockInput(0.8);
        letGo(tray);
        tray.setOpacity(kUnusable);
        k.HideArrowIndication(1);
        k.parkProbe();
        // The tray goes from the held depth to the inside depth before it shrinks into place, so
        // the door can later close in front of it.
        tray.setZ(kTrayInsideZ);
        tray.run(sequence(together(moveTo(0.3, k.P(kTrayInOven)), scaleTo(0.3, 0.8f)), call([this] {
                              Sprite& t = sprite("bakingTray");
                              t.setImage("CupCake_Plat_Back.png");
                              play(kPutSound);
                              done(t.position());
                              showTapHand(k.P(kDoorCloseTap));
                              // The door can be closed only from here, when the tray is in.
                              sprite("ovenDoor").setTag(kDoorCloses);
                          })));
    }

    void openDoor(Sprite& door) {
        // Cleared at once, so a second tap can't open the door again. The tag comes back when the
        // tray has been put in or, after baking, taken out.
        door.setTag(0);
        hideTapHand();
        k.LockInput(1);
        door.setImage("OvenDoor_2.png");
        play("DoorOpenSound.mp3");
        sprite("ovenShelf").run(moveTo(0.3, k.P(kShelfOut)));
        Sprite& tray = sprite("bakingTray");
        if (!cup().ovenBaked) {
            hint(tray.position(), k.P(kTrayHint));
            tray.setOpacity(kUsable);
            return;
        }
        k.LockInput(0.6);
        // The shelf needs 0.3 seconds to slide out, and the tray waits for it. It is then raised
        // to the held depth and moves home with a hop, growing from 0.8 back to full size.
        tray.run(sequence(delay(0.3), call([this] {
                              play(kExitSound);
                              sprite("bakingTray").setZ(kHeldZ);
                          }),
                          together(moveTo(0.5, k.P(kTrayHome)), scaleTo(0.5, 1), jumpBy(0.5, {0, 0}, 80, 1)),
                          call([this] {
                              done(sprite("bakingTray").position());
                              sprite("ovenDoor").setTag(kDoorCloses);
                              showTapHand(k.P(kDoorCloseBakedTap));
                          })));
    }

    void closeDoor(Sprite& door) {
        door.setImage("OvenDoor_1.png");
        play("DoorOpenSound.mp3");
        if (!cup().ovenBaked) {
            k.LockInput(1);
            // Before baking, closing hands the turn from the door to the button: the door's tag is
            // cleared and the button's set.
            door.setZ(kDoorShutZ);
            door.setTag(0);
            sprite("ovenButton").setTag(kSwitchOn);
            showTapHand(k.P(kButtonTap));
            return;
        }
        hideTapHand();
        door.setZ(0);
        k.busyNode().run(sequence(delay(0.5), call([this] { k.goToNextStation(); })));
    }

    void switchOn(Sprite& button) {
        hideTapHand();
        play("MachineSound.mp3");
        button.setTag(0);
        button.run(rotateTo(0.2, -90));
        // The fan turns until switchOff() stops it and resets its angle.
        sprite("ovenFan").run(repeatForever(rotateTo(1, 720)));
        const Vec2 closeUp{kBakeCloseUp.x * ctx().metrics.sx(), kBakeCloseUp.y * ctx().metrics.sy()};
        v_.closeUp(closeUp, 1.4f);
        // The bake runs on the world layer, which keeps touches out until the camera is back.
        k.gameLayer().run(sequence(delay(1), call([this] { bakeStarts(); }), delay(3.5), call([this] {
                                       ctx().audio.stopAllEffects();
                                       play("OvenSoundOff.mp3");
                                   }),
                                   delay(3.3), call([this] { bakeEnds(); })));
    }

    // Batter and baked cakes cross-fade over the same time as the smoke and the progress bar, so
    // all four finish together.
    void bakeStarts() {
        v_.layout().bar("ovenProgress").run(progressTo(kBake, 100));
        sprite("ovenSmoke").run(fadeTo(kBake, 255));
        sprite("linerBatter").run(fadeTo(kBake, 0));
        sprite("bakedCupcakes").run(fadeTo(kBake, 255));
        play("OvenSoundOn.mp3");
    }

    void bakeEnds() {
        sprite("ovenSmoke").run(fadeTo(1, 0));
        Sprite& tray = sprite("bakingTray");
        done(tray.position());
        k.camera().go({.to = cup().savedCamera, .scale = k.U(), .seconds = 1});
        // Cleared only after the camera has been given the saved stand as its goal; the other way
        // round it would travel to the zero point.
        cup().savedCamera = {};
        // The end values are set outright, so the tray looks baked even if a fade fell short.
        sprite("bakedCupcakes").setOpacity(255);
        sprite("linerBatter").setOpacity(0);
        if (Sprite* hand = k.tapHand()) hand->setVisible(true);
        sprite("ovenButton").setTag(kSwitchOff);
    }

    void switchOff(Sprite& button) {
        play("MachineSound.mp3");
        Sprite& fan = sprite("ovenFan");
        fan.stopAllActions();
        fan.setRotation(0);
        k.LockInput(1.5);
        button.setTag(0);
        button.run(rotateTo(0.2, 0));
        if (Sprite* hand = k.tapHand()) hand->setPosition(k.P(kDoorOpenBakedTap));
        // Set at the switch and not at the end of the bake. From here the door's next opening
        // brings the tray out, and its next closing ends the station.
        cup().ovenBaked = true;
        sprite("ovenDoor").setTag(kDoorOpens);
    }
};

}  // namespace

// The step keeps a reference to the view, so the view must outlive it. The same holds for the
// oven's step.
std::unique_ptr<Step> bagStation(CupCakeMakingView& v) { return std::make_unique<BagStation>(v); }
std::unique_ptr<Step> ovenStation(CupCakeMakingView& v) { return std::make_unique<OvenStation>(v); }

void pickColour(CupCakeMakingView& v) {
    const TouchPoints& t = v.touch();
    if (distance(t.layer, t.down) >= kTapDistance) return;
    const Layout& l = v.layout();
    Sprite& panel = l.sprite("colourPanel");
    ScrollView& list = v.colourList();
    // The list's position is relative to its panel, so the touch is converted to the panel's space
    // before this test. It rejects thumbnails scrolled out of the window.
    const Rect window{list.position().x, list.position().y, list.size().w, list.size().h};
    if (!window.contains(panel.toLocal(t.now))) return;
    // Subtracting the offset gives a point in the list's content: a touch at x 50 in a list
    // scrolled to -200 falls at 250, where the thumbnails' boxes are measured.
    const Vec2 at = list.toLocal(t.now) - list.offset();
    for (int i = 1; i <= kColours; ++i) {
        Sprite& thumb = v.colourThumb(i);
        if (!thumb.boundingBox().contains(at)) continue;
        v.LockInput(1.2);
        v.context().play(kPickSound);
        // The choice is stored at once, while the bag changes its picture after the thumbnail's
        // 0.4 second bounce. Another tap later simply replaces it.
        v.cup().bagColour = i;
        const app::ScreenMetrics& m = v.context().metrics;
        thumb.run(sequence(scaleTo(0.2, 0.9f * m.sx(), 0.9f * m.sy()), scaleTo(0.2, m.sx(), m.sy()), call([&v, i] {
                               const Layout& lay = v.layout();
                               Sprite& bag = lay.sprite("bagLayers1");
                               bag.setImage(fmt::format("CupCake_Liq_Bag_{}.png", i));
                               bag.run(squash());
                               v.context().audio.stopAllEffects();
                               v.praise();
                               v.ToolCompleteParticle(bag.position());
                               lay.sprite("colourDoneButton").setVisible(true);
                           })));
        return;
    }
}

}  // namespace station
