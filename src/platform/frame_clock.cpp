#include "frame_clock.h"

#include <algorithm>
#include <cmath>

namespace desktop {

int FrameClock::advance(double seconds) {
    if (!(seconds > 0)) return 0;
    carry_ += std::min(seconds, kStep * (kMaxSteps + 1));
    // A hair of slack so that 60 steps of exactly 1/60 s add up to 60 frames in floating point.
    constexpr double kSlack = 1e-9;
    int steps = static_cast<int>(std::floor((carry_ + kSlack) / kStep));
    carry_ = std::max(0.0, carry_ - steps * kStep);
    if (steps > kMaxSteps) {
        steps = kMaxSteps;
        carry_ = 0;
    }
    return steps;
}

}  // namespace desktop
