// Drawing a busy frame with the game's renderer against a bare GL loop that draws the very same
// quads with the least code possible, in the same run on the same offscreen context. The
// renderer's cost over the bare loop is what batching, clipping, texture lookups, comparing each
// frame with the last and copying it to the drawable add. Both draw the same minute of frames of
// 2,000 moving sprites in turn; a second scene moves only 20 of its 2,000, which the renderer
// redraws in part.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "platform/gl_renderer.h"
#include "platform/picture.h"
#include "platform/window.h"

namespace {

constexpr int kWidth = 1136, kHeight = 640;

constexpr int kFrames = 60;

/// A second of frames of 2,000 sprites, `moving` of them moving, drawn in turn.
struct Frames {
    std::vector<eng::DrawList> lists;
    std::size_t next = 0;
    const eng::DrawList& nextFrame() { return lists[next++ % lists.size()]; }
};

/// The offscreen context, a picture to draw, and a frame of 2,000 moving sprites; a second of
/// such frames, and a second of frames of which only 20 sprites move.
struct World {
    std::unique_ptr<desktop::Window> window;
    eng::Textures textures;
    eng::Images images{textures};
    eng::Engine engine{{kWidth, kHeight}};
    std::unique_ptr<desktop::GlRenderer> renderer;
    eng::DrawList list;
    Frames allMoving, twentyMoving;

    World() {
        std::string error;
        desktop::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = true;
        o.vsync = false;
        window = desktop::Window::open(o, &error);
        if (!window) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            return;
        }
        const std::string file = "/tmp/vq_bench_piece.png";
        desktop::Picture picture{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200)};
        desktop::savePng(picture, file, &error);
        images.add("Piece.png", {40, 40}, file, 64, 64);

        engine.runScene(sprites(2000));
        renderer = std::make_unique<desktop::GlRenderer>(textures);
        renderer->resize(window->drawableWidth(), window->drawableHeight(), engine.visibleSize());
        engine.frame(1.0 / 60);
        engine.draw(list);
        renderer->draw(list);  // uploads the picture
        glFinish();
        record(engine, allMoving);
        eng::Engine few{{kWidth, kHeight}};
        few.runScene(sprites(20));
        record(few, twentyMoving);
    }

    std::unique_ptr<eng::Scene> sprites(int moving) {
        auto scene = std::make_unique<eng::Scene>(eng::Size{kWidth, kHeight});
        for (int i = 0; i < 2000; ++i) {
            auto& s = scene->add(eng::make<eng::Sprite>(images, "Piece.png"));
            s.setPosition(static_cast<float>(i % 50) * 22.0f + 20, static_cast<float>(i / 50) * 15.0f + 20);
            if (i % (2000 / moving) == 0)
                s.run(eng::repeatForever(eng::sequence(eng::moveBy(0.5, {10, 5}), eng::moveBy(0.5, {-10, -5}))));
        }
        return scene;
    }

    static void record(eng::Engine& e, Frames& into) {
        for (int f = 0; f < kFrames; ++f) {
            e.frame(1.0 / 60);
            e.draw(into.lists.emplace_back());
        }
    }
};

World& world() {
    static World w;
    return w;
}

/// The least GL that draws the frame's quads: one program, one buffer, one call.
struct BareLoop {
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0, texture = 0;
    std::vector<float> vertices;

    BareLoop() {
        const char* vs =
            "#version 300 es\nlayout(location=0) in vec2 p; layout(location=1) in vec2 t;"
            "layout(location=2) in vec4 c; out vec2 uv; out vec4 k; uniform vec2 v;"
            "void main(){ uv=t; k=c; gl_Position=vec4(p/v*2.0-1.0,0.0,1.0); }";
        const char* fs =
            "#version 300 es\nprecision mediump float; in vec2 uv; in vec4 k; uniform sampler2D s;"
            "out vec4 o; void main(){ o=texture(s,uv)*k; }";
        auto shader = [](GLenum kind, const char* src) {
            GLuint id = glCreateShader(kind);
            glShaderSource(id, 1, &src, nullptr);
            glCompileShader(id);
            return id;
        };
        program = glCreateProgram();
        glAttachShader(program, shader(GL_VERTEX_SHADER, vs));
        glAttachShader(program, shader(GL_FRAGMENT_SHADER, fs));
        glLinkProgram(program);
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        std::vector<GLuint> indices;
        for (GLuint q = 0; q < 2000; ++q)
            for (GLuint i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
        std::vector<std::uint8_t> pixels(64 * 64 * 4, 200);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glBindVertexArray(0);
    }

    void draw(const eng::DrawList& list) {
        vertices.clear();
        for (const eng::DrawRecord& r : list.records)
            for (int c = 0; c < 4; ++c) {
                const auto& p = r.corners[static_cast<std::size_t>(c)];
                const auto& t = r.uv[static_cast<std::size_t>(c)];
                vertices.insert(vertices.end(), {p.x, p.y, t.x, t.y, r.color.r / 255.f, r.color.g / 255.f,
                                                 r.color.b / 255.f, r.color.a / 255.f});
            }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program);
        glUniform2f(glGetUniformLocation(program, "v"), kWidth, kHeight);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.records.size() * 6), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }
};

/// The renderer as the window's loop uses it: the frame drawn, then presented.
void drawWithRenderer(benchmark::State& state, Frames& frames, bool present = true, bool inWindow = false) {
    World& w = world();
    if (!w.renderer) return state.SkipWithError("no GL context");
    w.renderer->drawInWindow(inWindow);
    double redrawn = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): never read
        w.renderer->draw(frames.nextFrame());
        if (present) w.renderer->present();
        glFinish();
        redrawn += static_cast<double>(w.renderer->frameStats().pixels) / (kWidth * kHeight);
    }
    state.counters["drawCalls"] = w.renderer->drawCalls();
    state.counters["quads"] = static_cast<double>(w.list.records.size());
    state.counters["redrawn"] = redrawn / static_cast<double>(state.iterations());
}

void drawBare(benchmark::State& state, Frames& frames) {
    World& w = world();
    if (!w.renderer) return state.SkipWithError("no GL context");
    static BareLoop bare;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): never read
        bare.draw(frames.nextFrame());
        glFinish();
    }
    state.counters["quads"] = static_cast<double>(w.list.records.size());
}

void RendererDraw(benchmark::State& state) { drawWithRenderer(state, world().allMoving); }
void BareGlDraw(benchmark::State& state) { drawBare(state, world().allMoving); }
void RendererDrawNotPresented(benchmark::State& state) { drawWithRenderer(state, world().allMoving, false); }
/// Kept in the drawable itself, as on a window that keeps its framebuffer (software GL under X).
void RendererDrawInWindow(benchmark::State& state) { drawWithRenderer(state, world().allMoving, true, true); }
void RendererDrawTwentyMoving(benchmark::State& state) { drawWithRenderer(state, world().twentyMoving); }
void BareGlDrawTwentyMoving(benchmark::State& state) { drawBare(state, world().twentyMoving); }

void UpdateDrawListAndRender(benchmark::State& state) {
    World& w = world();
    if (!w.renderer) return state.SkipWithError("no GL context");
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): never read
        w.engine.frame(1.0 / 60);
        w.engine.draw(w.list);
        w.renderer->draw(w.list);
        w.renderer->present();
        glFinish();
    }
}

// Interleaved, so that a busy machine slows both the same way.
BENCHMARK(RendererDraw)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BareGlDraw)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RendererDrawNotPresented)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(RendererDrawInWindow)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(RendererDrawTwentyMoving)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BareGlDrawTwentyMoving)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(UpdateDrawListAndRender)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
