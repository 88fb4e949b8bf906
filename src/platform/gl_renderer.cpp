#include "gl_renderer.h"

#include <GLES3/gl3.h>
#include <SDL_image.h>
#include <malloc.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace desktop {

namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 visible;
out vec2 texel;
out vec4 tint;
void main() {
    texel = uv;
    tint = color;
    gl_Position = vec4(position / visible * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture and colour are both premultiplied, so their product is too.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 texel;
in vec4 tint;
out vec4 fragment;
void main() {
    fragment = texture(picture, texel) * tint;
}
)";

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

GLuint link(const char* vertex, const char* fragment) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader does not link: ") + log);
    }
    return program;
}

constexpr int kReturnedFrom = 256 * 1024;
/// How long a frame spends uploading pictures decoded ahead of being seen.
constexpr std::chrono::milliseconds kUploadsAFrame{3};
/// What the decoding of pictures may hold at once, beside what is uploaded: a new scene's pictures
/// decode side by side within the first allowance; those decoded ahead of being seen wait for
/// their upload within the second, so that a scene with many out of view does not pile them up.
constexpr std::size_t kDecodingAllowance = 96u << 20;
constexpr std::size_t kAheadAllowance = 40u << 20;
/// The largest scale at which a picture is shown at full sharpness: a kitchen's zoom (up to 1.4)
/// shows the picture a little soft on a window of less than twice the design's size.
constexpr float kSharpUpTo = 1.0f;

const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

/// A quad that leaves every pixel as it was: clear (its premultiplied colour all zero, which an
/// additive glow is not) or of no area (a popup scaled to nothing). Its picture need not even be
/// loaded yet.
bool drawsNothing(const eng::DrawRecord& rec) {
    if (rec.color.r == 0 && rec.color.g == 0 && rec.color.b == 0 && rec.color.a == 0) return true;
    const auto cross = [](eng::Vec2 o, eng::Vec2 a, eng::Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    const auto& c = rec.corners;
    return cross(c[0], c[1], c[2]) == 0 && cross(c[0], c[2], c[3]) == 0;
}

/// How many of its finest levels a picture of `density` pixels per design unit can do without on
/// a window that needs `needed`.
std::size_t finerThanNeeded(float density, std::size_t levels, float needed) {
    std::size_t k = 0;
    while (density > 0 && k + 1 < levels && density / 2 >= needed) {
        density /= 2;
        ++k;
    }
    return k;
}

/// The box of a quad's corners.
eng::Rect boundsOf(const eng::DrawRecord& rec) {
    float x0 = rec.corners[0].x, x1 = x0, y0 = rec.corners[0].y, y1 = y0;
    for (const eng::Vec2& c : rec.corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

/// The next smaller mipmap level: each pixel the mean of the (up to) four below it. Averaging
/// premultiplied pixels is right for blending.
Picture halve(const Picture& p) {
    Picture out;
    out.width = std::max(p.width / 2, 1);
    out.height = std::max(p.height / 2, 1);
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    const auto at = [&](int x, int y) {
        return p.pixels.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
    };
    std::uint8_t* o = out.pixels.data();
    for (int y = 0; y < out.height; ++y) {
        const int y0 = std::min(2 * y, p.height - 1), y1 = std::min(2 * y + 1, p.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, p.width - 1), x1 = std::min(2 * x + 1, p.width - 1);
            const std::uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
            for (int k = 0; k < 4; ++k) *o++ = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return out;
}

/// How many mipmap levels a picture of this size has, down to 1 x 1.
std::size_t levelCount(int width, int height) {
    std::size_t n = 1;
    for (; width > 1 || height > 1; ++n) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    return n;
}

/// Atlas pages: pictures shown at most kInPageUpTo pixels either way share pages of kPageWidth x
/// kPageHeight pixels. Each lies in a cell aligned to kCellStep pixels and padded by as many, into which its
/// edge pixels are drawn out: each of the page's kPageLevels levels then holds the cell's own
/// levels exactly, and sampling at a picture's edge finds its own edge, as in a texture of its own.
constexpr int kPageWidth = 2048;
constexpr int kPageHeight = 1024;
constexpr int kPageLevels = 4;
constexpr int kCellStep = 1 << (kPageLevels - 1);
constexpr int kInPageUpTo = 512;

int roundUp(int value, int step) { return (value + step - 1) / step * step; }

/// The levels of the atlas cell that holds `p`.
std::vector<Picture> cellLevels(const Picture& p) {
    Picture cell;
    cell.width = roundUp(p.width + 2 * kCellStep, kCellStep);
    cell.height = roundUp(p.height + 2 * kCellStep, kCellStep);
    cell.pixels.resize(static_cast<std::size_t>(cell.width) * static_cast<std::size_t>(cell.height) * 4);
    const auto rowOf = [](int width, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
    };
    for (int y = 0; y < cell.height; ++y) {
        std::uint8_t* row = cell.pixels.data() + rowOf(cell.width, y);
        const std::uint8_t* first = p.pixels.data() + rowOf(p.width, std::clamp(y - kCellStep, 0, p.height - 1));
        const std::uint8_t* last = first + static_cast<std::size_t>(p.width - 1) * 4;
        for (int x = 0; x < kCellStep; ++x) std::copy_n(first, 4, row + x * 4);
        std::copy_n(first, static_cast<std::size_t>(p.width) * 4, row + kCellStep * 4);
        for (int x = kCellStep + p.width; x < cell.width; ++x) std::copy_n(last, 4, row + x * 4);
    }
    std::vector<Picture> levels;
    levels.push_back(std::move(cell));
    while (levels.size() < kPageLevels) levels.push_back(halve(levels.back()));
    return levels;
}

/// The pixels of `p` that are not all clear (colour and alpha zero), as x0 y0 x1 y1, x1 and y1
/// not included; all zero if every pixel is clear. Read from the edges inwards, so that it looks at
/// the clear margins and little more: a picture is decoded while a scene waits for it.
void drawnBounds(const Picture& p, int (&drawn)[4]) {
    drawn[0] = drawn[1] = drawn[2] = drawn[3] = 0;
    const std::size_t width = static_cast<std::size_t>(p.width);
    auto clear = [&](int x, int y) {
        std::uint32_t v = 0;
        std::memcpy(&v, p.pixels.data() + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4, 4);
        return v == 0;
    };
    auto rowClear = [&](int y) {
        for (int x = 0; x < p.width; ++x)
            if (!clear(x, y)) return false;
        return true;
    };
    int y0 = 0;
    while (y0 < p.height && rowClear(y0)) ++y0;
    if (y0 == p.height) return;
    int y1 = p.height;
    while (rowClear(y1 - 1)) --y1;
    int x0 = p.width, x1 = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < x0; ++x)
            if (!clear(x, y)) {
                x0 = x;
                break;
            }
        for (int x = p.width - 1; x >= x1; --x)
            if (!clear(x, y)) {
                x1 = x + 1;
                break;
            }
    }
    drawn[0] = x0;
    drawn[1] = y0;
    drawn[2] = x1;
    drawn[3] = y1;
}

using Box = GlRenderer::Box;

/// Where two boxes overlap: empty if they do not.
Box meet(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

/// The least box that holds both.
Box join(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool meetsOrAdjoins(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

std::uint64_t hashOf(const void* data, std::size_t bytes) {
    // FNV-1a, a word at a time.
    std::uint64_t h = 14695981039346656037ull;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
        std::uint32_t w = 0;
        std::memcpy(&w, p + i, 4);
        h = (h ^ w) * 1099511628211ull;
    }
    return h;
}

/// Changes between two frames found by more steps than this are drawn whole.
constexpr int kMostEdits = 320;
/// Changed pixels are redrawn in at most this many rectangles.
constexpr std::size_t kMostRects = 8;
/// A run of quads is split where its scissor would grow by more pixels than this beyond the
/// quads' own.
constexpr std::int64_t kMostWasted = 128 * 128;

/// The colour pixels of a framebuffer, row 0 at the top.
Picture readFrom(unsigned framebuffer, int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    const std::size_t row = static_cast<std::size_t>(p.width) * 4;
    std::vector<std::uint8_t> upsideDown(row * static_cast<std::size_t>(p.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    // GL counts rows from the bottom; pictures from the top.
    p.pixels.resize(upsideDown.size());
    for (int y = 0; y < p.height; ++y)
        std::copy_n(upsideDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(p.height - 1 - y)),
                    row, p.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return p;
}

}  // namespace

std::optional<GlRenderer::Levels> GlRenderer::load(const std::string& file, float density, float needed,
                                                   std::string* error) {
    std::optional<Picture> top = decodePremultiplied(file, error);
    if (!top) return std::nullopt;
    // Pictures are drawn for screens of twice this window's density and more; the levels finer
    // than the window shows at a scale of kSharpUpTo are left out, which quarters the memory and
    // the copying of each.
    const std::size_t finer = finerThanNeeded(density, levelCount(top->width, top->height), needed);
    for (std::size_t k = 0; k < finer; ++k) top = halve(*top);
    Levels out;
    out.reduced = finer > 0;
    out.width = top->width;
    out.height = top->height;
    drawnBounds(*top, out.drawn);
    if (std::max(top->width, top->height) <= kInPageUpTo) {
        out.cell = true;
        out.levels = cellLevels(*top);
        return out;
    }
    out.levels.push_back(std::move(*top));
    while (out.levels.back().width > 1 || out.levels.back().height > 1) out.levels.push_back(halve(out.levels.back()));
    return out;
}

std::size_t GlRenderer::bytesOf(const std::optional<Levels>& levels) {
    std::size_t bytes = 0;
    if (levels)
        for (const Picture& p : levels->levels) bytes += p.pixels.size();
    return bytes;
}

GlRenderer::GlRenderer(eng::Textures& textures) : textures_(textures) {
    // Decoded pictures are large, short-lived and freed on another thread than the one that made
    // them; left to the allocator's sliding threshold they stay in its per-thread pools after use
    // and the game's resident memory only grows. From this size they go back to the system.
    mallopt(M_MMAP_THRESHOLD, kReturnedFrom);
    // SDL_image sets up its decoders lazily, which is not safe from several threads at once.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    program_ = link(kVertexShader, kFragmentShader);
    glUseProgram(program_);
    visibleLocation_ = glGetUniformLocation(program_, "visible");
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glGenBuffers(1, &partialIbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), byteOffset(offsetof(Vertex, r)));

    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    mapping_ =
        ViewMapping::fit({static_cast<float>(viewport[2]), static_cast<float>(viewport[3])}, viewport[2], viewport[3]);
    needed_ = mapping_.pixelsPerUnitY() * kSharpUpTo;
}

GlRenderer::~GlRenderer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    workAvailable_.notify_all();
    for (std::thread& t : workers_) t.join();
    for (Resident& r : resident_)
        if (r.name && r.page < 0) glDeleteTextures(1, &r.name);
    for (Page& page : pages_)
        if (page.name) glDeleteTextures(1, &page.name);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &partialIbo_);
    for (unsigned* fb : {&frameBuffer_, &checkBuffer_})
        if (*fb) glDeleteFramebuffers(1, fb);
    for (unsigned* texture : {&frameColour_, &checkColour_})
        if (*texture) glDeleteTextures(1, texture);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void GlRenderer::resize(int drawableWidth, int drawableHeight, eng::Size visible) {
    const float before = mapping_.pixelsPerUnitY();
    const ViewMapping old = mapping_;
    mapping_ = ViewMapping::fit(visible, drawableWidth, drawableHeight);
    if (mapping_.visible.w != old.visible.w || mapping_.visible.h != old.visible.h ||
        mapping_.drawableWidth != old.drawableWidth || mapping_.drawableHeight != old.drawableHeight ||
        mapping_.viewX != old.viewX || mapping_.viewY != old.viewY || mapping_.viewWidth != old.viewWidth ||
        mapping_.viewHeight != old.viewHeight)
        invalidate();
    needed_ = mapping_.pixelsPerUnitY() * kSharpUpTo;
    // A larger window may want the finer levels that were left out: those pictures load again.
    if (mapping_.pixelsPerUnitY() > before)
        for (std::size_t id = 0; id < resident_.size(); ++id)
            if (resident_[id].reduced) freeTexture(static_cast<eng::TextureId>(id));
}

void GlRenderer::upload(Resident& r, int width, int height, const std::uint8_t* pixels, bool mipmaps) {
    const bool fresh = r.name == 0;
    ++r.generation;
    if (fresh) glGenTextures(1, &r.name);
    glBindTexture(GL_TEXTURE_2D, r.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!fresh && !mipmaps && r.width == width && r.height == height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    r.width = width;
    r.height = height;
    r.drawn[0] = r.drawn[1] = 0;
    r.drawn[2] = width;
    r.drawn[3] = height;
    r.margins = false;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlRenderer::uploadLevels(Resident& r, const Levels& levels) {
    r.reduced = levels.reduced;
    ++r.generation;
    std::copy_n(levels.drawn, 4, r.drawn);
    r.margins =
        levels.drawn[0] > 0 || levels.drawn[1] > 0 || levels.drawn[2] < levels.width || levels.drawn[3] < levels.height;
    r.levels = levels.cell ? kPageLevels : static_cast<int>(levels.levels.size());
    if (levels.cell) {
        placeInPage(r, levels);
        return;
    }
    // Storage made for the whole chain at once: given level by level, the driver may guess
    // the chain wrong, keep each level apart and copy them together at the first draw.
    ++uploads_;
    if (r.name) glDeleteTextures(1, &r.name);
    glGenTextures(1, &r.name);
    glBindTexture(GL_TEXTURE_2D, r.name);
    glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(levels.levels.size()), GL_RGBA8, levels.width, levels.height);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t level = 0; level < levels.levels.size(); ++level) {
        const Picture& p = levels.levels[level];
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        p.pixels.data());
    }
    r.width = levels.width;
    r.height = levels.height;
    r.uv = {0, 0, 1, 1};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.levels.size() - 1));
}

std::size_t GlRenderer::newPage() {
    const auto at = static_cast<std::size_t>(
        std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return !p.name; }) - pages_.begin());
    if (at == pages_.size()) pages_.emplace_back();
    Page& page = pages_[at];
    glGenTextures(1, &page.name);
    glBindTexture(GL_TEXTURE_2D, page.name);
    glTexStorage2D(GL_TEXTURE_2D, kPageLevels, GL_RGBA8, kPageWidth, kPageHeight);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kPageLevels - 1);
    return at;
}

void GlRenderer::placeInPage(Resident& r, const Levels& levels) {
    const int w = levels.levels.front().width, h = levels.levels.front().height;
    const auto takeCell = [&](Page& page) -> std::optional<Cell> {
        for (auto it = page.spare.begin(); it != page.spare.end(); ++it) {
            if (it->w < w || it->h < h) continue;
            const Cell cell = *it;
            page.spare.erase(it);
            return cell;
        }
        if (page.shelfX + w > kPageWidth) {
            page.shelfY += page.shelfHeight;
            page.shelfX = page.shelfHeight = 0;
        }
        if (page.shelfY + h > kPageHeight) return std::nullopt;
        const Cell cell{page.shelfX, page.shelfY, w, h};
        page.shelfX += w;
        page.shelfHeight = std::max(page.shelfHeight, h);
        return cell;
    };
    std::optional<Cell> cell;
    std::size_t at = 0;
    for (; at < pages_.size() && !cell; ++at)
        if (pages_[at].name && static_cast<int>(at) != sparePage_) cell = takeCell(pages_[at]);
    if (cell) {
        --at;
    } else {
        if (sparePage_ >= 0) {
            at = static_cast<std::size_t>(sparePage_);
            sparePage_ = -1;
        } else {
            at = newPage();
        }
        cell = takeCell(pages_[at]);
    }
    ++uploads_;
    Page& page = pages_[at];
    ++page.users;
    glBindTexture(GL_TEXTURE_2D, page.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t level = 0; level < levels.levels.size(); ++level) {
        const Picture& p = levels.levels[level];
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), cell->x >> level, cell->y >> level, p.width, p.height,
                        GL_RGBA, GL_UNSIGNED_BYTE, p.pixels.data());
    }
    r.name = page.name;
    r.page = static_cast<int>(at);
    r.cell = *cell;
    r.width = levels.width;
    r.height = levels.height;
    constexpr float width = kPageWidth, height = kPageHeight;
    r.uv = {static_cast<float>(cell->x + kCellStep) / width, static_cast<float>(cell->y + kCellStep) / height,
            static_cast<float>(levels.width) / width, static_cast<float>(levels.height) / height};
}

void GlRenderer::freeTexture(eng::TextureId id) {
    if (id >= resident_.size()) return;
    Resident& r = resident_[id];
    if (r.page >= 0) {
        Page& page = pages_[static_cast<std::size_t>(r.page)];
        page.spare.push_back(r.cell);
        if (--page.users == 0) {
            if (sparePage_ < 0) {
                // Kept empty for the next picture that finds no room, rather than made again.
                const unsigned name = page.name;
                page = Page{};
                page.name = name;
                sparePage_ = r.page;
            } else {
                glDeleteTextures(1, &page.name);
                page = Page{};
            }
        }
    } else if (r.name) {
        glDeleteTextures(1, &r.name);
    }
    r.name = 0;
    r.page = -1;
    r.width = r.height = 0;
    r.reduced = false;
    r.margins = false;
    ++r.generation;
}

void GlRenderer::acceptDecoded(Decoded& d) {
    if (d.id >= resident_.size()) return;
    Resident& r = resident_[d.id];
    r.pending = false;
    if (!d.levels) {
        if (!r.failed) spdlog::warn("cannot read picture {}: {}", textures_.entry(d.id).file, d.error);
        r.failed = true;
        return;
    }
    // Released while it was being decoded: it is not wanted any more.
    if (!textures_.entry(d.id).wanted || r.name) return;
    uploadLevels(r, *d.levels);
}

void GlRenderer::takeDecoded(bool wait, eng::TextureId until) {
    std::vector<Decoded> ready;
    const auto takeAll = [&] {
        ready.swap(done_);
        doneBytes_ = 0;
    };
    if (!wait) {
        // Pictures decoded ahead of being seen: as many uploads as fit in a few milliseconds a
        // frame, the rest at the next.
        {
            std::lock_guard lock(mutex_);
            takeAll();
        }
        const auto start = std::chrono::steady_clock::now();
        std::size_t i = 0;
        for (; i < ready.size() && (i == 0 || std::chrono::steady_clock::now() - start < kUploadsAFrame); ++i)
            acceptDecoded(ready[i]);
        std::lock_guard lock(mutex_);
        for (std::size_t k = i; k < ready.size(); ++k) doneBytes_ += bytesOf(ready[k].levels);
        done_.insert(done_.begin(), std::make_move_iterator(ready.begin() + static_cast<std::ptrdiff_t>(i)),
                     std::make_move_iterator(ready.end()));
        workAvailable_.notify_all();
        return;
    }
    if (until == eng::kWhiteTexture) {
        // Everything asked for: what is decoded is uploaded while the rest decodes, which makes
        // room for the pictures still waiting for their turn.
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                workDone_.wait(lock, [&] { return !done_.empty() || (queue_.empty() && inFlight_ == 0); });
                if (done_.empty()) return;
                takeAll();
                workAvailable_.notify_all();
            }
            for (Decoded& d : ready) acceptDecoded(d);
            ready.clear();
        }
    }
    // One picture that this frame draws next: the others that it draws are uploaded as they come
    // in meanwhile, so that they do not pile up; those decoded ahead of being seen wait for the
    // frames' allowance.
    for (;;) {
        bool arrived = false;
        {
            std::unique_lock lock(mutex_);
            for (Wanted& w : queue_)
                if (w.id == until) w.urgent = true;
            workAvailable_.notify_all();
            const auto takeable = [&] {
                return std::find_if(done_.begin(), done_.end(),
                                    [&](const Decoded& d) { return d.urgent || d.id == until; });
            };
            workDone_.wait(lock, [&] { return takeable() != done_.end() || (queue_.empty() && inFlight_ == 0); });
            for (auto it = takeable(); it != done_.end(); it = takeable()) {
                arrived = arrived || it->id == until;
                doneBytes_ -= bytesOf(it->levels);
                ready.push_back(std::move(*it));
                done_.erase(it);
            }
            if (ready.empty()) return;
            workAvailable_.notify_all();
        }
        for (Decoded& d : ready) acceptDecoded(d);
        ready.clear();
        if (arrived || resident_[until].name || !resident_[until].pending) return;
    }
}

unsigned GlRenderer::bind(eng::TextureId id) {
    if (id >= textures_.size()) return 0;
    if (resident_.size() < textures_.size()) resident_.resize(textures_.size());
    const eng::Textures::Entry& e = textures_.entry(id);
    Resident& r = resident_[id];

    if (e.file.empty()) {
        if (r.name && r.version == e.version) return r.name;
        const std::size_t bytes = static_cast<std::size_t>(std::max(e.pixelWidth, 0)) * std::max(e.pixelHeight, 0) * 4;
        if (bytes == 0 || e.pixels.size() < bytes) return 0;
        upload(r, e.pixelWidth, e.pixelHeight, e.pixels.data(), false);
        r.version = e.version;
        return r.name;
    }

    if (r.name) return r.name;
    if (r.failed) return 0;
    if (r.pending) {
        takeDecoded(true, id);
        return r.name;
    }
    std::string error;
    const std::optional<Levels> levels = load(e.file, e.density, needed_.load(), &error);
    if (!levels) {
        spdlog::warn("cannot read picture {}: {}", e.file, error);
        r.failed = true;
        return 0;
    }
    uploadLevels(r, *levels);
    return r.name;
}

void GlRenderer::draw(const eng::DrawList& list) {
    uploads_ = 0;
    drawRecords(list);
    // A frame that uploaded nothing makes the spare page that the next new pictures may need, so
    // that a frame that has pictures to upload does not make one too.
    if (uploads_ == 0 && sparePage_ < 0 &&
        std::any_of(pages_.begin(), pages_.end(), [](const Page& p) { return p.name != 0; }))
        sparePage_ = static_cast<int>(newPage());
}

std::optional<std::array<float, 4>> GlRenderer::drawnPart(const eng::DrawRecord& rec, const Resident& r,
                                                          const std::array<eng::Vec2, 4>& at) {
    // Quads are parallelograms whose u runs along the first edge and v along the last; others
    // are taken whole.
    const auto& t = rec.uv;
    if (t[0].y != t[1].y || t[3].y != t[2].y || t[0].x != t[3].x || t[1].x != t[2].x) return std::nullopt;
    const float du = t[1].x - t[0].x, dv = t[3].y - t[0].y;
    const eng::Vec2 a{at[1].x - at[0].x, at[1].y - at[0].y}, b{at[3].x - at[0].x, at[3].y - at[0].y};
    const float area = a.x * b.y - a.y * b.x;
    if (du == 0 || dv == 0 || area == 0 || r.width <= 0 || r.height <= 0) return std::nullopt;
    if (std::fabs(at[0].x + at[2].x - at[1].x - at[3].x) > 0.01f ||
        std::fabs(at[0].y + at[2].y - at[1].y - at[3].y) > 0.01f)
        return std::nullopt;
    if (r.drawn[2] <= r.drawn[0]) return std::array<float, 4>{0, 0, 0, 0};
    // The finest level a pixel samples is about log2 of the texels a pixel spans (bounded
    // above here by the sampling's whole stretch); trilinear filtering reads the next level too,
    // a level more is kept in hand. A sample at level l reads pixels of the first level up to
    // 1.5 x 2^l away from it, so 2^(l+1) beyond the drawing everything sampled is clear.
    const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
    const float stretch =
        std::sqrt(du * du * w * w * (b.x * b.x + b.y * b.y) + dv * dv * h * h * (a.x * a.x + a.y * a.y)) /
        std::fabs(area);
    const int finest = stretch > 1 ? static_cast<int>(std::ceil(std::log2(stretch))) : 0;
    const int level = std::min(finest + 1, r.levels - 1);
    const float reach = static_cast<float>(2 << level);
    // The drawing with that reach around it, as fractions of the picture, and where the quad's s
    // (along u) and t (along v) meet it.
    const float u0 = (static_cast<float>(r.drawn[0]) - reach) / w, u1 = (static_cast<float>(r.drawn[2]) + reach) / w;
    const float v0 = (static_cast<float>(r.drawn[1]) - reach) / h, v1 = (static_cast<float>(r.drawn[3]) + reach) / h;
    const auto range = [](float from, float lo, float hi, float d) {
        const float p = (lo - from) / d, q = (hi - from) / d;
        return std::pair{std::clamp(std::min(p, q), 0.0f, 1.0f), std::clamp(std::max(p, q), 0.0f, 1.0f)};
    };
    const auto [s0, s1] = range(t[0].x, u0, u1, du);
    const auto [t0, t1] = range(t[0].y, v0, v1, dv);
    return std::array<float, 4>{s0, t0, s1, t1};
}

void GlRenderer::drawRecords(const eng::DrawList& list) {
    // A picture let go and asked for again since the last frame stays.
    for (eng::TextureId id : textures_.takeReleased())
        if (!textures_.entry(id).wanted) freeTexture(id);
    takeDecoded(false);

    // The pictures this frame shows for the first time (a new scene brings dozens) are decoded
    // side by side on the workers; below, each is uploaded as soon as it is ready. Those of quads
    // outside the view (or their clip), which show nothing yet, are decoded after them and
    // uploaded over the next frames, so that the frame does not wait for them.
    if (resident_.size() < textures_.size()) resident_.resize(textures_.size());
    const eng::Rect view{0, 0, mapping_.visible.w, mapping_.visible.h};
    const auto unseen = [&](const eng::DrawRecord& rec) {
        const eng::Rect box = boundsOf(rec);
        return !box.intersects(view) ||
               (rec.clip != 0 && rec.clip < list.clips.size() && !box.intersects(list.clips[rec.clip]));
    };
    const auto notLoaded = [&](eng::TextureId id) {
        return id < textures_.size() && !textures_.entry(id).file.empty() && !resident_[id].name;
    };
    std::vector<eng::TextureId> fresh, later;
    for (const eng::DrawRecord& rec : list.records) {
        if (drawsNothing(rec) || !notLoaded(rec.texture) || resident_[rec.texture].failed) continue;
        (unseen(rec) ? later : fresh).push_back(rec.texture);
    }
    // A single new picture is quicker read here than handed over; one already on its way is
    // hurried.
    if (fresh.size() > 1 || (fresh.size() == 1 && resident_[fresh.front()].pending)) queue(fresh, true);
    queue(later, false);
    queue(textures_.takeExpected(), false);

    // First resolve every texture (uploading as needed) and lay out the vertices of the whole
    // frame, so that it goes to the GPU in one buffer; records that draw nothing drop out, and so
    // do those wholly outside the view or their clip (a kitchen's room beyond a close-up), which
    // would otherwise split the batches.
    vertices_.clear();
    batches_.clear();
    drawn_.clear();
    hashes_.clear();
    boxes_.clear();
    const Box viewport{mapping_.viewX, mapping_.viewY, mapping_.viewX + mapping_.viewWidth,
                       mapping_.viewY + mapping_.viewHeight};
    const float toPixelsX = mapping_.pixelsPerUnitX(), toPixelsY = mapping_.pixelsPerUnitY();
    const auto lo = [](float v) { return static_cast<int>(std::floor(v)) - 1; };
    const auto hi = [](float v) { return static_cast<int>(std::ceil(v)) + 1; };
    for (const eng::DrawRecord& rec : list.records) {
        if (drawsNothing(rec) || unseen(rec)) continue;
        const unsigned texture = bind(rec.texture);
        if (!texture) continue;
        const Resident* r = rec.texture < resident_.size() ? &resident_[rec.texture] : nullptr;
        const eng::Rect uv = r ? r->uv : eng::Rect{0, 0, 1, 1};
        const std::uint16_t clip = rec.clip < list.clips.size() ? rec.clip : 0;
        Box clipBox = viewport;
        if (clip != 0) {
            const ViewMapping::PixelBox b = mapping_.toPixelBox(list.clips[clip]);
            clipBox = {b.x, b.y, b.x + b.w, b.y + b.h};
        }
        // The corners in pixels of the drawable.
        std::array<eng::Vec2, 4> at{};
        for (std::size_t k = 0; k < 4; ++k)
            at[k] = {static_cast<float>(mapping_.viewX) + rec.corners[k].x * toPixelsX,
                     static_cast<float>(mapping_.viewY) + rec.corners[k].y * toPixelsY};
        // Every pixel the quad's drawing may touch: the box in pixels of the part of the quad
        // that can sample anything but clear, a pixel wider all round for the rounding of its
        // edges, within its clip.
        Box box{};
        bool trimmed = false;
        if (const std::optional<std::array<float, 4>> part = r && r->margins ? drawnPart(rec, *r, at) : std::nullopt) {
            const auto& [s0, t0, s1, t1] = *part;
            if (s1 <= s0 || t1 <= t0) continue;  // all clear where it is sampled
            const eng::Vec2 a{at[1].x - at[0].x, at[1].y - at[0].y}, b{at[3].x - at[0].x, at[3].y - at[0].y};
            float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            bool first = true;
            for (const float sv : {s0, s1})
                for (const float tv : {t0, t1}) {
                    const float x = at[0].x + sv * a.x + tv * b.x, y = at[0].y + sv * a.y + tv * b.y;
                    x0 = first ? x : std::min(x0, x);
                    x1 = first ? x : std::max(x1, x);
                    y0 = first ? y : std::min(y0, y);
                    y1 = first ? y : std::max(y1, y);
                    first = false;
                }
            box = meet(Box{lo(x0), lo(y0), hi(x1), hi(y1)}, clipBox);
            trimmed = s0 > 0 || t0 > 0 || s1 < 1 || t1 < 1;
        } else {
            float x0 = at[0].x, x1 = x0, y0 = at[0].y, y1 = y0;
            for (const eng::Vec2& c : at) {
                x0 = std::min(x0, c.x);
                x1 = std::max(x1, c.x);
                y0 = std::min(y0, c.y);
                y1 = std::max(y1, c.y);
            }
            box = meet(Box{lo(x0), lo(y0), hi(x1), hi(y1)}, clipBox);
        }
        if (box.empty()) continue;  // nothing it draws is within its clip

        const std::size_t quad = vertices_.size() / 4;
        // A run shares its texture and clip; its scissor holds what its quads' drawings reach. A
        // quad far from the others starts a run of its own where some have clear margins, which
        // a scissor widened over both would no longer leave out.
        const auto wastes = [&](const Batch& run) {
            const std::int64_t grown = join(run.scissor, box).area() - run.scissor.area() - box.area();
            return (trimmed || run.trimmed) && grown > kMostWasted;
        };
        if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip ||
            wastes(batches_.back())) {
            batches_.push_back({texture, clip, clipBox, box, quad, 0, trimmed});
        } else {
            batches_.back().scissor = join(batches_.back().scissor, box);
            batches_.back().trimmed = batches_.back().trimmed || trimmed;
        }
        ++batches_.back().quads;
        Drawn d{};
        for (std::size_t k = 0; k < 4; ++k) {
            const Vertex v{rec.corners[k].x,
                           rec.corners[k].y,
                           uv.x + rec.uv[k].x * uv.w,
                           uv.y + rec.uv[k].y * uv.h,
                           rec.color.r,
                           rec.color.g,
                           rec.color.b,
                           rec.color.a};
            vertices_.push_back(v);
            d.corners[k] = v;
        }
        d.texture = texture;
        d.id = rec.texture;
        d.generation = r ? r->generation : 0;
        d.clip[0] = clipBox.x0;
        d.clip[1] = clipBox.y0;
        d.clip[2] = clipBox.x1;
        d.clip[3] = clipBox.y1;
        drawn_.push_back(d);
        hashes_.push_back(hashOf(&d, sizeof d));
        boxes_.push_back(box);
    }

    if (inWindow_) {
        // The window's own framebuffer keeps the frame: nothing to make, nothing to copy.
        if (frameWidth_ != mapping_.drawableWidth || frameHeight_ != mapping_.drawableHeight) wholeNext_ = true;
        frameWidth_ = mapping_.drawableWidth;
        frameHeight_ = mapping_.drawableHeight;
    } else {
        ensureTarget(frameBuffer_, frameColour_, frameWidth_, frameHeight_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    std::vector<Box> rects;
    drawCalls_ = 0;
    if (wholeNext_ || !partial_ || !findChanges(rects)) {
        stats_ = {FrameStats::Kind::whole, 1, std::int64_t{mapping_.drawableWidth} * mapping_.drawableHeight};
        uploadVertices();
        drawWhole();
        unpresented_ = unpresentedWhole_ = true;
    } else if (rects.empty()) {
        stats_ = {FrameStats::Kind::unchanged, 0, 0};
    } else {
        stats_ = {FrameStats::Kind::partial, static_cast<int>(rects.size()), 0};
        for (const Box& r : rects) stats_.pixels += r.area();
        uploadVertices();
        drawPartial(rects);
        unpresented_ = true;
        unpresentedRects_.insert(unpresentedRects_.end(), rects.begin(), rects.end());
        if (unpresentedRects_.size() > 4 * kMostRects) unpresentedWhole_ = true;
    }
    wholeNext_ = false;
    drawn_.swap(lastDrawn_);
    hashes_.swap(lastHashes_);
    boxes_.swap(lastBoxes_);
}

static_assert(sizeof(GlRenderer::Box) == 16);

bool GlRenderer::Drawn::operator==(const Drawn& o) const {
    static_assert(sizeof(Drawn) == 4 * sizeof(Vertex) + 7 * 4, "no padding: frames compare as bytes");
    return std::memcmp(this, &o, sizeof(Drawn)) == 0;
}

void GlRenderer::ensureTarget(unsigned& framebuffer, unsigned& colour, int& width, int& height) {
    if (framebuffer && width == mapping_.drawableWidth && height == mapping_.drawableHeight) return;
    if (!framebuffer) glGenFramebuffers(1, &framebuffer);
    // A texture, not a renderbuffer: the frame goes to the window as a quad, which software GL
    // draws on all its threads, where a blit to the window's own format takes one.
    if (colour) glDeleteTextures(1, &colour);
    glGenTextures(1, &colour);
    width = mapping_.drawableWidth;
    height = mapping_.drawableHeight;
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the frame target cannot be made");
    if (&framebuffer == &frameBuffer_) wholeNext_ = true;
}

void GlRenderer::ensureIndices(std::size_t quads) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (quads <= indexQuads_) return;
    indexQuads_ = std::max({quads, indexQuads_ * 2, std::size_t{64}});
    std::vector<GLuint> indices;
    indices.reserve(indexQuads_ * 6);
    for (GLuint q = 0; q < indexQuads_; ++q) {
        const GLuint v = q * 4;
        for (GLuint k : {v, v + 1, v + 2, v, v + 2, v + 3}) indices.push_back(k);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
}

bool GlRenderer::findChanges(std::vector<Box>& rects) {
    // The two frames' quads, compared in order: those that both have in the same order (the
    // longest such run, or near it) stand; every other one, gone or new, marks its pixels.
    const std::size_t oldCount = lastDrawn_.size(), newCount = drawn_.size();
    const auto same = [&](std::size_t a, std::size_t b) {
        return lastHashes_[a] == hashes_[b] && lastDrawn_[a] == drawn_[b];
    };
    std::size_t head = 0;
    while (head < oldCount && head < newCount && same(head, head)) ++head;
    std::size_t tail = 0;
    while (tail < oldCount - head && tail < newCount - head && same(oldCount - 1 - tail, newCount - 1 - tail)) ++tail;
    const int n = static_cast<int>(oldCount - head - tail), m = static_cast<int>(newCount - head - tail);
    // A quad of one frame's middle whose like the other's has nowhere changed whatever the edit;
    // if it alone covers more than half the picture (a camera's move shifts the room), the frame
    // is drawn whole, as it would be after the search.
    const std::int64_t view = std::int64_t{mapping_.viewWidth} * mapping_.viewHeight;
    const auto anyLargeUnmatched = [&](const std::vector<std::uint64_t>& of, const std::vector<Box>& boxes,
                                       const std::vector<std::uint64_t>& other, std::size_t count,
                                       std::size_t otherCount) {
        sortedHashes_.assign(other.begin() + static_cast<std::ptrdiff_t>(head),
                             other.begin() + static_cast<std::ptrdiff_t>(head + otherCount));
        std::sort(sortedHashes_.begin(), sortedHashes_.end());
        for (std::size_t i = head; i < head + count; ++i)
            if (boxes[i].area() * 2 > view && !std::binary_search(sortedHashes_.begin(), sortedHashes_.end(), of[i]))
                return true;
        return false;
    };
    if (anyLargeUnmatched(hashes_, boxes_, lastHashes_, static_cast<std::size_t>(m), static_cast<std::size_t>(n)) ||
        anyLargeUnmatched(lastHashes_, lastBoxes_, hashes_, static_cast<std::size_t>(n), static_cast<std::size_t>(m)))
        return false;
    keptOld_.assign(static_cast<std::size_t>(n), 0);
    keptNew_.assign(static_cast<std::size_t>(m), 0);
    if (n > 0 && m > 0) {
        // The shortest edit between the middles (E. Myers, 1986), given up beyond kMostEdits.
        const int most = std::min(n + m, kMostEdits);
        const int width = 2 * most + 3, mid = most + 1;
        trace_.clear();
        std::vector<int>& v = frontier_;
        v.assign(static_cast<std::size_t>(width), 0);
        const auto at = [&](std::vector<int>& of, int k) -> int& { return of[static_cast<std::size_t>(mid + k)]; };
        const auto eq = [&](int x, int y) {
            return same(head + static_cast<std::size_t>(x), head + static_cast<std::size_t>(y));
        };
        int edits = -1;
        for (int d = 0; d <= most && edits < 0; ++d) {
            trace_.insert(trace_.end(), v.begin(), v.end());
            for (int k = -d; k <= d; k += 2) {
                int x = (k == -d || (k != d && at(v, k - 1) < at(v, k + 1))) ? at(v, k + 1) : at(v, k - 1) + 1;
                int y = x - k;
                while (x < n && y < m && eq(x, y)) ++x, ++y;
                at(v, k) = x;
                if (x >= n && y >= m) {
                    edits = d;
                    break;
                }
            }
        }
        if (edits < 0) return false;
        // Back from the end: trace_ holds the frontier as each step began.
        const auto was = [&](int d, int k) {
            return trace_[static_cast<std::size_t>(d) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(mid + k)];
        };
        int x = n, y = m;
        for (int d = edits; d > 0; --d) {
            const int k = x - y;
            const int prevK = (k == -d || (k != d && was(d, k - 1) < was(d, k + 1))) ? k + 1 : k - 1;
            const int prevX = was(d, prevK), prevY = prevX - prevK;
            while (x > prevX && y > prevY) {
                --x, --y;
                keptOld_[static_cast<std::size_t>(x)] = keptNew_[static_cast<std::size_t>(y)] = 1;
            }
            x = prevX;
            y = prevY;
        }
        while (x > 0 && y > 0) {
            --x, --y;
            keptOld_[static_cast<std::size_t>(x)] = keptNew_[static_cast<std::size_t>(y)] = 1;
        }
    }

    // The changed quads' pixels, merged where they meet, then into at most kMostRects.
    rects.clear();
    const auto add = [&](Box b) {
        if (b.empty()) return;
        for (bool merged = true; merged;) {
            merged = false;
            for (auto it = rects.begin(); it != rects.end(); ++it)
                if (meetsOrAdjoins(*it, b)) {
                    b = join(b, *it);
                    rects.erase(it);
                    merged = true;
                    break;
                }
        }
        rects.push_back(b);
    };
    for (int i = 0; i < n; ++i)
        if (!keptOld_[static_cast<std::size_t>(i)]) add(lastBoxes_[head + static_cast<std::size_t>(i)]);
    for (int i = 0; i < m; ++i)
        if (!keptNew_[static_cast<std::size_t>(i)]) add(boxes_[head + static_cast<std::size_t>(i)]);
    while (rects.size() > kMostRects) {
        std::size_t bi = 0, bj = 1;
        std::int64_t best = -1;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const std::int64_t grows = join(rects[i], rects[j]).area() - rects[i].area() - rects[j].area();
                if (best < 0 || grows < best) best = grows, bi = i, bj = j;
            }
        const Box b = join(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bi));
        add(b);
    }
    std::int64_t area = 0;
    for (const Box& r : rects) area += r.area();
    // Past about half the picture, drawing it whole costs no more and needs no sorting out.
    return area * 2 <= std::int64_t{mapping_.viewWidth} * mapping_.viewHeight;
}

void GlRenderer::uploadVertices() {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
}

void GlRenderer::bindDrawState() {
    glViewport(mapping_.viewX, mapping_.viewY, mapping_.viewWidth, mapping_.viewHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(visibleLocation_, mapping_.visible.w, mapping_.visible.h);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::drawWhole(bool margins) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawCalls_ = 0;
    if (batches_.empty()) return;
    bindDrawState();

    ensureIndices(vertices_.size() / 4);

    glEnable(GL_SCISSOR_TEST);
    Box scissor{};
    bool set = false;
    for (const Batch& b : batches_) {
        const Box& want = margins ? b.clipBox : b.scissor;
        if (!set || want.x0 != scissor.x0 || want.y0 != scissor.y0 || want.x1 != scissor.x1 || want.y1 != scissor.y1) {
            glScissor(want.x0, want.y0, want.x1 - want.x0, want.y1 - want.y0);
            scissor = want;
            set = true;
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quads * 6), GL_UNSIGNED_INT,
                       byteOffset(b.firstQuad * 6 * sizeof(GLuint)));
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::drawPartial(const std::vector<Box>& rects) {
    // Each rectangle is cleared and drawn again from the quads that meet it, in the frame's order
    // and runs, cut to it: its pixels come out as a whole frame's would.
    struct Call {
        Box scissor;
        unsigned texture;
        std::size_t first, count;
    };
    std::vector<Call> calls;
    std::vector<std::size_t> firstCall;
    partialIndices_.clear();
    for (const Box& r : rects) {
        firstCall.push_back(calls.size());
        for (const Batch& b : batches_) {
            const Box scissor = meet(r, b.scissor);
            if (scissor.empty()) continue;
            const std::size_t first = partialIndices_.size();
            for (std::size_t q = b.firstQuad; q < b.firstQuad + b.quads; ++q) {
                if (meet(boxes_[q], r).empty()) continue;
                const auto v = static_cast<std::uint32_t>(q * 4);
                for (std::uint32_t k : {v, v + 1, v + 2, v, v + 2, v + 3}) partialIndices_.push_back(k);
            }
            if (partialIndices_.size() > first)
                calls.push_back({scissor, b.texture, first, partialIndices_.size() - first});
        }
    }
    firstCall.push_back(calls.size());

    bindDrawState();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, partialIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(partialIndices_.size() * sizeof(std::uint32_t)),
                 partialIndices_.data(), GL_STREAM_DRAW);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Box& r = rects[i];
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        glClear(GL_COLOR_BUFFER_BIT);
        for (std::size_t c = firstCall[i]; c < firstCall[i + 1]; ++c) {
            const Call& call = calls[c];
            glScissor(call.scissor.x0, call.scissor.y0, call.scissor.x1 - call.scissor.x0,
                      call.scissor.y1 - call.scissor.y0);
            glBindTexture(GL_TEXTURE_2D, call.texture);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.count), GL_UNSIGNED_INT,
                           byteOffset(call.first * sizeof(std::uint32_t)));
            ++drawCalls_;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
}

bool GlRenderer::present(bool framebufferKept) {
    if (!unpresented_ || (!frameBuffer_ && !inWindow_) || frameWidth_ == 0) return false;
    presented_.clear();
    if (!framebufferKept || unpresentedWhole_) {
        presented_.push_back({0, 0, frameWidth_, frameHeight_});
    } else {
        for (const Box& r : unpresentedRects_) presented_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    }
    if (inWindow_) {
        unpresented_ = unpresentedWhole_ = false;
        unpresentedRects_.clear();
        return true;
    }
    // Each rectangle a quad of the frame's texture on the same pixels: sampled at the texels'
    // centres, unblended, a copy.
    std::vector<Vertex> quads;
    const float w = static_cast<float>(frameWidth_), h = static_cast<float>(frameHeight_);
    for (const ViewMapping::PixelBox& r : presented_) {
        const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y), x1 = static_cast<float>(r.x + r.w),
                    y1 = static_cast<float>(r.y + r.h);
        for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
            quads.push_back({x, y, x / w, y / h, 255, 255, 255, 255});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frameWidth_, frameHeight_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glUniform2f(visibleLocation_, w, h);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(Vertex)), quads.data(), GL_STREAM_DRAW);
    ensureIndices(presented_.size());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frameColour_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(presented_.size() * 6), GL_UNSIGNED_INT, nullptr);
    glEnable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    unpresented_ = unpresentedWhole_ = false;
    unpresentedRects_.clear();
    return true;
}

void GlRenderer::drawInWindow(bool on) {
    if (on == inWindow_) return;
    inWindow_ = on;
    if (on) {
        if (frameBuffer_) glDeleteFramebuffers(1, &frameBuffer_);
        if (frameColour_) glDeleteTextures(1, &frameColour_);
        frameBuffer_ = frameColour_ = 0;
    }
    frameWidth_ = frameHeight_ = 0;
    invalidate();
}

void GlRenderer::invalidate() {
    wholeNext_ = true;
    unpresented_ = unpresentedWhole_ = true;
}

Picture GlRenderer::readPresented() const {
    Picture p = readFrom(0, mapping_.drawableWidth, mapping_.drawableHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    return p;
}

Picture GlRenderer::readWholeRedraw() {
    // The last `draw` left its vertices and runs at hand.
    const int calls = drawCalls_;
    uploadVertices();
    if (inWindow_) {
        // Into the window's framebuffer itself, as blending may round otherwise in a target of
        // another format: what it holds then is the frame drawn whole, as it should have been.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        drawWhole(true);
        drawCalls_ = calls;
        return readFrom(0, frameWidth_, frameHeight_);
    }
    ensureTarget(checkBuffer_, checkColour_, checkWidth_, checkHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, checkBuffer_);
    drawWhole(true);
    drawCalls_ = calls;
    Picture p = readFrom(checkBuffer_, checkWidth_, checkHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    return p;
}

void GlRenderer::startWorkers() {
    if (!workers_.empty()) return;
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 6u);
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { workerLoop(); });
}

std::deque<GlRenderer::Wanted>::iterator GlRenderer::nextToDecode() {
    const auto urgent = std::find_if(queue_.begin(), queue_.end(), [](const Wanted& w) { return w.urgent; });
    if (urgent != queue_.end())
        return inFlight_ == 0 || inFlightBytes_ + urgent->bytes <= kDecodingAllowance ? urgent : queue_.end();
    if (queue_.empty()) return queue_.end();
    const bool idle = inFlight_ == 0 && doneBytes_ == 0;
    return idle || inFlightBytes_ + doneBytes_ + queue_.front().bytes <= kAheadAllowance ? queue_.begin()
                                                                                         : queue_.end();
}

void GlRenderer::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        auto next = queue_.end();
        workAvailable_.wait(lock, [&] { return stopping_ || (next = nextToDecode()) != queue_.end(); });
        if (stopping_) return;
        Wanted w = std::move(*next);
        queue_.erase(next);
        ++inFlight_;
        inFlightBytes_ += w.bytes;
        lock.unlock();
        Decoded d{w.id, std::nullopt, {}, w.urgent};
        d.levels = load(w.file, w.density, needed_.load(), &d.error);
        lock.lock();
        --inFlight_;
        inFlightBytes_ -= w.bytes;
        doneBytes_ += bytesOf(d.levels);
        done_.push_back(std::move(d));
        workDone_.notify_all();
        workAvailable_.notify_all();
    }
}

void GlRenderer::prefetch(const std::vector<eng::TextureId>& ids) { queue(ids, false); }

void GlRenderer::queue(const std::vector<eng::TextureId>& ids, bool urgent) {
    if (ids.empty()) return;
    if (resident_.size() < textures_.size()) resident_.resize(textures_.size());
    {
        std::lock_guard lock(mutex_);
        for (eng::TextureId id : ids) {
            if (id >= textures_.size()) continue;
            const eng::Textures::Entry& e = textures_.entry(id);
            Resident& r = resident_[id];
            if (e.file.empty() || r.name || r.failed) continue;
            if (r.pending) {
                if (urgent) {
                    for (Wanted& w : queue_)
                        if (w.id == id) w.urgent = true;
                    for (Decoded& d : done_)
                        if (d.id == id) d.urgent = true;
                }
                continue;
            }
            r.pending = true;
            // The decoded picture and its levels; a size not known counts as a large picture.
            const std::size_t pixels =
                e.pixelWidth > 0 && e.pixelHeight > 0
                    ? static_cast<std::size_t>(e.pixelWidth) * static_cast<std::size_t>(e.pixelHeight)
                    : std::size_t{2048} * 2048;
            queue_.push_back({id, e.file, e.density, pixels * 4 * 2, urgent});
        }
    }
    startWorkers();
    workAvailable_.notify_all();
}

void GlRenderer::finishPrefetch() { takeDecoded(true); }

Picture GlRenderer::readPixels() const {
    if (!frameBuffer_) return readFrom(0, mapping_.drawableWidth, mapping_.drawableHeight);
    Picture p = readFrom(frameBuffer_, frameWidth_, frameHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    return p;
}

}  // namespace desktop
