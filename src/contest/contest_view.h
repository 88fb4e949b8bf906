#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/context.h"
#include "contest/creation.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "hud/credit.h"
#include "hud/hud_host.h"
#include "hud/setting_panel.h"
#include "hud/shop_view.h"

namespace contest {

/// The contest (scene code 11). With no contest running it is the hall: the "Special Contest"
/// popup lists four slots, each a kitchen's dish with a coin and star prize and a 2-hour cooldown
/// once played; an open slot sends the player into its kitchen in contest mode. When that kitchen
/// hands back, the same scene tours the hall instead: the judges speak, the player votes on five
/// pairs of rival creations on the table, the judges announce, and a podium shows the two best
/// rivals with the player's creation (when at least four categories were decorated) at the place
/// the player's votes earned. A result popup then pays the prize by slot and place, puts the slot
/// on its cooldown and leaves.
class ContestView : public eng::Layer, public hud::HudHost {
public:
    static std::unique_ptr<eng::Scene> createScene(app::Context& ctx);
    explicit ContestView(app::Context& ctx);
    /// Credits whatever part of the prize has not landed on the panels yet.
    ~ContestView() override;

    // The hall.
    void DisplayContestSelectPopup();
    void RandmItem(int slot);
    void ChackIsLock(int slot);
    void TextureChange(int slot);

    // The judging.
    void ScrollBackgroundEffect();
    void ItemCreateInt();
    void ContestItemCreate();

    // The podium and the result.
    void UserItemCount();
    void RankItemSet();
    void RankDisplayPopup();
    void FireWorkAnimation();
    void RankWinPopup();

    void setContestSlotsTouch(bool on) override;

    // What the tests and the driver read.
    int judgeStage() const { return judgeStage_; }
    int voteRound() const { return voteRound_; }
    int rightPicks() const { return rightPicks_; }
    int filledCount() const { return filledCount_; }
    int playerPlace() const { return podiumPlace_[3]; }
    int rivalScore(int rival) const { return rivalScore_[static_cast<std::size_t>(rival)]; }
    std::array<int, 2> shares() const { return {leftShare_, rightShare_}; }
    bool resultOpen() const { return resultOpen_; }

private:
    static constexpr int kSlots = 4;
    static constexpr int kRivals = 5;
    static constexpr int kRounds = 5;

    struct Slot {
        eng::Sprite* panel = nullptr;
        eng::Sprite* icon = nullptr;
        eng::Sprite* showcase = nullptr;
        eng::Label* name = nullptr;
        eng::Sprite* timerPanel = nullptr;
        eng::Label* timer = nullptr;
        eng::Sprite* lockPanel = nullptr;
    };
    /// One side of the table: the entry on it and where it rests.
    struct Side {
        eng::Handle<eng::Sprite> base;
        eng::Vec2 target;
    };

    eng::Vec2 P(eng::Vec2 design) const;
    int savedKitchen(int slot) const;
    void buildHall();
    void buildJudging();
    void listen();

    // Hall.
    void buildSlotPanel(int slot, float& height);
    void updateSlots();
    void closeSlotPopup();
    void enterSlot(int slot);

    // Touch.
    bool gated() const;
    void keep(eng::Vec2 screen);
    bool onTouchBegan(const eng::Touch& t);
    void onTouchMoved(const eng::Touch& t);
    void onTouchEnded(const eng::Touch& t);
    void slotTap(eng::Vec2 screen);
    void voteTap();
    void closeResultTap();

    // Judging.
    void camera(eng::Vec2 by, float zoom, std::function<void()> then);
    void speech(int line, eng::Vec2 labelAt, int nextStage);
    void nextStageIn(double seconds);
    void roundResult(int pick);
    void clearSide(int side);
    void entryArrived(int side);
    Cells rivalCells(int rival) const;

    // Podium and result.
    void buildPodiumPanel(int k, std::array<int, 3>& freeEntries, int& left);
    void countDown();
    void reveal();
    void payout();
    void slotClosed();
    void closeResult();
    void leave();
    void settleUnpaid();

    app::Context& ctx_;
    float U_;
    struct {
        eng::Vec2 screen;
        eng::Vec2 layer;
        eng::Vec2 down;
        eng::Vec2 world;
    } touch_;
    bool touchAccepted_ = false;

    // Data.
    std::array<int, kSlots + 1> slotCoinPrize_{0, 1000, 500, 200, 200};
    std::array<int, kSlots + 1> slotStarPrize_{0, 500, 200, 200, 200};
    std::array<std::string, 2> judgeText_{"Please vote for others while we \n calculate your results",
                                          "Your results are..."};
    std::array<std::array<int, 3>, kRounds + 1> votePairs_{
        {{0, 0, 0}, {0, 1, 2}, {0, 3, 4}, {0, 2, 5}, {0, 4, 1}, {0, 5, 3}}};
    int judgeStage_ = 0;
    int voteRound_ = 0;
    int leftShare_ = 0;
    int rightShare_ = 0;
    int rightPicks_ = 0;
    int filledCount_ = 0;
    std::array<int, kRivals + 1> rivalScore_{};
    std::array<std::array<int, 15>, kRivals + 1> rivalItem_{};
    std::array<Cells, kRivals + 1> rivalGrid_{};
    std::array<Cells, 4> podiumEntry_{};  ///< entries 1 to 3 in the layout of RankItem
    std::array<int, 4> podiumPlace_{};
    int prizeCoins_ = 0;
    int prizeStars_ = 0;
    int payoutChunks_ = 0;
    hud::PayoutLedger ledger_;

    // Nodes.
    hud::SettingPanel* settings_ = nullptr;
    hud::ShopView* hud_ = nullptr;
    eng::Layer* gameLayer_ = nullptr;
    eng::Sprite* busySprite_ = nullptr;
    std::array<eng::Sprite*, 4> judges_{};
    eng::Sprite* judgePanel_ = nullptr;
    eng::Label* judgeLabel_ = nullptr;
    eng::Sprite* contestTable_ = nullptr;
    eng::Sprite* likePanel_ = nullptr;
    eng::Sprite* votePanel_ = nullptr;
    std::array<eng::Sprite*, kRounds + 1> roundDots_{};
    std::array<eng::Sprite*, 3> likeButton_{};
    std::array<eng::Sprite*, 3> shareBadge_{};
    std::array<eng::Label*, 3> shareLabel_{};
    eng::ParticleSystem* voteBurst_ = nullptr;
    eng::ParticleSystem* entryBurst_ = nullptr;
    eng::Sprite* vsBadge_ = nullptr;
    std::array<Side, 3> sides_{};

    eng::Layer* slotPopup_ = nullptr;
    eng::Node* slotPopupShade_ = nullptr;
    eng::Sprite* slotFrame_ = nullptr;
    eng::ScrollView* slotList_ = nullptr;
    eng::Sprite* slotPopupClose_ = nullptr;
    std::array<Slot, kSlots + 1> slots_{};
    bool slotPopupOpen_ = false;

    eng::Layer* podiumLayer_ = nullptr;
    std::array<eng::Sprite*, 4> podiumPanel_{};
    std::array<eng::Sprite*, 4> podiumBadge_{};

    eng::Layer* resultLayer_ = nullptr;
    eng::Node* resultShade_ = nullptr;
    eng::Sprite* closeButton_ = nullptr;
    bool resultOpen_ = false;
};

}  // namespace contest
