/*
 * Runs the wedding-cake kitchen: it lays out three tins and a three-tier cake, lists the steps
 * from mixing to boxing, and takes over decoration where an item belongs to a single tier. After
 * the shared mixing and the pouring, the oven steps work through the tins by one counter,
 * recipe().subCounter, which two of the door steps set and the tin moves change. In decoration
 * decoTier_ carries the choice: opening a strip sets it to 1, a tap on a tier icon changes it, and
 * ApplyItem() reads it to wipe categories 1 to 3 onto that tier, while the rest go to the
 * decoration's own apply().
 */
#include "kitchens/cake/wedding_cake_making_view.h"

#include <fmt/format.h>

#include "app/scene_kit.h"
#include "engine/bar.h"
#include "kitchens/cake/wedding_steps.h"
#include "kitchens/frame/decoration.h"

namespace cake {

using namespace eng;
using namespace kitchen;

namespace {

FrameValues frameValues() {
    FrameValues f;
    f.sceneCode = app::kWeddingCake;
    f.className = "WeddingCakeMakingView";
    f.tiles = kitchenRoom(/*ownFifthTile=*/true);
    f.stations = {{{-300, 170}, 2, true}, {{320, 740}, 1.5},  {{-300, 0}, 1.5},
                  {{-40, -160}, 1},       {{-1480, -275}, 2}, {{-800, -160}, 1}};
    f.firstPlayTutorial = false;
    return f;
}

// Sets three clamps for the shared mixing steps; the fields not named here keep their defaults.
RecipeValues recipeValues() { return {.scoopClampY = -827, .spoonPourClampY = -625, .chocBowlClampY = -830}; }

/// The oven's door and button answer at this station.
constexpr int kOvenStation = 3;

// The three tins: where each is poured into, where it stands on the oven's tray and at home, and
// the hand's way to either. A tin comes home where it stood before it went in (raised by 30 as the
// door opens), not 30 lower, where the biggest would run off the bottom of a 16:9 screen.
struct TinSpots {
    Vec2 pourArrow, bowlSpot, streamSpot;
    Vec2 trayArrow, traySpot;
    Vec2 homeArrow, home;
    DragHint in, out;
};
// Entry k - 1 belongs to tin k. The home places follow from the layout and two moves: tin 1 is
// laid out at {2192, -697}, slides 1000 to the left and rises by 30, which gives {1192, -667}. If
// the layout or either move changes, these must change too, or a tin will come out of the oven to
// another place than it left.
constexpr TinSpots kTinSpots[kTins] = {
    {{1194, -610},
     {1059, -453},
     {1189, -600},
     {991, -270},
     {986, -326},
     {1194, -630},
     {1192, -667},
     {{1198, -686}, {992, -355}, 1, 0},
     {{992, -355}, {1198, -686}, 1, 0}},
    {{989, -590},
     {849, -448},
     {982, -596},
     {835, -260},
     {837, -315},
     {989, -610},
     {988, -676},
     {{988, -685}, {826, -345}, 1, 0},
     {{826, -365}, {988, -685}, 1, 0}},
    {{732, -552},
     {589, -433},
     {723, -582},
     {913, -340},
     {913, -390},
     {732, -572},
     {732, -672},
     {{740, -672}, {915, -425}, 1, 0},
     {{915, -443}, {740, -655}, 1, 0}},
};
constexpr float kTinClampY = -658;
constexpr float kTinOnTray = 0.7f;
// The tins shrink to this same 0.8 as the oven's door first opens, so one that comes home regains
// the size it had before it went in.
constexpr float kTinAtHome = 0.8f;
/// Tins 1 and 2 stand in front of the tray, and the oven's door and button before them.
constexpr int kBackTinZ = 1;
constexpr int kFrontTinZ = 2;
constexpr int kOvenFrontZ = 3;
constexpr int kFirstTinId = 301;

// Decoration.
constexpr int kCategories = 8;
constexpr int kTieredCategories = 3;
constexpr int kTiers = 3;
// Indexed by category - 1: category 3 has 12 items and category 7 has 11.
constexpr std::array<int, kCategories> kItems{10, 10, 12, 10, 10, 10, 11, 10};
constexpr Vec2 kTierIconAt[kTiers] = {{-35, 405}, {-35, 310}, {-35, 215}};
// An x only; a tucked icon keeps the y it has in kTierIconAt.
constexpr float kTierIconTucked = 70;
constexpr int kTierIconZ = -1;
// Multiplied by the tier, so the icons start out after 0.2, 0.4 and 0.6 seconds and the last one
// arrives at 0.8.
constexpr double kTierIconWait = 0.2;
constexpr double kTierIconSlide = 0.2;
constexpr double kTierLock = 2.5;
constexpr double kTierSquash = 0.1;
/// The tiered categories' close-up, for every tier: the whole cake of three tiers and its plate
/// are only just as tall as the room between the frame's bottom and the HUD at this zoom, so the
/// camera keeps the whole cake in view and the tier icon shows which tier takes the items.
constexpr Vec2 kTierCamera{-2200, 700};
constexpr float kTierZoom = 1.3f;
/// The toppers' categories show the whole cake too: with its tallest topper it stands taller than
/// the room under the HUD at any close-up.
constexpr float kToppedZoom = 0.92f;
/// The tiers above the bottom one show the same pictures smaller.
constexpr std::array<std::pair<float, float>, kTiers> kTierScale{{{1, 1}, {0.8218f, 0.8251f}, {0.6157f, 0.6188f}}};
constexpr Vec2 kTierBurst[kTiers] = {{2200, -437}, {2199, -328}, {2203, -192}};
constexpr double kWipe = 1;

// Has to match the names in the product's table: category 2 on tier 3 is "c2t3".
std::string tierName(int category, int tier) { return fmt::format("c{}t{}", category, tier); }

/// What steps aside while an item is wiped onto a tier, so that the wipe shows over the bare
/// cake: category, tier, then the other tiered sprites that hide.
struct Hidden {
    int category, tier;
    std::vector<std::pair<int, int>> sprites;
};
// A pair without an entry hides no tiered sprite; that goes for category 2 on any tier and for
// category 3 on the top one. Reordering the cake's layers in the layout means going through this
// table again.
const std::vector<Hidden>& hiddenWhileWiping() {
    static const std::vector<Hidden> table{
        {1, 1, {{1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}},
        {1, 2, {{1, 3}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}},
        {1, 3, {{3, 2}, {3, 3}}},
        {3, 1, {{1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 2}, {3, 3}}},
        {3, 2, {{1, 3}, {2, 3}, {3, 3}}},
    };
    return table;
}

}  // namespace

std::unique_ptr<Scene> WeddingCakeMakingView::createScene(app::Context& ctx) {
    return app::sceneWith<WeddingCakeMakingView>(ctx);
}

WeddingCakeMakingView::WeddingCakeMakingView(app::Context& ctx)
    : CakeKitchen(ctx, frameValues(), /*countsFromZero=*/false) {
    // Called from this body because virtual calls made while a base class is being constructed
    // would not reach the overrides here. The tier icons come after it, since they hang on the
    // decoration's panel.
    setUp();
    buildTierIcons();
}

WeddingCakeMakingView::~WeddingCakeMakingView() = default;

void WeddingCakeMakingView::buildEquipment() {
    equipment_ = weddingEquipment();
    // The layout drops the single tin's "ovenGas", so the steam bursts of the three tins are named
    // in its place.
    buildEquipmentFrom(equipment_, {"tinSteam1", "tinSteam2", "tinSteam3"});
    oven_.station = kOvenStation;
}

void WeddingCakeMakingView::buildProduct() {
    layout_.build(*this, weddingProduct());
    for (int c = 1; c <= kTieredCategories; ++c)
        for (int t = 2; t <= kTiers; ++t) {
            // Tier 1 keeps its full size, so the loop starts at 2; "c1t2", for example, shows the
            // bottom tier's picture at 0.8218 by 0.8251. wipeOnTier() reads the same table, which
            // keeps a wipe as large as the sprite under it.
            const auto [x, y] = kTierScale[static_cast<std::size_t>(t - 1)];
            tierSprite(c, t).setScale(x, y);
        }
}

Sprite& WeddingCakeMakingView::tierSprite(int category, int tier) const {
    return layout_.sprite(tierName(category, tier));
}

DecorationTable WeddingCakeMakingView::decorationTable() const {
    // Categories 4 to 8 have one sprite each, "item4" to "item8". The table keeps plain pointers
    // to them and to the plate, so the product must be built before this is called.
    auto layer = [this](int c) { return &layout_.sprite(fmt::format("item{}", c)); };
    const Vec2 tiered = closeUp(kTierCamera, kTierZoom), whole = closeUp({-2200, 700}, 1.3f),
               top = closeUp({-1631, 406}, kToppedZoom);
    auto items = [](int c) { return kItems[static_cast<std::size_t>(c - 1)]; };
    // The tiered categories put their items on the tier chosen; the others on the whole cake.
    DecorationTable t{.iconImage = "WeddingCackDecoIcon_{}.png",
                      .thumbImage = "WeddingCakeDecoSubThmb_{}_{}.png",
                      .itemImage = "WeddingCackDecorationItem_{}_{}.png",
                      .categories = {},
                      .product = &layout_.node("plate"),
                      .doneCamera = closeUp({-1800, 550}, 1),
                      .orderBookOnFirstPlay = true,
                      .iconList = true};
    // The order of the push_back calls gives the categories their numbers. The first three get no
    // layer and no burst, because wipeOnTier() draws them and places their burst; their rankSlot
    // is that of tier 1, so 11, 21 and 31.
    for (int c = 1; c <= kTieredCategories; ++c)
        t.categories.push_back({.camera = tiered, .zoom = kTierZoom, .rankSlot = 10 * c + 1, .items = items(c)});
    // This category names its own thumbnails instead of the table's common pattern.
    t.categories.push_back({.camera = whole,
                            .zoom = 1.3f,
                            .layer = layer(4),
                            .rankSlot = 41,
                            .items = items(4),
                            .thumbImage = "CakeDecoSubThmb_{}_{}.png",
                            .burstAt = Vec2{2200, -239}});
    t.categories.push_back({.camera = whole,
                            .zoom = 1.3f,
                            .layer = layer(5),
                            .rankSlot = 51,
                            .items = items(5),
                            .burstAt = Vec2{2200, -239}});
    t.categories.push_back({.camera = top,
                            .zoom = kToppedZoom,
                            .layer = layer(6),
                            .rankSlot = 61,
                            .items = items(6),
                            .burstAt = Vec2{2200, -56}});
    t.categories.push_back({.camera = top,
                            .zoom = kToppedZoom,
                            .layer = layer(7),
                            .rankSlot = 71,
                            .items = items(7),
                            .burstAt = Vec2{2200, -56}});
    t.categories.push_back({.camera = top,
                            .zoom = kToppedZoom,
                            .layer = layer(8),
                            .show = ShowBy::dropAndWobble,
                            .rankSlot = 81,
                            .items = items(8),
                            .burstAt = Vec2{2200, 0}});
    return t;
}

std::vector<std::unique_ptr<Step>> WeddingCakeMakingView::buildSteps() {
    const Layout& l = layout_;
    auto sprite = [&l](const std::string& name) { return &l.sprite(name); };
    // Both helpers hold references to locals and die with this call. Callbacks that run later must
    // capture this and look their sprites up by name again, as the first door's before does.
    auto tin = [&sprite](const char* part, int k) { return sprite(fmt::format("{}{}", part, k)); };
    // The steps are listed in the order of play, and that order matters: the tin steps rely on the
    // count set at the door before them.
    std::vector<std::unique_ptr<Step>> s = mixSteps(recipeValues());

    // The batter into the three tins.
    BatterIntoTins::Values pour{.slides = {{sprite("mixer"), 0.2, 1000, 0.3, kExitSound, false}},
                                .bowl = sprite("flourBowl"),
                                .bowlBatter = sprite("batter"),
                                .stream = sprite("batterStream"),
                                .restImage = "FloarBowal_Back_1.png",
                                .heldImage = "FloarBowal_Back_2.png",
                                .bowlNudge = {-80, -20},
                                .hintFrom = {516, -656},
                                .hintTo = {980, -660}};
    for (int k = 1; k <= kTins; ++k) {
        const TinSpots& spots = kTinSpots[k - 1];
        // The tins are laid out 1000 to the right and come in for the pouring: tin 1 goes from x
        // 2192 to 1192, next to its arrow at 1194.
        pour.slides.push_back({tin("tin", k), 2.2, -1000, 0.3, kExitSound});
        pour.tins[static_cast<std::size_t>(k - 1)] = {tin("tin", k), tin("tinBatter", k), spots.pourArrow,
                                                      spots.bowlSpot, spots.streamSpot};
    }
    s.push_back(std::make_unique<BatterIntoTins>(*this, std::move(pour)));

    // At the oven: the door opens, the tins go in one by one (tin 3 first), and so on.
    s.push_back(std::make_unique<OvenDoor>(
        *this, OvenDoor::Values{.oven = &oven_,
                                .before =
                                    [this] {
                                        SlideToolOut(layout_.sprite("flourBowl"), 0.2, -1000);
                                        for (int k = 1; k <= kTins; ++k)
                                            layout_.sprite(fmt::format("tin{}", k))
                                                .run(sequence(delay(1),
                                                              together(scaleTo(1, 0.8f * U()), moveBy(1, {0, 30}))));
                                        // The count is the number of the tin to move next, and
                                        // loading counts down, so 3 sends the back tin in first.
                                        recipe().subCounter = kTins;
                                        nextStation();
                                    },
                                .hint = {{934, -373}, 2.5},
                                .image = "OvenDoor_2.png",
                                .trayTo = Vec2{903, -298}}));
    // Builds the three moves for one direction: from the line to the tray, or back. The callbacks
    // take this and in by value, so they outlive the lambda and the locals around it.
    auto tinMoves = [this, &tin](bool in) {
        std::array<TinMove::Values, kTins> moves;
        for (int k = 1; k <= kTins; ++k) {
            const TinSpots& spots = kTinSpots[k - 1];
            // Tin 3 stands at the back of the tray, so it gets the lower z and the other two are
            // drawn before it.
            const int putZ = k == kTins ? kBackTinZ : kFrontTinZ;
            // The same sprites are moved in both directions, under a different arm tag each way.
            // The held ids run from 301 for tin 1 to 303 for tin 3.
            TinMove::Values v{.tin = tin("tin", k),
                              .armTag = in ? kArmed : kArmedAgain,
                              .hint = in ? spots.in : spots.out,
                              .arrow = in ? spots.trayArrow : spots.homeArrow,
                              .heldImage = fmt::format("WeddingOvenBowal_{}_2.png", k),
                              .restImage = fmt::format("WeddingOvenBowal_{}_1.png", k),
                              .clampY = kTinClampY,
                              .place = in ? spots.traySpot : spots.home,
                              .placeScale = in ? kTinOnTray : kTinAtHome,
                              .putZ = putZ,
                              // A tin going in waits before the oven; one coming out goes back in line.
                              .missZ = in ? -1 : putZ,
                              .dropLock = 1,
                              .heldId = kFirstTinId + k - 1};
            // Tins 1 and 2 are put down at z 2, so the door and button go to 3 to stay in front of
            // them. Tin 3 lands at 1 and needs no such change.
            if (k != kTins)
                v.atDrop = [this] {
                    oven_.door->setZ(kOvenFrontZ);
                    oven_.button->setZ(kOvenFrontZ);
                };
            // Going in, the count falls from 3 to 0; coming out, it rises from 1 to 4. Until the
            // end value is reached the same step runs again, and EachTin picks the next tin by the
            // new count.
            v.after = [this, in] {
                int& left = recipe().subCounter;
                left += in ? -1 : 1;
                if (left == (in ? 0 : kTins + 1))
                    nextStep(0.5);
                else
                    runAgain(0.5);
            };
            moves[static_cast<std::size_t>(k - 1)] = std::move(v);
        }
        return moves;
    };
    // The door step left the tray at y -298; before tin 2 goes in it slides down to -338. Coming
    // out, it returns to -298 before tin 3, the last one, is taken.
    s.push_back(std::make_unique<EachTin>(*this, tinMoves(true), oven_.tray, std::map<int, Vec2>{{2, {903, -338}}}));
    s.push_back(std::make_unique<OvenDoor>(
        *this, OvenDoor::Values{
                   .oven = &oven_, .hint = {{583, -323}, 0.2}, .armTag = kArmedAgain, .image = "OvenDoor_1.png"}));
    // The three tins bake together in one step; raw and baked list them in the same order.
    s.push_back(std::make_unique<Bake>(
        *this, Bake::Values{.oven = &oven_,
                            .burstAt = oven_.door,
                            .raw = {tin("tinBatter", 1), tin("tinBatter", 2), tin("tinBatter", 3)},
                            .baked = {tin("tinCake", 1), tin("tinCake", 2), tin("tinCake", 3)},
                            .hint = {{1272, -507}, 0.2},
                            .closeUpBy = {-180, 200}}));
    s.push_back(std::make_unique<OvenOff>(
        *this, OvenOff::Values{.oven = &oven_, .hint = {{1272, -507}, 0.2}, .stopsHint = false}));
    // Loading ended with the count at 0, for which EachTin has no tin. Starting again at 1 takes
    // the two front tins out before the one behind them.
    s.push_back(std::make_unique<OvenDoor>(*this, OvenDoor::Values{.oven = &oven_,
                                                                   .before = [this] { recipe().subCounter = 1; },
                                                                   .hint = {{934, -373}, 0.2},
                                                                   .image = "OvenDoor_2.png"}));
    s.push_back(std::make_unique<EachTin>(*this, tinMoves(false), oven_.tray, std::map<int, Vec2>{{3, {903, -298}}}));

    // Decoration and the box.
    s.push_back(std::make_unique<EnterDecoration>(*this, EnterDecoration::Values{.product = sprite("plate")}));
    // The box parts enclose the cake by their z: the back is at 0 and the front at 15, above the
    // highest decoration, "item8" at 11.
    s.push_back(std::make_unique<BoxUp>(*this, BoxUp::Values{.product = sprite("plate"),
                                                             .boxParts = {&l.node("boxBack"), &l.node("boxFront")},
                                                             .boxedImage = "CackDecorationPlate_1.png",
                                                             .boxedAt = {2100, -300},
                                                             .away = {3100, -300},
                                                             .awayScale = 0.5f}));
    return s;
}

// Decoration ------------------------------------------------------------------------------------

void WeddingCakeMakingView::buildTierIcons() {
    // The icons are added to the panel, and tierIcons_ keeps plain pointers to them, which are
    // good only as long as the panel stands. They start with the unchosen picture, ending in _0.
    Sprite& panel = decoration().panels().subPanel();
    for (int t = 1; t <= kTiers; ++t)
        tierIcons_[static_cast<std::size_t>(t - 1)] = &app::addSprite(
            panel, ctx_, fmt::format("CakeSelectedIcon_{}_0.png", t), P(kTierIconAt[t - 1]), U(), kTierIconZ);
    decoration().panels().setStripHooks([this](int c) { stripOpening(c); }, [this](int c) { stripOpened(c); });
}

void WeddingCakeMakingView::stripOpening(int) {
    // Tucks the icons in for whichever category is opening, so that a tiered one can slide them
    // out from here and another leaves them hidden away. Only x changes.
    for (Sprite* icon : tierIcons_) icon->setPosition(P(kTierIconTucked, 0).x, icon->position().y);
}

void WeddingCakeMakingView::stripOpened(int category) {
    // Reset before the early return, so a tier chosen in one category does not carry over to the
    // next.
    decoTier_ = 1;
    if (category > kTieredCategories) return;
    showTier(1);
    for (int t = 1; t <= kTiers; ++t) {
        Sprite& icon = *tierIcons_[static_cast<std::size_t>(t - 1)];
        icon.run(
            sequence(delay(kTierIconWait * t), moveTo(kTierIconSlide, {P(kTierIconAt[t - 1]).x, icon.position().y})));
    }
}

// Changes the pictures only: the chosen tier's icon gets the one ending in _1, the others _0.
// Setting decoTier_ is up to the caller.
void WeddingCakeMakingView::showTier(int tier) {
    for (int t = 1; t <= kTiers; ++t)
        tierIcons_[static_cast<std::size_t>(t - 1)]->setImage(
            fmt::format("CakeSelectedIcon_{}_{}.png", t, t == tier ? 1 : 0));
}

bool WeddingCakeMakingView::doneTap(Vec2 screen) {
    // finished_ is set only after the base has accepted the tap, so a refused one leaves the
    // player free to go on decorating. Once it is set, further taps here return false and the tier
    // icons stop answering.
    if (finished_ || !Kitchen::doneTap(screen)) return false;
    finished_ = true;
    return true;
}

void WeddingCakeMakingView::decorationTap(Vec2 screen) {
    const int c = decoration().decoCategory();
    if (finished_ || c < 1 || c > kTieredCategories) return;
    Sprite& panel = decoration().panels().subPanel();
    // The icons are children of the panel, so their boxes can be compared with the tap only in the
    // panel's own space.
    const Vec2 at = panel.toLocal(screen);
    for (int t = 1; t <= kTiers; ++t) {
        Sprite& icon = *tierIcons_[static_cast<std::size_t>(t - 1)];
        // The tier already chosen is passed over, so tapping its icon again brings no click, lock
        // or camera move.
        if (t == decoTier_ || !icon.boundingBox().contains(at)) continue;
        decoration().panels().forgetItem();
        LockInput(kTierLock);
        ctx_.play("click.mp3");
        // Takes effect at once, while the icons' pictures follow only when the 0.3 seconds of
        // squashing are over.
        decoTier_ = t;
        const float u = U();
        icon.run(sequence(scaleTo(kTierSquash, 0.9f * u, u), scaleTo(kTierSquash, u, 0.9f * u),
                          scaleTo(kTierSquash, u, u), call([this, t] {
                              camera().go(
                                  {.to = decoration().panels().framed(closeUp(kTierCamera, kTierZoom), kTierZoom * U()),
                                   .scale = kTierZoom * U(),
                                   .seconds = 1});
                              showTier(t);
                          })));
        return;
    }
}

void WeddingCakeMakingView::ApplyItem(int category, int item) {
    if (category >= 1 && category <= kTieredCategories) {
        // decoTier_ is 0 until a strip has opened; the clamp turns that into tier 1, as tier 0 has
        // no sprite.
        wipeOnTier(category, std::clamp(decoTier_, 1, kTiers), item);
        return;
    }
    decoration().apply(category, item);
}

// Records the item, hides what would cover the wipe, lets a bar uncover the new picture over the
// target, then gives the target that picture and brings the hidden sprites back.
void WeddingCakeMakingView::wipeOnTier(int c, int t, int item) {
    Sprite& target = tierSprite(c, t);
    target.setTag(item);
    // Each tier has its own slot, 10 * c + t: category 2 on tier 3 writes 23. It is written before
    // the wipe begins, not when the picture is complete.
    ctx_.state.RankItem[static_cast<std::size_t>(10 * c + t)] = item;
    std::vector<Sprite*> aside;
    // The five whole-cake sprites step aside for every wipe, and the table adds the tiered ones:
    // category 1 on tier 3 hides 5 + 2 = 7 sprites.
    for (int whole = kTieredCategories + 1; whole <= kCategories; ++whole)
        aside.push_back(&layout_.sprite(fmt::format("item{}", whole)));
    for (const Hidden& h : hiddenWhileWiping())
        if (h.category == c && h.tier == t)
            for (const auto& [hc, ht] : h.sprites) aside.push_back(&tierSprite(hc, ht));
    for (Sprite* s : aside) s->setOpacity(0);

    // The first category's old item stays under the wipe until it is covered; the others go at once.
    const std::string image = fmt::format("WeddingCackDecorationItem_{}_{}.png", c, item);
    const bool over = c == 1;
    if (over) {
        target.setOpacity(255);
    } else {
        target.setOpacity(0);
        target.setImage(image);
    }
    // The bar takes the target's parent, position, z and tier scale, so the picture does not jump
    // when the target replaces it at the end.
    auto made = make<Bar>(ctx_.images, image);
    made->setPosition(target.position());
    const auto [sx, sy] = kTierScale[static_cast<std::size_t>(t - 1)];
    made->setScale(sx, sy);
    made->setMidpoint({0, 1});
    // Category 2 is uncovered along its width, categories 1 and 3 along their height.
    made->setChangeRate(c == 2 ? Vec2{1, 0} : Vec2{0, 1});
    made->setPercentage(0);
    Bar& wiping = target.parent()->add(std::move(made), target.z());
    app::Context& ctx = ctx_;
    wiping.run(sequence(together(progressTo(kWipe, 100), call([&ctx] { ctx.play("cream.mp3", true); })), removeSelf(),
                        call([this, &target, over, image, aside, t] {
                            // Ends the cream sound begun with the wipe. The bar is already gone by
                            // now, so the target must get its picture and opacity back in this
                            // same call, or its place on the cake would stay empty.
                            ctx_.audio.stopAllEffects();
                            if (over) target.setImage(image);
                            // These come back at full opacity even if no item has been chosen for
                            // them, since the layout shows them with a starting picture too.
                            for (Sprite* s : aside) s->setOpacity(255);
                            target.setOpacity(255);
                            praise();
                            ToolCompleteParticle(P(kTierBurst[t - 1]));
                        })));
}

// The plate is enough: the cake, its decorations and the box are laid out as its children.
std::vector<Node*> WeddingCakeMakingView::productNodes() { return {&layout_.node("plate")}; }

}  // namespace cake
