/*
 * Builds the contest hall and carries the player from choosing a contest to the judges. The
 * constructor lays the hall, the hidden judging props and the hud, then branches on
 * ContestViewSelect: zero opens a scrolling popup of slots, another value schedules the judging
 * after a short wait. A tapped slot stores its kitchen in the shared game state and opens that
 * kitchen's scene, and a later ContestView finds the value there. Slot contents live in the stored
 * user defaults, while a per-frame update ends cooldowns and redraws the slots. Touches pass one
 * gate before they reach the result, the popup or the vote.
 */
#include "contest/contest_view.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "app/game_app.h"
#include "app/native_bridge.h"
#include "app/ombrix.h"
#include "app/scene_kit.h"
#include "app/scenes.h"

namespace contest {

using namespace eng;

namespace {

// Above the popups at kPopupZ, so what the hud opens is not covered by them.
constexpr int kHudZ = 205;
constexpr int kSettingsZ = 20;
constexpr int kPopupZ = 100;
constexpr int kParticleZ = 50;
constexpr double kSetUpLock = 1.2;
// Later than kSetUpLock, so the judging begins after the set-up lock has run out.
constexpr double kJudgingStarts = 1.5;
// Longer than the 0.7 s from a tap on the close button to the change of scene.
constexpr double kButtonLock = 0.8;
constexpr float kWideZoom = 0.35f;
constexpr unsigned kTurnsForever = 4294967295u;
constexpr int kTutorialContest = 8;
/// A touch that travels this far between down and up is a drag, not a tap.
constexpr float kTapSlop = 10;
/// A dish's name is narrowed to its ribbon, clear of the dish's badge and the dome (the longest,
/// "Triple Salted Caramel", too).
constexpr float kNameWidth = 190;

constexpr Color4 kShade{10, 10, 10, 170};
/// Behind the hall's tiles: what a very wide or very tall screen sees past them when the camera
/// stands back is the room's panelling colour, not black.
constexpr Color4 kBeyondTheHall{246, 205, 181, 255};
constexpr Color3 kPrizeColour{254, 117, 56};
constexpr Color3 kJudgeColour{123, 0, 228};

const FontStyle kPrizeFont{.file = "BaroneysTextured.ttf", .size = 35, .bold = true};
const FontStyle kNameFont{.file = "BaroneysTextured.ttf", .size = 40, .bold = true};
const FontStyle kTimerFont{.file = "BRITANIC.TTF", .size = 20, .bold = true};
/// The countdown stands on the closed dome at the panel's right, clear of the dish's name and
/// prizes, which read on through the veil.
constexpr Vec2 kTimerAt{460, 58};
constexpr float kPrizeWidth = 64;
const FontStyle kTitleFont{.file = "BaroneysTextured.ttf", .size = 50, .bold = true};
const FontStyle kVoteFont{.file = "BaroneysTextured.ttf", .size = 48, .bold = true};

/// The dish names of the slot panels, by kitchen code 2 to 10 and name number 1 to 5.
const std::array<std::array<const char*, 5>, 9> kDishName{{
    {"BarthDay Celebrated", "Chocolate Craze", "Yellow Butter", "Red Velvet", "Sponge Cake"},
    {"Fresh Glass", "Jackfruit Corne", "Vitalis Drop", "Agranic", "Naturalis"},
    {"Chocolate Chip", "Macaron Cookies", "Biscotti Cookies", "Macaroon Cookies", "Fortune Cookies"},
    {"Sponge sandwich Cake", "Genoise sandwich Cake", "Angel Food", "Unbaked Flourless", "Carrot sandwich Cake"},
    {"Shahi Gulab", "Orange Gola", "Bubble Gum", "Blue Berry Ice Dish", "Calingur Ice Dish"},
    {"Chocolate Bourbon", "Little Pandas", "Apple Pie Cupcakes", "Triple Salted Caramel", "Bubbly Champagne"},
    {"Strawberry Frosted \n         Doughnut", "Chocolate Frosted \n         Doughnut", "Old-fashioned Doughnut",
     "Jelly Doughnut", "Glazed Doughnut"},
    {"Fairy Doll Cake", "Little Princess \n    Doll Cake", "Ballgown Doll Cake", "Billy Doll Cake",
     "fashion Doll Cake"},
    {"Wedding Celebrated", "Anniversary \n Celebrated", "Tuxedo Torte", "Citrus Sensations", "Fruity and Fabulous"},
}};

// Maps the codes to the zero-based table: kitchen 3 with name 2 is row 1, column 1, Jackfruit
// Corne. Numbers out of range, such as an unset 0, give an empty name.
std::string dishName(int kitchen, int name) {
    if (kitchen < app::kCake || kitchen > app::kWeddingCake || name < 1 || name > 5) return "";
    return kDishName[static_cast<std::size_t>(kitchen - app::kCake)][static_cast<std::size_t>(name - 1)];
}

/// Where the hall's furniture stands in the world.
constexpr std::array<Vec2, 3> kJudgeAt{{{1719, 17}, {1993, 32}, {2214, -3}}};
constexpr std::array<Vec2, 5> kRoundDotAt{{{1714, -1134}, {1849, -1134}, {1987, -1134}, {2121, -1134}, {2255, -1134}}};

ActionPtr turnForever() { return repeat(rotateTo(5, 720), kTurnsForever); }

// Only shrinks: a label 380 wide in a width of 190 gets scale 0.5, while a narrower one keeps the
// scale it has. Reusing a label therefore needs its scale reset first, as TextureChange() does.
void fitWidth(Label& label, float width) {
    const float w = label.size().w;
    if (w > width) label.setScale(width / w);
}

}  // namespace

std::unique_ptr<Scene> ContestView::createScene(app::Context& ctx) { return app::sceneWith<ContestView>(ctx); }

// Turns design coordinates into view units, with separate factors for width and height.
Vec2 ContestView::P(Vec2 d) const { return {d.x * ctx_.metrics.sx(), d.y * ctx_.metrics.sy()}; }

int ContestView::savedKitchen(int slot) const {
    return ctx_.bridge.GetUserDefaultInt(fmt::format("ContestItemView_{}", slot));
}

// The order of the steps matters: buildHall() needs gameLayer_ and creates busySprite_, which the
// set-up lock uses and gated() watches, and buildJudging() adds its props to the same layer.
// Touches are hooked up last, when the members their handlers use exist.
ContestView::ContestView(app::Context& ctx) : Layer(ctx.metrics.ViewResolutionSize), ctx_(ctx), U_(ctx.metrics.U()) {
    app::GameState& s = ctx_.state;
    const app::ScreenMetrics& m = ctx_.metrics;

    ctx_.ombrix.hideIconAd();
    ctx_.analytics.setScreen("ContestView", "ContestView");
    ctx_.analytics.logEvent("ContestViewStart");
    s.exitName = "ContestViewExit";
    s.whichViewComplate = "ContestViewComplate";
    ctx_.ombrix.removeOmbrixRewardListener();
    app::GameApp::GetBannerHeight(*this, ctx_);
    run(repeatForever(sequence(delay(1), call([this] { app::GameApp::GetBannerHeight(*this, ctx_); }))));
    ctx_.images.purgeUnused();

    settings_ = &add(make<hud::SettingPanel>(ctx_), kSettingsZ);
    hud_ = &add(std::make_unique<hud::ShopView>(ctx_, *this, app::kContest), kHudZ);

    add(make<ColorLayer>(size(), kBeyondTheHall), -1);
    gameLayer_ = &add(make<Layer>(size()));
    gameLayer_->setScale(U_);
    gameLayer_->setPosition(m.GameLayerPositionX, m.GameLayerPositionY);
    buildHall();
    app::lockInput(*busySprite_, kSetUpLock);
    gameLayer_->setScale(kWideZoom * U_);
    gameLayer_->setPosition(gameLayer_->position() +
                            Vec2{-(2 * m.LongdeviceScaleXDiff + 500), 350 - 3 * m.LongdeviceScaleYDiff});
    buildJudging();
    app::addBlackStrip(*this, ctx_);

    // A kitchen code left by enterSlot() means that there is a dish to judge; slotClosed() sets it
    // back to 0 once the result has been shown.
    if (s.ContestViewSelect != 0) {
        judgeStage_ = 0;
        scheduleOnce(
            "ScrollBackgroundEffect", [this] { ScrollBackgroundEffect(); }, kJudgingStarts);
    } else {
        // Clears cells 11 to 18, 21 to 28 and so on up to 58, as a cell's index is ten times its
        // row plus its column.
        for (int row = 1; row <= 5; ++row)
            for (int col = 1; col <= 8; ++col) s.RankItem[static_cast<std::size_t>(10 * row + col)] = 0;
        DisplayContestSelectPopup();
    }
    listen();
}

ContestView::~ContestView() { settleUnpaid(); }

void ContestView::buildHall() {
    app::layTileGrid(*gameLayer_, ctx_, "Contest_Bg_Back_{}.png", 6, P({718, 168}), U_);
    busySprite_ = &app::layTileGrid(*gameLayer_, ctx_, "Contest_Bg_{}.png", 9, P({568, 320}), U_);
}

// Creates the props of the judging in advance, in member arrays that count from 1. Those not
// wanted yet wait at scale 0 or invisible, so they exist and have their position without being
// seen.
void ContestView::buildJudging() {
    for (int n = 1; n <= 3; ++n) {
        Sprite& judge = app::addSprite(*gameLayer_, ctx_, fmt::format("ContestJuge_{}.png", n),
                                       P(kJudgeAt[static_cast<std::size_t>(n - 1)]), U_);
        judges_[static_cast<std::size_t>(n)] = &judge;
        Sprite& eyes = app::addSprite(judge, ctx_, fmt::format("ContestJuge_EyeBlink_{}.png", n),
                                      {judge.size().w / 2, judge.size().h / 2});
        eyes.setVisible(false);
        // Drawn once per judge and then repeated, so judges with different waits blink out of
        // step.
        const int wait = ctx_.random.uniform(1, 3);
        eyes.run(repeat(sequence(delay(wait), eng::blink(1, 2), hide()), kTurnsForever));
    }
    app::addSprite(*gameLayer_, ctx_, "ContestJugeTable.png", P({1963, -186}), U_);
    app::addSprite(*gameLayer_, ctx_, "ContestJugeTableBard.png", P({1973, -85}), U_);
    judgePanel_ = &app::addSprite(*gameLayer_, ctx_, "JugeTextPenal.png", P({1729, -255}), 0);
    judgeLabel_ = &app::addLabel(*judgePanel_, ctx_, judgeText_[0], kTitleFont, {198, 100});
    judgeLabel_->setColor(kJudgeColour);
    contestTable_ = &app::addSprite(*gameLayer_, ctx_, "Contest_Table.png", P({1977, -1073}), U_);
    likePanel_ = &app::addSprite(*gameLayer_, ctx_, "LikePenal.png", P({1984, -2134}), 1.3f * U_);
    // The 1000 is added after the conversion, in layer units, so this lift does not change with
    // the screen's proportions.
    votePanel_ = &app::addSprite(*gameLayer_, ctx_, "VotePenal.png",
                                 {1972 * ctx_.metrics.sx(), -535 * ctx_.metrics.sy() + 1000}, 1.6f * U_);
    app::addLabel(*votePanel_, ctx_, "Vote your favorite", kVoteFont,
                  {votePanel_->size().w / 2, votePanel_->size().h / 2 + 5});
    // Parked above the table it would float over the judges on a tall screen.
    votePanel_->setVisible(false);
    // kRoundDotAt has five positions, so kRounds must not exceed 5.
    for (int n = 1; n <= kRounds; ++n) {
        Sprite& dot = app::addSprite(*gameLayer_, ctx_, "LikePenalBtn.png",
                                     P(kRoundDotAt[static_cast<std::size_t>(n - 1)]), 1.3f * U_);
        dot.setVisible(false);
        roundDots_[static_cast<std::size_t>(n)] = &dot;
    }
    const std::array<Vec2, 2> likeAt{{{1345, -945}, {2590, -945}}};
    const std::array<Vec2, 2> badgeAt{{{1887, -960}, {2070, -960}}};
    for (int p = 1; p <= 2; ++p) {
        const auto i = static_cast<std::size_t>(p);
        likeButton_[i] = &app::addSprite(*gameLayer_, ctx_, "ContestLikeButton.png", P(likeAt[i - 1]), 0);
        Sprite& badge = app::addSprite(*gameLayer_, ctx_, "VoteParsentBtn.png", P(badgeAt[i - 1]), 1.3f * U_);
        badge.setVisible(false);
        shareBadge_[i] = &badge;
        shareLabel_[i] =
            &app::addLabel(badge, ctx_, fmt::format("{}", 58), kTitleFont, {badge.size().w / 2, badge.size().h / 2});
    }
    auto particle = [this](const char* file, float scale) {
        auto system = ctx_.particleSystem(file);
        system->setPosition(P({1743, -1067}));
        system->setScale(scale * U_);
        return &gameLayer_->add(std::move(system), kParticleZ);
    };
    voteBurst_ = particle("VotePartical.plist", 1.6f);
    entryBurst_ = particle("ItemVotePartical.plist", 1.3f);
    vsBadge_ = &app::addSprite(*gameLayer_, ctx_, "ContestVs.png", P({1978, -780}), 0);
    // As a child of vsBadge_ the ray inherits its scale, so it vanishes with the badge at 0 and
    // needs no U_ factor; the order -1 puts it behind the badge.
    Sprite& ray = app::addSprite(*vsBadge_, ctx_, "ContestPopupItem_0_0.png",
                                 {vsBadge_->size().w / 2, vsBadge_->size().h / 2}, 1.4f, -1);
    ray.setOpacity(200);
    ray.setColor({247, 113, 131});
    ray.run(turnForever());
}

void ContestView::listen() {
    app::listenToTouches(
        *this, ctx_, [this](const Touch& t) { return onTouchBegan(t); }, [this](const Touch& t) { onTouchMoved(t); },
        [this](const Touch& t) { onTouchEnded(t); });
}

void ContestView::setContestSlotsTouch(bool on) {
    if (slotList_) slotList_->setTouchEnabled(on);
}

// The slot popup -------------------------------------------------------------------------------

void ContestView::DisplayContestSelectPopup() {
    // Opens the slot popup. The saved slots are completed first, because the panels are built from
    // them, and the summed panel heights then give the list's length and its starting offset.
    app::GameState& s = ctx_.state;
    s.isPlayAreaPopupOpen = true;
    slotPopupOpen_ = true;
    if (slotPopup_) slotPopup_->removeFromParent();
    run(sequence(delay(0.3), call([this] { ctx_.play("pop up Window open.mp3"); })));

    auto& shade = add(make<ColorLayer>(size(), kShade), kPopupZ);
    shade.setScale(1.2f * U_);
    slotPopupShade_ = &shade;
    slotPopup_ = &add(make<Layer>(size()), kPopupZ);
    slotPopup_->setScale(0);
    slotPopup_->setPosition(ctx_.metrics.GameLayerPositionX, ctx_.metrics.GameLayerPositionY);

    slotFrame_ = &app::addSprite(*slotPopup_, ctx_, "ShopPopupPenal.png", P({548, 320}), U_);
    const Size frame = slotFrame_->size();
    slotList_ = &slotFrame_->add(make<ScrollView>(Size{frame.w, frame.h - 100}));

    // Zero marks a slot without a kitchen. The gaps are filled before ChackIsLock(), which would
    // take a 0 for an open kitchen.
    for (int slot = kSlots; slot >= 1; --slot)
        if (savedKitchen(slot) == 0) RandmItem(slot);
    ChackIsLock(1);

    // Built from the bottom up, so slot 1 ends on top, and h leaves the loop as the height of the
    // whole content. Panels 150 high would stand at 100, 260, 420 and so on.
    float h = 100;
    for (int slot = kSlots; slot >= 1; --slot) buildSlotPanel(slot, h);

    app::addSprite(*slotPopup_, ctx_, "ShopPopupPenalUp.png", P({548, 320}), U_);
    app::addLabel(*slotPopup_, ctx_, "Special Contest", kTitleFont, P({553, 550}));
    // At this step of the first play the close button gets scale 0, which leaves no area to tap,
    // so the way on is through a slot.
    const bool tutorial = s.FirstTimeStart == kTutorialContest && ctx_.bridge.GetUserDefaultBool("isGamePlayFirstTime");
    slotPopupClose_ =
        &app::addSprite(*slotPopup_, ctx_, "ClosePopupButton.png", P({902, 519}), tutorial ? 0 : 0.7f * U_);

    slotList_->setContentSize({frame.w, h});
    slotList_->setPosition(0, 15);
    slotList_->setTouchEnabled(false);
    // Offset 0 shows the bottom of the list, so the top needs a negative one: content 1400 high in
    // a window of 500 gives -900.
    const Vec2 top{0, -(h - slotList_->size().h)};
    slotList_->setOffset(top);

    scheduleUpdate([this](float) { updateSlots(); });

    // Once open, the list scrolls to its bottom and, 1.3 s later, back to the top. Touch returns
    // as the way back starts, not when it ends.
    slotPopup_->run(sequence(elasticInOut(scaleTo(0.5, U_), 0.3f), call([this] {
                                 slotList_->scrollTo({0, 0}, 1);
                             }),
                             delay(1.3), call([this, top] {
                                 slotList_->scrollTo(top, 1);
                                 slotList_->setTouchEnabled(true);
                             })));
}

// Builds one panel from the saved kitchen, name and icon, and raises h by the panel's height and a
// gap of 10 for the next one. The timer and lock panels serve twice: they cover the slot, and
// slotTap() reads their visibility to decide what a tap does.
void ContestView::buildSlotPanel(int slot, float& h) {
    const auto i = static_cast<std::size_t>(slot);
    const int k = savedKitchen(slot);
    const int n = ctx_.bridge.GetUserDefaultInt(fmt::format("ContestItemViewName_{}", slot));
    const int icon = ctx_.bridge.GetUserDefaultInt(fmt::format("ContestItemViewIcon_{}", slot));
    Slot& v = slots_[i];

    v.panel = &app::addSprite(slotList_->content(), ctx_, "ContestPopupPenal_1.png", {400, h}, U_);
    h += v.panel->boundingBox().h + 10;
    Sprite& panel = *v.panel;
    const Vec2 centre{panel.size().w / 2, panel.size().h / 2};

    Sprite& ray = app::addSprite(panel, ctx_, "ContestPopupItem_0_0.png", {85, 85}, 0.8f);
    ray.setOpacity(200);
    ray.run(turnForever());
    v.icon = &app::addSprite(panel, ctx_, fmt::format("ContestPopupItem_{}_{}.png", k, icon), {85, 85});
    // enterSlot() takes the kitchen from this tag, so it must change together with the picture.
    v.icon->setTag(k);
    v.showcase = &app::addSprite(panel, ctx_, fmt::format("ContestmakItem_{}.png", k), {460, 80});
    app::addSprite(panel, ctx_, "ContestCoin.png", {180, 60});
    app::addSprite(panel, ctx_, "ContestStar.png", {305, 60});
    for (auto [prize, at] :
         {std::pair{slotCoinPrize_[i], Vec2{220, 60}}, std::pair{slotStarPrize_[i], Vec2{350, 60}}}) {
        Label& label = app::addLabel(panel, ctx_, fmt::format("+{}", prize), kPrizeFont, at);
        label.setColor(kPrizeColour);
        // A four-digit prize is narrowed to stay between its coin and the star.
        fitWidth(label, kPrizeWidth);
    }
    v.name = &app::addLabel(panel, ctx_, dishName(k, n), kNameFont, {275, 130});
    v.name->setColor(kPrizeColour);
    fitWidth(*v.name, kNameWidth);
    v.timerPanel = &app::addSprite(panel, ctx_, "ContestTimerPenal.png", centre);
    v.timerPanel->setVisible(false);
    v.timer = &app::addLabel(*v.timerPanel, ctx_, "00:00:00", kTimerFont, kTimerAt);
    v.lockPanel = &app::addSprite(panel, ctx_, "ContestLockPenal.png", centre);
    // With LevelComplate 3, kitchens up to 4 are open and those from 5 upwards are locked.
    v.lockPanel->setVisible(k > ctx_.state.LevelComplate + 1);
}

// Draws until no other slot holds the same kitchen, then draws a name and an icon. With nine
// kitchen codes the loop can end only while the other slots leave at least one of them free, which
// limits kSlots to nine.
void ContestView::RandmItem(int slot) {
    int k = 0;
    for (bool taken = true; taken;) {
        k = ctx_.random.uniform(app::kCake, app::kWeddingCake);
        taken = false;
        for (int m = 1; m <= kSlots; ++m)
            if (m != slot && savedKitchen(m) == k) taken = true;
    }
    ctx_.bridge.SetUserDefaultInt(fmt::format("ContestItemView_{}", slot), k);
    ctx_.bridge.SetUserDefaultInt(fmt::format("ContestItemViewName_{}", slot), ctx_.random.uniform(1, 5));
    ctx_.bridge.SetUserDefaultInt(fmt::format("ContestItemViewIcon_{}", slot), ctx_.random.uniform(1, 5));
}

// Steps in when every other slot holds a locked kitchen, and replaces this slot's kitchen with a
// low one. With LevelComplate 3 the draw is 2 to 4, and none of these can repeat another slot's,
// since the others are all above 4. Name and icon stay as drawn.
void ContestView::ChackIsLock(int slot) {
    const int open = ctx_.state.LevelComplate + 1;
    for (int m = 1; m <= kSlots; ++m)
        if (m != slot && savedKitchen(m) <= open) return;
    ctx_.bridge.SetUserDefaultInt(fmt::format("ContestItemView_{}", slot),
                                  1 + ctx_.random.uniform(1, std::max(1, ctx_.state.LevelComplate)));
}

void ContestView::TextureChange(int slot) {
    Slot& v = slots_[static_cast<std::size_t>(slot)];
    const int k = savedKitchen(slot);
    const int n = ctx_.bridge.GetUserDefaultInt(fmt::format("ContestItemViewName_{}", slot));
    const int icon = ctx_.bridge.GetUserDefaultInt(fmt::format("ContestItemViewIcon_{}", slot));
    v.icon->setImage(fmt::format("ContestPopupItem_{}_{}.png", k, icon));
    v.icon->setTag(k);
    v.showcase->setImage(fmt::format("ContestmakItem_{}.png", k));
    v.name->setText(dishName(k, n));
    // Undoes the narrowing of the former name before the new one is measured.
    v.name->setScale(1);
    fitWidth(*v.name, kNameWidth);
}

// Runs each frame and unschedules itself when no slot has a cooldown or the last one has ended. A
// slot still cooling shows its remaining time; one whose time is up is enabled, given a new dish
// and redrawn.
void ContestView::updateSlots() {
    app::GameState& s = ctx_.state;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        // Skips slots without a cooldown and those already released, so the release below happens
        // once per cooldown.
        if (s.ContestRewardSeconds[i] == 0 || s.ContestRewardTime[i] == 0 || s.ContestRewardEnable[i]) continue;
        const app::Millis now = ctx_.bridge.getCurrentTime();
        Slot& v = slots_[i];
        if (now < s.ContestRewardTime[i]) {
            v.timerPanel->setVisible(true);
            v.timer->setText(fmt::format(" {}", app::NativeBridge::getSecondsToHoures(s.ContestRewardTime[i] - now)));
            v.timer->setColor(kWhite);
            continue;
        }
        ctx_.bridge.stopSpinTimer(slot);
        s.ContestRewardEnable[i] = true;
        ctx_.bridge.SetUserDefaultBool(fmt::format("ContestRewardEnable_{}", slot), true);
        bool allEnabled = true;
        for (int m = 1; m <= kSlots; ++m) allEnabled = allEnabled && s.ContestRewardEnable[static_cast<std::size_t>(m)];
        if (allEnabled) unscheduleUpdate();
        v.timerPanel->setVisible(false);
        // The order counts: ChackIsLock() may overrule the kitchen just drawn, and TextureChange()
        // and the lock test read what is finally saved.
        RandmItem(slot);
        ChackIsLock(slot);
        TextureChange(slot);
        v.lockPanel->setVisible(savedKitchen(slot) > s.LevelComplate + 1);
    }
    bool noneSet = true;
    for (int m = 1; m <= kSlots; ++m) noneSet = noneSet && s.ContestRewardSeconds[static_cast<std::size_t>(m)] == 0;
    if (noneSet) unscheduleUpdate();
}

void ContestView::closeSlotPopup() {
    app::lockInput(*gameLayer_, kButtonLock);
    ctx_.play("click_btn.mp3");
    slotPopupClose_->run(sequence(scaleTo(0.1, 0.6f * U_), scaleTo(0.1, 0.7f * U_), call([this] {
                                      ctx_.play("pop up Window close.mp3");
                                      slotPopup_->run(elasticInOut(scaleTo(0.3, 0), 0.3f));
                                      slotPopupShade_->run(sequence(delay(0.3), removeSelf()));
                                      ctx_.state.isPlayAreaPopupOpen = false;
                                      slotPopupOpen_ = false;
                                  }),
                                  delay(0.5), call([this] {
                                      ctx_.state.WhichFullAdDisplay = 0;
                                      ctx_.open("Loding_Screen");
                                  })));
}

// Hands the contest over to the kitchen's scene through the shared state: ContestViewInt names the
// slot for prize and cooldown, ContestViewSelect the kitchen to judge. Everything is set before
// open(), and nothing is touched if the kitchen has no scene.
void ContestView::enterSlot(int slot) {
    app::GameState& s = ctx_.state;
    const int kitchen = slots_[static_cast<std::size_t>(slot)].icon->tag();
    // A kitchen of this version that cannot be cooked yet keeps the player in the hall.
    if (kitchen < app::kCake || kitchen > app::kWeddingCake || ctx_.scenes.nameOf(kitchen).empty()) {
        spdlog::info("contest slot {}: kitchen {} cannot be played in this version", slot, kitchen);
        return;
    }
    s.ContestViewInt = slot;
    s.ContestViewSelect = kitchen;
    s.isPlayAreaPopupOpen = false;
    slotPopupOpen_ = false;
    s.OrderPelay = 0;
    s.DirectTapLevel = false;
    s.LastTapLevelInt = 0;
    // Empties cells 10 to 89, so an earlier dish cannot count in this contest.
    for (int i = 10; i <= 89; ++i) s.RankItem[static_cast<std::size_t>(i)] = 0;
    ctx_.open(kitchen);
}

// Touch ----------------------------------------------------------------------------------------

bool ContestView::gated() const {
    // The store's close button stands where the hall's does: while the store is up the hall
    // takes nothing, so closing the store never leaves the hall, nor does a tap enter a slot.
    return busySprite_->runsAnyAction() || hud_->lockOpen() || hud_->rateUsOpen() || hud_->storeOpen();
}

// Stores one touch in three frames: the screen, this layer, and the hall, which is zoomed and
// shifted on its own.
void ContestView::keep(Vec2 screen) {
    touch_.screen = screen;
    touch_.layer = toLocal(screen);
    touch_.world = gameLayer_->toLocal(screen);
}

// Answers true even for a refused touch and notes the refusal in touchAccepted_, so that the
// matching end is ignored as well. An open result or popup is asked first, and a vote is taken
// only when neither is up.
bool ContestView::onTouchBegan(const Touch& t) {
    touchAccepted_ = false;
    if (gated() || gameLayer_->runsAnyAction()) return true;
    touchAccepted_ = true;
    keep(t.location);
    touch_.down = touch_.layer;
    if (resultOpen_) {
        closeResultTap();
    } else if (slotPopupOpen_) {
        if (slotPopupClose_->boundingBox().contains(slotPopup_->toLocal(t.location))) closeSlotPopup();
    } else {
        voteTap();
    }
    return true;
}

void ContestView::onTouchMoved(const Touch& t) {
    if (gated()) return;
    keep(t.location);
}

void ContestView::onTouchEnded(const Touch& t) {
    if (gated()) return;
    keep(t.location);
    // A touch whose start was refused is no tap.
    if (!touchAccepted_ || !slotPopupOpen_) return;
    slotTap(t.location);
}

void ContestView::slotTap(Vec2 screen) {
    // A move by 6 and 8 is a distance of exactly 10 and already counts as a drag, which belongs to
    // the list's scrolling.
    if (distance(touch_.layer, touch_.down) >= kTapSlop) return;
    const Vec2 inFrame = slotFrame_->toLocal(screen);
    // Panels scrolled out of the list keep their boxes, so the visible window is tested first, in
    // the frame's coordinates.
    const Rect window{slotList_->position().x, slotList_->position().y, slotList_->size().w, slotList_->size().h};
    if (!window.contains(inFrame)) return;
    const Vec2 inList = slotList_->content().toLocal(screen);
    for (int slot = 1; slot <= kSlots; ++slot) {
        Slot& v = slots_[static_cast<std::size_t>(slot)];
        if (!v.panel->boundingBox().contains(inList)) continue;
        // The lock is asked before the cooldown; a cooling slot swallows the tap without an
        // answer.
        if (v.lockPanel->visible()) {
            hud_->LockPopupOpen(1);
        } else if (!v.timerPanel->visible()) {
            app::lockInput(*gameLayer_, kButtonLock);
            ctx_.play("click_btn.mp3");
            // enterSlot() waits for the 0.2 s of the press animation, and the longer lock holds
            // off a second tap meanwhile.
            v.panel->run(sequence(scaleTo(0.1, 0.9f), scaleTo(0.1, 1.0f), call([this, slot] { enterSlot(slot); })));
        }
        return;
    }
}

}  // namespace contest
