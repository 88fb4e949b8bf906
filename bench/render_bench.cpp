// Drawing a busy frame with the game's renderer against a bare GL loop that draws the very same
// quads with the least code possible, in the same run on the same offscreen context. The
// renderer's cost over the bare loop is what batching, clipping and texture lookups add.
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

/// The offscreen context, a picture to draw, and a frame of 2,000 moving sprites.
struct World {
    std::unique_ptr<desktop::Window> window;
    eng::Textures textures;
    eng::Images images{textures};
    eng::Engine engine{{kWidth, kHeight}};
    std::unique_ptr<desktop::GlRenderer> renderer;
    eng::DrawList list;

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

        auto scene = std::make_unique<eng::Scene>(eng::Size{kWidth, kHeight});
        for (int i = 0; i < 2000; ++i) {
            auto& s = scene->add(eng::make<eng::Sprite>(images, "Piece.png"));
            s.setPosition(static_cast<float>(i % 50) * 22.0f + 20, static_cast<float>(i / 50) * 15.0f + 20);
            s.run(eng::repeatForever(eng::sequence(eng::moveBy(0.5, {10, 5}), eng::moveBy(0.5, {-10, -5}))));
        }
        engine.runScene(std::move(scene));
        renderer = std::make_unique<desktop::GlRenderer>(textures);
        renderer->resize(window->drawableWidth(), window->drawableHeight(), engine.visibleSize());
        engine.frame(1.0 / 60);
        engine.draw(list);
        renderer->draw(list);  // uploads the picture
        glFinish();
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

void RendererDraw(benchmark::State& state) {
    World& w = world();
    if (!w.renderer) return state.SkipWithError("no GL context");
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): never read
        w.renderer->draw(w.list);
        glFinish();
    }
    state.counters["drawCalls"] = w.renderer->drawCalls();
    state.counters["quads"] = static_cast<double>(w.list.records.size());
}

void BareGlDraw(benchmark::State& state) {
    World& w = world();
    if (!w.renderer) return state.SkipWithError("no GL context");
    static BareLoop bare;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): never read
        bare.draw(w.list);
        glFinish();
    }
    state.counters["quads"] = static_cast<double>(w.list.records.size());
}

void UpdateDrawListAndRender(benchmark::State& state) {
    World& w = world();
    if (!w.renderer) return state.SkipWithError("no GL context");
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): never read
        w.engine.frame(1.0 / 60);
        w.engine.draw(w.list);
        w.renderer->draw(w.list);
        glFinish();
    }
}

// Interleaved, so that a busy machine slows both the same way.
BENCHMARK(RendererDraw)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BareGlDraw)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(UpdateDrawListAndRender)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
