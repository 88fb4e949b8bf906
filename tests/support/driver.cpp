/*
 * Turns a line of text into calls on the running game and answers with one JSON object. The
 * constructor fills a table from command names to handlers; execute splits the line into words,
 * finds the handler and passes it the remaining words. A handler checks its words before it
 * touches the game, and replies through fail, or through ok with more keys added. The commands act
 * on the one game held by reference, so each starts from where the last left it; the sheet command
 * plays games of its own instead.
 */
#include "support/driver.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "engine/sprite.h"
#include "support/child_player.h"
#include "support/contact_sheet.h"
#include "support/layout_check.h"
#include "support/layout_tour.h"
#include "support/touch_bot.h"

namespace support {

using nlohmann::json;

namespace {

// nlohmann makes an object of a braced list when each element is a pair that begins with a string;
// these two helpers rely on that.
json fail(std::string why) { return {{"ok", false}, {"error", std::move(why)}}; }
json ok() { return {{"ok", true}}; }

// Accepts a word only when all of it is a finite number. stod stops at the first character it
// cannot use, so "12x" would pass as 12 without the test of `used`, and it also reads "inf" and
// "nan". `out` may have been changed even when the result is false.
bool number(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (const std::exception&) {
        // stod throws for a word with no number in it and for one out of range, such as 1e999.
        return false;
    }
}

/// Reads "X Y" into a point, or says what is wrong.
bool point(const std::vector<std::string>& args, eng::Vec2& p, json& error) {
    double x = 0, y = 0;
    // The count is tested first, so the two words are there when they are read; p is written only
    // when both are numbers.
    if (args.size() != 2 || !number(args[0], x) || !number(args[1], y)) {
        error = fail("expected two numbers: X Y");
        return false;
    }
    p = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

json box(const eng::Rect& r) { return json::array({r.x, r.y, r.w, r.h}); }

}  // namespace

Driver::Driver(HeadlessGame& game) : game_(game) {
    define("wait", [this](const std::vector<std::string>& a) {
        double s = 0;
        if (a.size() != 1 || !number(a[0], s) || s < 0) return fail("expected: wait SECONDS");
        game_.seconds(s);
        return ok();
    });
    // Makes a handler out of one of the game's touch methods. The method pointer is captured by
    // value because the handler lives on in the table after this call. Each event is followed by a
    // frame, so a drag sent as down, five moves and up takes seven frames.
    auto touch = [this](void (HeadlessGame::*event)(eng::Vec2)) {
        return [this, event](const std::vector<std::string>& a) {
            eng::Vec2 p;
            json error;
            if (!point(a, p, error)) return error;
            (game_.*event)(p);
            game_.frames(1);
            return ok();
        };
    };
    define("down", touch(&HeadlessGame::down));
    define("move", touch(&HeadlessGame::move));
    define("up", touch(&HeadlessGame::up));
    define("tap", [this](const std::vector<std::string>& a) {
        eng::Vec2 p;
        json error;
        if (!point(a, p, error)) return error;
        // A frame passes between press and release, so the two do not fall into the same one.
        game_.down(p);
        game_.frames(1);
        game_.up(p);
        game_.frames(1);
        return ok();
    });
    define("back", [this](const std::vector<std::string>& a) {
        if (!a.empty()) return fail("expected: back");
        game_.back();
        game_.frames(1);
        return ok();
    });
    define("open", [this](const std::vector<std::string>& a) {
        double code = 0, index = 0;
        // The size is tested before a word is read, so an empty list makes this false without
        // indexing. The number after order or contest is stored in `index` by this same test.
        const bool modeOk = a.size() == 1 || (a.size() == 2 && a[1] == "walk-in") ||
                            (a.size() == 3 && (a[1] == "order" || a[1] == "contest") && number(a[2], index));
        if (a.empty() || !number(a[0], code) || !modeOk)
            return fail("expected: open CODE [walk-in | order ROW | contest SLOT]");
        app::GameState& s = game_.game().state();
        const int scene = static_cast<int>(code);
        const std::string mode = a.size() > 1 ? a[1] : "walk-in";
        // What the openers set: the level popup, the order book's Play, the contest's slot tap.
        for (int i = 10; i <= 89; ++i) s.RankItem[static_cast<std::size_t>(i)] = 0;
        // OrderPelay and DirectTapLevel are set in all three modes, so nothing of them is left
        // from an earlier open: after an order with row 3, a walk-in puts OrderPelay back to 0.
        // The state is written before the scene is opened, so it is in place by then.
        if (mode == "walk-in") {
            s.DirectTapLevel = true;
            s.OrderPelay = 0;
        } else if (mode == "order") {
            s.OrderPelay = static_cast<int>(index);
            s.DirectTapLevel = false;
            s.LastTapLevelInt = 0;
        } else {
            s.ContestViewInt = static_cast<int>(index);
            s.ContestViewSelect = scene;
            // The hall's slot popup that the tap closes.
            s.isPlayAreaPopupOpen = false;
            s.OrderPelay = 0;
            s.DirectTapLevel = false;
            s.LastTapLevelInt = 0;
        }
        if (!game_.context().open(scene)) return fail("no scene has code " + a[0]);
        game_.frames(1);
        return ok();
    });
    define("cook", [this](const std::vector<std::string>& a) {
        double step = 0;
        const bool byStation = a.size() == 2 && a[0] == "station" && number(a[1], step);
        const bool byPicture = a.size() == 2 && a[0] == "shown";
        // This test also fills `step` for the form with a single number, and the setting of
        // `until` below depends on it. With no words at all it passes and `until` stays empty.
        if (!byStation && !byPicture && (a.size() > 1 || (a.size() == 1 && !number(a[0], step))))
            return fail("expected: cook [STEP | station N | shown IMAGE]");
        std::optional<int> until;
        if (a.size() == 1) until = static_cast<int>(step);
        // Or until the kitchen reaches a station, or a picture shows: a way to look at a stage
        // that no step number names.
        std::function<bool()> stop;
        if (byStation) {
            // A kitchen already beyond the station counts as there: asked for 2 and standing at 3,
            // it stops. A scene that reports no station counts as -1.
            stop = [this, station = static_cast<int>(step)] {
                return game_.sceneState().value("stationIndex", -1) >= station;
            };
        } else if (byPicture) {
            // The name must match exactly, and texts are passed over, so a label with the same
            // wording does not end the cooking.
            stop = [this, picture = a[1]] {
                for (const NodeView& n : game_.visibleNodes())
                    if (n.shown && !n.isText && n.content == picture) return true;
                return false;
            };
        }
        TouchBot bot(game_);
        // An empty std::function tests as false, which sends the forms without a station or
        // picture to cook.
        const TouchBot::Outcome o = stop ? bot.cookUntil(std::move(stop)) : bot.cook(until);
        if (!o.reached) return fail(o.why);
        json reply = ok();
        reply["toolStep"] = o.toolStep;
        return reply;
    });
    define("child", [this](const std::vector<std::string>& a) {
        double seconds = 600;
        if (a.size() > 1 || (a.size() == 1 && (!number(a[0], seconds) || seconds <= 0)))
            return fail("expected: child [SECONDS]");
        // The child is new for each command, so what an earlier one had seen, tried or counted
        // towards being stuck is forgotten. The limit is in seconds of play, 600 when none is
        // given.
        ChildPlayer child(game_);
        return ChildPlayer::toJson(child.playScene(seconds));
    });
    define("state", [this](const std::vector<std::string>&) { return state(); });
    define("nodes", [this](const std::vector<std::string>&) { return nodes(); });
    define("log", [this](const std::vector<std::string>&) {
        json entries = json::array();
        for (const auto& e : game_.game().journal().take())
            entries.push_back({{"t", e.time}, {"kind", e.kind}, {"name", e.name}});
        json reply = ok();
        reply["log"] = std::move(entries);
        return reply;
    });
    define("layout", [this](const std::vector<std::string>& a) {
        // The words after the command name the stage in the faults' text.
        std::string stage;
        // execute has split the line at blanks, so the name is put together again with single
        // ones.
        for (const std::string& w : a) stage += (stage.empty() ? "" : " ") + w;
        json faults = json::array();
        std::vector<LayoutFault> found = checkLayout(game_, stage);
        for (LayoutFault& f : checkRoomWalls(game_, stage)) found.push_back(std::move(f));
        for (const LayoutFault& f : found) {
            // Indexed by the number of the kind, so the names must stand in the order of
            // LayoutFault::Kind, and a new kind needs its name here.
            static constexpr const char* kKinds[] = {"cut off", "covered", "gap", "spills", "another room"};
            json e = {
                {"kind", kKinds[static_cast<int>(f.kind)]}, {"box", box(f.drawn)}, {"off", f.off}, {"text", f.text()}};
            if (f.kind != LayoutFault::Kind::gap) {
                e["picture"] = f.picture;
                e["role"] = std::string(roleName(f.role));
            }
            if (f.kind == LayoutFault::Kind::cutOff) e["edge"] = f.edge;
            if (f.kind == LayoutFault::Kind::covered) e["by"] = f.by;
            faults.push_back(std::move(e));
        }
        json reply = ok();
        reply["faults"] = std::move(faults);
        return reply;
    });
    define("tour", [this](const std::vector<std::string>& a) {
        // Walks a part of the game, checks the layout at each stage and, given a folder, shoots
        // each stage there as NN.png.
        if (a.empty() || a.size() > 2) return fail("expected: tour PART [FOLDER]");
        json stages = json::array();
        json faults = json::array();
        std::string error;
        const std::string stuck =
            tour(game_, a[0], [&](const std::string& stage, const std::vector<std::string>& focus) {
                json s = {{"stage", stage}};
                if (a.size() == 2) {
                    // The stage is added to the list only at the end of this callback, hence the +
                    // 1: the first shot is 01.png.
                    const std::string file = fmt::format("{}/{:02}.png", a[1], stages.size() + 1);
                    if (game_.shot(file, &error)) s["shot"] = file;
                }
                for (const LayoutFault& f : checkLayout(game_, stage, focus)) faults.push_back(f.text());
                for (const LayoutFault& f : checkRoomWalls(game_, stage)) faults.push_back(f.text());
                stages.push_back(std::move(s));
            });
        if (!error.empty()) return fail(error);
        // A tour that stops after some stages still succeeds and tells the reason under "stuck";
        // it fails only when no stage was reached. A shot that could not be written has already
        // failed the command above, whatever was walked.
        if (stages.empty() && !stuck.empty()) return fail(stuck);
        json reply = ok();
        reply["stages"] = std::move(stages);
        reply["faults"] = std::move(faults);
        if (!stuck.empty()) reply["stuck"] = stuck;
        return reply;
    });
    define("parts", [](const std::vector<std::string>&) {
        json reply = ok();
        reply["parts"] = tourParts();
        return reply;
    });
    define("sheet", [](const std::vector<std::string>& a) {
        // A contact sheet of one part, played afresh at the three shapes of screen; the running
        // game is left as it is.
        if (a.size() != 2) return fail("expected: sheet PART FILE");
        std::string error;
        // A shape whose tour stopped does not set `error`: it comes back as a stage that reads
        // like "1136x640 stopped: ..." with an empty list of faults.
        const std::vector<SheetRow> rows = contactSheet(a[0], a[1], &error);
        if (!error.empty()) return fail(error);
        json stages = json::array();
        for (const SheetRow& r : rows) stages.push_back({{"stage", r.stage}, {"faults", r.faults}});
        json reply = ok();
        reply["stages"] = std::move(stages);
        return reply;
    });
    define("shot", [this](const std::vector<std::string>& a) {
        if (a.size() != 1) return fail("expected: shot FILE");
        std::string error;
        if (!game_.shot(a[0], &error)) return fail(error);
        return ok();
    });
}

json Driver::execute(std::string_view line) {
    // Words are split at any white space and there is no quoting, so a file name with a blank in
    // it arrives as two words, and shot refuses it.
    std::istringstream words{std::string(line)};
    std::string name;
    std::vector<std::string> args;
    words >> name;
    for (std::string w; words >> w;) args.push_back(w);
    if (name.empty()) return fail("empty command");
    auto it = commands_.find(name);
    if (it == commands_.end()) return fail("unknown command: " + name);
    // Tested after the look-up, so a misspelt command is named as unknown even when the game has
    // quit.
    if (!game_.running()) return fail("the game has quit");
    return it->second(args);
}

json Driver::state() {
    json reply = ok();
    eng::Scene* scene = game_.engine().scene();
    reply["scene"] = scene ? scene->name() : "";
    reply["time"] = game_.engine().time();
    reply["running"] = game_.running();
    reply["globals"] = game_.globals();
    // Starts as an object so that a game with nothing saved answers {} and not null.
    json saved = json::object();
    for (const auto& [key, value] : game_.saved()) saved[key] = value;
    reply["saved"] = std::move(saved);
    // Held in a variable so that begin and end belong to the same object. These keys are copied
    // last: one that is named like a key above, such as "time", would replace it.
    const json extra = game_.sceneState();
    for (auto it = extra.begin(); it != extra.end(); ++it) reply[it.key()] = it.value();
    return reply;
}

json Driver::nodes() {
    json list = json::array();
    for (const NodeView& n : game_.visibleNodes()) {
        json e = {{"box", box(n.box)}, {"shown", n.shown}, {"opacity", n.opacity}, {"tag", n.tag}};
        // The key tells the reader which kind of node it is: an entry has either "text" or
        // "image", not both.
        if (n.isText) {
            e["text"] = n.content;
        } else {
            e["image"] = n.content;
        }
        list.push_back(std::move(e));
    }
    json reply = ok();
    reply["nodes"] = std::move(list);
    return reply;
}

}  // namespace support
