// Velquist Bakery on the desktop: reads the options, opens the save, the window and the sound
// device, and runs the game until it is closed.
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <regex>
#include <vector>

#include "app/build_settings.h"
#include "app/game_app.h"
#include "engine/null_audio.h"
#include "platform/desktop_loop.h"
#include "platform/gl_renderer.h"
#include "platform/host.h"
#include "platform/mixer_audio.h"
#include "platform/sqlite_store.h"
#include "platform/ttf_fonts.h"
#include "platform/window.h"
#include "scenes.h"

namespace {

namespace fs = std::filesystem;

/// The wall clock of the machine.
class SystemClock : public eng::Clock {
public:
    // Milliseconds since the Unix epoch. This clock follows the system time, so it can jump
    // forwards or backwards when that is changed.
    std::int64_t nowMillis() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

/// Where the baked assets may be, in order: next to the executable (the build tree), then where
/// an install puts them, found from the executable's own folder so that the installed tree can
/// be moved or unpacked anywhere.
std::vector<fs::path> assetFolders() {
    std::error_code ec;
    // The link to the running program on Linux. With the error code passed in, a failed read does
    // not throw, and the current folder is used instead.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path folder = ec ? fs::current_path() : exe.parent_path();
    return {folder / "assets", (folder / app::build::kInstalledAssets).lexically_normal()};
}

/// The frame the game lays itself out for: the window's shape, held between 4:3 and 20:9.
eng::Size layoutFrame(int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // The ratio is taken once, before either side changes, and at most one of the two limits can
    // apply. A 1000x1000 window gives 1000x750, a 2400x900 one gives 2000x900, and 1136x640, at
    // 1.775, stays as it is.
    const float ratio = w / h;
    if (ratio < 4.0f / 3.0f) h = w * 3 / 4;
    if (ratio > 20.0f / 9.0f) w = h * 20 / 9;
    return {w, h};
}

// Start-up failures end with status 1; a wrong command line ends with 2.
int fail(const std::string& sentence) {
    std::cerr << sentence << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // A steady clock, because this is only used to measure a duration and must not jump with the
    // system time.
    const auto started = std::chrono::steady_clock::now();
    CLI::App cli{"Velquist Bakery: run a chain of ten bakeries.", "velquist"};
    std::string size = "1136x640";
    bool fullscreen = false;
    std::string saveDir;
    bool verbose = false;
    cli.add_option("--size", size, "Window size in points, WIDTHxHEIGHT")->capture_default_str();
    cli.add_flag("--fullscreen", fullscreen, "Fill the screen");
    cli.add_option("--save-dir", saveDir, "Folder of the save file (default: the user's data folder)");
    cli.add_flag("--verbose", verbose, "Log what the game does");
    cli.set_version_flag("--version", std::string("Velquist Bakery ") + app::build::kVersion);
    // Help and version requests arrive as exceptions derived from `ParseError`, so they have to be
    // caught before it. `exit` prints their text and gives status 0, whereas a real mistake prints
    // the help to the error stream.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << e.what() << "\n\n" << cli.help();
        return 2;
    }
    std::smatch wh;
    // The whole text must match, so "1136x640" passes while "1136X640" and "9x640" do not. At most
    // five digits also means that `std::stoi` below cannot overflow. The match points into `size`,
    // which must stay unchanged until both numbers are read.
    if (!std::regex_match(size, wh, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
        std::cerr << "--size takes WIDTHxHEIGHT, for example 1136x640\n\n" << cli.help();
        return 2;
    }
    spdlog::set_level(verbose ? spdlog::level::debug : spdlog::level::warn);

    const std::vector<fs::path> candidates = assetFolders();
    // The first folder that holds images.tsv wins, so a build tree's assets come before installed
    // ones.
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [](const fs::path& folder) { return fs::exists(folder / "images.tsv"); });
    if (found == candidates.end())
        return fail("The game's assets were not found in " + candidates[0].string() + " nor in " +
                    candidates[1].string() + ".");
    const fs::path assets = *found;
    spdlog::debug("assets from {}", assets.string());

    std::string error;
    // The save is opened before the window, so a save that cannot be opened ends the program
    // without a window appearing.
    auto store = desktop::SqliteStore::open(saveDir.empty() ? desktop::SqliteStore::defaultFolder() : saveDir, &error);
    if (!store) return fail(error);

    desktop::WindowOptions options;
    options.width = std::stoi(wh[1]);
    options.height = std::stoi(wh[2]);
    options.fullscreen = fullscreen;
    auto window = desktop::Window::open(options, &error);
    if (!window) return fail(error);

    SystemClock clock;
    eng::Journal* noJournal = nullptr;
    std::unique_ptr<eng::Audio> audio = desktop::MixerAudio::open((assets / "sounds").string(), noJournal, &error);
    if (!audio) {
        spdlog::warn("no sound device ({}); the game plays on without sound", error);
        audio = std::make_unique<eng::NullAudio>();
    }

    // The message callback keeps this bare pointer. The window is declared before the devices and
    // the game, so it is destroyed after them.
    const desktop::Window* windowPtr = window.get();
    app::GameApp::Config config;
    config.assetDir = assets.string();
    // Measured from the window actually opened, in drawable pixels, which can differ from the
    // points asked for on the command line.
    config.frame = layoutFrame(window->drawableWidth(), window->drawableHeight());
    // Seeding from the wall clock gives different draws from one start to the next; a fixed number
    // here would repeat them.
    config.seed = static_cast<std::uint64_t>(clock.nowMillis());
    config.adKeys = {app::build::kApplovinKey, app::build::kIronSourceKey};
    config.storeUrl = app::build::kStoreUrl;

    // The fonts, the devices and the renderer all refer to this object, so it has to be declared
    // before them and outlive them.
    eng::Textures textures;
    // The window's density is only a first value; it is replaced once the renderer knows its
    // mapping.
    desktop::TtfFonts fonts(textures, (assets / "fonts").string(), window->pixelDensity());
    app::Devices devices{
        textures,
        fonts,
        *audio,
        *store,
        clock,
        [windowPtr](std::string_view title, std::string_view text) { desktop::showMessage(windowPtr, title, text); },
        [](std::string_view url) { desktop::openUrl(url); }};
    app::GameApp game(devices, config, makeSceneTable());
    if (!game.loadAssets(&error)) return fail(error);

    desktop::GlRenderer renderer(textures);
    game.launch();
    // The mapping read on the next statement comes from this call, so the two cannot be swapped.
    renderer.resize(window->drawableWidth(), window->drawableHeight(), game.metrics().ViewResolutionSize);
    // Text is rasterised at the window's density, so that it is sharp.
    fonts.setDensity(renderer.mapping().pixelsPerUnitY());

    desktop::LoopHooks hooks;
    hooks.background = [&] { game.applicationDidEnterBackground(); };
    hooks.foreground = [&] { game.applicationWillEnterForeground(); };
    // The flag belongs to the lambda, which is mutable so that it can clear it. The time to the
    // first frame is therefore logged once, on the first call after the engine has counted a
    // frame.
    hooks.stopRequested = [&, firstFrame = true]() mutable {
        if (firstFrame && game.engine().frames() > 0) {
            firstFrame = false;
            using namespace std::chrono;
            spdlog::debug("first frame shown, {} ms after start",
                          duration_cast<milliseconds>(steady_clock::now() - started).count());
        }
        return game.quitRequested();
    };
    // A resize changes the text density here, while the layout frame in the config keeps the shape
    // the window had at the start.
    hooks.resized = [&](const desktop::ViewMapping& mapping) { fonts.setDensity(mapping.pixelsPerUnitY()); };
    const int status = desktop::run(*window, renderer, game.engine(), hooks);
    return status;
}
