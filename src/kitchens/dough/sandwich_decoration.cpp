// The sandwich cake's two decoration stages: the lower layer in a fixed order (a spread, a
// topping, and the ice cream scooped from its box and smoothed with a knife), then the upper
// layer's two categories; and the Done button that ends each stage.

#include <fmt/format.h>

#include "app/scene_kit.h"
#include "kitchens/dough/sandwich_making_view.h"
#include "kitchens/dough/sandwich_steps.h"
#include "kitchens/frame/decoration.h"
#include "kitchens/steps/glide.h"
#include "kitchens/steps/step_kit.h"

namespace dough {

using namespace eng;
using namespace kitchen;

namespace {

// Doubles as the upper bound of the lower layer's loops, since categories 1 to 3 belong to that
// layer and 4 and 5 to the upper one.
constexpr int kIceCream = 3;
// Icon opacity is state as well as looks: Handeffect and ApplyItem compare it with kLit to tell
// which categories are already open.
constexpr std::uint8_t kDimmed = 150;
constexpr std::uint8_t kLit = 255;
constexpr int kSpread = 20;  ///< a scoop's tag once it is smoothed
// Values of doneTag_: which stage the Done button ends. kIdle there means that the press has
// already been taken.
constexpr int kFirstDone = 10;
constexpr int kLastDone = 20;
constexpr float kElastic = 0.3f;
const std::vector<std::string> kTapFrames{"head_click1.png", "head_click2.png"};

/// Where the scoop passes in the box for each spot's scoopful, and where it tips over the cake.
constexpr std::array<std::array<Vec2, 2>, 3> kDips{
    {{{{2058, -59}, {1941, -32}}}, {{{2019, -109}, {1908, -88}}}, {{{1991, -166}, {1878, -139}}}}};
// This and the tables below are indexed by spot, 0 to 2, in the order the scoops are put down.
constexpr std::array<Vec2, 3> kDropAt{{{2372, -158}, {2281, -120}, {2201, -93}}};
constexpr std::array<Vec2, 3> kBoxArrow{{{1912, -63}, {1884, -135}, {1863, -192}}};
constexpr std::array<Vec2, 3> kCakeArrow{{{2292, -241}, {2204, -224}, {2125, -205}}};
constexpr std::array<Vec2, 3> kLandedBurst{{{2288, -287}, {2198, -272}, {2125, -239}}};
// The RankItem slot that takes each spot's flavour. 14 and 15 are skipped because the decoration
// table gives those numbers to the upper layer's two categories.
constexpr std::array<int, 3> kFlavourSlots{13, 16, 17};

// Panels, icons and the Done button stand at the right edge of the screen, so their positions are
// a scaled design point plus this x, which differs from screen to screen.
float edge(Kitchen& k) { return k.context().metrics.rightEdgeX(); }

/// The hand drags from `from` to `to` over and over, waiting at `from` before every pass.
void waitingDragHint(Kitchen& k, Vec2 from, Vec2 to, double seconds, float rotation, double wait) {
    Sprite& hand = k.hintHand();
    // The hint loops forever, so an earlier one has to be stopped here or both would move the same
    // hand.
    hand.stopAllActions();
    hand.setImage("head_click1.png");
    // Hidden during the first wait only: show() follows that delay and nothing hides the hand
    // again, so on later passes it waits at `from` in view.
    hand.setVisible(false);
    hand.setRotation(0);
    hand.setPosition(k.P(from));
    hand.run(
        repeatForever(sequence(delay(wait), show(), together(moveTo(seconds, k.P(to)), rotateTo(seconds, rotation)),
                               place(k.P(from)), rotateTo(0, 0))));
}

/// A scoop held by the finger is tested by the probe 120 left of and below it, where the bowl is
/// drawn: each hand of the scoops ends this far up and right of the arrow it leads to, so that a
/// finger lifted there has brought the bowl onto that arrow.
constexpr Vec2 kBowlToFinger{120, 85};

/// The empty scoop from its holder to the box, where the next scoopful waits.
void holderHint(Kitchen& k, int spot) {
    // For spot 0 the arrow {1912, -63} plus {120, 85} makes the hand stop at {2032, 22}, after a
    // pass of 2 seconds that turns it to -30 degrees.
    waitingDragHint(k, {2227, -181}, kBoxArrow[static_cast<std::size_t>(spot)] + kBowlToFinger, 2, -30, 0.5);
}

}  // namespace

// The stages' panels ----------------------------------------------------------------------------

bool SendwichMakingView::decorating() const {
    // The casts only let a const query reach the panels through non-const accessors; nothing is
    // changed here.
    const DecorationPanels& p = const_cast<SendwichMakingView*>(this)->decoration().panels();
    // Tells whether the panels are in use in the current step. In step 29 that lasts from the
    // panels' arrival until a flavour is tapped. In step 30 it needs the Done button in view,
    // which panelsBack brings about after the smoothing, so the panels stay out of use while the
    // knife is at work.
    switch (toolStep()) {
        case 29:
            return phaseStarted_ && !scooping_;
        case 30:
            return !scooping_ && const_cast<DecorationPanels&>(p).done().visible();
        // The upper layer's Done is in view from the start of its stage.
        case 32:
            // Set by TopDecoration::enter, so this is false until that stage has been entered.
            return topStage_;
        case 33:
            return true;
        default:
            return false;
    }
}

// Points the hand at the first lower-layer icon that is not lit, and does nothing once all three
// are. Callers must light the icon after this call: if ApplyItem lit icon 2 first, the hand would
// skip it and go to icon 3.
void SendwichMakingView::Handeffect() {
    DecorationPanels& p = decoration().panels();
    for (int c = 1; c <= kIceCream; ++c) {
        if (p.icon(c).opacity() == kLit) continue;
        // Heights for categories 1 to 3, so c = 2 puts the hand at 275.
        static constexpr std::array<float, 3> kY{380, 275, 177};
        decoHand_->stopAllActions();
        decoHand_->setVisible(false);
        decoHand_->setRotation(0);
        decoHand_->setImage("head_click1.png");
        // The icons stand at the right edge: the hand, mirrored, reaches in from the left, so that
        // it stays whole on screen; its fingertip, the picture's centre, is still on the icon.
        decoHand_->setFlipX(true);
        decoHand_->setPosition(P(1080, kY[static_cast<std::size_t>(c - 1)]) + Vec2{edge(*this), 0});
        decoHand_->run(sequence(delay(0.2), show(), repeat(animate(kTapFrames, 1), Node::kForever)));
        return;
    }
}

void SendwichMakingView::decorationTap(Vec2 screen) {
    // An icon still popping in, or out of this stage, takes no tap.
    DecorationPanels& p = decoration().panels();
    // The icons' boxes are in the main panel's space, so the touch is converted before it is
    // compared with them.
    const Vec2 at = p.mainPanel().toLocal(screen);
    for (int c = 1; c <= p.categories(); ++c)
        if (p.icon(c).scale() != 1 && p.icon(c).boundingBox().contains(at)) return;
    // A tap that chooses no category leaves the hand where it is, still pointing at the icon to
    // open.
    if (!decoration().categoryTap(screen)) return;
    decoHand_->stopAllActions();
    decoHand_->setVisible(false);
}

void SendwichMakingView::decorationRelease() {
    // A flavour waits until its box has come in.
    if (decoration().decoCategory() == kIceCream && sprite("iceBox").runsAnyAction()) return;
    Kitchen::decorationRelease();
}

// Ends the stage that doneTag_ names and returns true only if the tap was taken. Both stages share
// the button, and the tag decides the camera's ending, the lock and the delay before the next
// step.
bool SendwichMakingView::doneTap(Vec2 screen) {
    DecorationPanels& p = decoration().panels();
    if (!p.done().visible() || doneTag_ == kIdle || !p.doneHit(screen)) return false;
    // Read before the tag is cleared on the next line. Clearing it at once makes a second tap on
    // the button fail the kIdle test while the press is still playing.
    const bool last = doneTag_ == kLastDone;
    doneTag_ = kIdle;
    const Vec2 view = P(-1720, 530);
    if (last) {
        if (orderMode()) hud().OrderBookHide();
        // The last flight waits 0.5 seconds and takes 1, so ViewComplete is called about 1.5
        // seconds after the tap, well within the 7-second lock and before the next step, which is
        // put off by 6.
        camera().go(
            {.to = view, .scale = U(), .seconds = 1, .wait = 0.5, .arrived = [this] { settings().ViewComplete(); }});
    } else {
        camera().go({.to = view, .scale = U(), .seconds = 1});
    }
    LockInput(last ? 7 : 2);
    ctx_.play(kPickSound);
    p.pressDone([this, next = last ? 6.0 : 1.0] {
        decoration().panels().closeOut();
        nextStep(next);
    });
    return true;
}

// Everything here is timed to 3.5 seconds after the station change: the cake's base, the panels
// and the Done button move in together. The icons come later, from the panels' callback.
void BottomDecoration::enter() {
    SendwichMakingView& v = view();
    app::Context& ctx = k.context();
    k.nextStation();
    // The layout puts the base 1000 below its place, at -372 - 1000, and this move lifts it to
    // -372.
    v.sprite("base").run(
        sequence(delay(3.5), show(),
                 together(rotateTo(0.3, 0), moveBy(0.3, k.P(0, 1000)), call([&ctx] { ctx.play(kToolSound); }))));
    DecorationPanels& p = k.decoration().panels();
    p.slideIn(3.5, [this] {
        SendwichMakingView& sv = view();
        // From here decorating() holds for step 29; before the panels have arrived it is false.
        sv.phaseStarted_ = true;
        app::Context& c = k.context();
        c.state.OrderItemComplate = true;
        k.hud().ShowCoinPenal();
        if (k.orderMode()) k.hud().OrderBookShow();
        DecorationPanels& panels = k.decoration().panels();
        // All three icons are dimmed before Handeffect looks for the first unlit one, and icon 1
        // is lit only after the hand has been sent to it.
        for (int icon = 1; icon <= kIceCream; ++icon) panels.icon(icon).setOpacity(kDimmed);
        panels.popIcons(1, kIceCream);
        sv.Handeffect();
        panels.icon(1).setOpacity(kLit);
    });
    Sprite& done = p.done();
    // The button travels to its place unseen, so that panelsBack only has to make it visible once
    // the first ice cream is smoothed.
    done.setVisible(false);
    v.doneTag_ = kFirstDone;
    done.run(sequence(delay(3.5), elasticOut(moveTo(1, k.P(950, 580) + Vec2{edge(k), 0}), kElastic)));
}

void TopDecoration::enter() {
    SendwichMakingView& v = view();
    // Still true from the lower layer's stage, so it is cleared until the panels have slid in
    // again.
    v.phaseStarted_ = false;
    v.topStage_ = true;
    DecorationPanels& p = k.decoration().panels();
    p.slideIn(0.5, [this] {
        SendwichMakingView& sv = view();
        sv.phaseStarted_ = true;
        k.context().state.OrderItemComplate = true;
        k.hud().ShowCoinPenal();
        if (k.orderMode()) k.hud().OrderBookShow();
        DecorationPanels& panels = k.decoration().panels();
        // The lower layer's choice and its marker would otherwise carry over to icons that are
        // about to go.
        panels.clearChoice();
        panels.marker().setScale(0);
        for (int icon = 1; icon <= kIceCream; ++icon) {
            // Stopped first, so that no action still running on an icon can scale it up again
            // after it is set to 0.
            panels.icon(icon).stopAllActions();
            panels.icon(icon).setOpacity(kDimmed);
            panels.icon(icon).setScale(0);
        }
        // Unlike the lower layer's icons, these two open together, and ApplyItem has no next icon
        // to light for them.
        for (int icon = 4; icon <= 5; ++icon) panels.icon(icon).setOpacity(kLit);
        panels.popIcons(4, 5);
    });
    Sprite& done = p.done();
    // Shown from the start: doneTap asks for no item, so the upper layer may be left plain.
    done.setVisible(true);
    v.doneTag_ = kLastDone;
    done.run(sequence(delay(0.5), elasticOut(moveTo(1, k.P(950, 580) + Vec2{edge(k), 0}), kElastic)));
}

// The items of categories 1, 2, 4 and 5, and the flavour of the ice cream ----------------------

void SendwichMakingView::ApplyItem(int c, int n) {
    DecorationPanels& p = decoration().panels();
    // The flavour's panels moved aside as it was tapped; its box follows the thumbnail's squash.
    if (c == kIceCream) return IceCreamEffect();
    // The lower layer's categories open one after another.
    if ((c == 1 || c == 2) && p.icon(c + 1).opacity() != kLit) {
        // Reached only by the first item of categories 1 and 2, since the next icon is lit from
        // then on. The hand is sent before the icon is lit because Handeffect looks for an unlit
        // one.
        Handeffect();
        p.icon(c + 1).setOpacity(kLit);
    }
    // Categories 4 and 5 pass these hooks on empty, as nothing lies over them that has to be
    // hidden and brought back.
    ApplyHooks hooks;
    // Only the opacity changes. The tags and scales stay, so smoothed ice cream comes back as it
    // was.
    auto hideCream = [this] {
        for (int spot = 0; spot < kSpots; ++spot) cream(spot).setOpacity(0);
    };
    if (c == 1) {
        hooks.atTap = [this, hideCream] {
            hideCream();
            sprite("item2").setOpacity(0);
        };
        // The topping, in sight, and the ice cream come back over the new spread.
        hooks.atEnd = [this] {
            decoration().replayDrop(2, kLit);
            // buildProduct leaves the creams at opacity 0 and the smoothing sets only their image
            // and scale, so this fade, or the topping's settle below, is what lets them be seen at
            // all.
            for (int spot = 0; spot < kSpots; ++spot) cream(spot).run(sequence(delay(0.2), fadeTo(0.1, 255)));
            ctx_.play(kPutSound);
        };
    } else if (c == 2) {
        hooks.atTap = hideCream;
        hooks.settle = [this] {
            for (int spot = 0; spot < kSpots; ++spot) cream(spot).setOpacity(255);
            // A jump over no distance: the topping bounces twice in place, 5 high.
            sprite("item2").run(jumpBy(0.2, {0, 0}, 5, 2));
        };
    }
    decoration().apply(c, n, hooks);
}

// Runs at the tap on a thumbnail, ahead of IceCreamEffect, and clears the way for the scoops. It
// may run again between scoops when another flavour is chosen.
void SendwichMakingView::thumbTapped(int c, int n) {
    if (c != kIceCream) return;
    DecorationPanels& p = decoration().panels();
    flavour_ = n;
    // Turns decorating() off in steps 29 and 30 until the third scoop has landed.
    scooping_ = true;
    const float diff = edge(*this);
    // The strip stays within reach beside the box, so that the next scoop may take another flavour.
    p.subPanel().run(moveTo(0.3, P(1050, 325) + Vec2{diff, 0}));
    // 500 further right than the place panelsBack returns it to.
    p.mainPanel().run(elasticOut(moveTo(0.3, P(1565, 320) + Vec2{diff, 0}), kElastic));
    parkHand();
    // Hidden until panelsBack, so the stage cannot be ended with the scoops half done.
    p.done().setVisible(false);
}

// Brings in the box and scoop for flavour_, both on the first choice and on a change between
// scoops. The two slide out to the left, change pictures there, and slide in again; spotIndex_ is
// left alone, so the work goes on at the same spot.
void SendwichMakingView::IceCreamEffect() {
    Sprite& held = sprite("scoopHeld");
    // A scoop already filled but not yet put down is dropped from play: it is hidden, and press()
    // takes only a visible one.
    held.stopAllActions();
    held.setVisible(false);
    held.setPosition(kParked);
    Sprite& rest = sprite("scoopRest");
    rest.run(sequence(show(), moveTo(0.2, P(1109, -146)), call([this] {
                          holderHint(*this, spotIndex_);
                          sprite("scoopRest").setTag(kArmed);
                          sprite("scoopHeld").setRotation(0);
                          sprite("scoopEmpty").setOpacity(0);
                          Sprite& full = sprite("scoopFull");
                          // Clear until scooped() fades it in, already with the new flavour's
                          // picture.
                          full.setOpacity(0);
                          full.setImage(fmt::format("SpoonIceCream_{}.png", flavour_));
                      }),
                      moveTo(0.5, P(2209, -146))));
    sprite("iceBox").run(sequence(show(), moveTo(0.2, P(885, -190)), call([this] {
                                      for (int i = 0; i <= kSpots; ++i) {
                                          Sprite& fill = sprite(fmt::format("fill{}", i));
                                          fill.setImage(fmt::format("IceCreamInBox_{}_{}.png", flavour_, i));
                                          // fill0 stays in view; fills 1 to 3 appear only where a
                                          // scoop of this flavour was put on the cake. If spot 0
                                          // took flavour 2, fill1 is hidden while flavour 4 is in
                                          // the box and shown again on a return to 2.
                                          if (i > 0) fill.setOpacity(fill.tag() == flavour_ ? 255 : 0);
                                      }
                                  }),
                                  moveTo(0.5, P(1885, -190))));
}

// Step 29's scoops, which step 30 also takes when the ice cream is made again ------------------

bool BottomDecoration::press() {
    // Two things can be picked up: the empty scoop from its holder, or the loaded one waiting over
    // the box. dragItemId records which, and drag() and release() branch on it.
    SendwichMakingView& v = view();
    const Vec2 at = k.touch().world;
    Sprite& rest = v.sprite("scoopRest");
    Sprite& held = v.sprite("scoopHeld");
    RecipeState& r = k.recipe();
    const auto spot = static_cast<std::size_t>(v.spotIndex_);
    // The resting picture is hidden while the scoop is out, so the visibility test keeps an absent
    // scoop from being taken from its holder.
    if (rest.tag() == kArmed && rest.visible() && rest.boundingBox().contains(at)) {
        k.parkHand();
        k.context().play(kPickSound);
        // Where release() sends the scoop if it is let go short of the arrow.
        r.returnPos = rest.position();
        k.ShowArrowIndication(180, k.P(kBoxArrow[spot]), v.spotIndex_);
        r.dragItemId = kEmptyId;
        held.stopAllActions();
        held.setImage("IceCreamSpponMove_1.png");
        held.setVisible(true);
        rest.setVisible(false);
        v.sprite("scoopEmpty").setOpacity(255);
        held.setPosition(at + k.P(-60, -60));
        return true;
    }
    if (held.tag() == kArmed && held.visible() && held.boundingBox().contains(at)) {
        k.parkHand();
        k.context().play(kPickSound);
        r.returnPos = held.position();
        k.ShowArrowIndication(180, k.P(kCakeArrow[spot]), v.spotIndex_);
        r.dragItemId = kLoadedId;
        held.setImage("IceCreamSpponMove_1.png");
        v.sprite("scoopEmpty").setRotation(0);
        held.setPosition(at + k.P(-60, -60));
        return true;
    }
    return false;
}

void BottomDecoration::drag() {
    const int id = k.recipe().dragItemId;
    if (id != kEmptyId && id != kLoadedId) return;
    SendwichMakingView& v = view();
    Sprite& held = v.sprite("scoopHeld");
    const Vec2 world = k.touch().world;
    // The picture is kept from going below -345, but the probe follows the finger itself.
    held.setPosition(atLeastY(k, world, -345) + k.P(-60, -60));
    if (id == kLoadedId) held.setRotation(0);
    k.setProbeScale(0.7f);
    k.placeProbe(world + k.P(-120, -120));
    // The arrow carries the spot's own number, 0 to 2, so only the current spot's arrow can end
    // the drag.
    if (!k.arrowMeets(v.spotIndex_, k.probe())) return;
    if (id == kEmptyId)
        scooped();
    else
        dropped();
}

// The empty scoop has reached the box: it dips, fills, and comes to rest tilted at 50 degrees,
// waiting to be taken to the cake.
void BottomDecoration::scooped() {
    SendwichMakingView& v = view();
    app::Context& ctx = k.context();
    const int spot = v.spotIndex_;
    const auto& dip = kDips[static_cast<std::size_t>(spot)];
    // With the id cleared, drag() and release() ignore the finger that is still down, and the
    // moves below run undisturbed.
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(spot);
    k.parkProbe();
    k.LockInput(2);
    Sprite& held = v.sprite("scoopHeld");
    held.run(sequence(
        together(moveTo(0.3, k.P(dip[0])), rotateTo(0.3, 10)),
        call([&v] { v.sprite("scoopHeld").setImage("IceCreamSpponMove_2.png"); }),
        together(moveTo(0.3, k.P(dip[1])), rotateTo(0.3, 0), call([&v, &ctx, spot] {
                     // Spot 0 reveals fill1, spot 1 fill2 and spot 2 fill3. The fill's tag is set
                     // only in dropped(), so a scoopful that never reaches the cake is forgotten
                     // on a change of flavour.
                     v.sprite(fmt::format("fill{}", spot + 1)).run(fadeTo(0.3, 255));
                     v.sprite("scoopFull").run(fadeTo(0.3, 255));
                     ctx.play("comb.mp3");
                 })),
        call([&v] { v.sprite("scoopHeld").setImage("IceCreamSpponMove_1.png"); }),
        together(moveTo(0.3, k.P(1872, -124)), rotateTo(0.3, 50)), call([this, spot] {
            // Armed only at the end of the dip, so the loaded scoop cannot be taken while it is
            // still moving.
            view().sprite("scoopHeld").setTag(kArmed);
            waitingDragHint(k, {1883, -189}, kCakeArrow[static_cast<std::size_t>(spot)] + kBowlToFinger, 2, 30, 0.2);
        })));
}

void BottomDecoration::dropped() {
    SendwichMakingView& v = view();
    app::Context& ctx = k.context();
    const int spot = v.spotIndex_;
    const auto s = static_cast<std::size_t>(spot);
    k.recipe().dragItemId = 0;
    k.HideArrowIndication(spot);
    k.parkProbe();
    k.LockInput(2);
    Sprite& held = v.sprite("scoopHeld");
    held.run(
        sequence(moveTo(0.3, k.P(kDropAt[s])), call([this, &ctx, spot, s] {
                     SendwichMakingView& sv = view();
                     Sprite& scoop = sv.scoop(spot);
                     const Vec2 home = sv.layout_.home(fmt::format("scoop{}", spot + 1));
                     sv.sprite("scoopHeld").run(animate({"IceCreamSpponMove_2.png", "IceCreamSpponMove_1.png"}, 0.5));
                     // Kept per spot because flavour_ may change before the next scoop, and the
                     // scoop's own tag is overwritten with kSpread when it is smoothed.
                     sv.spotFlavour_[s] = sv.flavour_;
                     scoop.stopAllActions();
                     scoop.setImage(fmt::format("SandWDcoration_3_{}_0.png", sv.flavour_));
                     // The scoop starts at 0.8 of its size and 50 above its place, then falls and
                     // grows into it.
                     scoop.setScale(0.8f * k.U());
                     scoop.setPosition(home + k.P(0, 50));
                     sv.sprite("scoopFull").setOpacity(0);
                     scoop.setTag(sv.flavour_);
                     sv.sprite(fmt::format("fill{}", spot + 1)).setTag(sv.flavour_);
                     // In front of the other pieces on the base while it falls; once down it gets
                     // 4, 3 or 2 by spot, the depths the layout gives the three scoops.
                     scoop.setZ(10);
                     scoop.setOpacity(255);
                     scoop.run(together(moveTo(0.3, home), scaleTo(0.3, k.U()), call([&ctx] { ctx.play(kPutSound); })));
                 }),
                 delay(0.5), moveTo(0.3, k.P(2209, -146)), place(kParked), call([this, spot, s] {
                     SendwichMakingView& sv = view();
                     sv.scoop(spot).setZ(4 - spot);
                     // The moving scoop has just returned to the holder's place and been parked,
                     // so the resting picture takes over where it left off.
                     sv.sprite("scoopRest").setVisible(true);
                     sv.sprite("scoopEmpty").setOpacity(0);
                     sv.sprite("scoopHeld").setTag(kIdle);
                     k.praise();
                     k.ToolCompleteParticle(k.P(kLandedBurst[s]));
                     sv.spotIndex_ = spot + 1;
                     // Scoops remain: the resting scoop is still armed, so the same cycle starts
                     // again with the next spot's arrow and hint.
                     if (sv.spotIndex_ < SendwichMakingView::kSpots) {
                         holderHint(k, sv.spotIndex_);
                         return;
                     }
                     // The third scoop is down: the box goes and the knife comes.
                     Sprite& rest = sv.sprite("scoopRest");
                     rest.setTag(kIdle);
                     rest.run(sequence(moveTo(0.2, k.P(1109, -146)), hide()));
                     sv.sprite("iceBox").run(sequence(moveTo(0.2, k.P(885, -190)), hide()));
                     k.decoration().panels().subPanel().run(moveTo(0.2, k.P(1530, 325)));
                     sv.scooping_ = false;
                     // The step is set, not advanced, because the third scoop may also land in
                     // step 30, when the ice cream is made again; that has to lead back to the
                     // smoothing and not on to step 31.
                     k.setToolStep(30);
                     k.runAgain(0.5);
                 })));
}

void BottomDecoration::release() {
    const int id = k.recipe().dragItemId;
    if (id != kEmptyId && id != kLoadedId) return;
    SendwichMakingView& v = view();
    k.HideArrowIndication(v.spotIndex_);
    k.context().audio.stopAllEffects();
    k.LockInput(0.6);
    k.parkProbe();
    Sprite& held = v.sprite("scoopHeld");
    // The empty scoop goes back to its holder and is swapped for the resting picture. The id is
    // cleared only on arrival.
    if (id == kEmptyId) {
        held.run(sequence(moveTo(0.3, k.recipe().returnPos), place(kParked), call([this] {
                              SendwichMakingView& sv = view();
                              sv.sprite("scoopHeld").setVisible(false);
                              sv.sprite("scoopRest").setVisible(true);
                              sv.sprite("scoopEmpty").setOpacity(0);
                              k.recipe().dragItemId = 0;
                          })));
        return;
    }
    k.ReturnTool(held, [this] {
        // Back to the tilt that scooped() left it with, since drag() holds the loaded scoop
        // upright. It stays armed and visible, ready to be taken again.
        view().sprite("scoopHeld").setRotation(50);
        k.recipe().dragItemId = 0;
    });
}

// Step 30: the ice cream smoothed --------------------------------------------------------------

void Spreading::enter() {
    SendwichMakingView& v = view();
    app::Context& ctx = k.context();
    if (k.orderMode()) k.hud().OrderBookHide();
    // Counts the spots smoothed in this round.
    k.recipe().subCounter = 0;
    Sprite& dish = v.sprite("dish");
    // Dish and knife start 1000 left of their places and slide in together.
    dish.setPosition(k.P(829, -435));
    dish.run(sequence(delay(0.5), show(), moveTo(0.5, k.P(1829, -435))));
    Sprite& knife = v.sprite("spreader");
    knife.setPosition(k.P(845, -430));
    knife.run(sequence(delay(0.5), show(),
                       together(rotateTo(0.5, 0), moveTo(0.5, k.P(1845, -430)), call([&ctx] { ctx.play(kToolSound); })),
                       call([this] {
                           // The knife is armed from the hint's callback, so press() refuses it
                           // until then.
                           delayedDragHint(k, {{1855, -455}, {2257, -342}, 1, 0}, 0.5,
                                           [this] { view().sprite("spreader").setTag(kArmed); });
                       })));
}

bool Spreading::press() {
    // The scoop is tried first, for when a flavour has been chosen again in this step.
    if (BottomDecoration::press()) return true;
    SendwichMakingView& v = view();
    Sprite& knife = v.sprite("spreader");
    const Vec2 at = k.touch().world;
    if (knife.tag() != kArmed || !knife.boundingBox().contains(at)) return false;
    k.parkHand();
    k.context().play(kPickSound);
    RecipeState& r = k.recipe();
    r.returnPos = knife.position();
    // Arrows only for spots not yet smoothed, numbered 1 to 3 here, while the scoops' own arrows
    // are numbered 0 to 2.
    for (int spot = 0; spot < SendwichMakingView::kSpots; ++spot)
        if (v.scoop(spot).tag() != kSpread)
            k.ShowArrowIndication(180, k.P(kCakeArrow[static_cast<std::size_t>(spot)]), spot + 1);
    r.dragItemId = kHeldId;
    knife.setImage("IceCreamKnifeMove.png");
    knife.setRotation(0);
    knife.setPosition(at + k.P(60, 60));
    return true;
}

void Spreading::drag() {
    RecipeState& r = k.recipe();
    // Any other id may belong to the scoop, which the base class handles and checks.
    if (r.dragItemId != kHeldId) return BottomDecoration::drag();
    SendwichMakingView& v = view();
    app::Context& ctx = k.context();
    Sprite& knife = v.sprite("spreader");
    knife.setPosition(atLeastY(k, k.touch().world, -460) + k.P(60, 60));
    Sprite& base = v.sprite("base");
    Sprite& probe = v.sprite("creamProbe");
    probe.setScale(0.3f * k.U());
    // The probe and the scoops are children of the base, so the touch is turned into the base's
    // space and their boxes can be compared directly.
    probe.setPosition(base.toLocal(k.touch().now) + k.P(120, 120));
    for (int spot = 0; spot < SendwichMakingView::kSpots; ++spot) {
        Sprite& scoop = v.scoop(spot);
        if (scoop.tag() == kSpread || !probe.boundingBox().intersects(scoop.boundingBox())) continue;
        k.HideArrowIndication(spot + 1);
        Sprite& cream = v.cream(spot);
        // Strokes are counted in the cream's tag, one for each drag call that finds the probe on
        // the scoop, and are kept when the knife is let go. At kStrokes the spot is done.
        cream.setTag(cream.tag() + 1);
        if (cream.tag() < SendwichMakingView::kStrokes) continue;
        const auto s = static_cast<std::size_t>(spot);
        ctx.play("cream.mp3");
        // Takes the spot out of later passes, so it is counted, ranked and drawn only once.
        scoop.setTag(kSpread);
        // Flavour 2 at spot 0 gives SandWDcoration_3_2_1.png.
        cream.setImage(fmt::format("SandWDcoration_3_{}_{}.png", v.spotFlavour_[s], spot + 1));
        ctx.state.RankItem[static_cast<std::size_t>(kFlavourSlots[s])] = v.spotFlavour_[s];
        // The cream takes the scoop's place: one goes to full scale as the other goes to 0.
        cream.setScale(1);
        scoop.setScale(0);
        ++r.subCounter;
    }
    if (r.subCounter < SendwichMakingView::kSpots) return;
    // All three smoothed: the ice cream may be made again from here, from the start.
    r.subCounter = 0;
    for (int spot = 0; spot < SendwichMakingView::kSpots; ++spot) {
        // With the three sets of tags back at kIdle, the strokes count from 0 again, the scoops
        // accept the knife, and IceCreamEffect shows the box untouched.
        v.scoop(spot).setTag(kIdle);
        v.cream(spot).setTag(kIdle);
        v.sprite(fmt::format("fill{}", spot + 1)).setTag(kIdle);
    }
    k.decoration().panels().forgetItem();
    v.spotIndex_ = 0;
    r.dragItemId = 0;
    k.LockInput(3);
    knife.setTag(kIdle);
    // The knife returns to where it was picked up before it changes picture and leaves with the
    // dish; only then are the panels called back.
    knife.run(sequence(moveTo(0.3, r.returnPos), call([this] {
                           SendwichMakingView& sv = view();
                           sv.sprite("spreader").setImage("IceCreamKnifePenal.png");
                           k.recipe().dragItemId = 0;
                           k.SlideToolOut(sv.sprite("spreader"), 0.2, -1000);
                           sv.sprite("dish").run(sequence(delay(0.2), moveBy(0.3, k.P(-1000, 0))));
                           sv.panelsBack();
                       })));
}

// Undoes the moves of thumbTapped. The Done button appears when the item strip has landed, and
// with it decorating() turns true again in step 30.
void SendwichMakingView::panelsBack() {
    DecorationPanels& p = decoration().panels();
    const float diff = edge(*this);
    p.mainPanel().run(sequence(delay(0.5), elasticOut(moveTo(1, P(1065, 320) + Vec2{diff, 0}), kElastic)));
    p.subPanel().run(sequence(delay(0.5), elasticOut(moveTo(1, P(930, 325) + Vec2{diff, 0}), kElastic),
                              call([this] { decoration().panels().done().setVisible(true); })));
}

void Spreading::release() {
    RecipeState& r = k.recipe();
    if (r.dragItemId != kHeldId) return BottomDecoration::release();
    // Hides all three arrows without asking which spots are done; drag() may have hidden some
    // already.
    for (int arrow = 1; arrow <= SendwichMakingView::kSpots; ++arrow) k.HideArrowIndication(arrow);
    k.context().audio.stopAllEffects();
    k.LockInput(0.6);
    k.ReturnTool(view().sprite("spreader"), [this] {
        view().sprite("spreader").setImage("IceCreamKnifePenal.png");
        k.recipe().dragItemId = 0;
    });
}

}  // namespace dough
