#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "support/headless_game.h"

namespace support {

/// Plays the game as a child does who cannot read: by what is drawn and nothing else. Frame after
/// frame it looks at the visible pictures (their names, boxes, opacity) and follows these rules.
///
///  1. A hint hand shows: its fingertip is the centre of the hand's picture. The hand is watched
///     until its motion is known. One that stays in place and presses is a tap: tapped under the
///     fingertip. One that goes from A to B and jumps back is a drag: pressed at A, moved along the
///     hand's path at the hand's pace, held at B a moment and lifted there. One that sweeps to and
///     fro is a work zone: pressed on its path and rubbed to and fro along it for a while.
///  2. No hand: an arrow shows. The finger goes a little beyond the arrow's drawn tip, along the
///     arrow's own direction: a tap there, or, holding something, the held thing is taken there.
///  3. No hand, and a drag was shown before in this scene: the child does it once more, as it was
///     shown, from what that drag took up or the nearest thing drawn like it (the second egg after
///     the first, numbered pictures of one stem); holding something at its end while an arrow
///     shows, it takes it on to the arrow.
///  4. In a decoration (Done is out): a lit or pulsing category icon, then the items of the strip
///     that opens, in order, one a visit, then Done. Before Done is out, a strip that opens under
///     a tap of the hand: its first item not yet taken. Elsewhere with no hand and no arrow: the one
///     pulsing button, or the one lit among its dimmed siblings (the nearest the screen's middle
///     when there are several), or a popup's only button (the one thing drawn as a button on
///     the frontmost panel that covers a good part of the screen).
///     A popup is open where its close button (a picture named "Close…") shows: what lies under
///     it cannot be touched, so arrows and drags under it are left alone, and with nothing in
///     front of it inviting, the child closes it. What a popup's panel covers is not seen, and a
///     picture that pulses in every scene (the coin panel's glow) is furniture, not an invitation.
///     Of choices drawn alike where locks close all but one, the open one; when the only open one
///     went by out of view (a list that scrolled), the list is pushed to bring it back. The same
///     button drawn twice or more (a vote): the first from the left. A popup's several buttons,
///     none inviting more: the largest.
///  5. Nothing else: the largest thing that has come in from beyond the screen's edge (or grown
///     from nothing) and stopped, as a Play button slides in; each such thing is tried once.
///
/// It never reads the game's state, a kitchen's step or the scene tree beyond the pictures: it
/// reads the step, the station and the kitchen's camera only to say where it got stuck. It is stuck
/// when it keeps doing the same thing with nothing new showing, or when nothing new has shown for
/// `giveUp` seconds; new is a picture not seen before in the scene, or more of one on the screen at
/// once than ever before (another cookie laid on the tray like the others). A thing it took that
/// stopped keeping its place by the finger on the way (a cutter stamping on a slot beside it) is
/// told as taken from the finger, not as held.
class ChildPlayer {
public:
    explicit ChildPlayer(HeadlessGame& game) : game_(game) {}

    struct Options {
        double giveUp = 30;  ///< seconds with nothing new before it gives up
        int sameTries = 4;   ///< the same thing done this often with nothing new: stuck
    };
    void setOptions(Options o) { options_ = o; }

    enum class End { stopped, stuck, limit, quit };
    struct Outcome {
        End end = End::limit;
        std::string where;             ///< for stuck: the scene, step, hint, touches and the nearest target
        double seconds = 0;            ///< of play in this call
        std::vector<std::string> did;  ///< what it did, in order (the last ones)
    };

    /// Plays until `stop` holds (checked between moves and every frame of waiting), the child is
    /// stuck, the game quits, or `limit` seconds have been played.
    Outcome play(const std::function<bool()>& stop, double limit);
    /// Plays the running scene until another scene runs.
    Outcome playScene(double limit);

    /// The outcome as the driver's reply.
    static nlohmann::json toJson(const Outcome& o);

private:
    enum class Kind { none, tap, drag, zone };
    struct Hint {
        Kind kind = Kind::none;
        std::vector<eng::Vec2> path;  ///< on screen, a frame apart; a tap's point is path[0]
        eng::Vec2 from() const { return path.front(); }
        eng::Vec2 to() const { return path.back(); }
    };
    struct Arrow {
        eng::Vec2 target;  ///< a little beyond the drawn tip, on screen
        eng::Rect box;     ///< on screen: what a drop is tested against
    };
    struct Track {
        std::string image;
        eng::Vec2 firstCentre;
        float drift = 0;
        float lastW = 0;
        int turns = 0;
        int heading = 0;
        eng::Vec2 lastCentre;
        int still = 0;  ///< frames it has stood, at its size
    };
    /// What the child did last, for the report.
    struct Deed {
        std::string what;
        std::optional<Hint> hint;
        eng::Vec2 press, lift;
        std::optional<Arrow> nearest;  ///< the arrow box nearest the lift, as it was before the lift
        /// When nothing followed the finger: the pictures nearest the press, with their boxes.
        std::vector<std::pair<std::string, eng::Rect>> nearPress;
    };

    bool finished();
    void frame();
    void wait(double seconds);
    Hint watch(double seconds);
    std::optional<eng::Vec2> hand(bool* pressing = nullptr);
    std::vector<Arrow> arrows();
    eng::Vec2 drawnTip(const std::string& image);
    std::optional<eng::Vec2> pulsingOrLit();
    std::optional<eng::Vec2> onlyButton();
    /// The frontmost panel that covers a good part of the screen (a popup's), in drawing order.
    std::optional<std::size_t> frontPanel();
    /// The buttons drawn with that panel, with their areas (a close button's counts as 0).
    std::vector<std::pair<eng::Vec2, float>> panelButtons();
    /// Of a popup's several buttons, none inviting more than another: the largest.
    std::optional<eng::Vec2> largestButton();
    std::optional<eng::Vec2> cameIn();
    /// Of choices drawn alike (numbered pictures of one stem) where locks close some, the one open.
    /// When every choice in view is locked and one went out of view (a list that moved), `swipe`
    /// gets where that one is.
    std::optional<eng::Vec2> onlyUnlocked(std::optional<eng::Vec2>* swipe);
    /// The same button drawn twice or more (a choice of equals, as a vote): the first from the left.
    std::optional<eng::Vec2> twinButtons();
    /// With a popup open (its close button shows), the index in drawing order from which things
    /// are in front of it: what lies under a popup cannot be touched, so it is not there for a child.
    std::optional<std::size_t> popupFront();
    /// The open popup's close button, when nothing in front of the popup invites.
    std::optional<eng::Vec2> closeButton();
    bool decorate();
    /// The first item not yet taken of the strip that is open, tapped.
    bool takeStripItem();
    /// A tap under the hand has just opened a strip of items (a category icon before Done is
    /// out): one of them is taken, as the hand has led there.
    bool stripOpenedByHand();
    /// No hand for a tool that has just come in (the mixer): it is taken up and worked over the
    /// thing where the last drag left what it carried (the bowl the eggs went into), or, when that is
    /// gone from sight, the thing where the last hand stopped.
    bool workNewTool();
    /// No hand and nothing lit over a row of like choices (the glasses): one of them, the nearest
    /// the middle of the screen, each once.
    std::optional<eng::Vec2> oneOfLikeChoices();
    /// No hand and nothing lit over a row of like things that differ only by their numbers (the
    /// colour bottles): one of them, the nearest the middle, is pressed; when it follows the
    /// finger it is carried over the thing in the middle of the screen and moved down across it.
    bool carryLikeThing();
    /// The thing under a screen point that a tool works over: the largest picture there that is
    /// not the room, nor what was carried there.
    const eng::Node* workedAt(eng::Vec2 at, const std::string& carried) const;
    std::optional<eng::Rect> boxOf(const eng::Node* node) const;
    /// The last drag shown, as the child does it again.
    Hint again();
    void tap(eng::Vec2 at, const std::string& what);
    /// A button tapped, counted among those tried (one tried twice with nothing new is left be),
    /// then `then` seconds of watching.
    void pressButton(eng::Vec2 at, const std::string& what, double then);
    void drag(const Hint& hint, bool shown);
    void rub(const Hint& hint);
    /// Pushes what is under the screen's middle so that `towards` comes to it.
    void swipe(eng::Vec2 towards);
    void acted(const std::string& key, Deed deed);
    std::optional<eng::Vec2> toWorld(eng::Vec2 screen) const;
    float worldScale() const;
    std::string place(eng::Vec2 screen) const;
    std::string describe(const Deed& d) const;
    std::string report(const std::string& why) const;
    void say(const std::string& line);

    HeadlessGame& game_;
    Options options_;
    const std::function<bool()>* stop_ = nullptr;
    double deadline_ = 0;
    bool stuck_ = false;
    std::string stuckWhy_;

    // What has been seen in the running scene.
    const void* scene_ = nullptr;
    std::string sceneName_;
    std::map<std::string, int> mostShown_;  ///< each picture seen, and the most of it on the screen at once
    double lastNew_ = 0;
    double lastMotion_ = 0;  ///< when something small last moved across the screen
    std::map<const eng::Node*, Track> tracks_;
    std::optional<Hint> lastDrag_;
    std::string lastHeld_;  ///< what the last drag shown took up
    /// What the last drag that carried something left it on (the bowl), and when.
    const eng::Node* lastDrop_ = nullptr;
    double lastDeedAt_ = 0;                       ///< when a hand was last followed
    std::map<const eng::Node*, double> arrived_;  ///< came in from out of sight and stood, when
    std::set<const eng::Node*> triedTools_;
    std::set<const eng::Node*> triedChoices_;
    std::set<const eng::Node*> carried_;            ///< like things pressed to be carried
    std::map<const eng::Node*, double> enteredAt_;  ///< first seen on the screen after out of sight
    std::map<const eng::Node*, eng::Vec2> room_;    ///< the room's large pictures, where they stood
    double roomMovedAt_ = 0;
    int replays_ = 0;
    int swipes_ = 0;
    std::set<const eng::Node*> tappedItems_;
    std::set<const eng::Node*> tappedIcons_;
    std::set<const eng::Node*> outside_;  ///< seen out of sight or at no size
    std::set<const eng::Node*> triedCameIn_;
    std::map<std::pair<int, int>, int> triedButtons_;  ///< taps of a pulsing or lit button, by place
    bool itemSinceIcon_ = false;
    bool tappedUnderHand_ = false;  ///< the last thing done was a tap under the hand
    std::string lastKey_;
    int sameCount_ = 0;
    std::string lastDeedText_;
    std::string lastHintText_;  ///< the last hand followed, or drag done again
    std::vector<std::string> did_;
    std::map<std::string, eng::Vec2> tips_;
    /// The scenes where a picture was seen pulsing: one that pulses in more than one is background.
    std::map<std::string, std::set<std::string>> pulseScenes_;  ///< a picture's drawn tip, as a fraction of its size
};

}  // namespace support
