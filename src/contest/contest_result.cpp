// The end of a contest: the ranking, the podium with its count-down and fireworks, and the
// result popup with the prize, the slot's cooldown and the way out.

#include <fmt/format.h>

#include "app/native_bridge.h"
#include "app/scene_kit.h"
#include "app/scenes.h"
#include "contest/contest_view.h"
#include "engine/sprite.h"

namespace contest {

using namespace eng;

namespace {

constexpr int kPopupZ = 100;
constexpr int kPanelZ = 5;
constexpr int kFireworkZ = 3;
constexpr int kParticleZ = 50;
constexpr int kPlaced = 4;  ///< filled categories that place the player
constexpr unsigned kTurnsForever = 4294967295u;
constexpr Color4 kShade{10, 10, 10, 170};
constexpr Color3 kPrizeYellow{255, 249, 0};

/// The podium's columns and heights by place 1, 2, 3. The winner's entry stops below the judges'
/// faces, which the hall shows behind the middle column, and the second stays a step lower.
constexpr std::array<Vec2, 3> kPlaceSpot{{{305, 60}, {560, -15}, {815, -55}}};
/// The columns wait this low while the count runs, their entries under the count, and the count
/// above the entries under the judges' desk, which the whole hall shows at the podium.
constexpr float kPanelStart = -235;
constexpr Vec2 kCountAt{550, 300};

const FontStyle kCountFont{.file = "BRITANIC.TTF", .size = 100, .bold = true};
constexpr std::array<Color3, 3> kCountColour{{{246, 0, 19}, {252, 169, 40}, {33, 157, 33}}};
const FontStyle kBigFont{.file = "BaroneysTextured.ttf", .size = 80, .bold = true};
const FontStyle kPrizeFont{.file = "BaroneysTextured.ttf", .size = 60, .bold = true};
const FontStyle kTitleFont{.file = "BaroneysTextured.ttf", .size = 50, .bold = true};

/// Frames of each of the sixteen fireworks.
constexpr std::array<int, 17> kFireworkFrames{0, 9, 10, 10, 4, 4, 4, 8, 8, 8, 8, 8, 10, 7, 10, 10, 10};

/// The prize by place: the share of the slot's first prize, and the pairs of stars and coins
/// that carry it to the panels.
struct PlacePrize {
    // Integer division drops the fraction: a prize of 250 with divisor 4 pays 62.
    int divisor;
    int chunks;
};
// Indexed by place, so row 0 is not used by places 1 to 3. With a first prize of 1000 coins, place
// 1 gets 1000 in 10 pairs, place 2 gets 500 in 8 and place 3 gets 250 in 5.
constexpr std::array<PlacePrize, 4> kPlacePrize{{{1, 0}, {1, 10}, {2, 8}, {4, 5}}};

}  // namespace

// Ranking --------------------------------------------------------------------------------------

void ContestView::UserItemCount() {
    // Cells takes the leading part of RankItem under the same indices. The count is added to
    // filledCount_, not assigned, so a second call would count the same categories again.
    Cells player{};
    for (std::size_t i = 0; i < player.size(); ++i) player[i] = ctx_.state.RankItem[i];
    filledCount_ += filledCategories(ctx_.state.ContestViewSelect, player);
}

// Fills podiumEntry_ 1 to 3. Entries 1 and 2 go to the two best-scored rivals; entry 3 is the
// player's creation once four categories are filled, otherwise the third-best rival. These numbers
// are entries, not places: RankDisplayPopup() deals out the places afterwards.
void ContestView::RankItemSet() {
    UserItemCount();
    // Rivals count from 1, which leaves 0 free: no pick yet inside best(), the player in the list
    // below.
    std::array<bool, kRivals + 1> taken{};
    auto best = [&] {
        int pick = 0;
        // The strict comparison keeps the lower number on a tie: scores 7, 9, 9 give rivals 2, 3
        // and 1 in turn.
        for (int r = 1; r <= kRivals; ++r)
            if (!taken[static_cast<std::size_t>(r)] &&
                (pick == 0 || rivalScore_[static_cast<std::size_t>(r)] > rivalScore_[static_cast<std::size_t>(pick)]))
                pick = r;
        taken[static_cast<std::size_t>(pick)] = true;
        return pick;
    };
    // Each call marks its pick as taken, so the order of these lines decides who is which.
    const int first = best();
    const int second = best();
    const int third = filledCount_ < kPlaced ? best() : 0;

    const KitchenPlan* plan = kitchenPlan(ctx_.state.ContestViewSelect);
    if (!plan) return;
    const std::array<int, 3> from{first, second, third};
    for (int k = 1; k <= 3; ++k) {
        const int rival = from[static_cast<std::size_t>(k - 1)];
        Cells source{};
        if (rival != 0) {
            source = rivalCells(rival);
        } else {
            for (std::size_t i = 0; i < source.size(); ++i) source[i] = ctx_.state.RankItem[i];
        }
        Cells& entry = podiumEntry_[static_cast<std::size_t>(k)];
        entry = {};
        for (int c : plan->podiumCells) entry[static_cast<std::size_t>(c)] = source[static_cast<std::size_t>(c)];
    }
}

// Ranks the entries, deals out the places and runs the podium. Entry 3's place follows
// rightPicks_: four or more gives 1, two or three gives 2, fewer gives 3. The other two entries
// share the remaining places by a coin toss, whatever their rival scores.
void ContestView::RankDisplayPopup() {
    RankItemSet();
    podiumPlace_[3] = rightPicks_ >= 4 ? 1 : rightPicks_ >= 2 ? 2 : 3;
    std::array<int, 2> others{};
    for (int place = 1, i = 0; place <= 3; ++place)
        if (place != podiumPlace_[3]) others[static_cast<std::size_t>(i++)] = place;
    // With rightPicks_ at 3, entry 3 is second and others holds 1 and 3; a swap then puts entry 1
    // third and entry 2 first.
    const bool swap = ctx_.random.uniform(1, 2) == 2;
    podiumPlace_[1] = others[swap ? 1 : 0];
    podiumPlace_[2] = others[swap ? 0 : 1];

    if (podiumLayer_) podiumLayer_->removeFromParent();
    run(sequence(delay(0.3), call([this] { ctx_.play("pop up Window open.mp3"); })));
    auto& shade = add(make<ColorLayer>(size(), kShade), kPopupZ);
    shade.setScale(1.2f * U_);
    podiumLayer_ = &add(make<Layer>(size()), kPopupZ);
    podiumLayer_->setScale(0);
    podiumLayer_->setPosition(ctx_.metrics.GameLayerPositionX, ctx_.metrics.GameLayerPositionY);

    std::array<int, 3> freeEntries{1, 2, 3};
    int left = 3;
    for (int k = 1; k <= 3; ++k) buildPodiumPanel(k, freeEntries, left);

    // The six seconds must cover countDown(), whose last numeral goes 5.7 s after the start; a
    // shorter wait would lift the panels during the count.
    podiumLayer_->run(sequence(elasticInOut(scaleTo(0.5, U_), 0.3f), call([this] { countDown(); }), delay(6),
                               call([this] { reveal(); })));
}

// Builds panel k at the waiting height. Its column comes from the place of a randomly drawn entry
// e, while its tag holds the place of entry k itself, so the column does not give away the result
// before reveal() reads the tag.
void ContestView::buildPodiumPanel(int k, std::array<int, 3>& freeEntries, int& left) {
    const int at = ctx_.random.uniform(0, left - 1);
    const int e = freeEntries[static_cast<std::size_t>(at)];
    // Draws without replacement by moving the last open entry into the gap: index 0 of 1, 2, 3
    // yields entry 1 and leaves 3, 2 for the next call.
    freeEntries[static_cast<std::size_t>(at)] = freeEntries[static_cast<std::size_t>(left - 1)];
    --left;
    const auto ki = static_cast<std::size_t>(k);
    const float x = kPlaceSpot[static_cast<std::size_t>(podiumPlace_[static_cast<std::size_t>(e)] - 1)].x;
    Sprite& panel = app::addSprite(*podiumLayer_, ctx_, "RankNumberPenal_3.png", P({x, kPanelStart}), U_, kPanelZ);
    panel.setTag(podiumPlace_[ki]);
    podiumPanel_[ki] = &panel;
    Sprite& badge =
        app::addSprite(panel, ctx_, fmt::format("RankNumber_{}.png", k), {panel.size().w / 2, panel.size().h / 2});
    // Hidden because this image carries the entry number; reveal() swaps in the place before
    // showing it.
    badge.setVisible(false);
    podiumBadge_[ki] = &badge;

    const KitchenPlan* plan = kitchenPlan(ctx_.state.ContestViewSelect);
    // Panel and badge are stored before this exit because reveal() dereferences both for all three
    // entries.
    if (!plan) return;
    auto base = drawCreation(ctx_, plan->code, podiumEntry_[ki], {.podium = true, .sideZ = k}, U_);
    base->setPosition(plan->podiumBaseAt);
    base->setScale(plan->podiumBaseScale);
    panel.add(std::move(base)).setVisible(true);
}

// Shows 3, 2, 1 although the loop counts up, since the wait shrinks as n grows: 3 starts at 1.8 s,
// 2 at 3.1 s and 1 at 4.4 s. Growing and standing take 1.3 s, so a numeral leaves just as the next
// one starts.
void ContestView::countDown() {
    for (int n = 1; n <= 3; ++n) {
        auto& label = app::addLabel(*podiumLayer_, ctx_, fmt::format("{}", n), kCountFont, P(kCountAt));
        label.setColor(kCountColour[static_cast<std::size_t>(n - 1)]);
        label.setScale(0);
        label.run(sequence(delay((4 - n) * 1.3 + 0.5),
                           call([this, n] { ctx_.play(fmt::format("p1_number_1To9_sound_{}.mp3", n)); }),
                           scaleTo(0.8, 2 * U_), delay(0.5), removeSelf()));
    }
}

// Lifts the three panels together, each to its own height. Third place stops after 1.5 s, second
// after 3.5 s and first after 6 s, so the places are disclosed from last to first. The winner's
// sequence, the longest, also starts the fireworks and leads on to the result.
void ContestView::reveal() {
    for (int k = 1; k <= 3; ++k) {
        Sprite& panel = *podiumPanel_[static_cast<std::size_t>(k)];
        Sprite& badge = *podiumBadge_[static_cast<std::size_t>(k)];
        const float x = panel.position().x;
        auto to = [this, x](float h) { return Vec2{x, P({0, h}).y}; };
        auto showBadge = [&badge](int place) {
            return call([&badge, place] {
                badge.setImage(fmt::format("RankNumber_{}.png", place));
                badge.setVisible(true);
            });
        };
        // A climbing panel changes its picture at the height of each lower place, from 3 to 2 and,
        // for the winner, on to 1.
        auto image = [&panel](int place) {
            return call([&panel, place] { panel.setImage(fmt::format("RankNumberPenal_{}.png", place)); });
        };
        const float h3 = kPlaceSpot[2].y, h2 = kPlaceSpot[1].y, h1 = kPlaceSpot[0].y;
        switch (panel.tag()) {
            case 3:
                ctx_.play("LevelComplateSound.mp3");
                panel.run(sequence(moveTo(1.5, to(h3)), showBadge(3)));
                break;
            case 2:
                panel.run(sequence(moveTo(1.5, to(h3)), image(2), moveTo(2, to(h2)), showBadge(2)));
                break;
            case 1:
                panel.run(sequence(moveTo(1.5, to(h3)), image(2), moveTo(2, to(h2)), image(1), moveTo(2.5, to(h1)),
                                   showBadge(1), call([this] {
                                       schedule(
                                           "FireWorkAnimation", [this] { FireWorkAnimation(); }, 0.5f, 15, 0.5f);
                                       ctx_.play("FireworksSound1.mp3");
                                       // This wait runs on the view, not on the panel. It ends
                                       // with the effects silenced and, half a second later, the
                                       // result, 16.5 s after reveal() began.
                                       run(sequence(delay(10), call([this] { ctx_.audio.stopAllEffects(); }),
                                                    delay(0.5), call([this] { RankWinPopup(); })));
                                   })));
                break;
            default:
                break;
        }
    }
}

void ContestView::FireWorkAnimation() {
    if (!podiumLayer_) return;
    // Firework sets are numbered from 1, in step with kFireworkFrames, whose entry 0 is unused.
    const int b = ctx_.random.uniform(1, 16);
    const app::ScreenMetrics& m = ctx_.metrics;
    const float x = static_cast<float>(ctx_.random.uniform(100, 1024)) * m.ViewResolutionSize.w / m.screenSize.w;
    const float y = static_cast<float>(ctx_.random.uniform(100, 640)) * m.ViewResolutionSize.h / m.screenSize.h;
    Sprite& fire = app::addSprite(*podiumLayer_, ctx_, fmt::format("FirePartical_{}_1.png", b), {x, y}, 1, kFireworkZ);
    std::vector<std::string> frames;
    for (int f = 1; f <= kFireworkFrames[static_cast<std::size_t>(b)]; ++f)
        frames.push_back(fmt::format("FirePartical_{}_{}.png", b, f));
    fire.run(sequence(animate(std::move(frames), 0.3), removeSelf()));
}

// The result -----------------------------------------------------------------------------------

void ContestView::RankWinPopup() {
    // Opens the result and works out the prize. It needs filledCount_ from the ranking and
    // ContestViewInt from enterSlot(), before slotClosed() clears the latter.
    app::GameState& s = ctx_.state;
    hud_->ShowCoinPenal();
    s.isPlayAreaPopupOpen = true;
    resultOpen_ = true;
    if (resultLayer_) resultLayer_->removeFromParent();
    run(sequence(delay(0.3), call([this] { ctx_.play("pop up Window open.mp3"); })));
    auto& shade = add(make<ColorLayer>(size(), kShade), kPopupZ);
    shade.setScale(1.2f * U_);
    resultShade_ = &shade;
    resultLayer_ = &add(make<Layer>(size()), kPopupZ);
    resultLayer_->setScale(0);
    resultLayer_->setPosition(ctx_.metrics.GameLayerPositionX, ctx_.metrics.GameLayerPositionY);
    Layer& r = *resultLayer_;

    app::addSprite(r, ctx_, "ShopPopupPenal.png", P({548, 300}), U_);
    const bool placed = filledCount_ >= kPlaced;
    if (placed) {
        Sprite& ray = app::addSprite(r, ctx_, "ContestPopupItem_0_0.png", P({555, 325}), 1.2f * U_);
        ray.setOpacity(200);
        ray.run(repeat(rotateTo(5, 720), kTurnsForever));
        app::addSprite(r, ctx_, fmt::format("ContestWinTrofy_{}.png", playerPlace()), P({555, 325}), U_);
        auto glitter = ctx_.particleSystem("trofyPartical.plist");
        glitter->setPosition(P({555, 325}));
        glitter->setScale(U_);
        r.add(std::move(glitter), kParticleZ).start();
    } else {
        app::addLabel(r, ctx_, "Opps!!!", kBigFont, P({550, 370})).setColor(kWhite);
        app::addLabel(r, ctx_, "better luck next time", kBigFont, P({545, 287})).setColor(kPrizeYellow);
    }
    app::addSprite(r, ctx_, "ContestWinPopupPenal.png", P({555, 150}), U_);
    app::addSprite(r, ctx_, "ContestWinCoin.png", P({325, 145}), U_);
    app::addSprite(r, ctx_, "ContestWinStar.png", P({610, 145}), U_);

    const int slot = s.ContestViewInt;
    // Zeroed first, so a player without a place, or a slot number out of range, sees +0 twice.
    prizeCoins_ = prizeStars_ = payoutChunks_ = 0;
    if (placed && slot >= 1 && slot <= kSlots) {
        const PlacePrize& p = kPlacePrize[static_cast<std::size_t>(playerPlace())];
        prizeCoins_ = slotCoinPrize_[static_cast<std::size_t>(slot)] / p.divisor;
        prizeStars_ = slotStarPrize_[static_cast<std::size_t>(slot)] / p.divisor;
        payoutChunks_ = p.chunks;
    }
    app::addLabel(r, ctx_, fmt::format("+{}", prizeCoins_), kPrizeFont, P({420, 140})).setColor(kPrizeYellow);
    app::addLabel(r, ctx_, fmt::format("+{}", prizeStars_), kPrizeFont, P({705, 140})).setColor(kPrizeYellow);
    app::addSprite(r, ctx_, "ShopPopupPenalUp.png", P({548, 300}), U_);
    app::addLabel(r, ctx_, "Special Contest", kTitleFont, P({553, 530}));
    closeButton_ = &app::addSprite(r, ctx_, "ClosePopupButton.png", P({902, 499}), 0);

    // With a payout the button waits 5.5 s, yet the tenth pair reaches the panels only after 7.9
    // s. Shares still open when the player leaves in between are credited by settleUnpaid().
    double closeAfter = 0.5;
    if (placed) {
        payout();
        closeAfter = 5.5;
    }
    // slotClosed() clears ContestViewInt, so it has to come after the prize lookup above, which
    // needs the slot number.
    closeButton_->run(sequence(delay(closeAfter), scaleTo(0.2, 0.7f * U_), call([this] { slotClosed(); })));
    resultLayer_->run(elasticInOut(scaleTo(0.5, 0.9f * U_), 0.3f));
}

// Sends the prize to the panels in pairs of one star and one coin. Each pair is a share in
// ledger_, entered before it flies and settled when its star arrives.
void ContestView::payout() {
    const int n = payoutChunks_;
    if (n <= 0) return;
    Layer& r = *resultLayer_;
    for (int k = 1; k <= n; ++k) {
        int coins = prizeCoins_ / n, stars = prizeStars_ / n;
        // The last pair carries the remainder of both divisions: 250 coins in 8 pairs make seven
        // times 31 and then 33.
        if (k == n) {
            coins += prizeCoins_ - n * (prizeCoins_ / n);
            stars += prizeStars_ - n * (prizeStars_ / n);
        }
        const int share = ledger_.owe(coins, stars);
        struct Flight {
            const char* image;
            Vec2 from;
            int lo, hi;
            float landY;
            Vec2 panel;
            bool star;
        };
        // Both pieces fly alike, but only the star settles the share; doing it on the coin too
        // would land it twice.
        for (const Flight& f : {Flight{"ContestWinStar.png", {610, 145}, 590, 805, 58, {560, 630}, true},
                                Flight{"ContestWinCoin.png", {325, 145}, 285, 515, 55, {230, 630}, false}}) {
            Sprite& piece = app::addSprite(r, ctx_, f.image, P(f.from), 0.8f * U_);
            auto burst = ctx_.particleSystem("CoinUpPartical.plist");
            burst->setPosition({piece.size().w / 2, piece.size().h / 2});
            ParticleSystem& sparkle = piece.add(std::move(burst));
            const Vec2 land = P({static_cast<float>(ctx_.random.uniform(f.lo, f.hi)), f.landY});
            const float angle = static_cast<float>(ctx_.random.uniform(-30, 30));
            // Copied because f refers to an element of a temporary list, which is gone when the
            // callbacks run.
            const bool star = f.star;
            std::vector<ActionPtr> steps;
            steps.push_back(delay(2 + 0.2 * k));
            steps.push_back(
                together(moveTo(0.3, land), rotateTo(0.3, angle), scaleTo(0.3, 0.8f * U_), call([this, star] {
                             if (star) ctx_.play("coin_drop_sound.mp3");
                         })));
            // The hop is an action of its own, so it runs during the three-second rest instead of
            // lengthening the sequence.
            steps.push_back(call([&piece, &sparkle] {
                piece.run(jumpBy(0.2, {0, 0}, 10, 2));
                sparkle.reset();
            }));
            steps.push_back(delay(3));
            steps.push_back(delay(0.05 * k));
            steps.push_back(
                together(moveTo(0.1, P(f.panel)), rotateTo(0.1, 0), scaleTo(0.1, 0.6f * U_), call([this, star] {
                             if (star) ctx_.play("Star_Sound.mp3");
                         })));
            if (star) {
                steps.push_back(call([this, share] {
                    hud::PayoutLedger::Share landed;
                    if (ledger_.land(share, landed)) hud_->CoinAddEffect(landed.coins, landed.stars);
                }));
            }
            steps.push_back(removeSelf());
            piece.run(sequence(std::move(steps)));
        }
    }
}

void ContestView::slotClosed() {
    app::GameState& s = ctx_.state;
    const int slot = s.ContestViewInt;
    // Only a slot of the hall cools down: no other countdown shares the timer slots' numbers.
    if (slot >= 1 && slot <= kSlots) {
        ctx_.bridge.startSpinTimer(2.0f, slot);
        // Switched off both in the state and in the stored defaults. updateSlots() skips a slot
        // whose flag is on, so with it left set the cooldown would not be shown.
        s.ContestRewardEnable[static_cast<std::size_t>(slot)] = false;
        ctx_.bridge.SetUserDefaultBool(fmt::format("ContestRewardEnable_{}", slot), false);
    }
    s.ContestViewInt = 0;
    for (int i = 10; i <= 89; ++i) s.RankItem[static_cast<std::size_t>(i)] = 0;
    // Zero makes the next ContestView open the slot popup instead of starting the judging.
    s.ContestViewSelect = 0;
}

// Tests touch_.screen, so keep() must have run for this touch. The 0.8 s lock outlasts the 0.7 s
// until leave(), which keeps a second tap from starting the sequence again.
void ContestView::closeResultTap() {
    if (!closeButton_->boundingBox().contains(resultLayer_->toLocal(touch_.screen))) return;
    app::lockInput(*gameLayer_, 0.8);
    ctx_.play("click_btn.mp3");
    closeButton_->run(sequence(scaleTo(0.1, 0.6f * U_), scaleTo(0.1, 0.7f * U_), call([this] { closeResult(); }),
                               delay(0.5), call([this] { leave(); })));
}

void ContestView::closeResult() {
    app::GameState& s = ctx_.state;
    ctx_.play("pop up Window close.mp3");
    resultLayer_->run(elasticInOut(scaleTo(0.3, 0), 0.3f));
    if (resultShade_) resultShade_->run(sequence(delay(0.3), removeSelf()));
    // Dropped at once, because the shade removes itself 0.3 s later and the pointer would dangle.
    resultShade_ = nullptr;
    s.isPlayAreaPopupOpen = false;
    resultOpen_ = false;
    if (ctx_.bridge.GetUserDefaultBool("isGamePlayFirstTime")) {
        s.FirstTimeStart = 15;
        ctx_.bridge.SetUserDefaultBool("isGamePlayFirstTime", false);
    }
}

void ContestView::leave() {
    app::GameState& s = ctx_.state;
    // Until IsRivewDone is set, every third value of IsContestInt asks for a rating: 0 and 3 do, 1
    // and 2 go to the loading screen. The rating branch opens no scene here.
    if (!ctx_.bridge.GetUserDefaultBool("IsRivewDone") && s.IsContestInt % 3 == 0) {
        s.IsContest = true;
        hud_->RateUsPopupCrate();
    } else {
        s.WhichFullAdDisplay = 2;
        ctx_.open("Loding_Screen");
    }
    ++s.IsContestInt;
}

// Called from the destructor. Stars still in flight go with the view and will not land, so their
// shares are taken from the ledger and credited directly, without the hud's effect.
void ContestView::settleUnpaid() {
    const auto unpaid = ledger_.takeUnpaid();
    if (unpaid.empty()) return;
    hud::creditNow(ctx_, unpaid);
}

}  // namespace contest
