/*
 * Runs the real game from a test with no window, sound device or wall clock. The constructor
 * builds from the bottom up: save folder, store, fonts and audio, then the game over them; it
 * stops at the first failure with the reason in `error_` and `started_` still false. After that
 * `frames` drives everything, stepping the game and then moving the manual clock; `tap` and
 * `seconds` go through it, while `away` moves the clock alone. The query methods read live state
 * without stepping, and `shot` opens an offscreen window on first need.
 */
#include "support/headless_game.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <filesystem>

#include "app/load_game_data.h"
#include "engine/label.h"
#include "kitchens/frame/kitchen_view.h"
#include "platform/gl_renderer.h"
#include "platform/sqlite_store.h"
#include "platform/ttf_fonts.h"
#include "platform/window.h"
#include "scenes.h"
#include "support/stand_ins.h"

#ifndef VQ_BUILD_ASSET_DIR
#define VQ_BUILD_ASSET_DIR "assets"
#endif

namespace support {

namespace fs = std::filesystem;

CheckedAudio::CheckedAudio(std::string soundsFolder) : folder_(std::move(soundsFolder)) {
    std::error_code ec;
    // A folder that cannot be opened gives an empty range here, not an exception; `known_` then
    // stays empty and every sound asked for is reported as missing.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) known_.insert(entry.path().filename().string());
}

void CheckedAudio::check(std::string_view file) {
    // Names already in `missing_` return early too, so a sound asked for on every frame is warned
    // about once.
    if (known_.count(file) || std::find(missing_.begin(), missing_.end(), file) != missing_.end()) return;
    missing_.emplace_back(file);
    spdlog::warn("missing sound: {}", file);
    if (journal_) journal_->add("missing", file);
}

CheckedAudio::EffectId CheckedAudio::playEffect(std::string_view file, bool loop) {
    check(file);
    if (journal_) journal_->add("sound", file);
    const EffectId id = NullAudio::playEffect(file, loop);
    // One-shot effects are not kept, so `looping` needs no notice of their end; a loop stays
    // listed until `stopEffect` gets its id or `stopAllEffects` runs.
    if (loop) loops_[id] = std::string(file);
    return id;
}

std::vector<std::string> CheckedAudio::looping() const {
    std::vector<std::string> out;
    for (const auto& [id, file] : loops_) out.push_back(file);
    return out;
}

void CheckedAudio::playMusic(std::string_view file, bool loop) {
    check(file);
    if (journal_) journal_->add("music", file);
    NullAudio::playMusic(file, loop);
}

std::string HeadlessGame::defaultAssetDir() { return VQ_BUILD_ASSET_DIR; }

// `clock_` reads `options_`, not the moved-from parameter; this relies on `options_` being
// declared before `clock_` in the class.
HeadlessGame::HeadlessGame(Options options) : options_(std::move(options)), clock_(options_.nowMs) {
    if (options_.assetDir.empty()) options_.assetDir = defaultAssetDir();
    if (options_.saveDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "velquist-drive-XXXXXX").string();
        // `mkdtemp` overwrites the X's in place, hence the writable string. `tempDir_` is set only
        // for a folder made here, and the destructor deletes only that one, so a caller's own
        // `saveDir` is kept.
        if (char* made = mkdtemp(pattern.data())) tempDir_ = made;
        options_.saveDir = tempDir_;
    }
    store_ = desktop::SqliteStore::open(options_.saveDir, &error_);
    // `game_` is still null on this path, so callers must check `started()` before they use
    // `game()`, `engine()` or anything that touches a frame.
    if (!store_) return;
    fonts_ = std::make_unique<desktop::TtfFonts>(textures_, options_.assetDir + "/fonts", 1.0f);
    audio_ = std::make_unique<CheckedAudio>(options_.assetDir + "/sounds");

    // A save whose launch flag is already set is left as it stands; `returning` then changes
    // nothing.
    if (options_.returning && !store_->getBool("isGameLaunchFirstTime")) {
        // The save of a new player who has pressed Play once: the tutorial is over.
        app::GameState scratch;
        // The state, audio, host and engine of this block are throwaways that end with it. What
        // the real game later finds of this first launch is what was written to `store_`.
        eng::NullAudio silent;
        struct NoHost : app::Host {
            std::optional<std::string> call(std::string_view, std::string_view, std::string_view,
                                            const std::vector<app::HostArg>&) override {
                return std::nullopt;
            }
        } noHost;
        eng::Engine none({1136, 640});
        app::NativeBridge bridge(scratch, *store_, clock_, silent, noHost, none);
        app::LoadGameData(scratch, bridge, *store_);
        // Written after `LoadGameData`, so this value stands whatever the load stored under the
        // same key.
        store_->setBool("isGamePlayFirstTimeStart", false);
        store_->commit();
    }

    app::GameApp::Config config;
    config.assetDir = options_.assetDir;
    config.frame = options_.frame;
    config.seed = options_.seed;
    app::Devices devices{textures_, *fonts_, *audio_, *store_, clock_, {}, {}};
    app::SceneTable scenes = makeSceneTable();
    for (auto& [name, factory] : options_.extraScenes) scenes.add(name, factory);
    game_ = std::make_unique<app::GameApp>(devices, config, std::move(scenes));
    // Attached before the assets load and the game launches: a sound found missing without a
    // journal is remembered in `missing_` and would not be journalled on a later request.
    audio_->attach(game_->journal());
    if (!game_->loadAssets(&error_)) return;
    if (options_.standIns) standingIn_ = addStandIns(game_->images());
    game_->launch();
    started_ = true;
}

// Defined here because the header only forward-declares the desktop classes. The renderer goes
// before the window whose GL context it uses, the game before the store it was given, and the
// store before its folder is deleted.
HeadlessGame::~HeadlessGame() {
    renderer_.reset();
    window_.reset();
    game_.reset();
    store_.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        fs::remove_all(tempDir_, ec);
    }
}

void HeadlessGame::frames(int n) {
    for (int i = 0; i < n && running(); ++i) {
        game_->step();
        // A frame lasts 16.67 ms but the clock takes whole milliseconds, so the remainder is
        // carried: the first frame advances 16 and keeps 0.67, the second reaches 17.33 and
        // advances 17. Dropping the fraction would lose 40 ms every second.
        clockCarry_ += 1000.0 / 60.0;
        const auto whole = static_cast<std::int64_t>(clockCarry_);
        clock_.advance(whole);
        clockCarry_ -= static_cast<double>(whole);
        if (afterFrame) afterFrame();
    }
}

void HeadlessGame::away(double seconds) {
    if (!running()) return;
    game_->applicationDidEnterBackground();
    // The clock must move between the two calls, so that the game reads the later time when it
    // returns to the foreground.
    clock_.advance(static_cast<std::int64_t>(seconds * 1000));
    game_->applicationWillEnterForeground();
}

// Rounds to the nearest frame: 0.02 s is 1.2 frames and plays one, while under 1/120 s plays none.
void HeadlessGame::seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

// Costs two frames: one with the finger down, so that the game steps while it is held, and one
// after the release.
void HeadlessGame::tap(eng::Vec2 p) {
    down(p);
    frames(1);
    up(p);
    frames(1);
}

bool HeadlessGame::shot(const std::string& file, std::string* error) {
    const int w = static_cast<int>(options_.frame.w), h = static_cast<int>(options_.frame.h);
    // The window and renderer are kept for later shots. If opening fails, `window_` stays null and
    // the next call tries again.
    if (!window_) {
        desktop::WindowOptions o;
        o.width = w;
        o.height = h;
        o.offscreen = true;
        o.vsync = false;
        window_ = desktop::Window::open(o, error);
        if (!window_) return false;
        renderer_ = std::make_unique<desktop::GlRenderer>(textures_);
    }
    renderer_->resize(window_->drawableWidth(), window_->drawableHeight(), engine().visibleSize());
    eng::DrawList list;
    engine().draw(list);
    renderer_->draw(list);
    return desktop::savePng(renderer_->readPixels(), file, error);
}

std::map<std::string, std::string> HeadlessGame::saved() const {
    std::map<std::string, std::string> out;
    if (store_)
        for (const auto& [k, v] : store_->values()) out.emplace(k, v);
    return out;
}

// Needs a constructed game. Keys repeat the field names letter for letter, odd spellings included,
// and sizes become [w, h] arrays.
nlohmann::json HeadlessGame::globals() const {
    using nlohmann::json;
    const app::GameState& s = game_->state();
    const app::ScreenMetrics& m = game_->metrics();
    auto size = [](eng::Size z) { return json::array({z.w, z.h}); };
    json g;
    g["CurscreenSize"] = size(m.CurscreenSize);
    g["ViewResolutionSize"] = size(m.ViewResolutionSize);
    g["screenSize"] = size(m.screenSize);
    g["GameLayerPositionX"] = m.GameLayerPositionX;
    g["GameLayerPositionY"] = m.GameLayerPositionY;
    g["LongdeviceScaleXDiff"] = m.LongdeviceScaleXDiff;
    g["LongdeviceScaleYDiff"] = m.LongdeviceScaleYDiff;
    g["isMusicOn"] = s.isMusicOn;
    g["isSoundOn"] = s.isSoundOn;
    g["MusicSound"] = s.MusicSound;
    g["SFXSound"] = s.SFXSound;
    g["isFirstTime"] = s.isFirstTime;
    g["TotalCoin"] = s.TotalCoin;
    g["TotalStar"] = s.TotalStar;
    g["LevelComplate"] = s.LevelComplate;
    g["CharcterDressupItem"] = s.CharcterDressupItem;
    g["OrderItem"] = s.OrderItem;
    g["MaxOrder"] = s.MaxOrder;
    g["OrderPelay"] = s.OrderPelay;
    g["DirectTapLevel"] = s.DirectTapLevel;
    g["OrderItemComplate"] = s.OrderItemComplate;
    g["LevelOrderCharcter"] = s.LevelOrderCharcter;
    g["RankItem"] = s.RankItem;
    g["ContestViewSelect"] = s.ContestViewSelect;
    g["ContestViewInt"] = s.ContestViewInt;
    g["ContestRewardSeconds"] = s.ContestRewardSeconds;
    g["ContestRewardTime"] = s.ContestRewardTime;
    g["ContestRewardEnable"] = s.ContestRewardEnable;
    g["IsContest"] = s.IsContest;
    g["IsContestInt"] = s.IsContestInt;
    g["WhichLevel"] = s.WhichLevel;
    g["RedrctLevel"] = s.RedrctLevel;
    g["WhichFullAdDisplay"] = s.WhichFullAdDisplay;
    g["LastTapLevelInt"] = s.LastTapLevelInt;
    g["isPlayAreaPopupOpen"] = s.isPlayAreaPopupOpen;
    g["open_check"] = s.open_check;
    g["FirstTimeStart"] = s.FirstTimeStart;
    g["exitName"] = s.exitName;
    g["whichViewComplate"] = s.whichViewComplate;
    g["isAdmobEnable"] = s.isAdmobEnable;
    g["nextAdmobSeconds"] = s.nextAdmobSeconds;
    g["nextAdmobTime"] = s.nextAdmobTime;
    g["TapBannerAds"] = s.TapBannerAds;
    g["IsAdsPlay"] = s.IsAdsPlay;
    g["nextCoinRewardSeconds"] = s.nextCoinRewardSeconds;
    g["nextCoinRewardTime"] = s.nextCoinRewardTime;
    g["CoinRewardEnable"] = s.CoinRewardEnable;
    g["LockManage"] = s.LockManage;
    return g;
}

namespace {
// Looks at the scene's direct children only and takes the first match; a kitchen nested deeper is
// not found.
const kitchen::KitchenView* runningKitchen(eng::Engine& engine) {
    eng::Scene* scene = engine.scene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* view = dynamic_cast<const kitchen::KitchenView*>(child.get())) return view;
    return nullptr;
}
}  // namespace

nlohmann::json HeadlessGame::sceneState() const {
    nlohmann::json out = nlohmann::json::object();
    const kitchen::KitchenView* k = runningKitchen(game_->engine());
    // Outside a kitchen the reply is an empty object, not null.
    if (!k) return out;
    const kitchen::KitchenView::WorldPlacement w = k->world();
    out["toolStep"] = k->toolStep();
    out["stationIndex"] = k->stationIndex();
    out["holding"] = k->holding();
    out["world"] = nlohmann::json::array({w.origin.x, w.origin.y, w.scale});
    out["decorating"] = k->decorating();
    return out;
}

// The pointer is borrowed from the running scene, so fetch it again after frames that may change
// scenes.
const eng::Node* HeadlessGame::kitchenWorld() const {
    const kitchen::KitchenView* k = runningKitchen(game_->engine());
    return k ? &k->worldNode() : nullptr;
}

std::vector<NodeView> HeadlessGame::visibleNodes() {
    eng::Scene* scene = engine().scene();
    return scene ? readNodes(*scene) : std::vector<NodeView>{};
}

// The three lists are joined without merging, so a name that stands in two of them comes out
// twice.
std::vector<std::string> HeadlessGame::missingAssets() const {
    std::vector<std::string> out = game_->images().missing();
    if (audio_) out.insert(out.end(), audio_->missing().begin(), audio_->missing().end());
    out.insert(out.end(), standingIn_.begin(), standingIn_.end());
    return out;
}

}  // namespace support
