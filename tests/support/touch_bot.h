#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "support/headless_game.h"

namespace support {

/// Plays the running kitchen by touch, as a person does: it looks at what can be seen (shown,
/// with a size, not transparent) and touches only inside the visible area. It follows the hint
/// hand — a hand that taps in place is tapped under its fingertip; a hand that drags shows where
/// to pick a tool up and which way to take it, on to the drop target's arrow, around which it
/// searches until the drop is taken; a tool that shows no arrow is worked back and forth along
/// the hint until the step advances. Where nothing is hinted it picks up what the last hint of
/// the step pointed at (or the thing beside it), and it knows that a mixer goes into the bowl.
/// Where it has no hint to go by at all (another hand took the tool up and let it go, and the
/// kitchen hints a step once), it tries the tools that are out, as a child would: it presses
/// each in turn and draws it aside; one that follows the finger is taken to the arrow that its
/// pick-up shows, or worked over the things around it.
///
/// It reads the scene and the kitchen's step and camera, never writes to them and calls nothing
/// in the game but its touches and its frames.
class TouchBot {
public:
    explicit TouchBot(HeadlessGame& game) : game_(game) {}

    struct Outcome {
        bool reached = false;
        std::string why;  ///< what went wrong when not reached
        int toolStep = -1;
        int slips = 0;  ///< tools let go of short of their target
    };

    /// At that step the bot lets go of the first tool it carries a few steps on its way, as a
    /// hand that slips, and then goes on.
    void slipAt(int step) { slipAt_ = step; }

    /// Plays until decoration has started, or until `toolStep` is `untilStep`; gives up after
    /// `limit` seconds of play.
    Outcome cook(std::optional<int> untilStep = std::nullopt, double limit = 900);
    /// Plays until `stop` holds (checked every frame), or until decoration has started.
    Outcome cookUntil(std::function<bool()> stop, double limit = 900);

private:
    struct Look {
        bool kitchen = false;
        int toolStep = -1;
        int station = -1;
        bool decorating = false;
        bool holding = false;  ///< the kitchen feels a tool in the finger
        eng::Vec2 origin;
        float scale = 1;
    };
    enum class HintKind { none, tap, drag, shake };
    struct Hint {
        HintKind kind = HintKind::none;
        eng::Vec2 from, to;  ///< world points under the fingertip; a tap's point is `from`
    };
    struct Seen {
        const eng::Node* node = nullptr;
        std::string image;
        eng::Vec2 centre;  ///< in the world
        eng::Rect box;     ///< on screen
    };

    Look look() const;
    bool finished() const;
    void frame();
    void pause(double seconds);
    /// The touches; what the bot has read of the scene is read again after each.
    void down(eng::Vec2 screen);
    void move(eng::Vec2 screen);
    void up(eng::Vec2 screen);
    void forget() const;
    eng::Vec2 toScreen(eng::Vec2 world) const;
    eng::Vec2 toWorld(eng::Vec2 screen) const;
    eng::Vec2 onScreen(eng::Vec2 screen) const;
    /// The kitchen's own visible sprites, in drawing order.
    std::vector<Seen> worldSprites() const;
    std::optional<eng::Vec2> fingertip() const;
    std::optional<eng::Vec2> arrow() const;
    /// A choice's confirmation (Done) shows.
    bool confirmShown() const;
    /// The hand shows its pressing picture, as a tap hint does.
    bool handPressed() const;
    void settle();
    Hint watchHint();

    void tap(eng::Vec2 world);
    /// Puts the finger down on `world` and moves it a little toward `toward`: true when something
    /// follows the finger. The finger stays down either way.
    bool grab(eng::Vec2 world, eng::Vec2 toward);
    /// A grab at the point or, failing that, at the things nearest it.
    bool grabNear(eng::Vec2 world, eng::Vec2 toward);
    void lift();
    /// Where the tool that the last grab took stands now, in the world, if it is seen.
    std::optional<eng::Vec2> heldAt() const;
    /// With a tool held: along the way, then to the arrow and around it until the drop is taken.
    void carry(const std::vector<eng::Vec2>& way);
    /// With a tool held: back and forth between two world points until the step advances; true
    /// when it did, or took the tool from the finger.
    bool scrub(eng::Vec2 a, eng::Vec2 b);
    /// With a tool held: rows over the upper part of a box of the world, for that long or until
    /// the step advances.
    void scrubOver(eng::Rect over, double seconds);
    /// A seen thing's box, and the last box of that picture, in the world.
    eng::Rect worldBox(const Seen& s) const;
    std::optional<eng::Rect> worldBoxOf(const std::string& image) const;
    void follow(const Hint& hint);
    /// For a held tool that works where its head is, not under the finger: between which world
    /// points the finger rubs.
    std::optional<std::pair<eng::Vec2, eng::Vec2>> rubbing() const;
    void unhinted();
    /// What could be a tool, front first, each with the middle of its part on screen, where
    /// nothing of the HUD lies over it.
    std::vector<Seen> tools() const;
    /// Nothing hinted and nothing remembered: as a child does, the tools that are out are tried
    /// one by one, one a call.
    void explore();
    /// With a tool held that shows no target: over the things nearest it, one after another.
    void workAround();

    HeadlessGame& game_;
    std::optional<int> until_;
    std::function<bool()> stop_;
    std::optional<int> slipAt_;
    int slips_ = 0;
    double deadline_ = 0;
    int step_ = -1;
    int station_ = -1;
    eng::Vec2 finger_;                 ///< on screen, while down
    const eng::Node* held_ = nullptr;  ///< what the last grab took; only compared, never read
    bool down_ = false;
    const eng::Node* kitchen_ = nullptr;  ///< the world of the kitchen last played; only compared
    /// The last drag or shake hint of each step, for the picks it does not hint again.
    std::map<std::pair<int, int>, Hint> drags_;  ///< by step and station
    /// When a hint was last followed, or the step began.
    double hinted_ = 0;
    /// How many tools have been tried without a hint at a step and station.
    struct Tried {
        std::pair<int, int> at{-1, -1};
        int tools = 0;
    };
    Tried tried_;
    /// What was read of the scene since the last frame or touch.
    mutable std::optional<Look> look_;
    mutable std::optional<std::vector<Seen>> seen_;
};

}  // namespace support
