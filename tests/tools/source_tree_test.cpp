// Checks over the whole tree: the folders include one another in one direction only, and the
// pictures, sounds, particles and fonts that the code names are the ones the build bakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Both paths are set by the build; the asset check reads the baked folder, so the assets have to
// be baked before it runs.
const fs::path kSource = VQ_SOURCE_DIR;
const fs::path kAssets = VQ_BUILD_ASSET_DIR;

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sorted because a directory is listed in no particular order; the failures then come out in the
// same order on each machine.
std::vector<fs::path> sources(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Works on the text alone, without a preprocessor: an include inside a comment or a disabled #if
// counts too, while those in angle brackets are left out. The strings returned are copies, so the
// text may be a temporary.
std::vector<std::string> quotedIncludes(const std::string& text) {
    static const std::regex include(R"re(#include\s+"([^"]+)")re");
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) out.push_back((*it)[1]);
    return out;
}

/// The folder of src/ that a file under src/ belongs to; "" for the composition root.
std::string layerOf(const fs::path& relative) {
    // A path of a single part lies directly in src/: main.cpp gives "", while hud/a/b.cpp gives
    // "hud", however deep the file is.
    auto it = relative.begin();
    const std::string first = it->string();
    return ++it == relative.end() ? "" : first;
}

// In the table below, frontend, kitchens and contest may not include one another, and no folder
// lists platform, so only the root can reach it. A new folder needs a row of its own, or the test
// stops at its first include of another folder.
TEST(SourceTree, FoldersIncludeOneWayAndNoFileIncludesItselfRoundAbout) {
    // What each folder may include besides itself; the root (main.cpp, scenes.cpp) may include all.
    const std::map<std::string, std::set<std::string>> allowed{
        {"engine", {}},
        {"app", {"engine"}},
        {"platform", {"engine", "app"}},
        {"orders", {"engine", "app"}},
        {"hud", {"engine", "app", "orders"}},
        {"frontend", {"engine", "app", "orders", "hud"}},
        {"kitchens", {"engine", "app", "orders", "hud"}},
        {"contest", {"engine", "app", "orders", "hud"}},
        {"dressup", {"engine", "app", "orders", "hud", "kitchens"}},
    };
    const fs::path src = kSource / "src";
    std::map<fs::path, std::vector<fs::path>> graph;
    for (const fs::path& file : sources(src)) {
        const fs::path rel = fs::relative(file, src);
        const std::string from = layerOf(rel);
        for (const std::string& inc : quotedIncludes(read(file))) {
            // An include is looked up from src/ first, then beside the file that has it, and last
            // as a template with the ending .in.
            fs::path target = src / inc;
            if (!fs::exists(target)) target = file.parent_path() / inc;
            if (!fs::exists(target)) target = src / (inc + ".in");  // made by the build from this
            ASSERT_TRUE(fs::exists(target)) << rel << " includes " << inc << ", which is not under src/";
            // One file can be spelled in several ways, for instance through "..". Without a single
            // form for each, it would be several nodes in the graph and a loop through it could be
            // missed.
            target = fs::weakly_canonical(target);
            // The edge is stored before the layer check may skip the rest, so that loops inside
            // one folder and among the root's files are found as well.
            graph[fs::weakly_canonical(file)].push_back(target);
            const std::string to = layerOf(fs::relative(target, fs::weakly_canonical(src)));
            // An include of a root file from a folder is not let through here: its layer is "",
            // which no row allows, so it is reported below.
            if (from.empty() || to == from) continue;
            // An ASSERT, since at() on the next line would throw for an unknown folder.
            ASSERT_TRUE(allowed.count(from)) << "a folder with no place in the layers: " << from;
            EXPECT_TRUE(allowed.at(from).count(to)) << rel << " reaches up or across, into " << inc;
        }
    }

    // Depth-first, keeping the path: an include that meets a file still on it closes a loop.
    std::map<fs::path, int> state;  // 1 on the path, 2 done
    std::vector<fs::path> path;
    std::vector<std::string> loops;
    // A lambda cannot name itself, so it is handed to itself as the first argument; the return
    // type is written out because the recursive call comes before it could be deduced.
    auto visit = [&](auto& self, const fs::path& f) -> void {
        state[f] = 1;
        path.push_back(f);
        // Looking up a file without includes adds an empty entry to the graph. That may happen
        // while the loop that starts the visits is running, because inserting into a std::map
        // leaves its iterators and references valid.
        for (const fs::path& next : graph[f]) {
            if (state[next] == 1) {
                std::string loop;
                // Only the part of the path from the repeated file on belongs to the loop: with a,
                // b, c on the path and c including b, the report reads b -> c -> b.
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    loop += fs::relative(*it, kSource).string() + " -> ";
                loops.push_back(loop + fs::relative(next, kSource).string());
            } else if (state[next] == 0) {
                self(self, next);
            }
        }
        path.pop_back();
        // A finished file is not walked again when another one includes it, so a loop is not
        // reported anew from each file that leads into it.
        state[f] = 2;
    };
    for (const auto& [file, _] : graph)
        if (state[file] == 0) visit(visit, file);
    for (const std::string& loop : loops) ADD_FAILURE() << "include loop: " << loop;
}

/// Every name the code writes in quotes with an asset's ending, formatting fields made wild.
std::vector<std::pair<std::string, std::regex>> namedAssets() {
    // Matches a literal on one line, escaped characters included, whose last characters are one of
    // the endings; the group leaves out the quotes.
    static const std::regex quoted(R"re("((?:[^"\\\n]|\\.)*\.(?:png|mp3|plist|ttf|otf|TTF))")re");
    // This runs on text that is already escaped, which is why the braces are expected with
    // backslashes before them. It also takes printf fields such as %d, %s and %02d.
    static const std::regex field(R"(\\\{[^}]*\\\}|%[0-9]*[ds])");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::vector<std::pair<std::string, std::regex>> out;
    std::set<std::string> seen;
    for (const fs::path& file : sources(kSource / "src")) {
        const std::string text = read(file);
        for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
            const std::string name = (*it)[1];
            if (!seen.insert(name).second) continue;
            // Escaping must come first, or the wildcard put in for a field would be escaped as
            // well. "Cup_{}.png" becomes Cup_\{\}\.png and then Cup_.+\.png, which matches
            // Cup_3.png but not Cup_.png.
            const std::string escaped = std::regex_replace(name, special, R"(\$&)");
            out.emplace_back(name, std::regex(std::regex_replace(escaped, field, ".+")));
        }
    }
    return out;
}

// Gives bare names and does not go into subfolders.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(e.path().filename().string());
    return out;
}

TEST(SourceTree, EveryAssetTheCodeNamesIsBakedAndEveryBakedOneIsNamed) {
    std::vector<std::string> baked;
    {
        std::istringstream index(read(kAssets / "images.tsv"));
        for (std::string line; std::getline(index, line);)
            if (!line.empty()) baked.push_back(line.substr(0, line.find('\t')));
    }
    // A missing index reads as empty text. Stopping here gives one clear message instead of a
    // failure for nearly each name in the code.
    ASSERT_GT(baked.size(), 1000u) << "the pictures are not baked";
    for (const char* dir : {"sounds", "particles", "fonts"})
        for (const std::string& f : filesIn(kAssets / dir)) baked.push_back(f);

    // The particles name their own textures.
    std::set<std::string> usedByParticles;
    // Textures are named in the plists and not in the sources, so the check for unused files would
    // otherwise report them.
    static const std::regex texture(R"(<key>texture</key>\s*<string>([^<]+)</string>)");
    for (const std::string& f : filesIn(kAssets / "particles")) {
        const std::string text = read(kAssets / "particles" / f);
        for (std::sregex_iterator it(text.begin(), text.end(), texture), end; it != end; ++it)
            usedByParticles.insert((*it)[1]);
    }

    // Names that only appear in comments, as examples of a kind.
    const std::set<std::string> examples{"Bowl.png", "spark.png", "steam.plist"};
    const auto named = namedAssets();
    for (const auto& n : named) {
        if (examples.count(n.first)) continue;
        // regex_match must cover the whole name, so a baked BigCup.png does not stand in for
        // Cup.png.
        EXPECT_TRUE(std::any_of(baked.begin(), baked.end(),
                                [&](const std::string& b) { return std::regex_match(b, n.second); }))
            << "the code names " << n.first << ", which is not baked";
    }
    for (const std::string& b : baked) {
        // LICENSES has none of the endings that namedAssets looks for, so no name from the code
        // could match it.
        if (b == "LICENSES" || usedByParticles.count(b)) continue;
        EXPECT_TRUE(
            std::any_of(named.begin(), named.end(), [&](const auto& n) { return std::regex_match(b, n.second); }))
            << b << " is baked but nothing asks for it";
    }
}

}  // namespace
