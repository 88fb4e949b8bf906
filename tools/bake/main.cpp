// vq-bake: turns the sources under assets/ into what the game loads from build/assets/.
//
//   vq-bake sheet SHEET --common DIR --fragment FILE   one art sheet -> its pictures and index fragment
//   vq-bake index --out images.tsv FRAGMENT...         all fragments -> the picture index
//   vq-bake sound RECIPE OUT.mp3 --work DIR --soundfont SF2
//   vq-bake plist IN OUT                               a particle file, checked and copied
//
// Problems are printed as "file: id: message", and the exit status is 1.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <pugixml.hpp>
#include <thread>
#include <unordered_set>

#include "files.h"
#include "index.h"
#include "render.h"
#include "sheet.h"
#include "sound.h"

namespace fs = std::filesystem;

namespace {

/// Pictures of one sheet render side by side on this many threads at most; Ninja already runs
/// several sheets at once.
constexpr unsigned kThreadsPerSheet = 4;

std::vector<fs::path> commonFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    if (dir.empty() || !fs::is_directory(dir)) return files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

int bakeSheet(const fs::path& sheet, const fs::path& commonDir, const fs::path& fragment, const bake::BakeSizes& sizes,
              unsigned threads, bool timing) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> problems;
    std::error_code ignored;
    fs::remove(fragment, ignored);  // a failed bake leaves no fragment for the index step to trust
    const auto images = bake::readSheet(sheet, commonFiles(commonDir), sizes, problems);

    const fs::path dir = bake::picturesDir(fragment);
    if (problems.empty()) {
        fs::create_directories(dir);
        std::atomic<std::size_t> next = 0;
        std::mutex guard;
        const auto work = [&] {
            for (std::size_t i; (i = next++) < images.size();) {
                try {
                    bake::renderPng(images[i], sheet, dir / (images[i].id + ".png"));
                } catch (const std::exception& failure) {
                    const std::lock_guard lock(guard);
                    problems.emplace_back(failure.what());
                }
            }
        };
        const unsigned count = std::clamp<unsigned>(std::min<std::size_t>(threads, images.size()), 1, threads);
        std::vector<std::jthread> workers;
        for (unsigned t = 1; t < count; ++t) workers.emplace_back(work);
        work();
    }
    if (!problems.empty()) {
        std::sort(problems.begin(), problems.end());
        for (const auto& text : problems) std::fprintf(stderr, "%s\n", text.c_str());
        return 1;
    }

    // Pictures whose ids left the sheet go with the bake that dropped them.
    std::unordered_set<std::string> names;
    for (const auto& image : images) names.insert(image.id + ".png");
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!names.contains(entry.path().filename().string())) fs::remove(entry.path());
    }
    bake::writeFragment(fragment, sheet, images);
    if (timing) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        std::printf("%s: %zu pictures in %.0f ms\n", sheet.filename().c_str(), images.size(), ms);
    }
    return 0;
}

void checkPlist(const fs::path& in, const fs::path& out) {
    const std::string text = bake::readFile(in);
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        const auto line =
            1 +
            std::count(text.begin(), text.begin() + std::min<std::ptrdiff_t>(parsed.offset, std::ssize(text)), '\n');
        throw bake::Failure(
            bake::problem(in, "", fmt::format("line {}: not well-formed XML ({})", line, parsed.description())));
    }
    if (std::string_view(doc.document_element().name()) != "plist" || !doc.document_element().child("dict")) {
        throw bake::Failure(bake::problem(in, "", "is not a property list (<plist><dict>...)"));
    }
    bake::writeFileAtomic(out, text);
}

}  // namespace

/// Read by LeakSanitizer in sanitizer builds, unused otherwise. Fontconfig keeps its font caches for
/// the life of the process (text in a picture fills them); everything else must still be freed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

int main(int argc, char** argv) {
    CLI::App app{"Bakes Velquist Bakery's art, sounds and particle files"};
    app.require_subcommand(1);

    fs::path sheet, commonDir, fragment;
    bake::BakeSizes sizes;
    unsigned threads = std::max(1u, std::min(kThreadsPerSheet, std::thread::hardware_concurrency()));
    bool timing = false;
    auto* sheetCommand = app.add_subcommand("sheet", "Bake the pictures of one art sheet");
    sheetCommand->add_option("sheet", sheet, "The sheet (.svg)")->required()->check(CLI::ExistingFile);
    sheetCommand->add_option("--common", commonDir, "Folder of SVG files whose defs every sheet may use");
    sheetCommand->add_option("--fragment", fragment, "Index fragment to write; pictures go beside it in NAME.d/")
        ->required();
    sheetCommand->add_option("--scale", sizes.scale, "Pixels per design unit when the sheet sets none")
        ->check(CLI::PositiveNumber);
    sheetCommand->add_option("--max-side", sizes.maxSide, "Longest side of a picture, in pixels")
        ->check(CLI::PositiveNumber);
    sheetCommand->add_option("--threads", threads, "Pictures rendered at once")->check(CLI::PositiveNumber);
    sheetCommand->add_flag("--timing", timing, "Print how long the sheet took");

    std::vector<fs::path> fragments;
    fs::path index;
    auto* indexCommand = app.add_subcommand("index", "Merge the sheets' fragments into the picture index");
    indexCommand->add_option("fragments", fragments, "The sheets' index fragments")->check(CLI::ExistingFile);
    indexCommand->add_option("--out", index, "The index to write (images/ goes beside it)")->required();

    fs::path recipe, sound;
    bake::SoundTools tools{fs::temp_directory_path(), "/usr/share/sounds/sf2/TimGM6mb.sf2"};
    auto* soundCommand = app.add_subcommand("sound", "Bake one sound recipe");
    soundCommand->add_option("recipe", recipe, "NAME.mp3.sox, NAME.mp3.abc or NAME.mp3.say")
        ->required()
        ->check(CLI::ExistingFile);
    soundCommand->add_option("out", sound, "NAME.mp3 to write")->required();
    soundCommand->add_option("--work", tools.work, "Folder for intermediate files");
    soundCommand->add_option("--soundfont", tools.soundFont, "General MIDI sound font for tunes");

    fs::path plistIn, plistOut;
    auto* plistCommand = app.add_subcommand("plist", "Check a particle file and copy it");
    plistCommand->add_option("in", plistIn)->required()->check(CLI::ExistingFile);
    plistCommand->add_option("out", plistOut)->required();

    CLI11_PARSE(app, argc, argv);
    try {
        if (*sheetCommand) return bakeSheet(sheet, commonDir, fragment, sizes, threads, timing);
        if (*indexCommand) bake::mergeIndex(fragments, index);
        if (*soundCommand) bake::bakeSound(recipe, sound, tools);
        if (*plistCommand) checkPlist(plistIn, plistOut);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
