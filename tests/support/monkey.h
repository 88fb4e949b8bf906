#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/pointer_input.h"
#include "support/headless_game.h"

namespace support {

/// Watches the coins and stars from frame to frame. The game changes them only by what it pays
/// and charges (its tables are copied in `purse_watch` in monkey.cpp): a payout arrives in equal
/// shares, one flying token at a time, a bakery's price leaves in tenths, and the stars start
/// again from 0 once a bakery is bought or stop at the current target. A change from one frame
/// to the next must be one such amount, a few equal ones together (a payout settled at once on
/// the way out) or two different ones; and neither total is ever negative.
class PurseWatch {
public:
    explicit PurseWatch(HeadlessGame& game);
    /// Compares with the last look; returns the fault, or an empty string.
    std::string look();

    /// A change of `before` to `after` coins, or of stars, is one the game makes.
    static bool coinChangeAllowed(int before, int after);
    static bool starChangeAllowed(int before, int after, int levelComplate);

private:
    HeadlessGame& game_;
    int coins_ = 0;
    int stars_ = 0;
    int level_ = 0;
};

/// A seeded monkey: random taps, short clicks, drags, releases in odd places, the back key,
/// home then No, the store, going to the background and back, and random waits, in whatever
/// scene runs. Its finger reaches the game as the desktop's does, through the host's pointer: a
/// press beside the screen touches nothing, moves and releases are held to the screen, and going
/// to the background ends a touch. It checks every frame that the game runs and that the purse
/// changes only as the game pays; what it did last is kept to tell a fault's story. The same seed
/// and scene make the same touches.
class Monkey {
public:
    Monkey(HeadlessGame& game, std::uint64_t seed);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    /// Pictures the monkey never touches (a kitchen's monkey keeps off the exit popup's Yes).
    void avoid(std::set<std::string> images) { avoid_ = std::move(images); }
    /// About `seconds` of random play.
    void burst(double seconds);
    /// Lets go of the finger and closes what waits for an answer (exit popup, store, settings)
    /// by its own buttons, as a player who has had enough.
    void calm();

    /// The game asked to quit, as the first scenes do on a key: nothing more can be played.
    bool quit() const { return quit_; }
    const std::vector<std::string>& faults() const { return faults_; }
    void fault(std::string what);
    /// The faults and the last actions, for a failure message.
    std::string story() const;
    int actions() const { return actions_; }

private:
    void frames(int n);
    /// The finger, as window events to the host's pointer.
    void press(eng::Vec2 p);
    void slide(eng::Vec2 p);
    void lift(eng::Vec2 p);
    void tap(eng::Vec2 p);
    void finger(std::uint32_t type, eng::Vec2 p);
    void act();
    void note(std::string what);
    bool allowed(eng::Vec2 p);
    eng::Vec2 randomPoint(float margin);
    std::vector<NodeView> targets();
    eng::Vec2 randomTarget();
    bool tapImage(std::string_view image);
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    double between(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(random_() % 10000) / 10000.0; }

    HeadlessGame& game_;
    std::mt19937_64 random_;
    PurseWatch purse_;
    desktop::PointerInput pointer_;
    std::set<std::string> avoid_;
    bool down_ = false;
    bool quit_ = false;
    int actions_ = 0;
    std::vector<std::string> faults_;
    std::deque<std::string> recent_;
};

}  // namespace support
