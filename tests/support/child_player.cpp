#include "support/child_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "engine/scroll_view.h"
#include "platform/picture.h"

namespace support {

using eng::Rect;
using eng::Vec2;

namespace {

constexpr std::string_view kHand = "head_click1.png";
constexpr std::string_view kHandDown = "head_click2.png";
constexpr std::string_view kArrow = "common_ArrowIndication.png";
constexpr std::string_view kDone = "CommonDoneButton.png";
constexpr double kFrame = 1.0 / 60;

/// A hand that moves this far in one frame has jumped back to its start.
constexpr float kJump = 40;
/// A hand that stays this still is standing.
constexpr float kStill = 1.5f;
/// Frames that a standing, pressing hand is watched before its tap is made.
constexpr int kTapFrames = 12;
/// A hand that stands this long without pressing is tapped all the same.
constexpr int kLongStand = 75;
/// How far beyond an arrow's drawn tip the child aims, in the arrow's own units.
constexpr float kBeyondTip = 12;
/// The last moves of a drag over which what the finger carries must keep its place by it.
constexpr std::size_t kKeptPlace = 8;
/// How long the finger stays at the end of a drag before it lifts.
constexpr int kHoldFrames = 20;
/// How long a work zone is rubbed before the child looks again.
constexpr double kRubSeconds = 4;
/// How often the last drag shown is done again with nothing new coming of it.
constexpr int kReplays = 4;
/// How long nothing new has shown before the child tries what came in.
constexpr double kSettled = 2;
/// A tool held where its hand stopped is worked there while something new has shown this lately.
constexpr double kStillWorking = 2.5;
/// The rounds the finger rubs there, on screen.
constexpr float kRound = 30;
/// How far from the lift the thing that a drop went into may lie, on screen.
constexpr float kNearDrop = 200;
/// How long after the last hand followed a tool that came in is taken up without one.
constexpr double kNoHandYet = 4;
/// The longest a tool that came in without a hand is worked.
constexpr double kWorkSeconds = 40;
/// The most remembered deeds.
constexpr std::size_t kDeeds = 40;

bool isHand(const std::string& image) { return image == kHand || image == kHandDown; }

/// A popup's way out: the cross drawn on its corner.
bool isClose(const std::string& image) { return image.find("Close") != std::string::npos; }

/// Places a few units apart are one place.
std::pair<int, int> placeKey(Vec2 p) { return {static_cast<int>(p.x / 8), static_cast<int>(p.y / 8)}; }

std::string xy(Vec2 p) { return fmt::format("({:.0f}, {:.0f})", p.x, p.y); }

/// "CackDecoIcon_3.png" -> "CackDecoIcon_": what numbered siblings share.
std::string stem(const std::string& image) {
    std::string s = image;
    if (s.size() > 4 && s.ends_with(".png")) s.resize(s.size() - 4);
    while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

bool underScrollView(const eng::Node* node) {
    for (const eng::Node* up = node ? node->parent() : nullptr; up; up = up->parent())
        if (dynamic_cast<const eng::ScrollView*>(up)) return true;
    return false;
}

float distanceToBox(Vec2 p, const Rect& r) {
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.w)});
    const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.h)});
    return std::hypot(dx, dy);
}

}  // namespace

// -- Looking -------------------------------------------------------------------------------------

bool ChildPlayer::finished() {
    if (!game_.running() || stuck_) return true;
    if (game_.engine().time() >= deadline_) return true;
    return stop_ && *stop_ && (*stop_)();
}

void ChildPlayer::frame() {
    game_.frames(1);
    const eng::Scene* scene = game_.engine().scene();
    const double now = game_.engine().time();
    if (scene != scene_) {
        scene_ = scene;
        sceneName_ = scene ? scene->name() : "";
        mostShown_.clear();
        tracks_.clear();
        lastDrag_.reset();
        lastHeld_.clear();
        lastDrop_ = nullptr;
        arrived_.clear();
        enteredAt_.clear();
        room_.clear();
        roomMovedAt_ = now;
        triedTools_.clear();
        triedChoices_.clear();
        carried_.clear();
        tappedItems_.clear();
        tappedIcons_.clear();
        outside_.clear();
        triedCameIn_.clear();
        triedButtons_.clear();
        itemSinceIcon_ = false;
        lastKey_.clear();
        sameCount_ = 0;
        lastDeedText_.clear();
        lastHintText_.clear();
        swipes_ = 0;
        lastNew_ = now;
        say("scene " + sceneName_);
    }
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    std::map<std::string, int> showing;  // how many of each picture are on the screen
    for (const NodeView& n : game_.visibleNodes()) {
        if (n.isText || !n.shown || n.opacity == 0 || n.content.empty()) continue;
        // Out of sight now, perhaps coming in later.
        if (n.box.empty() || !n.box.intersects(screen)) {
            outside_.insert(n.node);
            enteredAt_.erase(n.node);
            continue;
        }
        // The room moving carries things in with it: only what comes in while it stands has come
        // in on its own.
        if (n.box.w * n.box.h > v.w * v.h / 4) {
            auto [at, first] = room_.try_emplace(n.node, n.box.centre());
            if (!first && eng::distance(at->second, n.box.centre()) > 0.1f) roomMovedAt_ = now;
            at->second = n.box.centre();
        }
        // When it came in this time.
        if (outside_.count(n.node) && !enteredAt_.count(n.node)) enteredAt_[n.node] = now;
        if (!isHand(n.content) && n.content != kArrow) ++showing[n.content];
        // Sizes that swell and shrink about a steady middle: something that pulses.
        auto [it, fresh] = tracks_.try_emplace(n.node);
        Track& t = it->second;
        if (fresh || t.image != n.content) {
            t = Track{n.content, n.box.centre(), 0, n.box.w, 0, 0, n.box.centre(), 0};
            continue;
        }
        t.drift = std::max(t.drift, eng::distance(t.firstCentre, n.box.centre()));
        if (t.turns >= 3 && t.drift < 4) pulseScenes_[n.content].insert(sceneName_);
        // Something small on its way across the screen (coins flying to their counter): the game
        // is still answering.
        if (!isHand(n.content) && n.box.w * n.box.h < v.w * v.h / 8 && eng::distance(t.lastCentre, n.box.centre()) > 1)
            lastMotion_ = now;
        t.still =
            eng::distance(t.lastCentre, n.box.centre()) < 0.1f && std::abs(n.box.w - t.lastW) < 0.1f ? t.still + 1 : 0;
        t.lastCentre = n.box.centre();
        if (t.still == 20 && outside_.count(n.node) && roomMovedAt_ < enteredAt_[n.node] - kFrame / 2)
            arrived_[n.node] = now;
        const float dw = n.box.w - t.lastW;
        if (std::abs(dw) > 0.05f) {
            const int heading = dw > 0 ? 1 : -1;
            if (t.heading != 0 && heading != t.heading) ++t.turns;
            t.heading = heading;
        }
        t.lastW = n.box.w;
    }
    // Something new: a picture not seen before, or more of one at once than ever before (the
    // third cookie on the tray, drawn as the first two were).
    for (const auto& [image, count] : showing) {
        int& most = mostShown_[image];
        if (count <= most) continue;
        most = count;
        lastNew_ = now;
        triedButtons_.clear();
        replays_ = 0;
    }
    if (now - lastNew_ > options_.giveUp && !stuck_) {
        stuck_ = true;
        stuckWhy_ = fmt::format("nothing new for {:.0f} s", options_.giveUp);
    }
}

void ChildPlayer::wait(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)) && !finished(); ++i) frame();
}

std::optional<Vec2> ChildPlayer::hand(bool* pressing) {
    const eng::Size v = game_.engine().visibleSize();
    std::optional<Vec2> seen;
    for (const NodeView& n : game_.visibleNodes()) {
        if (!isHand(n.content) || !n.shown || n.opacity == 0 || n.box.empty()) continue;
        const Vec2 c = n.box.centre();
        if (c.x < 0 || c.y < 0 || c.x > v.w || c.y > v.h) continue;
        // The frontmost hand, drawn last, is the one a child sees.
        seen = c;
        if (pressing) *pressing = n.content == kHandDown;
    }
    return seen;
}

eng::Vec2 ChildPlayer::drawnTip(const std::string& image) {
    if (auto it = tips_.find(image); it != tips_.end()) return it->second;
    Vec2 tip{0.5f, 1.0f};  // the top edge's middle, if the picture cannot be read
    const std::filesystem::path index = std::filesystem::path(HeadlessGame::defaultAssetDir()) / "images.tsv";
    std::ifstream in(index);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name, w, h, pw, ph, file;
        if (!std::getline(fields, name, '\t') || name != image) continue;
        std::getline(fields, w, '\t');
        std::getline(fields, h, '\t');
        std::getline(fields, pw, '\t');
        std::getline(fields, ph, '\t');
        std::getline(fields, file);
        const auto picture = desktop::decodePremultiplied((index.parent_path() / file).string());
        if (!picture || picture->width == 0 || picture->height == 0) break;
        // The topmost row where the drawing is solid, and the middle of what is solid in it.
        for (int y = 0; y < picture->height; ++y) {
            long sum = 0, count = 0;
            for (int x = 0; x < picture->width; ++x) {
                const std::size_t a = (static_cast<std::size_t>(y) * picture->width + x) * 4 + 3;
                if (picture->pixels[a] >= 128) {
                    sum += x;
                    ++count;
                }
            }
            if (count == 0) continue;
            tip = {(static_cast<float>(sum) / count + 0.5f) / picture->width,
                   1.0f - static_cast<float>(y) / picture->height};
            break;
        }
        break;
    }
    tips_[image] = tip;
    return tip;
}

std::vector<ChildPlayer::Arrow> ChildPlayer::arrows() {
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    std::vector<Arrow> out;
    for (const NodeView& n : game_.visibleNodes()) {
        if (n.content != kArrow || !n.shown || n.opacity == 0 || n.box.empty() || !n.box.intersects(screen)) continue;
        const eng::Size size = n.node->size();
        const Vec2 f = drawnTip(n.content);
        // Beyond the tip along the arrow: its own up, wherever the arrow turns it.
        const Vec2 local{f.x * size.w, f.y * size.h + kBeyondTip};
        out.push_back({n.node->toWorld(local), n.box});
    }
    return out;
}

std::optional<Vec2> ChildPlayer::pulsingOrLit() {
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    const Vec2 middle{v.w / 2, v.h / 2};
    const auto nodes = game_.visibleNodes();
    std::vector<Vec2> candidates;
    std::map<std::pair<const eng::Node*, std::string>, std::vector<const NodeView*>> families;
    // What a popup's panel covers is not seen.
    const std::optional<std::size_t> panel = frontPanel();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const NodeView& n = nodes[i];
        if (n.isText || !n.shown || n.opacity == 0 || n.box.empty() || isHand(n.content) || n.content == kArrow)
            continue;
        if (!screen.contains(n.box.centre())) continue;
        if (panel && i < *panel && nodes[*panel].box.contains(n.box.centre())) continue;
        auto t = tracks_.find(n.node);
        // What pulses in every scene, as the coin panel's glow, is the screen's furniture.
        const auto pulsed = pulseScenes_.find(n.content);
        const bool always = pulsed != pulseScenes_.end() && pulsed->second.size() >= 2;
        if (t != tracks_.end() && t->second.turns >= 3 && t->second.drift < 4 && !always)
            candidates.push_back(n.box.centre());
        families[{n.node->parent(), stem(n.content)}].push_back(&n);
    }
    // Lit among dimmed siblings: numbered pictures side by side, some at full strength.
    for (const auto& [key, members] : families) {
        if (members.size() < 2 || key.second.empty() || key.second.back() != '_') continue;
        const bool dimmed = std::any_of(members.begin(), members.end(), [](auto* m) { return m->opacity < 255; });
        if (!dimmed) continue;
        for (const NodeView* m : members)
            if (m->opacity == 255) candidates.push_back(m->box.centre());
    }
    // One tapped twice with nothing new coming of it is left alone; the child waits instead.
    std::erase_if(candidates, [&](Vec2 c) {
        const auto tried = triedButtons_.find(placeKey(c));
        return tried != triedButtons_.end() && tried->second >= 2;
    });
    if (candidates.empty()) return std::nullopt;
    return *std::min_element(candidates.begin(), candidates.end(),
                             [&](Vec2 a, Vec2 b) { return eng::distance(a, middle) < eng::distance(b, middle); });
}

std::optional<std::size_t> ChildPlayer::frontPanel() {
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    const auto nodes = game_.visibleNodes();
    std::optional<std::size_t> panel;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const NodeView& n = nodes[i];
        if (n.isText || !n.shown || n.opacity == 0 || n.box.empty() || !screen.contains(n.box.centre())) continue;
        const float share = n.box.w * n.box.h / (v.w * v.h);
        if (share >= 0.15f && share <= 0.9f) panel = i;
    }
    return panel;
}

std::vector<std::pair<Vec2, float>> ChildPlayer::panelButtons() {
    const auto nodes = game_.visibleNodes();
    // The frontmost panel that covers a good part of the screen, and what is drawn over it.
    const std::optional<std::size_t> front = frontPanel();
    if (!front) return {};
    const std::size_t panel = *front;
    const Rect frame = nodes[panel].box;
    const eng::Node* group = nodes[panel].node->parent();
    std::vector<std::pair<Vec2, float>> buttons;
    for (std::size_t i = panel + 1; i < nodes.size(); ++i) {
        const NodeView& n = nodes[i];
        if (n.isText || !n.shown || n.opacity == 0 || n.box.empty() || !frame.contains(n.box.centre())) continue;
        // Part of the popup, drawn with its panel; not the screen's own buttons that show through.
        bool withPanel = false;
        for (const eng::Node* up = n.node->parent(); up && !withPanel; up = up->parent()) withPanel = up == group;
        if (!withPanel) continue;
        if (n.content.find("Btn") != std::string::npos || n.content.find("Button") != std::string::npos)
            buttons.emplace_back(n.box.centre(), isClose(n.content) ? 0.0f : n.box.w * n.box.h);
    }
    return buttons;
}

std::optional<Vec2> ChildPlayer::onlyButton() {
    const auto buttons = panelButtons();
    if (buttons.size() != 1) return std::nullopt;
    const auto tried = triedButtons_.find(placeKey(buttons.front().first));
    if (tried != triedButtons_.end() && tried->second >= 2) return std::nullopt;
    return buttons.front().first;
}

std::optional<Vec2> ChildPlayer::largestButton() {
    auto buttons = panelButtons();
    std::erase_if(buttons, [&](const auto& b) {
        const auto tried = triedButtons_.find(placeKey(b.first));
        return b.second == 0 || (tried != triedButtons_.end() && tried->second >= 2);
    });
    if (buttons.size() < 2) return std::nullopt;
    // The biggest invites most; of equals, the first from the left.
    return std::min_element(buttons.begin(), buttons.end(),
                            [](const auto& a, const auto& b) {
                                if (std::abs(a.second - b.second) > 1) return a.second > b.second;
                                return a.first.x < b.first.x;
                            })
        ->first;
}

std::optional<Vec2> ChildPlayer::onlyUnlocked(std::optional<Vec2>* swipe) {
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    const auto nodes = game_.visibleNodes();
    // Panels drawn alike side by side, each a choice; a lock drawn over one closes it.
    std::map<std::pair<const eng::Node*, std::string>, std::vector<std::size_t>> families;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const NodeView& n = nodes[i];
        if (n.isText || !n.shown || n.opacity == 0 || n.box.empty() || isHand(n.content) || n.content == kArrow)
            continue;
        families[{n.node->parent(), stem(n.content)}].push_back(i);
    }
    for (const auto& [key, members] : families) {
        if (members.size() < 2 || key.second.empty() || key.second.back() != '_') continue;
        std::vector<Vec2> open, hidden;
        bool anyLocked = false;
        for (const std::size_t i : members) {
            const Vec2 c = nodes[i].box.centre();
            bool locked = false;
            for (std::size_t j = i + 1; j < nodes.size() && !locked; ++j)
                locked = nodes[j].shown && nodes[j].opacity > 0 && nodes[j].content.find("Lock") != std::string::npos &&
                         nodes[j].box.contains(c);
            anyLocked = anyLocked || locked;
            if (locked) continue;
            if (screen.contains(c) && eng::withinClipping(*nodes[i].node, c))
                open.push_back(c);
            else
                hidden.push_back(c);
        }
        if (anyLocked && open.empty() && hidden.size() == 1 && swipe) *swipe = hidden.front();
        if (!anyLocked || open.size() != 1) continue;
        const auto tried = triedButtons_.find(placeKey(open.front()));
        if (tried != triedButtons_.end() && tried->second >= 2) continue;
        return open.front();
    }
    return std::nullopt;
}

std::optional<Vec2> ChildPlayer::twinButtons() {
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    std::map<std::string, std::vector<Vec2>> seen;
    for (const NodeView& n : game_.visibleNodes()) {
        if (n.isText || !n.shown || n.opacity < 128 || n.box.w < 30 || !screen.contains(n.box.centre())) continue;
        if (n.content.find("Btn") == std::string::npos && n.content.find("Button") == std::string::npos) continue;
        if (isClose(n.content) || !eng::withinClipping(*n.node, n.box.centre())) continue;
        seen[n.content].push_back(n.box.centre());
    }
    for (auto& [image, at] : seen) {
        if (at.size() < 2) continue;
        // Either will do: the child takes the first it sees, reading from the left.
        std::sort(at.begin(), at.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
        for (const Vec2 c : at) {
            const auto tried = triedButtons_.find(placeKey(c));
            if (tried == triedButtons_.end() || tried->second < 2) return c;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> ChildPlayer::popupFront() {
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    const auto nodes = game_.visibleNodes();
    std::optional<std::size_t> front;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const NodeView& n = nodes[i];
        if (n.isText || !n.shown || n.opacity < 128 || n.box.w < 30 || !isClose(n.content)) continue;
        if (screen.contains(n.box.centre())) front = i;
    }
    return front;
}

std::optional<Vec2> ChildPlayer::closeButton() {
    const auto front = popupFront();
    if (!front) return std::nullopt;
    const auto nodes = game_.visibleNodes();
    const Vec2 at = nodes[*front].box.centre();
    const auto tried = triedButtons_.find(placeKey(at));
    if (tried != triedButtons_.end() && tried->second >= 2) return std::nullopt;
    return at;
}

std::optional<Vec2> ChildPlayer::cameIn() {
    // Not while things are still arriving: a child waits for the scene to settle.
    if (game_.engine().time() - lastNew_ < kSettled) return std::nullopt;
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    std::optional<Rect> best;
    const eng::Node* chosen = nullptr;
    for (const NodeView& n : game_.visibleNodes()) {
        if (n.isText || !n.shown || n.opacity == 0 || n.box.empty() || !outside_.count(n.node)) continue;
        // Each is tried once: what did nothing when tapped is left alone.
        if (triedCameIn_.count(n.node)) continue;
        if (isHand(n.content) || n.content == kArrow || n.box.w * n.box.h > v.w * v.h / 4) continue;
        const Rect& b = n.box;
        if (b.x < 0 || b.y < 0 || b.x + b.w > screen.w || b.y + b.h > screen.h) continue;
        const auto t = tracks_.find(n.node);
        if (t == tracks_.end() || t->second.still < 20) continue;
        if (!best || b.w * b.h > best->w * best->h) {
            best = b;
            chosen = n.node;
        }
    }
    if (!best) return std::nullopt;
    triedCameIn_.insert(chosen);
    return best->centre();
}

ChildPlayer::Hint ChildPlayer::watch(double seconds) {
    std::vector<Vec2> s;
    std::vector<bool> pressed;
    int unseen = 0;
    bool fromStart = false;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && !finished(); ++i) {
        frame();
        bool down = false;
        const std::optional<Vec2> tip = hand(&down);
        if (!tip) {
            // A hand shown late (a tap hint waits before it shows) is waited for a while.
            if (++unseen > (s.empty() ? 66 : 20)) break;
            continue;
        }
        if (unseen > 10) {
            s.clear();
            pressed.clear();
        }
        // Seen from its first showing on, the hand's first point is where its motion starts.
        if (s.empty()) fromStart = i == 0 ? false : unseen > 0;
        unseen = 0;
        s.push_back(*tip);
        pressed.push_back(down);
        const std::size_t n = s.size();
        if (n < 3) continue;
        // Jumps back to the start: a drag.
        std::vector<std::size_t> jumps;
        for (std::size_t k = 1; k < n; ++k)
            if (eng::distance(s[k], s[k - 1]) > kJump) jumps.push_back(k);
        if (jumps.size() >= 2) {
            std::vector<Vec2> path(s.begin() + static_cast<long>(jumps[0]), s.begin() + static_cast<long>(jumps[1]));
            if (path.size() >= 2 && eng::distance(path.front(), path.back()) > 10) return {Kind::drag, path};
        }
        if (jumps.size() == 1 && (fromStart || eng::distance(s[0], s[jumps[0]]) < 6) && jumps[0] >= 2) {
            std::vector<Vec2> path(s.begin(), s.begin() + static_cast<long>(jumps[0]));
            if (eng::distance(path.front(), path.back()) > 10) return {Kind::drag, path};
        }
        if (!jumps.empty()) continue;
        // Standing: a tap when it presses, or after standing long.
        std::size_t standing = 0;
        for (std::size_t k = n; k-- > 0 && eng::distance(s[k], s[n - 1]) < kStill;) ++standing;
        int changes = 0;
        for (std::size_t k = n - standing + 1; k < n; ++k) changes += pressed[k] != pressed[k - 1];
        if ((standing >= kTapFrames && changes >= 1) || standing >= kLongStand) return {Kind::tap, {s[n - 1]}};
        // Sweeping to and fro along its main line: a work zone, one sweep of it.
        const Vec2 span = s[n - 1] - s[0];
        std::vector<std::size_t> turns;
        int heading = 0;
        for (std::size_t k = 1; k < n; ++k) {
            const Vec2 d = s[k] - s[k - 1];
            if (d.length() < 0.3f) continue;
            const float along = std::abs(span.x) >= std::abs(span.y) || span.length() < 1
                                    ? (std::abs(d.x) >= std::abs(d.y) ? d.x : d.y)
                                    : d.y;
            const int h = along > 0 ? 1 : -1;
            if (heading != 0 && h != heading) turns.push_back(k - 1);
            heading = h;
        }
        if (turns.size() >= 2) {
            std::vector<Vec2> path(s.begin() + static_cast<long>(turns[0]),
                                   s.begin() + static_cast<long>(turns[1]) + 1);
            if (path.size() >= 2 && eng::distance(path.front(), path.back()) > 10) return {Kind::zone, path};
        }
    }
    // A hand seen only standing still for a short while: a tap where it stands.
    if (s.size() >= 8 && eng::distance(s.front(), s.back()) < kStill) return {Kind::tap, {s.back()}};
    return {};
}

// -- Touching ------------------------------------------------------------------------------------

void ChildPlayer::pressButton(Vec2 at, const std::string& what, double then) {
    ++triedButtons_[placeKey(at)];
    tap(at, what);
    wait(then);
}

void ChildPlayer::tap(Vec2 at, const std::string& what) {
    game_.down(at);
    frame();
    game_.up(at);
    frame();
    Deed d;
    d.what = what;
    d.press = d.lift = at;
    acted(fmt::format("tap {:.0f},{:.0f}", std::floor(at.x / 24), std::floor(at.y / 24)), d);
}

void ChildPlayer::drag(const Hint& hint, bool shown) {
    Deed d;
    d.what = shown ? "followed the drag hint" : "did the last drag once more";
    d.hint = hint;
    d.press = hint.from();
    // What lay around the press, for telling where the finger missed.
    std::vector<std::pair<std::string, Rect>> around;
    {
        const eng::Size v = game_.engine().visibleSize();
        for (const NodeView& n : game_.visibleNodes())
            if (!n.isText && n.shown && n.opacity > 0 && !n.box.empty() && !isHand(n.content) && n.content != kArrow &&
                n.box.w * n.box.h < v.w * v.h / 8)
                around.emplace_back(n.content, n.box);
        std::sort(around.begin(), around.end(), [&](const auto& a, const auto& b) {
            return distanceToBox(hint.from(), a.second) < distanceToBox(hint.from(), b.second);
        });
    }
    game_.down(hint.from());
    frame();
    Vec2 finger = hint.path[1];
    game_.move(finger);
    frame();
    // What follows the finger is held: the sprites whose middle moves with it from here on (a
    // tool taken up may jump to stand off the finger at its first move).
    std::map<const eng::Node*, std::pair<Vec2, std::string>> before;
    for (const NodeView& n : game_.visibleNodes())
        if (!n.isText && n.shown && !isHand(n.content) && n.content != kArrow)
            before[n.node] = {n.box.centre(), n.content};
    const Vec2 start = finger;
    const eng::Size v = game_.engine().visibleSize();
    // What follows the finger, and its picture as it was when first moved; none when nothing does.
    auto follower = [&]() -> std::pair<const eng::Node*, std::string> {
        const Vec2 moved = finger - start;
        if (moved.length() < 20) return {};
        for (const NodeView& n : game_.visibleNodes()) {
            auto b = before.find(n.node);
            // The room's tiles move with the camera, not with the finger.
            if (b == before.end() || !n.shown || n.box.w * n.box.h > v.w * v.h / 4) continue;
            if (eng::distance(n.box.centre() - b->second.first, moved) < 0.15f * moved.length() + 5)
                return {n.node, b->second.second};
        }
        return {};
    };
    auto holding = [&] { return follower().second; };
    std::string took;  // what followed the finger on its way (a drop takes it from the finger)
    const eng::Node* carried = nullptr;
    // Where it stood from the finger over the last moves: what a drop took on the way (a cutter
    // laid on a slot beside the finger) stops keeping its place by the finger.
    std::vector<Vec2> gaps;
    for (std::size_t k = 2; k < hint.path.size() && game_.running(); ++k) {
        finger = hint.path[k];
        game_.move(finger);
        frame();
        if (took.empty() || k % 4 == 0) {
            const auto now = follower();
            if (now.first) std::tie(carried, took) = now;
        }
        if (const auto box = boxOf(carried)) gaps.push_back(box->centre() - finger);
        if (gaps.size() > kKeptPlace) gaps.erase(gaps.begin());
    }
    const bool keptPlace = gaps.size() < 2 || eng::distance(gaps.front(), gaps.back()) < 3;
    // Holding something at the end of a drag it was not shown, with an arrow out: on to the arrow.
    if (!shown && !holding().empty()) {
        const auto marks = arrows();
        if (!marks.empty()) {
            const Vec2 target = marks.front().target;
            const Vec2 from = finger;
            const int moves = std::max(2, static_cast<int>(eng::distance(from, target) / 8));
            for (int k = 1; k <= moves && game_.running(); ++k) {
                finger = from + (target - from) * (static_cast<float>(k) / moves);
                game_.move(finger);
                frame();
            }
            d.what += ", and took what it held to the arrow";
        }
    }
    for (int k = 0; k < kHoldFrames && game_.running(); ++k) frame();
    // Still holding the tool where the hand stopped, with nowhere shown to drop it: a tool that
    // works there (the piping bag). The finger keeps rubbing small rounds about the place while
    // new things come of it.
    if (shown && !holding().empty() && arrows().empty()) {
        const Vec2 centre = finger;
        const double until = game_.engine().time() + kWorkSeconds;
        float angle = 0;
        while (game_.running() && game_.engine().time() < until && game_.engine().time() - lastNew_ < kStillWorking &&
               !(stop_ && *stop_ && (*stop_)())) {
            angle += 0.25f;
            finger = centre + Vec2{std::cos(angle), std::sin(angle)} * kRound;
            game_.move(finger);
            frame();
        }
        if (game_.engine().time() - lastNew_ < kStillWorking + kFrame) d.what += ", and worked it there";
    }
    const auto marks = arrows();
    float best = 1e9f;
    for (const Arrow& a : marks) {
        const float far = distanceToBox(finger, a.box);
        if (far < best) {
            best = far;
            d.nearest = a;
        }
    }
    const std::string held = holding();
    if (!held.empty() && !keptPlace && held == took) {
        d.what += " (took " + held + ", which left the finger on the way and went on by itself beside it)";
    } else if (!held.empty()) {
        d.what += " (still held " + held + " at the lift)";
    } else if (!took.empty()) {
        d.what += " (took " + took + ", gone from the finger before the lift)";
    } else {
        d.what += " (nothing followed the finger)";
        if (around.size() > 3) around.resize(3);
        d.nearPress = around;
    }
    if (!took.empty()) lastDrop_ = workedAt(finger, took);
    game_.up(finger);
    frame();
    d.lift = finger;
    if (shown) {
        lastDrag_ = hint;
        lastHeld_ = took;
        replays_ = 0;
    }
    acted(fmt::format("drag {:.0f},{:.0f}-{:.0f},{:.0f}", hint.from().x / 8, hint.from().y / 8, finger.x / 8,
                      finger.y / 8),
          d);
}

void ChildPlayer::swipe(Vec2 towards) {
    const eng::Size v = game_.engine().visibleSize();
    const Vec2 middle{v.w / 2, v.h / 2};
    // From the screen's middle, the way that brings the far thing to it, at most half a screen.
    Vec2 shift = middle - towards;
    if (shift.length() > v.h / 2) shift = shift * (v.h / 2 / shift.length());
    game_.down(middle);
    frame();
    constexpr int kSteps = 30;
    for (int k = 1; k <= kSteps && game_.running(); ++k) {
        game_.move(middle + shift * (static_cast<float>(k) / kSteps));
        frame();
    }
    for (int k = 0; k < 10 && game_.running(); ++k) frame();
    game_.up(middle + shift);
    frame();
    Deed d;
    d.what = "pushed the list to bring a choice into view";
    d.press = middle;
    d.lift = middle + shift;
    acted(fmt::format("swipe {:.0f},{:.0f}", shift.x / 8, shift.y / 8), d);
}

void ChildPlayer::rub(const Hint& hint) {
    Deed d;
    d.what = "rubbed the work zone";
    d.hint = hint;
    d.press = hint.from();
    game_.down(hint.from());
    frame();
    Vec2 finger = hint.from();
    const double until = game_.engine().time() + kRubSeconds;
    bool forth = true;
    while (game_.engine().time() < until && game_.running() && !stuck_) {
        for (std::size_t k = 1; k < hint.path.size() && game_.running(); ++k) {
            finger = forth ? hint.path[k] : hint.path[hint.path.size() - 1 - k];
            game_.move(finger);
            frame();
        }
        forth = !forth;
    }
    game_.up(finger);
    frame();
    d.lift = finger;
    acted(fmt::format("rub {:.0f},{:.0f}-{:.0f},{:.0f}", hint.from().x / 8, hint.from().y / 8, hint.to().x / 8,
                      hint.to().y / 8),
          d);
}

ChildPlayer::Hint ChildPlayer::again() {
    Hint h = *lastDrag_;
    if (lastHeld_.empty()) return h;
    // The same thing offered again: what the shown drag took up, or one like it (the next egg),
    // the nearest to where the hand started; taken the same way to the same end.
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    const std::string like = stem(lastHeld_);
    std::optional<Vec2> best;
    for (const NodeView& n : game_.visibleNodes()) {
        if (n.isText || !n.shown || n.opacity == 0 || n.box.empty() || !screen.contains(n.box.centre())) continue;
        if (n.content != lastHeld_ && (like.empty() || like.back() != '_' || stem(n.content) != like)) continue;
        if (!best || eng::distance(n.box.centre(), h.from()) < eng::distance(*best, h.from())) best = n.box.centre();
    }
    if (!best) return h;
    const Vec2 shift = *best - h.from();
    const std::size_t last = h.path.size() - 1;
    for (std::size_t k = 0; k <= last; ++k)
        h.path[k] += shift * (1.0f - static_cast<float>(k) / static_cast<float>(std::max<std::size_t>(last, 1)));
    return h;
}

bool ChildPlayer::takeStripItem() {
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    for (const NodeView& n : game_.visibleNodes()) {
        if (n.isText || !n.shown || n.opacity == 0 || n.box.empty() || !underScrollView(n.node)) continue;
        const Vec2 c = n.box.centre();
        if (!screen.contains(c) || !eng::withinClipping(*n.node, c) || tappedItems_.count(n.node)) continue;
        tappedItems_.insert(n.node);
        itemSinceIcon_ = true;
        tap(c, "tapped an item of the strip");
        wait(1);
        return true;
    }
    return false;
}

bool ChildPlayer::stripOpenedByHand() {
    if (!tappedUnderHand_) return false;
    tappedUnderHand_ = false;
    wait(1.5);  // the strip that opened slides in
    return takeStripItem();
}

bool ChildPlayer::decorate() {
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    const auto nodes = game_.visibleNodes();
    const NodeView* done = nullptr;
    for (const NodeView& n : nodes)
        if (n.content == kDone && n.shown && n.opacity > 0 && !n.box.empty()) done = &n;
    if (!done) return false;
    // An item of the strip that is open, one not yet taken, in the strip's order.
    if (!itemSinceIcon_ && takeStripItem()) return true;
    // Done, once something is on.
    if (itemSinceIcon_ && screen.contains(done->box.centre())) {
        tap(done->box.centre(), "tapped Done");
        wait(1.5);
        return true;
    }
    // A category icon: one of the numbered row, pulsing or lit (at full strength), not yet tapped.
    std::map<std::pair<const eng::Node*, std::string>, std::vector<const NodeView*>> families;
    for (const NodeView& n : nodes) {
        if (n.isText || !n.shown || n.opacity == 0 || n.box.empty() || underScrollView(n.node)) continue;
        if (!screen.contains(n.box.centre()) || isHand(n.content) || n.content == kArrow) continue;
        const std::string s = stem(n.content);
        if (!s.empty() && s.back() == '_' && s != stem(std::string(kDone)))
            families[{n.node->parent(), s}].push_back(&n);
    }
    const std::vector<const NodeView*>* row = nullptr;
    for (const auto& [key, members] : families)
        if (members.size() >= 3 && (!row || members.size() > row->size())) row = &members;
    if (!row) return false;
    for (const NodeView* icon : *row) {
        const auto t = tracks_.find(icon->node);
        const bool pulsing = t != tracks_.end() && t->second.turns >= 3;
        if ((icon->opacity == 255 || pulsing) && !tappedIcons_.count(icon->node)) {
            tappedIcons_.insert(icon->node);
            itemSinceIcon_ = false;
            tap(icon->box.centre(), "tapped a category icon " + icon->content);
            wait(1.5);
            return true;
        }
    }
    return false;
}

const eng::Node* ChildPlayer::workedAt(Vec2 at, const std::string& carried) const {
    const eng::Size v = game_.engine().visibleSize();
    // The largest there, or, where only what was carried lies under the finger, the nearest.
    const NodeView* best = nullptr;
    float bestFar = kNearDrop;
    const auto nodes = game_.visibleNodes();  // `best` points into it
    for (const NodeView& n : nodes) {
        if (n.isText || !n.shown || n.opacity == 0 || n.box.empty() || isHand(n.content) || n.content == kArrow)
            continue;
        if (n.box.w * n.box.h > v.w * v.h / 4 || n.content == carried || underScrollView(n.node)) continue;
        const float far = distanceToBox(at, n.box);
        if (!best || far < bestFar || (far == 0 && bestFar == 0 && n.box.w * n.box.h > best->box.w * best->box.h)) {
            if (far >= kNearDrop) continue;
            best = &n;
            bestFar = far;
        }
    }
    return best ? best->node : nullptr;
}

std::optional<Rect> ChildPlayer::boxOf(const eng::Node* node) const {
    for (const NodeView& n : game_.visibleNodes())
        if (n.node == node && n.shown && !n.box.empty()) return n.box;
    return std::nullopt;
}

std::optional<Vec2> ChildPlayer::oneOfLikeChoices() {
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    const Vec2 middle{v.w / 2, v.h / 2};
    // Numbered pictures side by side, of one size, all at full strength and none lit above the
    // rest: a row of choices (the glasses, the shapes, the icing colours).
    std::map<std::pair<const eng::Node*, std::string>, std::vector<const NodeView*>> families;
    const auto nodes = game_.visibleNodes();
    for (const NodeView& n : nodes) {
        if (n.isText || !n.shown || n.box.empty() || isHand(n.content) || n.content == kArrow) continue;
        if (n.box.w * n.box.h > v.w * v.h / 8) continue;
        // Of a list, what shows of it.
        if (!screen.contains(n.box.centre()) || !eng::withinClipping(*n.node, n.box.centre())) continue;
        const std::string st = stem(n.content);
        if (st.size() > 1 && st.back() == '_') families[{n.node->parent(), st}].push_back(&n);
    }
    std::optional<Vec2> best;
    for (const auto& [key, members] : families) {
        if (members.size() < 3) continue;
        const Rect& first = members.front()->box;
        const bool row = std::all_of(members.begin(), members.end(), [&](const NodeView* m) {
            return m->opacity == 255 && std::abs(m->box.w - first.w) < 0.1f * first.w &&
                   std::abs(m->box.h - first.h) < 0.1f * first.h;
        });
        if (!row) continue;
        for (const NodeView* m : members) {
            if (triedChoices_.count(m->node)) continue;
            const Vec2 c = m->box.centre();
            if (!best || eng::distance(c, middle) < eng::distance(*best, middle)) best = c;
        }
    }
    if (!best) return std::nullopt;
    for (const NodeView& n : nodes)
        if (!n.box.empty() && eng::distance(n.box.centre(), *best) < 0.5f) triedChoices_.insert(n.node);
    return best;
}

bool ChildPlayer::workNewTool() {
    // What the last drag filled is gone from sight (a bowl poured out and taken away, its filling
    // not seen leaving the finger): what lies where the last hand stopped is what it filled.
    if (lastDrag_ && !boxOf(lastDrop_)) lastDrop_ = workedAt(lastDrag_->to(), lastHeld_);
    // Only when no hand has come for a while: a hand on its way is waited for.
    if (!lastDrop_ || game_.engine().time() - lastDeedAt_ < kNoHandYet) return false;
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    // What came in since the last hand was followed and stands whole on the screen, the latest first.
    std::vector<std::pair<double, const NodeView*>> fresh;
    const auto nodes = game_.visibleNodes();
    for (const NodeView& n : nodes) {
        const auto a = arrived_.find(n.node);
        if (a == arrived_.end() || a->second < lastDeedAt_ || triedTools_.count(n.node) || n.node == lastDrop_)
            continue;
        if (n.isText || !n.shown || n.opacity == 0 || n.box.empty() || n.box.w * n.box.h > v.w * v.h / 4) continue;
        const Rect& b = n.box;
        if (b.x < 0 || b.y < 0 || b.x + b.w > screen.w || b.y + b.h > screen.h) continue;
        fresh.emplace_back(a->second, &n);
    }
    const auto over = boxOf(lastDrop_);
    if (fresh.empty() || !over) return false;
    std::sort(fresh.begin(), fresh.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const eng::Node* tool = fresh.front().second->node;
    const std::string name = fresh.front().second->content;
    triedTools_.insert(tool);
    // A child waits a moment for what has just come in to be ready.
    wait(1);
    const auto standing = boxOf(tool);
    if (!standing || finished()) return false;
    const Vec2 at = standing->centre();
    Deed d;
    d.what = "took up what had just come in, " + name;
    d.press = at;
    // Pressed and drawn aside, toward the middle of the screen: does it follow the finger?
    game_.down(at);
    frame();
    Vec2 finger = at;
    const Vec2 step{at.x < v.w / 2 ? 8.0f : -8.0f, 0};
    for (int k = 0; k < 4; ++k) {
        finger += step;
        game_.move(finger);
        frame();
    }
    // A tool taken up may bring the camera closer: judged once the room stands.
    std::optional<Rect> last = boxOf(lastDrop_);
    for (int still = 0, k = 0; still < 3 && k < 300 && game_.running(); ++k) {
        frame();
        const std::optional<Rect> now = boxOf(lastDrop_);
        still = now && last && eng::distance(now->centre(), last->centre()) < 0.1f && std::abs(now->w - last->w) < 0.1f
                    ? still + 1
                    : 0;
        last = now;
    }
    const auto toolAt = [&] { return boxOf(tool).value_or(Rect{}).centre(); };
    finger += step;
    game_.move(finger);
    frame();
    Vec2 before = toolAt();
    finger += step * 3.0f;
    game_.move(finger);
    frame();
    const bool follows = eng::distance(toolAt() - before, step * 3.0f) < 0.4f * (step * 3.0f).length() + 2;
    if (!follows) {
        game_.up(finger);
        frame();
        d.what += " (it did not follow the finger)";
        d.lift = finger;
        acted("tool " + name, d);
        return true;
    }
    // The tool works with its head, its lowest part (the mixer's whisks): the head is taken over
    // the thing and along rows across its open top, while the tool goes along.
    const Rect held = boxOf(tool).value_or(Rect{});
    const Vec2 head{held.x + held.w / 2, held.y + 0.1f * held.h};
    const Vec2 grip = finger - head;
    const auto moveTo = [&](Vec2 goal) {
        goal += grip;
        const int moves = std::max(1, static_cast<int>(eng::distance(finger, goal) / 10));
        const Vec2 from = finger;
        for (int k = 1; k <= moves && game_.running(); ++k) {
            finger = from + (goal - from) * (static_cast<float>(k) / moves);
            game_.move(finger);
            frame();
        }
    };
    const double until = game_.engine().time() + kWorkSeconds;
    int rows = 0;
    bool going = true;
    while (going && game_.running() && game_.engine().time() < until && !(stop_ && *stop_ && (*stop_)())) {
        const auto box = boxOf(lastDrop_);
        if (!box) break;
        const float y = box->y + box->h * (0.55f + 0.35f * static_cast<float>(rows % 6) / 5.0f);
        const bool right = rows % 2 == 0;
        moveTo({box->x + box->w * (right ? 0.2f : 0.8f), y});
        before = toolAt();
        const Vec2 start = finger;
        moveTo({box->x + box->w * (right ? 0.8f : 0.2f), y});
        // A tool that no longer goes with the finger has been taken from it: its work is done.
        going = std::abs((toolAt() - before).x) > 0.3f * std::abs((finger - start).x);
        ++rows;
    }
    game_.up(finger);
    frame();
    d.what += fmt::format(" and worked it over what the last drag filled, {} rows", rows);
    d.lift = finger;
    acted("tool " + name, d);
    return true;
}

bool ChildPlayer::carryLikeThing() {
    const eng::Size v = game_.engine().visibleSize();
    const Rect screen{0, 0, v.w, v.h};
    const Vec2 middle{v.w / 2, v.h / 2};
    const auto nodes = game_.visibleNodes();
    // Pictures of one parent whose names differ only by their numbers, whole on the screen.
    const auto letters = [](std::string s) {
        std::erase_if(s, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        return s;
    };
    const auto usable = [&](const NodeView& n) {
        return !n.isText && n.shown && n.opacity == 255 && !n.box.empty() && !isHand(n.content) &&
               n.content != kArrow && n.box.w * n.box.h < v.w * v.h / 16 && screen.contains(n.box.centre());
    };
    std::map<std::pair<const eng::Node*, std::string>, std::vector<const NodeView*>> families;
    for (const NodeView& n : nodes)
        if (usable(n)) families[{n.node->parent(), letters(n.content)}].push_back(&n);
    const NodeView* pick = nullptr;
    for (const auto& [key, members] : families) {
        if (members.size() < 3) continue;
        const Rect& first = members.front()->box;
        const bool alike = std::all_of(members.begin(), members.end(), [&](const NodeView* m) {
            return std::abs(m->box.w - first.w) < 0.1f * first.w && std::abs(m->box.h - first.h) < 0.1f * first.h;
        });
        if (!alike) continue;
        for (const NodeView* m : members)
            if (!carried_.count(m->node) &&
                (!pick || eng::distance(m->box.centre(), middle) < eng::distance(pick->box.centre(), middle)))
                pick = m;
    }
    // What it is carried to: the largest thing drawn over the screen's middle that is not the room.
    const NodeView* over = nullptr;
    for (const NodeView& n : nodes)
        if (!n.isText && n.shown && n.opacity > 0 && !n.box.empty() && n.box.contains(middle) &&
            n.box.w * n.box.h < v.w * v.h / 4 && (!pick || n.node->parent() != pick->node->parent()) &&
            (!over || n.box.w * n.box.h > over->box.w * over->box.h))
            over = &n;
    if (!pick || !over) return false;
    carried_.insert(pick->node);
    const eng::Node* thing = pick->node;
    const std::string name = pick->content;
    const Rect target = over->box;
    Deed d;
    d.what = "carried one of a row of like things, " + name;
    d.press = pick->box.centre();
    Vec2 finger = d.press;
    game_.down(finger);
    frame();
    // Held a moment before it is moved, as a child holds what it has just taken.
    for (int k = 0; k < kHoldFrames + 10 && game_.running(); ++k) frame();
    const auto at = [&] { return boxOf(thing).value_or(Rect{}).centre(); };
    const auto moveTo = [&](Vec2 goal) {
        const int moves = std::max(2, static_cast<int>(eng::distance(finger, goal) / 8));
        const Vec2 from = finger;
        for (int k = 1; k <= moves && game_.running(); ++k) {
            finger = from + (goal - from) * (static_cast<float>(k) / moves);
            game_.move(finger);
            frame();
        }
    };
    const Vec2 before = at();
    const Vec2 toward = (Vec2{target.x + target.w / 2, target.y + target.h / 2} - finger) * 0.15f;
    moveTo(finger + toward);
    const bool follows = eng::distance(at() - before, toward) < 0.4f * toward.length() + 2;
    if (follows) {
        // Over the thing and down across it, as one pours over it.
        moveTo({target.x + target.w / 2, target.y + target.h * 0.2f});
        moveTo({target.x + target.w / 2, target.y + target.h * 0.8f});
        for (int k = 0; k < kHoldFrames && game_.running(); ++k) frame();
        d.what += ", over " + over->content;
    } else {
        d.what += " (it did not follow the finger)";
    }
    game_.up(finger);
    frame();
    d.lift = finger;
    acted("carry " + name, d);
    return true;
}

void ChildPlayer::acted(const std::string& key, Deed deed) {
    tappedUnderHand_ = false;
    const double now = game_.engine().time();
    if (key == lastKey_ && now - lastNew_ > 0.5 && now - lastMotion_ > 0.5) {
        ++sameCount_;
    } else {
        sameCount_ = 1;
        lastKey_ = key;
    }
    say(deed.what + " " + (deed.hint ? xy(deed.press) + " -> " + xy(deed.lift) : xy(deed.press)));
    // Told now, while the camera stands where it stood for the deed.
    lastDeedText_ = describe(deed);
    if (deed.hint) lastHintText_ = lastDeedText_;
    tracks_.clear();
    if (sameCount_ > options_.sameTries && !stuck_) {
        stuck_ = true;
        stuckWhy_ = fmt::format("the same {} times with nothing new", sameCount_);
    }
}

// -- Playing -------------------------------------------------------------------------------------

ChildPlayer::Outcome ChildPlayer::play(const std::function<bool()>& stop, double limit) {
    stop_ = &stop;
    const double start = game_.engine().time();
    deadline_ = start + limit;
    stuck_ = false;
    lastNew_ = start;
    did_.clear();
    while (!finished()) {
        const Hint h = watch(6);
        if (finished()) break;
        if (h.kind != Kind::none) lastDeedAt_ = game_.engine().time();
        switch (h.kind) {
            case Kind::tap:
                tap(h.from(), "tapped under the hand");
                wait(0.5);
                tappedUnderHand_ = true;
                continue;
            case Kind::drag:
                drag(h, true);
                wait(0.5);
                continue;
            case Kind::zone:
                rub(h);
                wait(0.3);
                continue;
            case Kind::none:
                break;
        }
        if (stripOpenedByHand() || decorate()) continue;
        if (const auto button = onlyButton()) {
            pressButton(*button, "tapped the popup's only button", 1);
            continue;
        }
        std::optional<Vec2> outOfView;
        if (const auto choice = onlyUnlocked(&outOfView)) {
            pressButton(*choice, "tapped the one choice not locked", 1);
            continue;
        }
        if (outOfView && swipes_ < kReplays) {
            // Seen go by as the list moved: the list is pushed to bring it back into view.
            ++swipes_;
            swipe(*outOfView);
            wait(1.5);
            continue;
        }
        // A popup open: what lies under it cannot be touched. What invites in front of it, or
        // else its close button.
        if (popupFront()) {
            if (const auto button = pulsingOrLit()) {
                pressButton(*button, "tapped the pulsing or lit button", 1);
                continue;
            }
            if (const auto close = closeButton()) {
                pressButton(*close, "closed the popup", 1.5);
                continue;
            }
        }
        if (workNewTool()) continue;
        if (game_.engine().time() - lastDeedAt_ >= kNoHandYet && arrows().empty() && !pulsingOrLit()) {
            if (const auto choice = oneOfLikeChoices()) {
                tap(*choice, "took one of a row of like choices");
                wait(1);
                continue;
            }
        }
        const auto marks = arrows();
        if (lastDrag_ && replays_ < kReplays && (!marks.empty() || !pulsingOrLit())) {
            ++replays_;
            drag(again(), false);
            wait(0.5);
            // Done the same way again and nothing came of it: the arrow itself is tried next.
            if (!marks.empty() && sameCount_ >= 2 && !finished()) {
                tap(marks.front().target, "tapped beyond the arrow's tip");
                wait(0.5);
            }
            continue;
        }
        if (!marks.empty()) {
            tap(marks.front().target, "tapped beyond the arrow's tip");
            wait(0.5);
            continue;
        }
        if (const auto button = twinButtons()) {
            pressButton(*button, "tapped one of a pair of like buttons", 1);
            continue;
        }
        if (const auto button = pulsingOrLit()) {
            pressButton(*button, "tapped the pulsing or lit button", 1);
            continue;
        }
        if (const auto button = largestButton()) {
            pressButton(*button, "tapped the popup's largest button", 1);
            continue;
        }
        if (!popupFront() && carryLikeThing()) {
            wait(1);
            continue;
        }
        if (const auto button = cameIn()) {
            tap(*button, "tapped what had come in");
            wait(1);
            continue;
        }
        wait(0.25);
    }
    stop_ = nullptr;
    Outcome o;
    o.seconds = game_.engine().time() - start;
    o.did = did_;
    if (!game_.running()) {
        o.end = End::quit;
    } else if (stop && stop()) {
        // Got there, even if it was about to give up.
        o.end = End::stopped;
    } else if (stuck_) {
        o.end = End::stuck;
        o.where = report(stuckWhy_);
    } else {
        o.end = End::limit;
        o.where = report(fmt::format("{:.0f} s of play ran out", limit));
    }
    return o;
}

ChildPlayer::Outcome ChildPlayer::playScene(double limit) {
    const eng::Scene* scene = game_.engine().scene();
    return play([this, scene] { return game_.engine().scene() != scene; }, limit);
}

// -- Telling -------------------------------------------------------------------------------------

std::optional<Vec2> ChildPlayer::toWorld(Vec2 screen) const {
    const nlohmann::json k = game_.sceneState();
    if (!k.contains("world")) return std::nullopt;
    const auto& w = k["world"];
    const float scale = w[2].get<float>();
    if (scale == 0) return std::nullopt;
    return Vec2{(screen.x - w[0].get<float>()) / scale, (screen.y - w[1].get<float>()) / scale};
}

float ChildPlayer::worldScale() const {
    const nlohmann::json k = game_.sceneState();
    return k.contains("world") ? k["world"][2].get<float>() : 1.0f;
}

std::string ChildPlayer::place(Vec2 screen) const {
    const auto w = toWorld(screen);
    return w ? fmt::format("{} [world {}]", xy(screen), xy(*w)) : xy(screen);
}

std::string ChildPlayer::describe(const Deed& d) const {
    std::string out = d.what;
    if (d.hint) {
        const char* kind = d.hint->kind == Kind::zone ? "zone" : "drag";
        out += fmt::format("; hint {} from {} to {}", kind, place(d.hint->from()), place(d.hint->to()));
        out += fmt::format("; pressed {}, lifted {}", place(d.press), place(d.lift));
    } else {
        out += fmt::format(" at {}", place(d.press));
    }
    if (!d.nearPress.empty()) {
        const float scale = worldScale();
        out += "; around the press:";
        for (const auto& [image, box] : d.nearPress)
            out += fmt::format(" {} {} ({:.0f} world units off)", image,
                               fmt::format("[{:.0f}, {:.0f}, {:.0f} x {:.0f}]", box.x, box.y, box.w, box.h),
                               distanceToBox(d.press, box) / (scale > 0 ? scale : 1));
    }
    if (d.nearest) {
        const float scale = worldScale();
        const float far = distanceToBox(d.lift, d.nearest->box) / (scale > 0 ? scale : 1);
        out += fmt::format("; the nearest arrow box (middle {}) was {:.0f} world units from the lift",
                           place(d.nearest->box.centre()), far);
    } else if (d.hint) {
        out += "; no arrow showed at the lift";
    }
    return out;
}

std::string ChildPlayer::report(const std::string& why) const {
    std::string out = fmt::format("stuck in {}", sceneName_);
    const nlohmann::json k = game_.sceneState();
    if (k.contains("toolStep"))
        out += fmt::format(", toolStep {}, station {}{}", k["toolStep"].get<int>(), k["stationIndex"].get<int>(),
                           k.value("decorating", false) ? ", decorating" : "");
    out += fmt::format(" ({}): ", why);
    if (lastDeedText_.empty()) return out + "it found nothing to do: no hand, arrow, or pulsing or lit button";
    out += "last " + lastDeedText_;
    if (!lastHintText_.empty() && lastHintText_ != lastDeedText_) out += "; before that, " + lastHintText_;
    return out;
}

void ChildPlayer::say(const std::string& line) {
    did_.push_back(fmt::format("{:.2f} {}", game_.engine().time(), line));
    if (did_.size() > kDeeds) did_.erase(did_.begin());
}

nlohmann::json ChildPlayer::toJson(const Outcome& o) {
    static const char* kEnds[] = {"stopped", "stuck", "limit", "quit"};
    nlohmann::json j = {{"ok", true}, {"end", kEnds[static_cast<int>(o.end)]}, {"seconds", o.seconds}, {"did", o.did}};
    if (!o.where.empty()) j["where"] = o.where;
    return j;
}

}  // namespace support
