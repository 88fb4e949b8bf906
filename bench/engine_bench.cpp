// How long one frame of a busy scene takes the engine: stepping timers and actions, then building
// the draw list. 2,000 sprites each run a moving, turning, fading loop.
#include <benchmark/benchmark.h>

#include "engine/action.h"
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/sprite.h"

namespace {

struct BusyScene {
    eng::Textures textures;
    eng::Images images{textures};
    eng::Engine engine{{1136, 640}};

    // Sprites share eight images and fill a grid 50 wide: i = 57 takes Piece_1.png and sits at
    // (154, 15), column 7 of row 1.
    explicit BusyScene(int sprites) {
        for (int i = 0; i < 8; ++i) images.add("Piece_" + std::to_string(i) + ".png", {48, 48}, "piece.png", 96, 96);
        auto scene = std::make_unique<eng::Scene>(eng::Size{1136, 640});
        auto& layer = scene->add(std::make_unique<eng::Layer>(eng::Size{1136, 640}));
        for (int i = 0; i < sprites; ++i) {
            auto& s = layer.add(eng::make<eng::Sprite>(images, "Piece_" + std::to_string(i % 8) + ".png"), i % 5);
            s.setPosition(static_cast<float>(i % 50) * 22.0f, static_cast<float>(i / 50) * 15.0f);
            // The second half undoes the first's move and turn, so a sprite is back in place after
            // one second and does not drift however many iterations run.
            s.run(eng::repeatForever(eng::sequence(
                eng::together(eng::moveBy(0.5, {10, 5}), eng::rotateBy(0.5, 30), eng::fadeTo(0.5, 128)),
                eng::together(eng::moveBy(0.5, {-10, -5}), eng::rotateBy(0.5, -30), eng::fadeTo(0.5, 255)))));
            // One sprite in ten gets a timer, 200 of 2,000; the empty callback leaves just the
            // engine's timer handling to measure.
            if (i % 10 == 0)
                s.schedule(
                    "tick", [] {}, 0.25f);
        }
        engine.runScene(std::move(scene));
    }
};

void UpdateAndDrawList(benchmark::State& state) {
    BusyScene busy(static_cast<int>(state.range(0)));
    eng::DrawList list;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): never read
        // The step is fixed, so sixty iterations advance one second of game time at any machine
        // speed; building the scene stays outside the timed loop.
        busy.engine.frame(1.0 / 60);
        busy.engine.draw(list);
        benchmark::DoNotOptimize(list.records.data());
    }
    state.counters["records"] = static_cast<double>(list.records.size());
}
BENCHMARK(UpdateAndDrawList)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
