#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/draw_list.h"
#include "engine/textures.h"
#include "picture.h"
#include "view_mapping.h"

namespace desktop {

/// Draws the engine's frames with OpenGL ES 3: one shader, premultiplied alpha, one draw call for
/// each run of records that share a texture and a clip. The frame is kept in a target of its own
/// and only what differs from the last frame is drawn again: the quads as drawn (place, picture and
/// its contents, colour, clip, order) are compared with the last frame's, and the pixels of those
/// that appeared, went or changed are cleared and redrawn from every quad that meets them, in
/// order; `present` then puts the frame on the window, if it is new. Pictures on disk are decoded on first
/// use, all those that a frame shows first side by side on worker threads (or ahead of time by
/// `prefetch`), together with their mipmaps, since the camera shows them well below their size;
/// small ones share atlas pages. Program-filled textures follow their version.
/// Needs a current GL context for its whole life, on the thread that calls it.
class GlRenderer {
public:
    explicit GlRenderer(eng::Textures& textures);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Sets the drawable's size in pixels and the visible area in design units; the visible area
    /// is fitted into the drawable with bars. Call it when either changes.
    void resize(int drawableWidth, int drawableHeight, eng::Size visible);
    const ViewMapping& mapping() const { return mapping_; }

    /// Draws `list` into the visible area of the frame target (black around it), redrawing only
    /// where it differs from the last frame. Frees the textures released since the last frame first.
    void draw(const eng::DrawList& list);
    /// Draw calls made by the last `draw`.
    int drawCalls() const { return drawCalls_; }
    /// Copies the frame to the window's framebuffer if it has changed since it was last presented
    /// (or `invalidate` was called); true when it did, and the window should show it. When the
    /// window keeps its framebuffer between frames (it shows changed rectangles alone, without
    /// swapping), only the rectangles drawn again since are copied.
    bool present(bool framebufferKept = false);
    /// What the last `present` copied, in pixels of the drawable, origin bottom left.
    const std::vector<ViewMapping::PixelBox>& presented() const { return presented_; }
    /// The next frame is drawn whole and presented: the window's contents were lost (exposed,
    /// a context reset) or cannot be trusted.
    void invalidate();
    /// Whether `draw` may redraw only what changed (the default); off, every frame is drawn whole.
    void setPartialRedraw(bool on) { partial_ = on; }
    /// On: the window's framebuffer keeps what is drawn into it from frame to frame (it is never
    /// swapped), so the frame is kept there, with no target of its own and nothing to copy;
    /// `present` then only tells what changed. Off (the default): the frame is kept in a target of
    /// its own and copied to the window.
    void drawInWindow(bool on);

    /// A rectangle of whole pixels of the drawable, origin bottom left, x0 and y0 included, x1 and
    /// y1 not.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        std::int64_t area() const { return empty() ? 0 : std::int64_t{x1 - x0} * (y1 - y0); }
    };

    /// What the last `draw` did.
    struct FrameStats {
        enum class Kind { unchanged, partial, whole } kind = Kind::whole;
        int rects = 0;            ///< rectangles redrawn, for a partial frame
        std::int64_t pixels = 0;  ///< pixels redrawn
    };
    const FrameStats& frameStats() const { return stats_; }

    /// Decodes these pictures on worker threads now, so that the first frame that shows them only
    /// uploads. Ids that are not pictures on disk, or are already resident, are skipped.
    void prefetch(const std::vector<eng::TextureId>& ids);
    /// Waits for every prefetch asked so far and uploads what it decoded.
    void finishPrefetch();

    /// The frame as it is now, row 0 at the top.
    Picture readPixels() const;
    /// The window's framebuffer as it is now (what `present` copied to it), row 0 at the top.
    Picture readPresented() const;
    /// The last frame drawn again whole, into a target of its own, and read: what the frame
    /// target must hold after every `draw`. Drawn as if no picture had clear margins (each quad
    /// over all its pixels, not only those its picture's drawing can reach), so that comparing
    /// shows that leaving those out changed nothing. The frame target and what the next `draw`
    /// compares with are left alone; drawn in the window (`drawInWindow`), the frame is drawn
    /// whole there again, after it was read, which leaves it as it must be.
    Picture readWholeRedraw();

private:
    /// A rectangle of an atlas page, in pixels of its finest level.
    struct Cell {
        int x = 0, y = 0, w = 0, h = 0;
    };
    /// A shared texture that holds many small pictures, each in a cell of its own, so that the
    /// quads of a busy scene share a few textures and draw in few calls. Filled shelf by shelf;
    /// a cell let go is used again by a picture that fits in it; the page goes with its last one,
    /// but for one kept empty.
    struct Page {
        unsigned name = 0;
        int shelfY = 0, shelfHeight = 0, shelfX = 0;
        int users = 0;
        std::vector<Cell> spare;
    };
    struct Resident {
        unsigned name = 0;  ///< GL texture name; 0 when not uploaded
        std::uint32_t version = 0;
        int width = 0;
        int height = 0;
        bool failed = false;           ///< a picture that could not be read: drawn as nothing
        bool pending = false;          ///< being decoded by a worker
        bool reduced = false;          ///< its finest levels were left out for this window
        int page = -1;                 ///< the atlas page that holds it, or -1 for a texture of its own
        std::uint32_t generation = 0;  ///< counts the uploads of its pixels, for telling frames apart
        Cell cell;
        eng::Rect uv{0, 0, 1, 1};  ///< where the picture lies in its texture
        /// Pixels of its first level that hold its drawing (any pixel not all clear), x0 y0
        /// included, x1 y1 not; all of it for a picture filled by the program. Empty: all clear.
        int drawn[4] = {0, 0, 0, 0};
        bool margins = false;  ///< `drawn` leaves some of the picture out
        int levels = 1;        ///< mipmap levels it is sampled from
    };
    /// What the GL thread uploads of a picture: its levels, either the picture's own mipmap chain
    /// or those of an atlas cell (the picture with its edges drawn out around it).
    struct Levels {
        std::vector<Picture> levels;
        bool reduced = false;
        bool cell = false;
        int width = 0, height = 0;    ///< of the picture itself, in the first level
        int drawn[4] = {0, 0, 0, 0};  ///< as `Resident::drawn`
    };
    struct Decoded {
        eng::TextureId id;
        std::optional<Levels> levels;
        std::string error;
        bool urgent = false;  ///< a frame waits for it
    };
    struct Wanted {
        eng::TextureId id;
        std::string file;
        float density;
        std::size_t bytes;  ///< what decoding it may hold at once, at most
        bool urgent;        ///< a frame waits for it
    };

    /// Decodes a picture on a window that needs `needed` pixels per design unit, keeping the
    /// levels that it shows, as a cell of an atlas page when it is small. Safe on any thread.
    static std::optional<Levels> load(const std::string& file, float density, float needed, std::string* error);
    static std::size_t bytesOf(const std::optional<Levels>& levels);
    /// The GL texture to draw `id` with, uploading it first if needed; 0 when it draws nothing.
    unsigned bind(eng::TextureId id);
    void upload(Resident& r, int width, int height, const std::uint8_t* pixels, bool mipmaps);
    void uploadLevels(Resident& r, const Levels& levels);
    void placeInPage(Resident& r, const Levels& levels);
    /// A new empty atlas page; its index.
    std::size_t newPage();
    void drawRecords(const eng::DrawList& list);
    /// Where a quad of `r` (corners `at` in pixels) can sample anything but clear, as s0 t0 s1 t1:
    /// fractions along its first edge (u) and its last (v). None when the quad is taken whole.
    static std::optional<std::array<float, 4>> drawnPart(const eng::DrawRecord& rec, const Resident& r,
                                                         const std::array<eng::Vec2, 4>& at);
    /// Finds the rectangles where this frame's quads differ from the last frame's, merged into a
    /// few; false when the frame is better drawn whole.
    bool findChanges(std::vector<Box>& rects);
    /// Draws the frame whole; `margins`: each quad over all its pixels, even where its picture
    /// is clear.
    void drawWhole(bool margins = false);
    void drawPartial(const std::vector<Box>& rects);
    void bindDrawState();
    void uploadVertices();
    /// Makes the index buffer (bound by this) hold at least `quads` quads.
    void ensureIndices(std::size_t quads);
    /// Makes the frame target (or the one `readWholeRedraw` uses) match the drawable's size.
    void ensureTarget(unsigned& framebuffer, unsigned& colour, int& width, int& height);
    void freeTexture(eng::TextureId id);
    void takeDecoded(bool wait, eng::TextureId until = 0);
    void queue(const std::vector<eng::TextureId>& ids, bool urgent);
    /// The next picture a worker may decode within the memory allowance; queue_.end() if none.
    std::deque<Wanted>::iterator nextToDecode();
    void acceptDecoded(Decoded& d);
    void workerLoop();
    void startWorkers();

    eng::Textures& textures_;
    ViewMapping mapping_;
    std::vector<Resident> resident_;
    std::vector<Page> pages_;
    int sparePage_ = -1;  ///< an empty page kept for the next picture that finds no room
    int uploads_ = 0;     ///< pictures uploaded in this frame
    int drawCalls_ = 0;

    unsigned program_ = 0;
    int visibleLocation_ = -1;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    std::size_t indexQuads_ = 0;
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    /// A run of quads drawn with one call.
    struct Batch {
        unsigned texture;
        std::uint16_t clip;
        Box clipBox;  ///< the clip's pixels, or the visible area's for no clip
        Box scissor;  ///< within it, the pixels its quads' drawings can reach
        std::size_t firstQuad;
        std::size_t quads;
        bool trimmed;  ///< some of its quads leave clear margins out
    };
    /// A quad as drawn, for comparing frames: all that decides its pixels, and no padding, so
    /// that two compare as bytes. Its vertices are those in `vertices_`.
    struct Drawn {
        Vertex corners[4];
        unsigned texture;          ///< GL name
        eng::TextureId id;         ///< and what lies in it,
        std::uint32_t generation;  ///< as uploaded
        int clip[4];               ///< the scissor box, x0 y0 x1 y1
        bool operator==(const Drawn& o) const;
    };
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<Drawn> drawn_, lastDrawn_;
    std::vector<std::uint64_t> hashes_, lastHashes_;
    std::vector<Box> boxes_, lastBoxes_;  ///< the pixels each quad's drawing may touch
    std::vector<std::uint32_t> partialIndices_;
    // Comparing two frames: which quads of each stand, and the search's working memory.
    std::vector<char> keptOld_, keptNew_;
    std::vector<int> frontier_, trace_;
    std::vector<std::uint64_t> sortedHashes_;
    unsigned partialIbo_ = 0;

    unsigned frameBuffer_ = 0, frameColour_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    unsigned checkBuffer_ = 0, checkColour_ = 0;
    int checkWidth_ = 0, checkHeight_ = 0;
    bool partial_ = true;
    bool inWindow_ = false;
    bool wholeNext_ = true;         ///< the last frame's pixels cannot be built on
    bool unpresented_ = true;       ///< drawn since the last `present`
    bool unpresentedWhole_ = true;  ///< and all of it, or only `unpresentedRects_`
    std::vector<Box> unpresentedRects_;
    std::vector<ViewMapping::PixelBox> presented_;
    FrameStats stats_;

    // Decoding ahead of use. Workers only decode; GL work stays on this thread.
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable workDone_;
    std::deque<Wanted> queue_;
    std::atomic<float> needed_{1};  ///< pixels per design unit that the window shows
    std::vector<Decoded> done_;
    std::size_t doneBytes_ = 0;  ///< held by `done_`
    std::size_t inFlight_ = 0;
    std::size_t inFlightBytes_ = 0;  ///< what the decodes under way may hold
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace desktop
