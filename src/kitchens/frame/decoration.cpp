/*
 * Runs the decoration stage from the panel's entry to the boxed product sliding off. `enter()`
 * brings the panel in and `StartDecoration()` follows once it stands. Item choices go out through
 * the kitchen's `ApplyItem`, while `apply()` records an item and brings it on by wipe or drop.
 * Done can be taken before the stage has started, so `doneTapped_` also tells `StartDecoration()`
 * to stop short. `closeOut()` then leads to the contest or to the kitchen's next step.
 */
#include "kitchens/frame/decoration.h"

#include <fmt/format.h>

#include "app/native_bridge.h"
#include "app/scene_kit.h"
#include "engine/bar.h"

namespace kitchen {

using namespace eng;

namespace {

constexpr double kDoneWait = 0.5;
constexpr double kAfterCloseOut = 6;
constexpr double kProductRise = 0.3;
constexpr double kWipe = 1;
constexpr double kDropStep = 0.2;
constexpr float kDropFrom = 100;
constexpr float kDropSquash = 0.9f;
constexpr float kHop = 5;
constexpr int kHops = 2;
constexpr float kWobble = 2;
constexpr std::uint8_t kDimmed = 150;

// Hands the panels only what they draw and frame; the layers, ways of showing and rank slots stay
// with the stage. The categories keep their order, so a category number means the same on both
// sides.
PanelTable panelTable(const DecorationTable& t) {
    PanelTable p{.iconImage = t.iconImage,
                 .markerImage = t.markerImage,
                 .mainPanelImage = t.mainPanelImage,
                 .thumbImage = t.thumbImage,
                 .itemImage = t.itemImage,
                 .categories = {},
                 .itemLock = t.itemLock,
                 .subPanelZ = t.subPanelZ,
                 .iconList = t.iconList,
                 .doneEntersWithPanel = t.doneEntersWithPanel};
    for (const DecorationCategory& c : t.categories)
        p.categories.push_back(
            {c.icon, c.camera, c.zoom, c.items, c.moveCamera, c.thumbImage, c.iconImage, c.itemLock});
    return p;
}

}  // namespace

Decoration::Decoration(Kitchen& k, DecorationTable table)
    : k_(k),
      table_(std::move(table)),
      panels_(PanelHost{.ctx = k.context(),
                        .layer = k.decorationLayer(),
                        .camera = k.camera(),
                        .U = k.U(),
                        .P = [&k](Vec2 p) { return k.P(p); },
                        .lock = [&k](double seconds) { k.LockInput(seconds); }},
              panelTable(table_), [&k](int c, int n) { k.ApplyItem(c, n); }) {
    // The homes are taken before any drop moves a layer, since a position read mid-fall would be
    // wrong. A category without a layer still gets an entry, which keeps index c - 1 in step with
    // the categories.
    for (const DecorationCategory& c : table_.categories) homes_.push_back(c.layer ? c.layer->position() : Vec2{});
}

void Decoration::enter(double wait) {
    // This is the camera's target rather than its present position, so Done can return to it even
    // if the entry move is still under way now.
    entryCamera_ = k_.camera().target();
    // The stage's panels and the product's layers show as the camera arrives.
    eng::expectPictures(k_.decorationLayer());
    if (table_.product) eng::expectPictures(*table_.product);
    panels_.slideIn(wait, [this] { StartDecoration(); });
}

void Decoration::StartDecoration() {
    app::Context& ctx = k_.context();
    started_ = true;
    ctx.state.OrderItemComplate = true;
    k_.hud().ShowCoinPenal();
    // Done, tapped while the panel was still coming in, has closed the stage already: the
    // order book stays away and no icon pops in on the leaving panel.
    if (doneTapped_) return;
    if (k_.orderMode() && (table_.orderBookOnFirstPlay || !ctx.bridge.GetUserDefaultBool("isGamePlayFirstTime")))
        k_.hud().OrderBookShow();
    // Tag 0 stands until `apply()` writes the chosen item's number there.
    for (const DecorationCategory& c : table_.categories)
        if (c.layer) c.layer->setTag(0);
    panels_.popIcons();
    if (!table_.doneEntersWithPanel && table_.doneShownAtStart) panels_.showDone();
    for (int c : table_.dimmed) panels_.icon(c).setOpacity(kDimmed);
}

void Decoration::itemTap() {
    const TouchPoints& t = k_.touch();
    // The icon list has first claim on the touch; a thumbnail is tried only if the list did not
    // take it.
    if (panels_.iconListTap(t.layer, t.down, t.now)) return;
    panels_.itemTap(t.layer, t.down, t.now);
}

bool Decoration::doneTap(Vec2 screen) {
    // Done acts once, whatever its lock: the stage and the kitchen end only once.
    if (doneTapped_ || !panels_.doneHit(screen)) return false;
    doneTapped_ = true;
    app::Context& ctx = k_.context();
    if (k_.orderMode()) k_.hud().OrderBookHide();
    k_.LockInput(table_.doneLock);
    ctx.play(kPickSound);
    // A `doneCamera` is in design units and has to be framed at scale U, while `entryCamera_` is
    // already a world-layer position.
    const Vec2 to = table_.doneCamera ? panels_.framed(*table_.doneCamera, k_.U()) : entryCamera_;
    k_.camera().go({.to = to, .scale = k_.U(), .seconds = 1, .wait = kDoneWait, .started = [this] {
                        k_.settings().ViewComplete();
                    }});
    panels_.pressDone([this] { closeOut(); });
    return true;
}

// Both ways out wait the same six seconds: the contest by a delay on the game layer, the kitchen
// by the time passed to `afterDecoration()`.
void Decoration::closeOut() {
    app::Context& ctx = k_.context();
    panels_.closeOut();
    if (ctx.state.ContestViewSelect == ctx.state.WhichLevel) {
        k_.gameLayer().run(sequence(delay(kAfterCloseOut), call([&ctx] { ctx.open("ContestView"); })));
        return;
    }
    k_.afterDecoration(kAfterCloseOut);
}

// Categories count from 1. A number out of range, or a category without a layer, returns before
// anything is recorded.
void Decoration::apply(int c, int item, const ApplyHooks& hooks) {
    if (c < 1 || c > categories()) return;
    const DecorationCategory& cat = category_(c);
    if (!cat.layer) return;
    // The choice is recorded at the tap, not at the landing, so the tag and `RankItem` are already
    // right while the item is still coming on.
    cat.layer->setTag(item);
    k_.context().state.RankItem[static_cast<std::size_t>(cat.rankSlot)] = item;
    if (hooks.atTap) hooks.atTap();
    if (cat.show == ShowBy::wipeDown || cat.show == ShowBy::wipeAcross)
        wipe(cat, c, item, hooks);
    else
        drop(cat, c, item, hooks);
}

void Decoration::wipe(const DecorationCategory& cat, int c, int item, const ApplyHooks& hooks) {
    app::Context& ctx = k_.context();
    Sprite& layer = *cat.layer;
    const std::string image = fmt::format(fmt::runtime(table_.itemImage), c, item);
    const bool over = cat.show == ShowBy::wipeDown;
    // A wipe across hides the old item at once and can set the new picture straight away. A wipe
    // down leaves the old one visible under the bar and swaps the picture only when the bar has
    // gone.
    if (!over) {
        layer.setOpacity(0);
        layer.setImage(image);
    }
    auto made = make<Bar>(ctx.images, image);
    made->setPosition(layer.position());
    // With the midpoint at the top left, a change rate of {0, 1} grows the bar downwards from the
    // top edge and {1, 0} grows it rightwards from the left edge.
    made->setMidpoint({0, 1});
    made->setChangeRate(over ? Vec2{0, 1} : Vec2{1, 0});
    made->setPercentage(0);
    Bar& wiping = layer.parent()->add(std::move(made), cat.wipeZ.value_or(layer.z()));
    wiping.run(sequence(together(progressTo(kWipe, 100), call([&ctx] { ctx.play("cream.mp3", true); })), removeSelf(),
                        call([this, &cat, &layer, over, image, atEnd = hooks.atEnd] {
                            k_.context().audio.stopAllEffects();
                            if (over) layer.setImage(image);
                            layer.setOpacity(255);
                            if (atEnd) atEnd();
                            landed(cat, table_.wipeBurst);
                        })));
}

void Decoration::drop(const DecorationCategory& cat, int c, int item, const ApplyHooks& hooks) {
    app::Context& ctx = k_.context();
    Sprite& layer = *cat.layer;
    const Vec2 home = homes_[static_cast<std::size_t>(c - 1)];
    const bool wobbles = cat.show == ShowBy::dropAndWobble;
    layer.setOpacity(0);
    layer.setImage(fmt::format(fmt::runtime(table_.itemImage), c, item));
    // The layer is squashed while still invisible, then falls, stretches and fades in together. A
    // home of (30, 40) gives a start at (30, 140), and the item lands 0.4 seconds after the tap.
    layer.run(sequence(place(home + Vec2{0, kDropFrom}), scaleTo(kDropStep, 1, kDropSquash),
                       together(moveTo(kDropStep, home), scaleTo(kDropStep, 1, 1), fadeTo(kDropStep, 255),
                                call([this, &ctx, atFall = hooks.atFall] {
                                    ctx.play(kPutSound, table_.loopPutSound);
                                    if (atFall) atFall();
                                })),
                       call([this, &cat, &layer, wobbles, settle = hooks.settle] {
                           // A `settle` hook replaces the wobble as well as the plain hop.
                           if (settle)
                               settle();
                           else if (wobbles)
                               wobble(layer);
                           else
                               layer.run(jumpBy(kDropStep, {0, 0}, kHop, kHops));
                           // This ends the put sound, which may be looping. Praise and burst come
                           // as the hop begins, not after it.
                           k_.context().audio.stopAllEffects();
                           landed(cat, table_.dropBurst);
                       })));
}

void Decoration::replayDrop(int c, std::uint8_t from) {
    if (c < 1 || c > categories() || !category_(c).layer) return;
    Sprite& layer = *category_(c).layer;
    const Vec2 home = homes_[static_cast<std::size_t>(c - 1)];
    // With `from` at 0 the squash goes unseen; a higher value keeps the item visible from the
    // moment it jumps to the top.
    layer.setOpacity(from);
    layer.run(sequence(place(home + Vec2{0, kDropFrom}), scaleTo(kDropStep, 1, kDropSquash),
                       together(moveTo(kDropStep, home), scaleTo(kDropStep, 1, 1), fadeTo(kDropStep, 255))));
}

// Takes 0.8 seconds in four steps of 0.2, and the last turn goes to 0 so that the layer ends
// upright.
void Decoration::wobble(Node& layer) {
    layer.run(sequence(jumpBy(kDropStep, {0, 0}, kHop, kHops), rotateTo(kDropStep, -kWobble),
                       rotateTo(kDropStep, kWobble), rotateTo(kDropStep, 0)));
}

void Decoration::landed(const DecorationCategory& c, Vec2 burst) {
    k_.praise();
    if (c.burstAt) {
        k_.ToolCompleteParticle(k_.P(*c.burstAt));
        return;
    }
    // The product's position is used as it is and only the offset goes through `P()`; without a
    // product the burst point is measured from zero.
    const Vec2 base = table_.product ? table_.product->position() : Vec2{};
    k_.ToolCompleteParticle(base + k_.P(burst));
}

void BoxUp::enter() {
    k.nextStation();
    app::Context& ctx = k.context();
    Sprite& product = *v_.product;
    if (v_.boxedZAtOnce) product.setZ(v_.boxedZ);
    // The callbacks hold `this`, so the step has to live until the sequence ends: 2 + 0.3 + 1 =
    // 3.3 seconds with the default values.
    product.run(sequence(delay(v_.wait), show(), call([this] {
                             // The picture, place and box parts change in one call, so no frame
                             // shows the product half boxed before it slides away.
                             Sprite& p = *v_.product;
                             p.setZ(v_.boxedZ);
                             for (Node* part : v_.boxParts) part->setScale(1);
                             p.setImage(v_.boxedImage);
                             p.setPosition(k.P(v_.boxedAt));
                         }),
                         together(scaleTo(v_.slide, v_.awayScale * k.U()), moveTo(v_.slide, k.P(v_.away)),
                                  call([&ctx] { ctx.play(kToolSound); })),
                         delay(v_.endAfter), call([this] { k.FinishKitchen(); })));
}

void EnterDecoration::enter() {
    k.nextStation();
    app::Context& ctx = k.context();
    if (v_.product)
        v_.product->run(sequence(delay(v_.wait), show(),
                                 together(rotateTo(kProductRise, 0), moveBy(kProductRise, k.P(v_.rise)),
                                          call([&ctx] { ctx.play(kToolSound); }))));
    // `nextStation()` has to come first, because `enter()` stores the camera's target as the place
    // Done may return to. The panel gets the same wait as the product, so both start to come in
    // together.
    k.decoration().enter(v_.wait);
}

}  // namespace kitchen
