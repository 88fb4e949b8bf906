/*
 * Drives a headless game with seeded random input and watches its coins, stars and open bakeries
 * for changes it could not have made itself. `burst` repeats `act` until the game clock has moved
 * on far enough; `act` rolls one kind of input, sends it through `finger` to the pointer and lets
 * frames pass. The hook set in the constructor has `PurseWatch` compare the purse with its last
 * look after a frame, and keeps what it finds as faults. `quit_`, set once the game no longer
 * runs, ends the loops. `calm` then lets go and closes popups, and `story` tells the faults with
 * the latest actions.
 */
#include "support/monkey.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "app/game_state.h"
#include "hud/lock_popup.h"

namespace support {

namespace {

// What the game pays, whole, before it is split into flying shares: the kitchen's verdicts
// (orders/judge.cpp: matched by item count, missed, the tutorial's), the order book's, the
// contest's slot prizes by place (contest_view.h and contest_result.cpp: first, half, quarter),
// the store's free coins (store_popup.h); the doubled coins repeat the kitchen's.
constexpr std::array kCoinsPaid{100, 80, 70, 50, 200, 300, 400, 1000, 500, 250, 125};
constexpr std::array kStarsPaid{50, 40, 30, 20, 100, 150, 200, 500, 250, 125};
// Into how many shares: pairs of a matched order or a partly one, the contest's chunks by
// place, the doubled coins' flights, or whole.
constexpr std::array kShares{1, 5, 8, 10};
// A bakery's price leaves in this many payments (lock_popup.cpp).
constexpr int kPriceFlights = 10;

// Every amount one flying share may carry, sorted and without duplicates. 250 in 8 shares gives
// 31, and 31 + 2 = 33 for the last one, since 7 * 31 + 33 = 250. A share count of 1 keeps the
// whole amount in the list.
std::vector<int> atoms(const auto& wholes) {
    std::vector<int> out;
    for (int w : wholes)
        for (int n : kShares) {
            out.push_back(w / n);
            out.push_back(w / n + w % n);  // the contest's last share takes the remainder
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The size of one payment for each price; entries of zero or less are passed over, as they would
// charge nothing.
std::vector<int> charges(const std::array<int, 12>& prices) {
    std::vector<int> out;
    for (int p : prices)
        if (p > 0) out.push_back(p / kPriceFlights);
    return out;
}

// Judges a change by its size against the credits if it rose, the debits if it fell. Several
// shares can land between two looks, so up to ten equal ones pass, or any two together: 64 passes
// as 31 + 33. Three or more unequal shares are not tried.
bool madeOf(int delta, const std::vector<int>& credits, const std::vector<int>& debits) {
    if (delta == 0) return true;
    const std::vector<int>& pool = delta > 0 ? credits : debits;
    const int d = delta > 0 ? delta : -delta;
    for (int a : pool) {
        // A small amount split many ways can round down to 0, which the modulo below must not
        // divide by.
        if (a <= 0) continue;
        if (d % a == 0 && d / a <= 10) return true;  // a few equal shares
        for (int b : pool)
            if (a + b == d) return true;
    }
    return false;
}

}  // namespace

// PurseWatch -------------------------------------------------------------------------------------

PurseWatch::PurseWatch(HeadlessGame& game) : game_(game) {
    const app::GameState& s = game_.game().state();
    coins_ = s.TotalCoin;
    stars_ = s.TotalStar;
    level_ = s.LevelComplate;
}

bool PurseWatch::coinChangeAllowed(int before, int after) {
    static const std::vector<int> credits = atoms(kCoinsPaid);
    static const std::vector<int> debits = charges(hud::LockPopup::TotalCoinlevel);
    return madeOf(after - before, credits, debits);
}

// `levelComplate` is the level after the change. Stars have two more ways to move than coins: back
// to zero, or cut short at a target, which leaves a remainder that matches no share.
bool PurseWatch::starChangeAllowed(int before, int after, int levelComplate) {
    static const std::vector<int> credits = atoms(kStarsPaid);
    static const std::vector<int> debits = charges(app::TotalStarlevel);
    if (madeOf(after - before, credits, debits)) return true;
    // A bought bakery starts the stars again; a credit stops at the current target.
    if (after == 0) return true;
    // The neighbouring levels count too, so a change of level seen in the same look does not
    // matter; the bounds test drops those outside the table.
    for (int level : {levelComplate - 1, levelComplate, levelComplate + 1})
        if (level >= 0 && level < static_cast<int>(app::TotalStarlevel.size()) &&
            after == app::TotalStarlevel[static_cast<std::size_t>(level)])
            return true;
    return false;
}

// Returns the first thing wrong since the last look, or an empty string. The tests run in order,
// so a negative purse is reported before any odd step.
std::string PurseWatch::look() {
    const app::GameState& s = game_.game().state();
    std::string fault;
    if (s.TotalCoin < 0 || s.TotalStar < 0)
        fault = fmt::format("the purse went negative: {} coins, {} stars", s.TotalCoin, s.TotalStar);
    else if (!coinChangeAllowed(coins_, s.TotalCoin))
        fault = fmt::format("coins went from {} to {}, which the game never pays or charges", coins_, s.TotalCoin);
    else if (!starChangeAllowed(stars_, s.TotalStar, s.LevelComplate))
        fault = fmt::format("stars went from {} to {}, which the game never pays or charges", stars_, s.TotalStar);
    else if (s.LevelComplate < level_ || s.LevelComplate > 9)
        fault = fmt::format("the open bakeries went from {} to {}", level_, s.LevelComplate);
    // Taken over even after a fault, so one bad jump is reported once and not again at each later
    // look.
    coins_ = s.TotalCoin;
    stars_ = s.TotalStar;
    level_ = s.LevelComplate;
    return fault;
}

// Monkey -----------------------------------------------------------------------------------------

Monkey::Monkey(HeadlessGame& game, std::uint64_t seed)
    : game_(game), random_(seed), purse_(game), pointer_(game.engine(), [&game](float x, float y) {
          // The window is the visible area, a point to a design unit, its origin at the top.
          return eng::Vec2{x, game.engine().visibleSize().h - y};
      }) {
    // The hook holds `this`, so the destructor has to take it out before the members go. It looks
    // after single frames to keep the changes small enough for `madeOf` to tell apart.
    game_.afterFrame = [this] {
        if (std::string f = purse_.look(); !f.empty()) fault(std::move(f));
        if (!game_.running()) quit_ = true;
    };
}

Monkey::~Monkey() { game_.afterFrame = {}; }

void Monkey::fault(std::string what) {
    // The first 20 are kept and later ones dropped, so the start of the trouble is not lost.
    if (faults_.size() < 20) faults_.push_back(fmt::format("t={:.2f} {}", game_.engine().time(), what));
}

void Monkey::note(std::string what) {
    recent_.push_back(fmt::format("t={:.2f} {}", game_.engine().time(), what));
    // Here it is the oldest that goes: the last 30 actions stay.
    if (recent_.size() > 30) recent_.pop_front();
}

std::string Monkey::story() const {
    std::string out;
    for (const auto& f : faults_) out += "fault: " + f + "\n";
    out += "last actions:\n";
    for (const auto& a : recent_) out += "  " + a + "\n";
    return out;
}

// Goes one frame at a time so that a quit noticed by the hook stops the rest of the wait.
void Monkey::frames(int n) {
    for (int i = 0; i < n && !quit_; ++i) {
        if (!game_.running()) quit_ = true;
        game_.frames(1);
    }
}

// Takes a design point with its origin at the bottom and makes the SDL touch event, whose
// coordinates are fractions of the window from the top. The constructor's function turns y back.
// The same whole `w` and `h` divide here and go to the pointer, so the two conversions agree.
void Monkey::finger(std::uint32_t type, eng::Vec2 p) {
    const eng::Size v = game_.engine().visibleSize();
    const int w = static_cast<int>(v.w), h = static_cast<int>(v.h);
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = p.x / static_cast<float>(w);
    e.tfinger.y = (v.h - p.y) / static_cast<float>(h);
    pointer_.handle(e, w, h);
}

void Monkey::press(eng::Vec2 p) { finger(SDL_FINGERDOWN, p); }

void Monkey::slide(eng::Vec2 p) { finger(SDL_FINGERMOTION, p); }

void Monkey::lift(eng::Vec2 p) { finger(SDL_FINGERUP, p); }

void Monkey::tap(eng::Vec2 p) {
    press(p);
    frames(1);
    lift(p);
    frames(1);
}

// Whether a touch at `p` would miss the pictures in `avoid_`. Opacity is not asked, so a faded one
// still blocks, unlike in `targets`.
bool Monkey::allowed(eng::Vec2 p) {
    if (avoid_.empty()) return true;
    for (const NodeView& n : game_.visibleNodes())
        if (n.shown && avoid_.count(n.content) && n.box.contains(p)) return false;
    return true;
}

// A negative or overlarge coordinate is intended when `margin` is above zero. The braces fix the
// order, x drawn before y, which keeps a seed's run repeatable.
eng::Vec2 Monkey::randomPoint(float margin) {
    const eng::Size v = game_.engine().visibleSize();
    return {static_cast<float>(between(-margin, v.w + margin)), static_cast<float>(between(-margin, v.h + margin))};
}

std::vector<NodeView> Monkey::targets() {
    const eng::Size v = game_.engine().visibleSize();
    std::vector<NodeView> out;
    for (NodeView& n : game_.visibleNodes())
        if (n.shown && n.opacity > 0 && n.box.w > 0 && n.box.h > 0 && n.box.intersects({0, 0, v.w, v.h}) &&
            !avoid_.count(n.content))
            out.push_back(std::move(n));
    return out;
}

// Picks a picture, then a point up to 30% of its size from the centre each way. That point may
// still lie on an avoided picture that overlaps it, so `act` asks `allowed` as well.
eng::Vec2 Monkey::randomTarget() {
    const std::vector<NodeView> seen = targets();
    if (seen.empty()) return randomPoint(0);
    const NodeView& n = seen[static_cast<std::size_t>(below(static_cast<int>(seen.size())))];
    // Somewhere on it, mostly near its middle.
    return n.box.centre() + eng::Vec2{static_cast<float>(between(-0.3, 0.3)) * n.box.w,
                                      static_cast<float>(between(-0.3, 0.3)) * n.box.h};
}

// Taps the first match in the order of `visibleNodes` and does not consult `avoid_`. True means
// that a tap was sent, not that the game answered it.
bool Monkey::tapImage(std::string_view image) {
    const eng::Size v = game_.engine().visibleSize();
    for (const NodeView& n : game_.visibleNodes())
        if (n.content == image && n.shown && n.opacity > 0 && n.box.w > 0 && n.box.intersects({0, 0, v.w, v.h})) {
            tap(n.box.centre());
            return true;
        }
    return false;
}

// One roll of 100 picks the action, each band as wide as its percentage: 25 for the first, 10 for
// the second. A refused point returns without a frame, though the action is already counted.
void Monkey::act() {
    ++actions_;
    const int roll = below(100);
    if (roll < 25) {  // a tap on something seen
        const eng::Vec2 p = randomTarget();
        if (!allowed(p)) return;
        note(fmt::format("tap {:.0f} {:.0f}", p.x, p.y));
        press(p);
        frames(1 + below(6));
        lift(p);
        frames(1);
    } else if (roll < 35) {  // a tap anywhere, a little outside too
        const eng::Vec2 p = randomPoint(20);
        if (!allowed(p)) return;
        note(fmt::format("tap anywhere {:.0f} {:.0f}", p.x, p.y));
        tap(p);
    } else if (roll < 42) {  // a click shorter than a frame
        const eng::Vec2 p = randomTarget();
        if (!allowed(p)) return;
        note(fmt::format("click {:.0f} {:.0f}", p.x, p.y));
        // Down and up reach the pointer with no frame between them, unlike in `tap`.
        press(p);
        lift(p);
        frames(1);
    } else if (roll < 62) {  // a drag from something seen, let go anywhere, even off the window
        const eng::Vec2 from = randomTarget();
        const eng::Vec2 to = randomPoint(below(4) == 0 ? 200 : 0);
        if (!allowed(from) || !allowed(to)) return;
        const int steps = 2 + below(40);
        note(fmt::format("drag {:.0f} {:.0f} to {:.0f} {:.0f} in {}", from.x, from.y, to.x, to.y, steps));
        press(from);
        frames(1);
        // Starts at 1 because the finger is already down at `from`, and ends at `to`: with 2 steps
        // it stops halfway, then at the end.
        for (int i = 1; i <= steps && !quit_; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            slide(from + (to - from) * t);
            frames(1);
        }
        if (below(3) == 0) frames(below(60));  // held still a while
        lift(to);
        frames(1);
    } else if (roll < 68) {  // a release where nothing began, or a finger left down
        const eng::Vec2 p = randomPoint(300);
        if (!allowed(p)) return;
        if (below(2) == 0) {
            note(fmt::format("up alone {:.0f} {:.0f}", p.x, p.y));
            lift(p);
        } else if (!down_) {
            note(fmt::format("down and stay {:.0f} {:.0f}", p.x, p.y));
            press(p);
            // The finger stays down through the following actions until this branch comes up
            // again, the game goes to the background or `calm` lifts it.
            down_ = true;
        } else {
            note(fmt::format("move and up {:.0f} {:.0f}", p.x, p.y));
            slide(p);
            frames(1);
            lift(p);
            down_ = false;
        }
        frames(1);
    } else if (roll < 73) {
        note("back");
        game_.back();
        frames(1);
    } else if (roll < 78) {
        note("home then No");
        // Each tap waits for the one before to have found its picture; the frames between give the
        // next one time to appear.
        if (tapImage("SettingItem1.png")) {
            frames(42);
            if (tapImage("SettingItem2.png")) {
                frames(36 + below(60));
                tapImage("No_Button.png");
            }
        }
        frames(1);
    } else if (roll < 82) {
        note("store");
        if (tapImage("CoinPenalBuyBtn.png")) frames(below(240));
    } else if (roll < 86) {
        // One time in four the absence may last up to three hours, otherwise up to 30 seconds.
        const double away = between(0.5, below(4) == 0 ? 3 * 3600 : 30);
        note(fmt::format("background for {:.0f} s", away));
        pointer_.end();  // as the host does when the window goes
        down_ = false;
        game_.away(away);
        frames(1);
    } else {
        const int n = below(5) == 0 ? 60 + below(300) : below(30);
        note(fmt::format("wait {} frames", n));
        frames(n);
    }
}

// Measured on the game's clock and checked between actions, so the last one may run past the end.
void Monkey::burst(double seconds) {
    const double end = game_.engine().time() + seconds;
    while (!quit_ && game_.engine().time() < end) {
        const double before = game_.engine().time();
        act();
        // Without this a run of refused actions would loop with the clock standing still.
        if (game_.engine().time() == before) frames(1);  // an action that found nothing to do
    }
}

void Monkey::calm() {
    if (quit_) return;
    note("calm");
    // Lifted outside the window, so that the release does not land on a picture.
    lift({-50, -50});
    down_ = false;
    frames(30);
    // Closes at most one popup a round, trying the buttons in this order, and waits longer after a
    // tap before looking again. A round that finds no button ends it; six rounds bound it if
    // popups keep coming.
    for (int round = 0; round < 6 && !quit_; ++round) {
        bool closed = false;
        for (const char* button : {"No_Button.png", "SubPopupCloseBtn.png", "ClosePopupButton.png"})
            if (tapImage(button)) {
                closed = true;
                break;
            }
        frames(closed ? 150 : 30);
        if (!closed) break;
    }
}

}  // namespace support
