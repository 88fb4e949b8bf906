#pragma once

namespace desktop {

/// Turns real time into whole game frames of exactly 1/60 s, whatever the monitor's rate. Time
/// short of a frame waits for the next call; a stall (loading, a debugger, a slow machine) plays
/// at most a few frames and the rest is dropped, never replayed as a burst.
class FrameClock {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxSteps = 4;

    /// Adds `seconds` of real time; returns how many frames are now due.
    int advance(double seconds);
    /// Real time until the next frame is due.
    double untilNext() const { return kStep - carry_; }
    /// Forgets time carried over (after time that must not count, such as being minimised).
    void reset() { carry_ = 0; }

private:
    double carry_ = 0;
};

}  // namespace desktop
