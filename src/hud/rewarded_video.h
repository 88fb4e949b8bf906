#pragma once

namespace hud {

struct HudParts;

/// The HUD's side of a rewarded video: asking for one, hearing that it was watched, and the
/// half-second poll that turns the saved result into the payout of what was asked for.
class RewardedVideo {
public:
    /// What the next finished video pays.
    static constexpr int kDoubleCoins = 0;
    static constexpr int kFreeCoins = 2;

    explicit RewardedVideo(HudParts& hud) : hud_(hud) {}

    /// `RewardedVideoRequest`.
    void request();
    /// `onUserEarnedReward`: saves the result and starts the poll.
    void earned();
    /// `CheckVideoComplete`.
    void poll();
    void stopPoll();

    int videoKind = 0;

private:
    HudParts& hud_;
};

}  // namespace hud
