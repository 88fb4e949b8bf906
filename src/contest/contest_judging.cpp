// The judging: the camera's five stages through the hall, the judges' speech, and the five vote
// rounds on pairs of rival creations at the table.

#include <fmt/format.h>

#include "app/scene_kit.h"
#include "app/scenes.h"
#include "contest/contest_view.h"

namespace contest {

using namespace eng;

namespace {

constexpr double kCamera = 1;
constexpr double kPanelPop = 0.5;
constexpr double kSpeech = 2.5;
/// The widest a speech may be on the judges' note, inside its dashed border (from 22 to 618).
constexpr float kSpeechWidth = 540;
// Outlasts the change of round: 0.3 s of button wobble, 1 s of kNextRound, 0.8 s for the new
// entries to slide in and 1 s for the like buttons to grow back make 3.1 s.
constexpr double kVoteLock = 3.8;
constexpr double kNextRound = 1;
constexpr float kShiftOff = 1000;  ///< the entries wait this far beside the table, in world units
constexpr int kParticleZ = 50;

/// A stage's camera move: pan by (design units) and zoom to a multiple of U.
struct Stage {
    // Moves the layer, not the viewpoint: a negative x brings what lies further right into view.
    // Each step starts where the last one stopped, so changing one shifts all later stages.
    Vec2 by;
    float zoom;
};
constexpr std::array<Stage, 5> kStages{{
    {{-680, 0}, 0.8f},   // to the judges
    {{190, 470}, 0.7f},  // to the table
    {{480, -520}, 0.35f},
    {{-680, 0}, 0.8f},   // back to the judges
    {{680, 20}, 0.35f},  // the whole hall, for the podium
}};

}  // namespace

// The target is taken from the layer's position at the moment of the call, so a call during an
// earlier move would start from a halfway point. `then` runs once both pan and zoom are done, and
// may be empty.
void ContestView::camera(Vec2 by, float zoom, std::function<void()> then) {
    const Vec2 to = gameLayer_->position() + P(by);
    gameLayer_->run(sequence(together(moveTo(kCamera, to), scaleTo(kCamera, zoom * U_)), call([then = std::move(then)] {
                                 if (then) then();
                             })));
}

// The stage to play is whatever judgeStage_ holds when the timer fires, so it must be set by then.
void ContestView::nextStageIn(double seconds) {
    scheduleOnce(
        "ScrollBackgroundEffect", [this] { ScrollBackgroundEffect(); }, static_cast<float>(seconds));
}

// Pops the note up, holds it, then sets the next stage and starts its timer while the note
// shrinks. Shrinking and timer both take 0.5 s, so the camera leaves about 3 s after the pop
// began, as the note disappears.
void ContestView::speech(int line, Vec2 labelAt, int nextStage) {
    judgeLabel_->setText(judgeText_[static_cast<std::size_t>(line)]);
    judgeLabel_->setPosition(labelAt);
    // The longest speech would run onto the note's dashed border: it is narrowed to stay inside.
    judgeLabel_->setScale(1);
    if (const float w = judgeLabel_->size().w; w > kSpeechWidth) judgeLabel_->setScale(kSpeechWidth / w);
    judgePanel_->run(sequence(scaleTo(kPanelPop, U_), delay(kSpeech - kPanelPop), call([this, nextStage] {
                                  judgeStage_ = nextStage;
                                  nextStageIn(0.5);
                              }),
                              scaleTo(kPanelPop, 0)));
}

// Plays one stage and arranges its successor. Stages 0 and 3 move on through speech, stage 2
// through its own delay, and stage 1 waits for the votes. Stage 4 is the last and leads to the
// ranking.
void ContestView::ScrollBackgroundEffect() {
    if (judgeStage_ < 0 || judgeStage_ > 4) return;
    const Stage& st = kStages[static_cast<std::size_t>(judgeStage_)];
    switch (judgeStage_) {
        case 0:
            camera(st.by, st.zoom, [this] { speech(0, {306, 95}, 1); });
            break;
        case 1:
            // The rivals' creations must be drawn by lot before ContestItemCreate shows the first
            // pair, and stay the same through all rounds.
            ItemCreateInt();
            ContestItemCreate();
            // Nothing follows the camera here: ContestItemCreate raises judgeStage_ itself once
            // the rounds are used up.
            camera(st.by, st.zoom, {});
            break;
        case 2:
            camera(st.by, st.zoom, [this] {
                gameLayer_->run(sequence(delay(0.5), call([this] {
                                             judgeStage_ = 3;
                                             nextStageIn(0.5);
                                         })));
            });
            break;
        case 3:
            camera(st.by, st.zoom, [this] { speech(1, {198, 100}, 4); });
            break;
        case 4:
            contestTable_->setVisible(false);
            camera(st.by, st.zoom, [this] { RankDisplayPopup(); });
            break;
        default:
            break;
    }
}

// Voting ---------------------------------------------------------------------------------------

void ContestView::voteTap() {
    // The first button hit takes the tap and ends the loop, so one tap never votes for both sides.
    for (int p = 1; p <= 2; ++p) {
        Sprite& button = *likeButton_[static_cast<std::size_t>(p)];
        if (!button.boundingBox().contains(touch_.world)) continue;
        app::lockInput(*busySprite_, kVoteLock);
        ctx_.play("click.mp3");
        voteBurst_->setPosition(button.position());
        voteBurst_->reset();
        // ContestItemCreate has already raised voteRound_ for the pair on show, so this lights the
        // current round's dot.
        if (voteRound_ >= 1 && voteRound_ <= kRounds)
            roundDots_[static_cast<std::size_t>(voteRound_)]->setVisible(true);
        const float sx = ctx_.metrics.sx(), sy = ctx_.metrics.sy();
        // The shares are revealed after the 0.3 s wobble and the next round is called 1 s later,
        // which leaves the result that long on screen.
        button.run(sequence(scaleTo(0.1, 1.3f * sx, 1.2f * sy), scaleTo(0.1, 1.2f * sx, 1.3f * sy),
                            scaleTo(0.1, 1.3f * sx, 1.3f * sy), call([this, p] { roundResult(p); }), delay(kNextRound),
                            call([this] { ContestItemCreate(); })));
        return;
    }
}

// Shows the shares fixed when the pair was created; the player's pick changes only rightPicks_,
// the sound and nothing in the shares.
void ContestView::roundResult(int pick) {
    shareBadge_[1]->setVisible(true);
    shareBadge_[2]->setVisible(true);
    auto over = [this](int side, float raised) {
        Sprite* base = sides_[static_cast<std::size_t>(side)].base.get();
        // The handle is empty when the side has no entry; the effect then lands at the layer's
        // origin instead of reading a missing sprite.
        return base ? base->position() + Vec2{0, raised} : Vec2{};
    };
    auto burstOver = [&](int side) {
        entryBurst_->setPosition(over(side, 400));
        entryBurst_->reset();
    };
    // At 50 to 50 either pick counts as right. Both sides get an effect, and as entryBurst_ can be
    // in only one place, the left side gets a particle system of its own.
    if (leftShare_ == rightShare_) {
        ++rightPicks_;
        ctx_.play("VoteSoundis.mp3");
        burstOver(2);
        auto sparkle = ctx_.particleSystem("ItemVotePartical.plist");
        sparkle->setPosition(over(1, 200));
        sparkle->setScale(U_);
        gameLayer_->add(std::move(sparkle), kParticleZ).start();
        return;
    }
    const int winner = leftShare_ > rightShare_ ? 1 : 2;
    if (pick == winner) {
        ++rightPicks_;
        ctx_.play("VoteSoundis.mp3");
    } else {
        ctx_.play("VoteIsClose.mp3");
    }
    burstOver(winner);
}

// The table ------------------------------------------------------------------------------------

void ContestView::ItemCreateInt() {
    const KitchenPlan* plan = kitchenPlan(ctx_.state.ContestViewSelect);
    if (!plan) return;
    // Cookie and wedding cake use the cell numbers directly; the other kitchens number theirs from
    // 10 and are stored from index 0, so cell 12 goes to index 2.
    const bool grid = plan->code == app::kCookie || plan->code == app::kWeddingCake;
    for (int r = 1; r <= kRivals; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        for (const KitchenPlan::Draw& d : plan->rivalDraws) {
            const int v = ctx_.random.uniform(d.lo, d.hi);
            if (grid) {
                rivalGrid_[ri][static_cast<std::size_t>(d.cell)] = v;
            } else {
                rivalItem_[ri][static_cast<std::size_t>(d.cell - 10)] = v;
            }
        }
    }
}

// Undoes the shift made in ItemCreateInt, index 2 going back to cell 12, so drawCreation gets the
// same numbering for every kitchen. Cells without a draw in that range stay 0.
Cells ContestView::rivalCells(int rival) const {
    const auto ri = static_cast<std::size_t>(rival);
    const int code = ctx_.state.ContestViewSelect;
    if (code == app::kCookie || code == app::kWeddingCake) return rivalGrid_[ri];
    Cells cells{};
    for (std::size_t c = 0; c < rivalItem_[ri].size(); ++c) cells[10 + c] = rivalItem_[ri][c];
    return cells;
}

// Also works on an empty side, as before the first pair. The handle is reset so that no later step
// finds the removed entry.
void ContestView::clearSide(int side) {
    Side& s = sides_[static_cast<std::size_t>(side)];
    if (Sprite* base = s.base.get()) base->removeFromParent();
    s.base = nullptr;
}

// Called once when the table stage opens and again after each vote. While rounds remain it sets up
// the next pair; the call after the last round clears the table and moves the judging on.
void ContestView::ContestItemCreate() {
    if (voteRound_ >= kRounds) {
        for (int n = 1; n <= kRounds; ++n) {
            Sprite& dot = *roundDots_[static_cast<std::size_t>(n)];
            dot.run(moveTo(0.5, dot.position() - Vec2{0, kShiftOff}));
        }
        for (int side = 1; side <= 2; ++side) {
            shareBadge_[static_cast<std::size_t>(side)]->setVisible(false);
            likeButton_[static_cast<std::size_t>(side)]->setScale(0);
            clearSide(side);
        }
        vsBadge_->setScale(0);
        likePanel_->run(moveTo(0.5, P({1984, -2134})));
        // Raises the panel by the same 1000 that entryArrived lowered it in round 1, then hides
        // it.
        votePanel_->run(
            sequence(moveTo(0.5, {1972 * ctx_.metrics.sx(), votePanel_->position().y + kShiftOff}), hide()));
        // Goes from stage 1 to 2, the step that ScrollBackgroundEffect left open.
        ++judgeStage_;
        nextStageIn(1.0);
        return;
    }
    const int R = ++voteRound_;
    const KitchenPlan* plan = kitchenPlan(ctx_.state.ContestViewSelect);
    if (!plan) return;
    for (int side = 1; side <= 2; ++side)
        sides_[static_cast<std::size_t>(side)].target = P(plan->tableTargets[static_cast<std::size_t>(side - 1)]);

    const int a = ctx_.random.uniform(1, 2);
    const int p = ctx_.random.uniform(30, 90);
    // The two shares always add up to 100. A draw of 2 and 70 gives the left side 30 and the right
    // side 70.
    leftShare_ = a == 1 ? p : 100 - p;
    rightShare_ = 100 - leftShare_;
    const auto& pair = votePairs_[static_cast<std::size_t>(R)];
    // Entries 1 and 2 of the pair are the left and right rival. The scores grow as the pair
    // appears, whatever the player then picks.
    rivalScore_[static_cast<std::size_t>(pair[1])] += leftShare_;
    rivalScore_[static_cast<std::size_t>(pair[2])] += rightShare_;

    for (int side = 1; side <= 2; ++side) {
        const auto si = static_cast<std::size_t>(side);
        shareBadge_[si]->setVisible(false);
        likeButton_[si]->setScale(0);
        vsBadge_->setScale(0);
        shareLabel_[si]->setText(fmt::format("{}{}", side == 1 ? leftShare_ : rightShare_, "%"));
        clearSide(side);
        auto base = drawCreation(ctx_, plan->code, rivalCells(pair[si]), {.podium = false, .sideZ = side}, U_);
        base->setScale(plan->tableBaseScale * U_);
        Sprite& placed = gameLayer_->add(std::move(base));
        placed.setVisible(true);
        sides_[si].base = placed.handle<Sprite>();
        const Vec2 target = sides_[si].target;
        // The left entry starts 1000 units to the left and the right one as far to the right, so
        // they slide in from opposite sides and arrive together after 0.8 s.
        placed.setPosition(target + Vec2{side == 1 ? -kShiftOff : kShiftOff, 0});
        placed.run(sequence(delay(0.3), moveTo(0.5, target), call([this, side] { entryArrived(side); })));
    }
}

void ContestView::entryArrived(int side) {
    // Both entries call this, but the panel and badge they share are started only by the left one,
    // once a round.
    if (side == 1) {
        likePanel_->run(moveTo(0.5, P({1984, -1134})));
        vsBadge_->run(scaleTo(0.5, 0.8f * U_));
        // This move is relative to the panel's present height, so repeating it in later rounds
        // would lower the panel by another 1000 each time. The like panel above has a fixed target
        // and can be sent there every round.
        if (voteRound_ == 1) {
            votePanel_->setVisible(true);
            votePanel_->run(moveTo(0.5, {1972 * ctx_.metrics.sx(), votePanel_->position().y - kShiftOff}));
        }
    }
    const float sx = ctx_.metrics.sx(), sy = ctx_.metrics.sy();
    likeButton_[static_cast<std::size_t>(side)]->run(sequence(delay(0.5), scaleTo(0.1, 1.2f * sx, 1.3f * sy),
                                                              scaleTo(0.2, 1.3f * sx, 1.2f * sy),
                                                              scaleTo(0.2, 1.3f * sx, 1.3f * sy)));
}

}  // namespace contest
