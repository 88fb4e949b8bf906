/*
 * Carries the results of separate sheet bakes to one final merge through small tab-separated text
 * files. writeFragment records a sheet and its images, and mergeIndex reads the fragments back
 * into a map keyed by picture name. The images folder is touched only once no name clashes;
 * pictures are then placed, strays swept, and the index written last, so a new index names
 * pictures already in place.
 */
#include "index.h"

#include <fmt/format.h>

#include <map>
#include <sstream>
#include <unordered_set>

#include "files.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSheetKey = "sheet";
constexpr std::string_view kImagesFolder = "images";

// Empty fields are kept: "a", tab, tab, "b" gives three, and an empty line gives one, so a check
// on the size sees each column.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

struct Entry {
    std::string sheet;
    fs::path picture;
    std::string line;  ///< the index line without the file column
};

/// Puts `picture` at `target` as a hard link (a copy where links cannot be made), unless it is already there.
void place(const fs::path& picture, const fs::path& target) {
    std::error_code error;
    // Renaming one hard link over another of the same file does nothing on POSIX, which would
    // leave the temporary name behind.
    if (fs::equivalent(picture, target, error)) return;
    const auto temporary = temporaryBeside(target);
    // A leftover under this name would make the link fail. A missing one is no error.
    fs::remove(temporary, error);
    fs::create_hard_link(picture, temporary, error);
    if (error) fs::copy_file(picture, temporary, fs::copy_options::overwrite_existing);
    fs::rename(temporary, target);
}

}  // namespace

fs::path picturesDir(const fs::path& fragment) {
    // Only the last extension changes: out/cakes.tsv gives out/cakes.d.
    fs::path dir = fragment;
    dir.replace_extension(".d");
    return dir;
}

void writeFragment(const fs::path& fragment, const fs::path& sheet, const std::vector<SheetImage>& images) {
    std::string text = fmt::format("{}\t{}\n", kSheetKey, fs::absolute(sheet).string());
    for (const auto& image : images) {
        text += fmt::format("{}.png\t{}\t{}\t{}\t{}\n", image.id, formatNumber(image.designWidth),
                            formatNumber(image.designHeight), image.pixelWidth, image.pixelHeight);
    }
    writeFileAtomic(fragment, text);
}

void mergeIndex(const std::vector<fs::path>& fragments, const fs::path& index) {
    std::map<std::string, Entry> entries;
    std::vector<std::string> problems;

    for (const auto& fragment : fragments) {
        std::istringstream lines(readFile(fragment));
        std::string line;
        std::getline(lines, line);
        const auto header = splitTabs(line);
        // An empty fragment fails here too, as its missing first line splits into one empty field.
        if (header.size() != 2 || header[0] != kSheetKey)
            throw Failure(problem(fragment, "", "is not a sheet's index fragment"));
        const std::string& sheet = header[1];
        while (std::getline(lines, line)) {
            if (line.empty()) continue;
            const auto fields = splitTabs(line);
            if (fields.size() != 5) throw Failure(problem(fragment, "", fmt::format("bad line \"{}\"", line)));
            const std::string& name = fields[0];
            // Drops the ".png" that writeFragment appended: "Cake_1.png" gives "Cake_1".
            const std::string id = name.substr(0, name.size() - 4);
            // emplace keeps the first entry, so a clash can name both sheets. Clashes are
            // collected rather than thrown, to report them all in one run.
            const auto [at, added] = entries.emplace(name, Entry{sheet, picturesDir(fragment) / name, line});
            if (!added)
                problems.push_back(problem(sheet, id, fmt::format("is also an image id in {}", at->second.sheet)));
        }
    }
    if (!problems.empty()) {
        std::string all;
        for (const auto& text : problems) all += (all.empty() ? "" : "\n") + text;
        throw Failure(all);
    }

    const fs::path imagesDir = index.parent_path() / kImagesFolder;
    fs::create_directories(imagesDir);
    std::string text;
    for (const auto& [name, entry] : entries) {
        if (!fs::exists(entry.picture))
            throw Failure(
                problem(entry.sheet, name, fmt::format("baked picture {} is missing", entry.picture.string())));
        place(entry.picture, imagesDir / name);
        // The picture's path becomes a sixth column. The map's order sorts the lines by name,
        // whatever the order of the fragments.
        text += fmt::format("{}\t{}/{}\n", entry.line, kImagesFolder, name);
    }
    // Pictures whose ids left every sheet, and leftovers of interrupted writes.
    for (const auto& file : fs::directory_iterator(imagesDir)) {
        if (!entries.contains(file.path().filename().string())) fs::remove_all(file.path());
    }
    writeFileAtomic(index, text);
}

}  // namespace bake
