// The real game, timed as a player meets it, drawing with GL into an offscreen drawable: launch to
// the first drawn frame, each scene change to its first drawn frame, the frames of the busiest
// scenes (a decorated kitchen, the map, the dressing room, the contest podium), the touch bot's
// pace through each kitchen, and the memory all of it takes.
//
// Every frame is drawn from the engine's frame-end hook: the time since the previous frame was
// drawn (the frame's update, plus the touch bot's reading of the scene while it plays), then the
// draw list, then the renderer and its copy of the frame to the drawable, as the window's loop
// presents it, to completion (glFinish). One line a figure: `name value unit`.
// Run it a few times, as bench/scenes.sh does, and take medians.
//
// Settings, for finding where a frame's time goes (the figures are only comparable without them):
//   VQ_BENCH_FRAMES=FILE  every drawn frame of the stretches after a scene's opening, a line each
//   VQ_BENCH_WHOLE=1      every frame drawn whole (no comparing with the last)
//   VQ_BENCH_ONLY=NAME    of the kitchens and the contest, only this one
#include <GLES3/gl3.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "platform/gl_renderer.h"
#include "platform/window.h"
#include "scene_run.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

/// The game thread's CPU time in milliseconds: on a loaded machine a frame's wall time also holds
/// the time the thread waited for a core, which this leaves out.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// Milliseconds since this process was started, from the kernel's start time (10 ms steps).
double msSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22 (starttime) counts clock ticks since boot; the name in field 2 may hold spaces.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22; ++i) rest >> field;
    unsigned long long ticks = 0;
    rest >> ticks;
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = static_cast<double>(boot.tv_sec) * 1000.0 + static_cast<double>(boot.tv_nsec) / 1e6;
    return nowMs - static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
    return 0;
}

void report(const std::string& name, double value, const char* unit) {
    std::printf("%s %.3f %s\n", name.c_str(), value, unit);
    std::fflush(stdout);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

/// A frame as it was drawn.
struct Sample {
    double update = 0;   ///< since the previous frame was drawn: the frame's update (and the bot's looking)
    double list = 0;     ///< building the draw list
    double submit = 0;   ///< the renderer's own work: uploads and the calls, before GL has finished them
    double gl = 0;       ///< the renderer, to completion
    double ownCpu = 0;   ///< the game thread's CPU time in update, draw list and submit
    double redrawn = 0;  ///< the share of the drawable's pixels drawn again
    int kind = 0;        ///< unchanged, partial, whole
    int rects = 0;
    int calls = 0;
    std::size_t records = 0;
};

/// Draws every frame of the game with GL as it ends, and keeps what each one took.
class Meter {
public:
    explicit Meter(support::HeadlessGame& game) : game_(game) {
        desktop::WindowOptions o;
        o.width = 1136;
        o.height = 640;
        o.offscreen = true;
        o.vsync = false;
        std::string error;
        window_ = desktop::Window::open(o, &error);
        if (!window_) {
            std::fprintf(stderr, "no GL: %s\n", error.c_str());
            std::exit(1);
        }
        renderer_ = std::make_unique<desktop::GlRenderer>(game.game().textures());
        // As the window's loop does: the offscreen drawable keeps the frame between frames.
        renderer_->drawInWindow(window_->keepsFramebuffer());
        if (const char* whole = std::getenv("VQ_BENCH_WHOLE"); whole && *whole == '1')
            renderer_->setPartialRedraw(false);
        game.engine().addFrameEndHook([this] {
            if (on_) drawFrame();
        });
    }

    void start() {
        samples_.clear();
        on_ = true;
        last_ = Clock::now();
        lastCpu_ = threadCpuMs();
    }
    void stop() { on_ = false; }
    const std::vector<Sample>& samples() const { return samples_; }

private:
    void drawFrame() {
        Sample s;
        const auto t0 = Clock::now();
        const double cpu0 = threadCpuMs();
        s.update = std::chrono::duration<double, std::milli>(t0 - last_).count();
        renderer_->resize(window_->drawableWidth(), window_->drawableHeight(), game_.engine().visibleSize());
        game_.engine().draw(list_);
        const auto t1 = Clock::now();
        renderer_->draw(list_);
        renderer_->present();
        const auto t15 = Clock::now();
        const double cpu15 = threadCpuMs();
        glFinish();
        const auto t2 = Clock::now();
        s.list = std::chrono::duration<double, std::milli>(t1 - t0).count();
        s.submit = std::chrono::duration<double, std::milli>(t15 - t1).count();
        s.gl = std::chrono::duration<double, std::milli>(t2 - t1).count();
        s.ownCpu = cpu15 - cpu0 + (cpu0 - lastCpu_);
        s.calls = renderer_->drawCalls();
        s.redrawn = static_cast<double>(renderer_->frameStats().pixels) /
                    (static_cast<double>(window_->drawableWidth()) * window_->drawableHeight());
        s.records = list_.records.size();
        s.kind = static_cast<int>(renderer_->frameStats().kind);
        s.rects = renderer_->frameStats().rects;
        samples_.push_back(s);
        last_ = t2;
        lastCpu_ = threadCpuMs();
    }

    support::HeadlessGame& game_;
    std::unique_ptr<desktop::Window> window_;
    std::unique_ptr<desktop::GlRenderer> renderer_;
    eng::DrawList list_;
    std::vector<Sample> samples_;
    bool on_ = false;
    Clock::time_point last_;
    double lastCpu_ = 0;
};

/// A steady stretch of a scene: drawn, then the engine alone (update plus draw list, no GL).
void steady(const std::string& name, support::HeadlessGame& game, Meter& meter, int frames = 120) {
    meter.start();
    game.frames(frames);
    meter.stop();
    eng::DrawList list;
    std::vector<double> engineMs;
    for (int i = 0; i < frames; ++i) {
        const auto t = Clock::now();
        game.frames(1);
        game.engine().draw(list);
        engineMs.push_back(msSince(t));
    }
    std::vector<double> gl, whole, own, cpu, redrawn;
    int calls = 0;
    std::size_t records = 0;
    for (const Sample& s : meter.samples()) {
        gl.push_back(s.gl);
        own.push_back(s.update + s.list + s.submit);
        cpu.push_back(s.ownCpu);
        whole.push_back(s.update + s.list + s.gl);
        redrawn.push_back(s.redrawn * 100);
        calls = std::max(calls, s.calls);
        records = std::max(records, s.records);
    }
    report(name + ".update_and_list.median", median(engineMs), "ms");
    report(name + ".update_and_list.max", *std::max_element(engineMs.begin(), engineMs.end()), "ms");
    report(name + ".gl.median", median(gl), "ms");
    report(name + ".frame.max", *std::max_element(whole.begin(), whole.end()), "ms");
    report(name + ".own_work.max", *std::max_element(own.begin(), own.end()), "ms");
    report(name + ".own_cpu.max", *std::max_element(cpu.begin(), cpu.end()), "ms");
    report(name + ".draw_calls.max", calls, "calls");
    report(name + ".records.max", static_cast<double>(records), "records");
    report(name + ".redrawn.median", median(redrawn), "%");
    report(name + ".redrawn.max", *std::max_element(redrawn.begin(), redrawn.end()), "%");
}

/// Writes each frame of a stretch to the file VQ_BENCH_FRAMES names, if it is set.
void writeFrames(const std::string& name, const std::vector<Sample>& samples) {
    static std::FILE* out = [] {
        const char* file = std::getenv("VQ_BENCH_FRAMES");
        std::FILE* f = file && *file ? std::fopen(file, "w") : nullptr;
        if (f) std::fprintf(f, "stretch frame update list submit gl own_cpu kind rects redrawn calls records\n");
        return f;
    }();
    if (!out) return;
    static const char* const kinds[] = {"unchanged", "partial", "whole"};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        std::fprintf(out, "%s %zu %.3f %.3f %.3f %.3f %.3f %s %d %.1f %d %zu\n", name.c_str(), i, s.update, s.list,
                     s.submit, s.gl, s.ownCpu, kinds[s.kind], s.rects, s.redrawn * 100, s.calls, s.records);
    }
    std::fflush(out);
}

/// Whether VQ_BENCH_ONLY leaves this part in.
bool wanted(const std::string& name) {
    const char* only = std::getenv("VQ_BENCH_ONLY");
    return !only || !*only || name == only;
}

/// The largest frame after the first of a stretch, and the first.
void frameLimits(const std::string& name, const std::vector<Sample>& samples) {
    if (samples.empty()) return;
    writeFrames(name, samples);
    const Sample& first = samples.front();
    report(name + ".first_frame.update", first.update, "ms");
    report(name + ".first_frame.submit", first.submit, "ms");
    report(name + ".first_frame.gl", first.gl, "ms");
    double worst = 0, worstOwn = 0, worstCpu = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        worst = std::max(worst, samples[i].update + samples[i].list + samples[i].gl);
        worstOwn = std::max(worstOwn, samples[i].update + samples[i].list + samples[i].submit);
        worstCpu = std::max(worstCpu, samples[i].ownCpu);
    }
    report(name + ".later_frame.max", worst, "ms");
    report(name + ".later_frame.own_work.max", worstOwn, "ms");
    report(name + ".later_frame.own_cpu.max", worstCpu, "ms");
    report(name + ".resident", static_cast<double>(statusKb("VmRSS")) / 1024.0, "MB");
    int calls = 0;
    for (const Sample& s : samples) calls = std::max(calls, s.calls);
    report(name + ".draw_calls.max", calls, "calls");
}

/// Opens a scene as the driver's `open` does (walk-in, or a contest slot) and times it to its
/// first drawn frame.
void openScene(const std::string& name, support::HeadlessGame& game, Meter& meter, int code, int contestSlot = 0) {
    meter.start();
    const auto t = Clock::now();
    scene_run::openScene(game, code, contestSlot);
    game.frames(1);
    report(name + ".scene_change", msSince(t), "ms");
}

}  // namespace

int main() {
    // Launch: the same work as the desktop's main, to the first frame drawn.
    support::HeadlessGame::Options options;
    options.returning = true;
    support::HeadlessGame game(options);
    if (!game.started()) {
        std::fprintf(stderr, "the game did not start: %s\n", game.error().c_str());
        return 1;
    }
    Meter meter(game);
    meter.start();
    game.frames(1);
    report("launch.first_frame", msSinceProcessStart(), "ms");
    game.frames(240);
    meter.stop();
    frameLimits("launch", meter.samples());

    // The map and the dressing room.
    openScene("map", game, meter, app::kMap);
    game.frames(120);
    meter.stop();
    frameLimits("map", meter.samples());
    steady("map", game, meter);

    openScene("dressup", game, meter, app::kDressup);
    game.frames(120);
    meter.stop();
    frameLimits("dressup", meter.samples());
    steady("dressup", game, meter);

    // Every kitchen: opened, played by the touch bot to its decoration (timed without drawing, for
    // the bot's pace), then decorated with all it offers and drawn.
    for (const scene_run::Kitchen& k : scene_run::kitchens()) {
        const std::string name = k.name;
        if (!wanted(name)) continue;
        openScene(name, game, meter, k.code);
        game.frames(60);
        meter.stop();
        frameLimits(name + ".opening", meter.samples());

        const double gameStart = game.engine().time();
        const auto t = Clock::now();
        const support::TouchBot::Outcome played = support::TouchBot(game).cook();
        const double wall = msSince(t) / 1000.0;
        if (!played.reached) {
            std::fprintf(stderr, "%s: the bot did not reach decoration: %s\n", k.name, played.why.c_str());
            continue;
        }
        report(name + ".bot_pace", (game.engine().time() - gameStart) / wall, "x");

        // Drawn from the bot's last move on, as in play: the decoration's entry and every item.
        meter.start();
        game.seconds(3);
        scene_run::decorateAll(game);
        meter.stop();
        frameLimits(name + ".decorating", meter.samples());
        steady(name + ".decorated", game, meter);
    }

    // The contest: a cake of six categories handed back for judging, voted on by touch, to the
    // podium with its three creations and fireworks.
    if (wanted("contest")) {
        meter.start();
        const auto t = Clock::now();
        const contest::ContestView* view = scene_run::openContest(game);
        report("contest.scene_change", msSince(t), "ms");
        const bool podium = scene_run::judgeToThePodium(game, view);
        meter.stop();
        frameLimits("contest.judging", meter.samples());
        if (podium)
            steady("contest.podium", game, meter);
        else
            std::fprintf(stderr, "contest: the podium was not reached\n");
    }

    report("memory.peak_resident", static_cast<double>(statusKb("VmHWM")) / 1024.0, "MB");
    report("memory.resident", static_cast<double>(statusKb("VmRSS")) / 1024.0, "MB");
    return 0;
}
