#include "support/touch_bot.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace support {

using eng::Rect;
using eng::Vec2;

namespace {

constexpr std::string_view kHand1 = "head_click1.png";
constexpr std::string_view kHand2 = "head_click2.png";
constexpr std::string_view kArrow = "common_ArrowIndication.png";
constexpr std::string_view kProbe = "SettingItem1.png";
/// The hand's fingertip from the centre of its picture (216 x 204), at its own scale: the picture
/// is drawn with the tip at its centre.
constexpr Vec2 kFingertip{0, 0};
constexpr float kHandHeight = 204;

/// What a person knows without a hint: a tool, and the thing it works over.
struct Unhinted {
    std::string_view tool;
    std::string_view over;
};
constexpr Unhinted kUnhinted[] = {{"ChoclateMixer_1.png", "FloarBowal_Back_1.png"},
                                  {"IceGola_ColorBottol_1_1.png", "IceGola_Deco_Plat_1.png"}};
/// Tools that work where their head is, not under the finger: while one is held the finger rubs
/// to and fro between two world points.
struct Rub {
    std::string_view tool;
    Vec2 from, to;
};
/// (A tool is known by the start of its picture's name: the piping bag has one per colour.) The
/// cake knife cuts along the line drawn on the cake, from its left end down to its right; the
/// ice-cream knife smooths the three scoops on the sandwich's lower layer.
constexpr Rub kRubs[] = {{"IceGola_Tool.png", {1035, -60}, {1085, 50}},
                         {"CupCake_Liq_Bag_", {525, -590}, {675, -490}},
                         {"SandWhichKinfe", {955, -20}, {1185, -95}},
                         {"IceCreamKnifeMove", {2000, -410}, {2170, -355}}};
/// Where a choice stands below the arrow that marks it, in the world.
constexpr Vec2 kAboveChoice{0, 65};
/// Things tapped when nothing else is asked for, the first seen first: a choice's confirmation,
/// then a choice (a glass, a shape, an icing colour).
constexpr std::string_view kChoices[] = {"JM_Pnl_Glass_1.png", "IceGola_S2_PnlShap_1.png",
                                         "CupCake_Pnl_Bag_Color_1.png"};
/// A choice's confirmation, tapped as soon as it shows.
constexpr std::string_view kConfirm = "CommonDoneButton.png";

constexpr int kStillFrames = 20;      ///< a hand this long in place taps, if it has pressed down
constexpr int kLongStill = 75;        ///< a hand this long in place taps in any case
constexpr float kJump = 40;           ///< a hand moving this far in a frame jumped back
constexpr int kWatchFrames = 200;     ///< the longest a hint is watched
constexpr int kNoHandFrames = 90;     ///< no hand this long: nothing is hinted
constexpr float kGrabStep = 6;        ///< screen units of each test move after a press
constexpr float kFollowSlack = 1.5f;  ///< world units a follower may stray from the finger's move
constexpr int kGrabAttempts = 2;
constexpr int kLetGoFrames = 10;  ///< frames with nothing in the finger that end a scrub
constexpr double kGrabPatience = 0.35;
constexpr float kNearby = 120;          ///< world units around a hinted point where tools are tried
constexpr float kLargest = 300000;      ///< world area above which a thing is scenery, not a tool
constexpr float kSmallest = 8;          ///< screen units below which a thing's visible part is not pressed
constexpr std::size_t kWorkedOver = 3;  ///< things a tool found without a hint is worked over
constexpr double kWorkFor = 8;          ///< seconds over each
constexpr double kHintPatience = 8;     ///< seconds without a hand before the tools are tried
constexpr float kCarryStep = 9;
constexpr float kScrubStep = 10;
constexpr float kJitter = 4;
constexpr double kCarryFor = 20;
constexpr int kSlipSteps = 2;
constexpr double kScrubFor = 90;
constexpr int kPatientStrokes = 3;  ///< strokes made as long as the hint's
constexpr float kLonger = 0.1f;     ///< then each this much longer than the last
constexpr float kLongest = 0.5f;    ///< and at most this much longer than the hint's

float length(Vec2 v) { return std::hypot(v.x, v.y); }
Vec2 unit(Vec2 v) {
    const float l = length(v);
    return l > 0 ? Vec2{v.x / l, v.y / l} : Vec2{1, 0};
}

Rect overlap(const Rect& a, const Rect& b) {
    const float x = std::max(a.minX(), b.minX()), y = std::max(a.minY(), b.minY());
    return {x, y, std::max(0.0f, std::min(a.maxX(), b.maxX()) - x), std::max(0.0f, std::min(a.maxY(), b.maxY()) - y)};
}

bool isHand(const std::string& image) { return image == kHand1 || image == kHand2; }

bool inWorld(const eng::Node* n, const eng::Node* world) {
    for (const eng::Node* p = n ? n->parent() : nullptr; p; p = p->parent())
        if (p == world) return true;
    return false;
}

}  // namespace

TouchBot::Look TouchBot::look() const {
    if (look_) return *look_;
    look_ = Look{};
    Look& l = *look_;
    const nlohmann::json s = game_.sceneState();
    if (!s.contains("toolStep")) return l;
    l.kitchen = true;
    l.toolStep = s["toolStep"].get<int>();
    l.station = s.value("stationIndex", -1);
    l.holding = s.value("holding", false);
    l.decorating = s.value("decorating", false);
    l.origin = {s["world"][0].get<float>(), s["world"][1].get<float>()};
    l.scale = s["world"][2].get<float>();
    return l;
}

void TouchBot::forget() const {
    look_.reset();
    seen_.reset();
}

void TouchBot::down(Vec2 p) {
    game_.down(p);
    forget();
}

void TouchBot::move(Vec2 p) {
    game_.move(p);
    forget();
}

void TouchBot::up(Vec2 p) {
    game_.up(p);
    forget();
}

bool TouchBot::finished() const {
    const Look l = look();
    return !l.kitchen || l.decorating || (until_ && l.toolStep >= *until_) || (stop_ && stop_()) ||
           l.toolStep != step_ || l.station != station_ || game_.engine().time() > deadline_;
}

void TouchBot::pause(double seconds) {
    game_.seconds(seconds);
    forget();
}

void TouchBot::frame() {
    game_.frames(1);
    forget();
}

Vec2 TouchBot::toScreen(Vec2 w) const {
    const Look l = look();
    return {l.origin.x + l.scale * w.x, l.origin.y + l.scale * w.y};
}

Vec2 TouchBot::toWorld(Vec2 s) const {
    const Look l = look();
    return {(s.x - l.origin.x) / l.scale, (s.y - l.origin.y) / l.scale};
}

Vec2 TouchBot::onScreen(Vec2 s) const {
    const eng::Size v = game_.engine().visibleSize();
    return {std::clamp(s.x, 1.0f, v.w - 1), std::clamp(s.y, 1.0f, v.h - 1)};
}

std::vector<TouchBot::Seen> TouchBot::worldSprites() const {
    if (seen_) return *seen_;
    std::vector<Seen>& out = seen_.emplace();
    const eng::Node* world = game_.kitchenWorld();
    if (!world) return out;
    const eng::Size v = game_.engine().visibleSize();
    const Rect visible{0, 0, v.w, v.h};
    for (const NodeView& n : game_.visibleNodes()) {
        if (n.isText || !n.shown || n.opacity == 0 || n.box.empty() || !inWorld(n.node, world)) continue;
        if (!n.box.intersects(visible)) continue;
        out.push_back({n.node, n.content, toWorld(n.box.centre()), n.box});
    }
    return out;
}

std::optional<Vec2> TouchBot::fingertip() const {
    const eng::Size v = game_.engine().visibleSize();
    const float scale = look().scale;
    for (const Seen& s : worldSprites()) {
        if (!isHand(s.image)) continue;
        const Vec2 c = s.box.centre();
        if (c.x < 0 || c.y < 0 || c.x > v.w || c.y > v.h) continue;
        // The hand's own scale, read off its box while it is upright.
        const float own = std::min(s.box.w, s.box.h) / kHandHeight / scale;
        return s.centre + kFingertip * (own > 0 ? std::min(own, 1.0f) : 1.0f);
    }
    return std::nullopt;
}

bool TouchBot::handPressed() const {
    for (const Seen& s : worldSprites())
        if (s.image == kHand2) return true;
    return false;
}

bool TouchBot::confirmShown() const {
    const auto seen = worldSprites();
    return std::any_of(seen.begin(), seen.end(), [](const Seen& s) { return s.image == kConfirm; });
}

std::optional<Vec2> TouchBot::arrow() const {
    for (const Seen& s : worldSprites())
        if (s.image == kArrow) return s.centre;
    return std::nullopt;
}

void TouchBot::settle() {
    // Wait for the camera: nothing begins while the world moves.
    Look last = look();
    int still = 0;
    for (int i = 0; i < 240 && still < 3 && !finished(); ++i) {
        frame();
        const Look now = look();
        still = now.origin == last.origin && now.scale == last.scale ? still + 1 : 0;
        last = now;
    }
}

TouchBot::Hint TouchBot::watchHint() {
    std::optional<Vec2> last;
    Vec2 heading{};
    int still = 0, unseen = 0, turns = 0;
    bool pressed = false;
    Vec2 lo{}, hi{};
    for (int i = 0; i < kWatchFrames && !finished(); ++i) {
        frame();
        const std::optional<Vec2> tip = fingertip();
        if (!tip) {
            last.reset();
            still = 0;
            if (++unseen > kNoHandFrames) break;
            continue;
        }
        unseen = 0;
        if (!last) {
            last = tip;
            lo = hi = *tip;
            continue;
        }
        const Vec2 d = *tip - *last;
        if (length(d) < 0.5f) {
            // A hand that only waits before it moves off is no tap: a tap hint presses down.
            pressed = pressed || handPressed();
            if (++still >= (pressed ? kStillFrames : kLongStill)) return {HintKind::tap, *tip, *tip};
        } else {
            still = 0;
            pressed = false;
            if (length(d) > kJump) return {HintKind::drag, *tip, *last};
            if (heading.x * d.x + heading.y * d.y < 0) ++turns;
            heading = d;
            if (tip->x < lo.x) lo = *tip;
            if (tip->x > hi.x) hi = *tip;
            if (turns >= 2) return {HintKind::shake, lo, hi};
        }
        last = tip;
    }
    return {};
}

void TouchBot::lift() {
    if (!down_) return;
    up(finger_);
    down_ = false;
    frame();
}

void TouchBot::tap(Vec2 world) {
    const Vec2 p = onScreen(toScreen(world));
    down(p);
    frame();
    up(p);
    frame();
}

bool TouchBot::grab(Vec2 world, Vec2 toward) {
    const Vec2 p = onScreen(toScreen(world));
    const Vec2 dir = unit(toScreen(toward) - p);
    finger_ = p;
    down_ = true;
    down(p);
    frame();
    auto snapshot = [this] {
        std::unordered_map<const eng::Node*, Vec2> at;
        for (const Seen& s : worldSprites())
            if (!isHand(s.image)) at[s.node] = s.centre;
        return at;
    };
    // A tool that is picked up with a short lock follows only once the lock is over: the finger
    // stays down and tries again a little later, as a hand does that feels the tool catch.
    for (int attempt = 0; attempt < kGrabAttempts; ++attempt) {
        if (attempt > 0) pause(kGrabPatience);
        const int step = 2 * attempt;
        finger_ = onScreen(p + dir * (kGrabStep * static_cast<float>(step + 1)));
        move(finger_);
        frame();
        // A pick-up that closes the camera in is judged once the camera stands: while it moves,
        // a tool held back by its bounds seems to stray from the finger.
        settle();
        const auto before = snapshot();
        const Vec2 from = toWorld(finger_);
        finger_ = onScreen(p + dir * (kGrabStep * static_cast<float>(step + 2)));
        move(finger_);
        frame();
        const Vec2 moved = toWorld(finger_) - from;
        // A tool that runs in a groove (the rolling pin, the sieve) follows the finger along it.
        const Vec2 ways[] = {moved, {moved.x, 0}, {0, moved.y}};
        auto follows = [&](Vec2 d) {
            return std::any_of(std::begin(ways), std::end(ways), [&](Vec2 w) {
                return length(w) > 0.5f * length(moved) && length(d) > 0.5f * length(w) && length(d - w) < kFollowSlack;
            });
        };
        for (const auto& [node, now] : snapshot()) {
            auto it = before.find(node);
            if (it == before.end()) continue;
            if (follows(now - it->second)) {
                held_ = node;
                return true;
            }
        }
    }
    return false;
}

bool TouchBot::grabNear(Vec2 world, Vec2 toward) {
    if (grab(world, toward)) return true;
    lift();
    std::vector<Seen> near;
    for (const Seen& s : tools())
        if (length(s.centre - world) <= kNearby) near.push_back(s);
    std::stable_sort(near.begin(), near.end(),
                     [&](const Seen& a, const Seen& b) { return length(a.centre - world) < length(b.centre - world); });
    const bool confirmBefore = confirmShown();
    for (std::size_t i = 0; i < near.size() && i < 4 && !finished(); ++i) {
        pause(0.7);  // out of the lock a missed pick may have started
        // A confirmation that came while the finger waited is what the kitchen asks for now: a
        // tool pressed after it would start its work over again.
        if (!confirmBefore && confirmShown()) return false;
        if (grab(near[i].centre, near[i].centre + (toward - world))) return true;
        lift();
    }
    return false;
}

void TouchBot::carry(const std::vector<Vec2>& way) {
    const double until = game_.engine().time() + kCarryFor;
    if (slipAt_ && *slipAt_ == step_ && (!way.empty() || arrow())) {
        // A few steps on the way, and the finger lets go.
        slipAt_.reset();
        const Vec2 toward = way.empty() ? *arrow() : way.front();
        for (int i = 0; i < kSlipSteps && arrow(); ++i) {
            finger_ = onScreen(finger_ + unit(toScreen(toward) - finger_) * kCarryStep);
            move(finger_);
            frame();
        }
        if (arrow()) ++slips_;
        return lift();
    }
    std::size_t next = 0;
    float radius = 0, angle = 0;
    Vec2 centre{};
    bool circling = false;
    while (!finished() && game_.engine().time() < until) {
        const std::optional<Vec2> target = arrow();
        if (!target) break;  // the drop was taken
        Vec2 goal;
        if (next < way.size()) {
            goal = way[next];
        } else if (!circling) {
            goal = *target;
        } else {
            // Round and round the arrow, wider each turn, until the held tool meets it.
            const float step = kCarryStep / look().scale;
            angle += step / std::max(radius, 10.0f);
            radius = std::min(radius + 4 * step / (2 * 3.14159f * std::max(radius, 10.0f)) * 6, 320.0f);
            goal = centre + Vec2{radius * std::cos(angle), radius * std::sin(angle)};
        }
        const Vec2 from = finger_;
        const Vec2 to = onScreen(toScreen(goal));
        const Vec2 d = to - from;
        if (length(d) <= kCarryStep) {
            finger_ = to;
            if (next < way.size()) {
                ++next;
            } else if (!circling) {
                circling = true;
                centre = *target;
            }
        } else {
            finger_ = from + unit(d) * kCarryStep;
        }
        if (finger_ == from) finger_.x += 1;  // a move is only a move when the pointer moves
        move(finger_);
        frame();
    }
    // A tool that works where its head is goes on working once it has reached its place.
    if (const auto rub = rubbing(); rub && look().holding && !finished()) {
        scrub(rub->first, rub->second);
        return;
    }
    lift();
}

bool TouchBot::scrub(Vec2 a, Vec2 b) {
    const double until = game_.engine().time() + kScrubFor;
    bool toB = true;
    int tick = 0;
    // Strokes that do not do it are made a little longer each time, as a person would.
    int strokes = 0;
    // A tool that the step has taken from the finger has done its work.
    int free = 0;
    while (!finished() && game_.engine().time() < until) {
        free = look().holding ? 0 : free + 1;
        if (free > kLetGoFrames) break;
        const float longer = std::clamp(kLonger * static_cast<float>(strokes - kPatientStrokes), 0.0f, kLongest);
        const Vec2 middle = (a + b) * 0.5f;
        const Vec2 end = middle + ((toB ? b : a) - middle) * (1 + longer);
        const Vec2 goal = onScreen(toScreen(end));
        const Vec2 d = goal - finger_;
        if (length(d) <= kScrubStep) {
            if (toB) ++strokes;
            toB = !toB;
        }
        const Vec2 along = unit(d);
        const Vec2 across{-along.y, along.x};
        const Vec2 step = length(d) <= kScrubStep ? d : along * kScrubStep;
        finger_ = onScreen(finger_ + step + across * ((tick++ % 2 == 0) ? kJitter : -kJitter) * 0.5f);
        move(finger_);
        frame();
    }
    const bool done = finished() || free > kLetGoFrames;
    lift();
    return done;
}

std::optional<Rect> TouchBot::worldBoxOf(const std::string& image) const {
    std::optional<Rect> over;
    for (const Seen& s : worldSprites())
        if (s.image == image) over = worldBox(s);
    return over;
}

Rect TouchBot::worldBox(const Seen& s) const {
    const Vec2 lo = toWorld(s.box.origin()), hi = toWorld({s.box.maxX(), s.box.maxY()});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void TouchBot::scrubOver(Rect over, double seconds) {
    // Rows across the object's width, from just inside its top edge to above it.
    std::vector<Vec2> way;
    for (int row = 0; row < 6; ++row) {
        const float y = over.maxY() - 0.1f * over.h + row * 0.14f * over.h;
        way.push_back({over.minX(), y});
        way.push_back({over.maxX(), y});
    }
    const double until = game_.engine().time() + seconds;
    std::size_t next = 0;
    while (!finished() && game_.engine().time() < until) {
        const Vec2 goal = onScreen(toScreen(way[next]));
        const Vec2 d = goal - finger_;
        if (length(d) <= kScrubStep) {
            finger_ = goal;
            next = (next + 1) % way.size();
        } else {
            finger_ = finger_ + unit(d) * kScrubStep;
        }
        move(finger_);
        frame();
    }
}

void TouchBot::follow(const Hint& h) {
    switch (h.kind) {
        case HintKind::tap:
            tap(h.from);
            pause(0.4);
            return;
        case HintKind::drag:
            drags_[{step_, station_}] = h;
            if (!grabNear(h.from, h.to)) return lift();
            if (arrow()) return carry({h.to});
            if (const auto rub = rubbing()) {
                scrub(rub->first, rub->second);
                return;
            }
            scrub(h.from, h.to);
            return;
        case HintKind::shake: {
            drags_[{step_, station_}] = h;
            const Vec2 middle = (h.from + h.to) * 0.5f;
            if (!grabNear(middle, h.to)) return lift();
            scrub(h.from, h.to);
            return;
        }
        case HintKind::none:
            return;
    }
}

std::optional<std::pair<Vec2, Vec2>> TouchBot::rubbing() const {
    for (const Seen& s : worldSprites())
        if (s.node == held_)
            for (const Rub& r : kRubs)
                if (s.image.starts_with(r.tool)) return std::pair{r.from, r.to};
    return std::nullopt;
}

void TouchBot::unhinted() {
    for (const Seen& s : worldSprites())
        if (s.image == kConfirm) {
            tap(s.centre);
            return pause(0.8);
        }
    if (tried_.at != std::pair{step_, station_}) tried_ = {{step_, station_}, 0};
    if (auto it = drags_.find({step_, station_}); it != drags_.end()) {
        const Hint h = it->second;
        if (h.kind == HintKind::shake) {
            // A shake is hinted once: the hand goes when the tool is first taken up.
            if (grabNear((h.from + h.to) * 0.5f, h.to)) {
                scrub(h.from, h.to);
                return;
            }
            return lift();
        }
        if (grabNear(h.from, h.to)) {
            if (arrow()) return carry({h.to});
            // A way that the step never took up (its tool has gone on to another use) is
            // forgotten, and the tools that are out are tried.
            if (!scrub(h.from, h.to)) drags_.erase(it);
            return;
        }
        // Nothing is left where the last hint began: another tool of the same step may need
        // no hint.
        lift();
    }
    for (const Unhinted& u : kUnhinted)
        for (const Seen& s : worldSprites())
            if (s.image == u.tool) {
                if (!grab(s.centre, s.centre + Vec2{10, 0})) return lift();
                if (const auto over = worldBoxOf(std::string(u.over))) scrubOver(*over, kScrubFor);
                return lift();
            }
    // Choices that no hand points at: one marked by an arrow above it, a confirmation, or the
    // first of a row of choices.
    if (const std::optional<Vec2> marked = arrow()) {
        tap(*marked - kAboveChoice);
        return pause(0.5);
    }
    for (std::string_view choice : kChoices)
        for (const Seen& s : worldSprites())
            if (s.image == choice) {
                tap(s.centre);
                return pause(0.8);
            }
    explore();
}

std::vector<TouchBot::Seen> TouchBot::tools() const {
    const float scale = look().scale;
    const eng::Size v = game_.engine().visibleSize();
    const Rect visible{0, 0, v.w, v.h};
    // The buttons and panels over the kitchen: a child trying the tools keeps off the home button.
    std::vector<Rect> over;
    const eng::Node* world = game_.kitchenWorld();
    for (const NodeView& n : game_.visibleNodes())
        if (n.shown && n.opacity > 0 && !inWorld(n.node, world)) over.push_back(n.box);
    auto covered = [&over](Vec2 p) {
        return std::any_of(over.begin(), over.end(), [p](const Rect& r) { return r.contains(p); });
    };
    std::vector<Seen> out;
    for (const Seen& s : worldSprites()) {
        const float area = s.box.w * s.box.h / (scale * scale);
        if (isHand(s.image) || s.image == kArrow || s.image == kProbe || area > kLargest) continue;
        // Where a finger can press it: the middle of what is on screen.
        const Rect shown = overlap(s.box, visible);
        if (shown.w < kSmallest || shown.h < kSmallest) continue;
        if (covered(shown.centre())) continue;
        Seen on = s;
        on.centre = toWorld(shown.centre());
        out.push_back(on);
    }
    // The front first: tools are carried above what they work on.
    std::reverse(out.begin(), out.end());
    return out;
}

void TouchBot::explore() {
    // A hint may be on its way: the kitchen shows it a little after its tools are in.
    if (game_.engine().time() - hinted_ < kHintPatience) return pause(0.5);
    const std::vector<Seen> out = tools();
    if (out.empty()) return pause(0.5);
    const std::size_t n = static_cast<std::size_t>(tried_.tools++);
    const Seen s = out[n % out.size()];
    // Pressed and drawn aside, up and right in one round, down and left in the next (a tool at
    // the end of its way goes back along it): a tool that follows is taken where its pick-up
    // points, or worked over what lies around it. A press is also a tap, for a knob or a door.
    const Vec2 aside = (n / out.size()) % 2 == 0 ? Vec2{kGrabStep, kGrabStep} : Vec2{-kGrabStep, -kGrabStep};
    if (grab(s.centre, s.centre + aside)) {
        if (arrow()) return carry({});
        if (const auto rub = rubbing()) {
            scrub(rub->first, rub->second);
            return;
        }
        return workAround();
    }
    lift();
    pause(0.5);
}

std::optional<Vec2> TouchBot::heldAt() const {
    for (const Seen& s : worldSprites())
        if (s.node == held_) return s.centre;
    return std::nullopt;
}

void TouchBot::workAround() {
    const std::optional<Vec2> at = heldAt();
    if (!at) return lift();
    std::vector<Seen> near;
    for (const Seen& s : tools())
        if (s.node != held_) near.push_back(s);
    std::stable_sort(near.begin(), near.end(),
                     [&](const Seen& a, const Seen& b) { return length(a.centre - *at) < length(b.centre - *at); });
    for (std::size_t i = 0; i < near.size() && i < kWorkedOver && !finished() && look().holding; ++i)
        scrubOver(worldBox(near[i]), kWorkFor);
    lift();
}

TouchBot::Outcome TouchBot::cookUntil(std::function<bool()> stop, double limit) {
    stop_ = std::move(stop);
    Outcome o = cook(std::nullopt, limit);
    stop_ = {};
    return o;
}

TouchBot::Outcome TouchBot::cook(std::optional<int> untilStep, double limit) {
    until_ = untilStep;
    deadline_ = game_.engine().time() + limit;
    forget();  // the game has run on since the bot last looked
    hinted_ = game_.engine().time();
    // What was hinted in another kitchen says nothing of this one.
    if (game_.kitchenWorld() != kitchen_) {
        kitchen_ = game_.kitchenWorld();
        drags_.clear();
    }
    while (true) {
        const Look l = look();
        if (!l.kitchen) return {false, "no kitchen is running", -1, slips_};
        if (l.decorating || (until_ && l.toolStep >= *until_) || (stop_ && stop_()))
            return {true, "", l.toolStep, slips_};
        if (game_.engine().time() > deadline_ || !game_.running())
            return {false, "no way on from step " + std::to_string(l.toolStep), l.toolStep, slips_};
        if (l.toolStep != step_ || l.station != station_) hinted_ = game_.engine().time();
        step_ = l.toolStep;
        station_ = l.station;
        settle();
        if (finished()) continue;
        const Hint h = watchHint();
        if (finished()) continue;
        if (h.kind == HintKind::none) {
            unhinted();
        } else {
            hinted_ = game_.engine().time();
            follow(h);
        }
    }
}

}  // namespace support
