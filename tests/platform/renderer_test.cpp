/*
 * Draws small lists of quads with the GL renderer into an offscreen window and reads the pixels
 * back to compare them with colours worked out by hand. The early tests cover blending, clipping,
 * picture loading, shared pages and the number of draw calls. The later ones change a list step by
 * step and require each partly redrawn frame to equal the same frame drawn whole. Textures are
 * registered in one shared registry that the renderer consults while drawing, so a test changes
 * the registry or the list first, draws, and only then reads pixels or statistics.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/gl_renderer.h"
#include "platform/picture.h"
#include "platform/window.h"

namespace {

using desktop::Picture;

/// An offscreen window of `w` × `h` pixels and a renderer on it, or a skip when this machine
/// cannot make a GL context at all.
struct Offscreen {
    std::unique_ptr<desktop::Window> window;
    eng::Textures textures;
    std::unique_ptr<desktop::GlRenderer> renderer;

    bool open(int w, int h) {
        // The driver has to be named before the window is opened, since SDL reads the variable
        // when its video part starts. The renderer comes last because it needs the context that
        // the window brings.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = desktop::Window::open({.width = w, .height = h, .offscreen = true}, &error);
        if (!window) {
            std::cerr << error << "\n";
            return false;
        }
        renderer = std::make_unique<desktop::GlRenderer>(textures);
        return true;
    }
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, and that
// has to be the test itself.
#define OPEN_OR_SKIP(o, w, h) \
    if (!(o).open(w, h)) GTEST_SKIP() << "no GL context can be made here"

eng::DrawRecord quad(eng::Rect r, eng::Color4 color, eng::TextureId texture = eng::kWhiteTexture,
                     std::uint16_t clip = 0) {
    eng::DrawRecord d;
    d.texture = texture;
    d.corners = {eng::Vec2{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
    // Corners run from the bottom left counter-clockwise. v grows downwards in a picture while y
    // grows upwards in the design, so the bottom corners get v = 1 and pictures stand upright.
    d.uv = {eng::Vec2{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    d.color = color;
    d.clip = clip;
    return d;
}

/// The pixel at a design point, read from a picture made with a scale of `scale` pixels per unit
/// and no bars.
eng::Color4 at(const Picture& p, float x, float y, float scale) {
    const int px = static_cast<int>(x * scale);
    const int py = p.height - 1 - static_cast<int>(y * scale);
    const std::uint8_t* c = &p.pixels[(static_cast<std::size_t>(py) * p.width + px) * 4];
    return {c[0], c[1], c[2], c[3]};
}

// Alpha is not compared. The tolerance of 2 allows for rounding in blending and filtering.
void expectNear(eng::Color4 got, eng::Color4 want, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(got.r, want.r, 2);
    EXPECT_NEAR(got.g, want.g, 2);
    EXPECT_NEAR(got.b, want.b, 2);
}

constexpr eng::Color4 kRed{255, 0, 0, 255};
constexpr eng::Color4 kBlue{0, 0, 255, 255};
constexpr eng::Color4 kBlack{0, 0, 0, 255};

TEST(GlRenderer, OrderTintOpacityAndClip) {
    Offscreen o;
    OPEN_OR_SKIP(o, 200, 100);
    o.renderer->resize(200, 100, {100, 50});

    eng::DrawList list;
    // The first clip pushed has index 1 because a new list already holds clip 0, which quads use
    // by default and which cuts nothing off here.
    list.clips.push_back({50, 0, 25, 50});                 // clip 1: x 50..75
    list.records.push_back(quad({0, 0, 100, 50}, kBlue));  // covered by the next one
    list.records.push_back(quad({0, 0, 100, 50}, kRed));
    // Colours are premultiplied: 128 of green with alpha 128 leaves 255 * (1 - 128 / 255) = 127 of
    // the red below, so 127, 128, 0 is expected.
    list.records.push_back(quad({0, 0, 50, 50}, {0, 128, 0, 128}));  // green at half opacity
    // Spans the whole width but may show only where x is 50 to 75. The points at 40 and 90 lie
    // inside the quad and outside the clip.
    list.records.push_back(quad({0, 25, 100, 25}, kBlue, eng::kWhiteTexture, 1));
    o.renderer->draw(list);
    const Picture p = o.renderer->readPixels();
    ASSERT_EQ(p.width, 200);
    ASSERT_EQ(p.height, 100);

    const struct {
        float x, y;
        eng::Color4 want;
        const char* what;
    } cases[] = {
        {90, 10, kRed, "a later quad covers an earlier one"},
        {20, 10, {127, 128, 0, 255}, "half-opaque green over red, premultiplied"},
        {60, 40, kBlue, "inside the clip"},
        {90, 40, kRed, "right of the clip: untouched"},
        {40, 40, {127, 128, 0, 255}, "left of the clip: untouched"},
        {60, 10, kRed, "below the clipped quad"},
    };
    for (const auto& c : cases) expectNear(at(p, c.x, c.y, 2), c.want, c.what);
    // Same texture, clip 0, clip 0, clip 0, then clip 1: two calls.
    EXPECT_EQ(o.renderer->drawCalls(), 2);
}

TEST(GlRenderer, PicturesAreDecodedPremultipliedAndUpright) {
    Offscreen o;
    OPEN_OR_SKIP(o, 100, 100);
    o.renderer->resize(100, 100, {100, 100});

    // 4 × 4: the top half opaque red, the bottom half blue at half opacity (straight alpha).
    Picture art{4, 4, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool top = y < 2;
            // Written with straight alpha. The renderer has to multiply it in, so blue 255 at
            // alpha 128 becomes 128 over the black ground.
            art.pixels.insert(art.pixels.end(), {std::uint8_t(top ? 255 : 0), 0, std::uint8_t(top ? 0 : 255),
                                                 std::uint8_t(top ? 255 : 128)});
        }
    const auto dir = std::filesystem::temp_directory_path() / ("vq-render-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "art.png").string();
    ASSERT_TRUE(desktop::savePng(art, file));

    // The same file is registered twice so that one copy is loaded while drawing and the other
    // through the prefetch; both must look alike.
    const eng::TextureId drawn = o.textures.addFile(file, 4, 4);
    const eng::TextureId fetched = o.textures.addFile(file, 4, 4);
    const eng::TextureId missing = o.textures.addFile((dir / "nothing.png").string(), 4, 4);
    // The absent file goes through the prefetch as well, so a failed read must neither block
    // finishPrefetch nor show up in the frame.
    o.renderer->prefetch({fetched, missing});
    o.renderer->finishPrefetch();

    eng::DrawList list;
    list.records.push_back(quad({0, 0, 50, 100}, {255, 255, 255, 255}, drawn));
    list.records.push_back(quad({50, 0, 50, 100}, {255, 255, 255, 255}, fetched));
    list.records.push_back(quad({0, 0, 100, 100}, {255, 255, 255, 255}, missing));  // draws nothing
    o.renderer->draw(list);
    const Picture p = o.renderer->readPixels();
    for (float x : {25.0f, 75.0f}) {
        expectNear(at(p, x, 80, 1), kRed, "top of the picture at the top");
        expectNear(at(p, x, 20, 1), {0, 0, 128, 255}, "half-opaque blue, premultiplied");
    }
    // One call also means that the picture which could not be loaded does not break the run.
    EXPECT_EQ(o.renderer->drawCalls(), 1) << "small pictures share a page";

    // Purged, it is freed and comes back from disk when drawn again.
    o.textures.release(drawn);
    o.textures.want(drawn);
    o.renderer->draw(list);
    expectNear(at(o.renderer->readPixels(), 25, 80, 1), kRed, "reloaded after a purge");
    std::filesystem::remove_all(dir);
}

/// A picture of `w` × `h` pixels of one colour (straight alpha), written to `file`.
void solidPng(const std::string& file, int w, int h, eng::Color4 c) {
    Picture art{w, h, {}};
    for (int i = 0; i < w * h; ++i) art.pixels.insert(art.pixels.end(), {c.r, c.g, c.b, c.a});
    ASSERT_TRUE(desktop::savePng(art, file));
}

TEST(GlRenderer, SmallPicturesShareAPageYetSampleAsTheirOwnTexture) {
    Offscreen o;
    OPEN_OR_SKIP(o, 400, 200);
    o.renderer->resize(400, 200, {400, 200});
    const auto dir = std::filesystem::temp_directory_path() / ("vq-atlas-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Red and blue side by side in a page; green too large for one, in a texture of its own.
    const std::string red = (dir / "red.png").string(), blue = (dir / "blue.png").string(),
                      green = (dir / "green.png").string();
    solidPng(red, 60, 30, kRed);
    solidPng(blue, 60, 30, kBlue);
    solidPng(green, 600, 20, {0, 255, 0, 255});
    const eng::TextureId r = o.textures.addFile(red, 60, 30), b = o.textures.addFile(blue, 60, 30),
                         g = o.textures.addFile(green, 600, 20);

    eng::DrawList list;
    // Enlarged from 60 to 200 pixels, so filtering at the border reaches past the picture's own
    // edge. Without protection the column at 199.5 would pick up whatever lies beside it in the
    // page.
    list.records.push_back(quad({0, 0, 200, 100}, {255, 255, 255, 255}, r));  // magnified: its edges
    list.records.push_back(quad({200, 0, 200, 100}, {255, 255, 255, 255}, b));
    list.records.push_back(quad({0, 150, 8, 4}, {255, 255, 255, 255}, r));   // an eighth: the page's last level
    list.records.push_back(quad({20, 150, 4, 2}, {255, 255, 255, 255}, b));  // finer than any level
    o.renderer->draw(list);
    EXPECT_EQ(o.renderer->drawCalls(), 1);
    Picture p = o.renderer->readPixels();
    const struct {
        float x, y;
        eng::Color4 want;
        const char* where;
    } points[] = {{0.5f, 50, kRed, "the left edge of red"},
                  {199.5f, 50, kRed, "the right edge of red, beside blue in the page"},
                  {100, 0.5f, kRed, "the bottom edge of red"},
                  {100, 99.5f, kRed, "the top edge of red"},
                  {200.5f, 50, kBlue, "the left edge of blue"},
                  {4, 152, kRed, "red at an eighth"},
                  {22, 151, kBlue, "blue at a sixteenth"}};
    for (const auto& pt : points) {
        SCOPED_TRACE(pt.where);
        const eng::Color4 got = at(p, pt.x, pt.y, 1);
        expectNear(got, pt.want, pt.where);
        // Checked here since expectNear leaves alpha out.
        EXPECT_NEAR(got.a, 255, 2);
    }

    list.records.push_back(quad({0, 120, 400, 20}, {255, 255, 255, 255}, g));
    // Without this only the area of the new quad would be drawn again, and the count would not
    // cover the whole list. Drawn whole, the first four quads are one run on the page and the
    // green one a second on its own texture.
    o.renderer->invalidate();  // drawn whole: all its runs
    o.renderer->draw(list);
    EXPECT_EQ(o.renderer->drawCalls(), 2);
    expectNear(at(o.renderer->readPixels(), 300, 130, 1), {0, 255, 0, 255}, "a large picture");

    // Let go and drawn again, each comes back, also into a cell another has left.
    o.textures.release(r);
    o.textures.release(b);
    // An empty frame between letting go and asking again, so that the renderer has a draw in which
    // the two pictures are not in use.
    o.renderer->draw({});
    // Asked for in the opposite order from before, and the swap below then exchanges their places
    // on screen. A picture that still used its old cell would show the wrong colour.
    o.textures.want(b);
    o.textures.want(r);
    list.records.erase(list.records.begin() + 2, list.records.end());
    std::swap(list.records[0].texture, list.records[1].texture);
    o.renderer->draw(list);
    p = o.renderer->readPixels();
    expectNear(at(p, 100, 50, 1), kBlue, "blue, reloaded");
    expectNear(at(p, 300, 50, 1), kRed, "red, reloaded");
    std::filesystem::remove_all(dir);
}

TEST(GlRenderer, QuadsOutsideTheViewOrTheirClipAreLeftOut) {
    Offscreen o;
    OPEN_OR_SKIP(o, 100, 100);
    o.renderer->resize(100, 100, {100, 100});
    const eng::TextureId blue = o.textures.addBuffer(1, 1);
    o.textures.setPixels(blue, 1, 1, {0, 0, 255, 255});
    eng::DrawList list;
    list.clips.push_back({0, 0, 50, 50});  // clip 1
    list.records.push_back(quad({0, 0, 100, 100}, kRed));
    // Red tint on a blue texture multiplies to black, so either of these two quads would leave a
    // dark patch on the red ground if it were drawn by mistake.
    list.records.push_back(quad({120, 0, 50, 50}, kRed, blue));                   // right of the view
    list.records.push_back(quad({60, 60, 30, 30}, kRed, blue, 1));                // outside its clip
    list.records.push_back(quad({10, 10, 10, 10}, kRed));                         // white again
    list.records.push_back(quad({-20, 80, 30, 30}, {255, 255, 255, 255}, blue));  // half in view
    o.renderer->draw(list);
    const Picture p = o.renderer->readPixels();
    expectNear(at(p, 5, 90, 1), kBlue, "the visible part of a quad that leaves the view");
    expectNear(at(p, 75, 75, 1), kRed, "nothing of the clipped one");
    // White, then blue for the quad that is partly in view: the others no longer split the run.
    EXPECT_EQ(o.renderer->drawCalls(), 2);
}

TEST(GlRenderer, ManyLargePicturesAllShowWhateverWasAskedAhead) {
    Offscreen o;
    OPEN_OR_SKIP(o, 240, 60);
    o.renderer->resize(240, 60, {240, 60});
    const auto dir = std::filesystem::temp_directory_path() / ("vq-large-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Twelve pictures of 1200 x 1200, more at once than the decoding may hold: a few asked for
    // ahead and still on their way when a frame shows them all, with the rest.
    constexpr int kCount = 12;
    eng::DrawList list;
    std::vector<eng::TextureId> ahead;
    for (int i = 0; i < kCount; ++i) {
        const std::string file = (dir / ("large" + std::to_string(i) + ".png")).string();
        const eng::Color4 c = i % 2 ? kBlue : kRed;
        solidPng(file, 1200, 1200, c);
        const eng::TextureId id = o.textures.addFile(file, 1200, 1200);
        // Pictures 0, 3, 6 and 9 are asked for ahead. All twelve take 1200 * 1200 * 4 bytes each,
        // about 69 MB decoded.
        if (i % 3 == 0) ahead.push_back(id);
        list.records.push_back(quad({static_cast<float>(i) * 20, 0, 20, 60}, {255, 255, 255, 255}, id));
    }
    // There is deliberately no finishPrefetch before the draw: the frame has to cope with pictures
    // that are still being decoded and with others nobody has asked for yet.
    o.renderer->prefetch(ahead);
    o.renderer->draw(list);
    const Picture p = o.renderer->readPixels();
    for (int i = 0; i < kCount; ++i)
        expectNear(at(p, static_cast<float>(i) * 20 + 10, 30, 1), i % 2 ? kBlue : kRed, "picture " + std::to_string(i));

    // One expected ahead is read by the workers and ready at its first showing, when its file is
    // gone.
    const std::string file = (dir / "expected.png").string();
    solidPng(file, 300, 300, kBlue);
    const eng::TextureId expected = o.textures.addFile(file, 300, 300);
    o.textures.expect(expected);
    o.renderer->draw({});
    // Waits for the workers before the file is deleted. Since the picture can no longer be read
    // from disk when it is first drawn, blue on screen proves that it was decoded earlier.
    o.renderer->finishPrefetch();
    std::filesystem::remove(file);
    eng::DrawList later;
    later.records.push_back(quad({0, 0, 240, 60}, {255, 255, 255, 255}, expected));
    o.renderer->draw(later);
    expectNear(at(o.renderer->readPixels(), 120, 30, 1), kBlue, "the expected picture");
    std::filesystem::remove_all(dir);
}

TEST(GlRenderer, ProgramFilledTexturesFollowTheirVersion) {
    Offscreen o;
    OPEN_OR_SKIP(o, 16, 16);
    o.renderer->resize(16, 16, {16, 16});
    const eng::TextureId atlas = o.textures.addBuffer(1, 1);
    eng::DrawList list;
    list.records.push_back(quad({0, 0, 16, 16}, {255, 255, 255, 255}, atlas));

    o.textures.setPixels(atlas, 1, 1, {255, 0, 0, 255});
    o.renderer->draw(list);
    expectNear(at(o.renderer->readPixels(), 8, 8, 1), kRed, "first upload");
    // Writing through pixels() changes the buffer without raising its version, and the version is
    // what the renderer compares. Whoever edits pixels this way must call touch() afterwards, or
    // the screen keeps the old picture.
    o.textures.pixels(atlas)[0] = 0;
    o.textures.pixels(atlas)[2] = 255;
    o.renderer->draw(list);
    expectNear(at(o.renderer->readPixels(), 8, 8, 1), kRed, "unchanged version: the old upload stays");
    o.textures.touch(atlas);
    o.renderer->draw(list);
    expectNear(at(o.renderer->readPixels(), 8, 8, 1), kBlue, "new version: uploaded again");
}

TEST(GlRenderer, BarsWhenTheShapesDiffer) {
    Offscreen o;
    OPEN_OR_SKIP(o, 200, 200);
    o.renderer->resize(200, 200, {100, 50});  // a wide picture on a square drawable: bars above and below
    eng::DrawList list;
    list.records.push_back(quad({0, 0, 100, 50}, kRed));
    o.renderer->draw(list);
    const Picture p = o.renderer->readPixels();
    // Takes raw rows counted from the top, since at() knows nothing of bars. The picture is 200 x
    // 100 pixels here, which leaves (200 - 100) / 2 = 50 rows at each end.
    const auto pixel = [&](int x, int y) {
        const std::uint8_t* c = &p.pixels[(static_cast<std::size_t>(y) * p.width + x) * 4];
        return eng::Color4{c[0], c[1], c[2], c[3]};
    };
    const struct {
        int y;
        eng::Color4 want;
    } rows[] = {{0, kBlack}, {49, kBlack}, {50, kRed}, {149, kRed}, {150, kBlack}, {199, kBlack}};
    for (const auto& r : rows) expectNear(pixel(100, r.y), r.want, "row " + std::to_string(r.y));
}

/// How many pixels two pictures of one size differ in.
std::size_t differing(const Picture& a, const Picture& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 4 <= a.pixels.size() && i + 4 <= b.pixels.size(); i += 4)
        n += !std::equal(a.pixels.begin() + static_cast<std::ptrdiff_t>(i),
                         a.pixels.begin() + static_cast<std::ptrdiff_t>(i + 4),
                         b.pixels.begin() + static_cast<std::ptrdiff_t>(i));
    return n;
}

/// A quad of `r` turned by `turn` radians about its centre.
eng::DrawRecord turned(eng::Rect r, float turn, eng::Color4 color, eng::TextureId texture) {
    eng::DrawRecord d = quad(r, color, texture);
    const eng::Vec2 c = r.centre();
    for (eng::Vec2& p : d.corners) {
        const float x = p.x - c.x, y = p.y - c.y;
        p = {c.x + x * std::cos(turn) - y * std::sin(turn), c.y + x * std::sin(turn) + y * std::cos(turn)};
    }
    return d;
}

TEST(GlRenderer, OnlyWhatChangedIsDrawnAgainYetEveryFrameIsAsIfDrawnWhole) {
    Offscreen o;
    // A drawable that the visible area does not fit in whole pixels: bars at the sides, and quad
    // edges that cover pixels in part.
    OPEN_OR_SKIP(o, 331, 200);
    // The height decides the scale: 200 / 97 is about 2.06, which makes the view some 309 pixels
    // wide and leaves about 11 at each side.
    o.renderer->resize(331, 200, {150, 97});
    const auto dir = std::filesystem::temp_directory_path() / ("vq-partial-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // A picture with detail, shown smaller than it is (its mipmaps) and turned (linear filtering).
    Picture art{64, 64, {}};
    // Alpha runs from 128 to 191, so no pixel is opaque. Drawing over an old frame without first
    // restoring what lies below would blend twice and show up in the comparison.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            art.pixels.insert(art.pixels.end(), {std::uint8_t(x * 4), std::uint8_t(y * 4),
                                                 std::uint8_t((x ^ y) & 8 ? 255 : 0), std::uint8_t(128 + x)});
    const std::string file = (dir / "art.png").string();
    ASSERT_TRUE(desktop::savePng(art, file));
    const eng::TextureId picture = o.textures.addFile(file, 64, 64);
    const eng::TextureId label = o.textures.addBuffer(2, 1);
    o.textures.setPixels(label, 2, 1, {255, 255, 255, 255, 0, 0, 0, 128});

    eng::DrawList list;
    list.clips.push_back({60, 20, 50.3f, 40.7f});                                                 // clip 1
    list.records.push_back(quad({0, 0, 150, 97}, {40, 60, 80, 255}));                             // 0 backdrop
    list.records.push_back(turned({10.3f, 10.6f, 40, 30}, 0.3f, {255, 255, 255, 255}, picture));  // 1
    list.records.push_back(quad({30.2f, 25.1f, 20.5f, 20.5f}, {0, 100, 0, 128}));                 // 2
    list.records.push_back(quad({55, 15, 30, 30}, {255, 255, 255, 255}, picture, 1));             // 3 clipped
    list.records.push_back(quad({100.4f, 70.2f, 31.7f, 9.9f}, {255, 255, 255, 255}, label));      // 4 a label
    list.records.push_back(quad({120, 5, 12, 12}, {200, 0, 0, 200}));                             // 5

    using Kind = desktop::GlRenderer::FrameStats::Kind;
    // The steps build on each other and work on one list, so their order and the indices are tied
    // together. After the exchange, for example, the quad with the label's texture is record 1,
    // and erasing index 5 takes the last of the original six.
    const struct {
        const char* what;
        std::function<void()> change;
        Kind kind;
    } steps[] = {
        {"the first frame", [] {}, Kind::whole},
        {"nothing changes", [] {}, Kind::unchanged},
        {"a quad moves by a fraction of a pixel",
         [&] {
             for (auto& c : list.records[2].corners) c.x += 0.13f;
         },
         Kind::partial},
        {"a turned picture turns on",
         [&] {
             list.records[1] = turned({10.3f, 10.6f, 40, 30}, 0.35f, {255, 255, 255, 255}, picture);
         },
         Kind::partial},
        {"opacity",
         [&] {
             list.records[5].color = {100, 0, 0, 100};
         },
         Kind::partial},
        {"tint",
         [&] {
             list.records[2].color = {0, 100, 50, 128};
         },
         Kind::partial},
        {"another picture", [&] { list.records[2].texture = label; }, Kind::partial},
        {"two quads change places in the order", [&] { std::swap(list.records[1], list.records[2]); }, Kind::partial},
        {"the clip moves", [&] { list.clips[1].x += 3.4f; }, Kind::partial},
        {"a quad comes",
         [&] {
             list.records.push_back(quad({70.5f, 60.5f, 5, 5}, {0, 0, 255, 255}));
         },
         Kind::partial},
        {"a quad goes", [&] { list.records.erase(list.records.begin() + 5); }, Kind::partial},
        {"a label's text: its texture's pixels",
         [&] {
             // The list itself stays the same here; only the texture's version tells the renderer
             // that the quads using it must be drawn again.
             o.textures.setPixels(label, 2, 1, {0, 0, 0, 255, 255, 255, 255, 64});
         },
         Kind::partial},
        {"a popup scaled to nothing appears: nothing to draw",
         [&] {
             list.records.push_back(quad({75, 48, 0, 0}, {255, 255, 255, 255}));
         },
         Kind::unchanged},
        {"most of the picture changes",
         [&] {
             // The backdrop covers the entire view, so redrawing in parts would save nothing and a
             // whole frame is expected.
             list.records[0].color = {90, 60, 80, 255};
         },
         Kind::whole},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        o.renderer->draw(list);
        EXPECT_EQ(o.renderer->frameStats().kind, step.kind);
        if (step.kind == Kind::partial) {
            // A third of the drawable is 22066 pixels, a loose upper bound that still catches a
            // partial frame redrawing nearly everything.
            EXPECT_LT(o.renderer->frameStats().pixels, 331 * 200 / 3) << "more redrawn than the change";
        }
        // Presented to a framebuffer that keeps what it was given, only what was drawn again is
        // copied, and it shows the frame.
        EXPECT_EQ(o.renderer->present(true), step.kind != Kind::unchanged);
        EXPECT_FALSE(o.renderer->present(true)) << "presented twice";
        if (step.kind == Kind::partial) {
            EXPECT_EQ(o.renderer->presented().size(), static_cast<std::size_t>(o.renderer->frameStats().rects));
        }
        // The frame is read before the whole redraw is made for comparison. That redraw must leave
        // the kept frame usable, because the next step again expects a partial or unchanged one.
        const Picture frame = o.renderer->readPixels(), whole = o.renderer->readWholeRedraw();
        ASSERT_EQ(frame.pixels.size(), whole.pixels.size());
        EXPECT_EQ(differing(frame, whole), 0u);
        EXPECT_EQ(differing(o.renderer->readPresented(), frame), 0u) << "the window does not show the frame";
    }

    // A window exposed, or drawn whole on request: the frame is drawn whole and presented.
    o.renderer->invalidate();
    o.renderer->draw(list);
    EXPECT_EQ(o.renderer->frameStats().kind, Kind::whole);
    EXPECT_TRUE(o.renderer->present());
    o.renderer->setPartialRedraw(false);
    o.renderer->draw(list);
    EXPECT_EQ(o.renderer->frameStats().kind, Kind::whole);
    std::filesystem::remove_all(dir);
}

}  // namespace

TEST(GlRenderer, ClearMarginsAreLeftOutYetEveryFrameIsAsIfDrawnWholeOverThem) {
    Offscreen o;
    OPEN_OR_SKIP(o, 400, 200);
    o.renderer->resize(400, 200, {400, 200});
    const auto dir = std::filesystem::temp_directory_path() / ("vq-margins-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // A 128 x 128 canvas, clear but for a 20 x 12 drawing with detail, off its centre.
    Picture art{128, 128, std::vector<std::uint8_t>(128 * 128 * 4, 0)};
    for (int y = 40; y < 52; ++y)
        for (int x = 70; x < 90; ++x) {
            std::uint8_t* p = &art.pixels[(static_cast<std::size_t>(y) * 128 + static_cast<std::size_t>(x)) * 4];
            p[0] = static_cast<std::uint8_t>(x * 2);
            p[1] = (x ^ y) & 2 ? 255 : 0;
            p[2] = static_cast<std::uint8_t>(y * 4);
            p[3] = 255;
        }
    const std::string file = (dir / "art.png").string();
    ASSERT_TRUE(desktop::savePng(art, file));
    const eng::TextureId picture = o.textures.addFile(file, 128, 128);

    // Kept in a target of its own and copied to the window, or kept in the window's framebuffer.
    for (const bool inWindow : {false, true}) {
        SCOPED_TRACE(inWindow ? "in the window's framebuffer" : "in a target of its own");
        o.renderer->drawInWindow(inWindow);
        eng::DrawList list;
        list.records.push_back(quad({0, 0, 400, 200}, {40, 60, 80, 255}));                       // backdrop
        list.records.push_back(quad({20.5f, 30.25f, 128, 128}, {255, 255, 255, 255}, picture));  // 1:1
        using Kind = desktop::GlRenderer::FrameStats::Kind;
        const struct {
            const char* what;
            std::function<void()> change;
            Kind kind;
            std::int64_t most;  ///< pixels redrawn at most: the drawing's, old and new, not the canvas's
        } steps[] = {
            {"the first frame", [] {}, Kind::whole, 400 * 200},
            {"shown as large as it is, moved by a fraction of a pixel",
             [&] {
                 for (auto& c : list.records[1].corners) c.x += 0.37f;
             },
             Kind::partial, 40 * 32},
            {"mirrored",
             [&] {
                 auto& uv = list.records[1].uv;
                 // Mirroring moves the drawing within the canvas from columns 70 to 90 to columns
                 // 38 to 58. The area has to follow the uv and include both the old place and the
                 // new one.
                 for (auto& t : uv) t.x = 1 - t.x;
             },
             Kind::partial, 2 * 80 * 32},
            {"shown at a quarter and turned, where its smallest levels are sampled",
             [&] {
                 list.records[1] = turned({250.3f, 60.6f, 32, 32}, 0.4f, {255, 255, 255, 255}, picture);
             },
             Kind::partial, 170 * 120},
            {"shown at a third, between two of its levels",
             [&] {
                 // 42.7 of 128 pixels lies between the half and the quarter size, so two mipmap
                 // levels are mixed and the drawing's soft edge reaches further out than its own
                 // pixels.
                 list.records[1] = quad({200.3f, 20.6f, 42.7f, 42.7f}, {255, 255, 255, 255}, picture);
             },
             Kind::partial, 170 * 120},
            {"shown at two and a half times, over more than half the picture yet its drawing on little",
             [&] {
                 // The quad covers 320 x 200 of the 400 x 200 view, yet the drawing enlarged 2.5
                 // times takes only about 50 x 30. The choice between partial and whole must go by
                 // the latter.
                 list.records[1] = quad({10.2f, -90.4f, 320, 320}, {255, 255, 255, 255}, picture);
             },
             Kind::partial, 400 * 200 / 2},
            {"moved by a fraction of a pixel there",
             [&] {
                 for (auto& c : list.records[1].corners) c.y += 0.61f;
             },
             Kind::partial, 90 * 60},
            {"a part of the canvas that holds nothing of the drawing comes: nothing to draw",
             [&] {
                 eng::DrawRecord d = quad({300, 100, 60, 60}, {255, 255, 255, 255}, picture);
                 // Shows only the first 0.3 of the canvas each way, that is up to pixel 38.4, and
                 // the drawing begins at column 70. The quad is therefore entirely clear and must
                 // cost nothing, although the list has grown.
                 d.uv = {eng::Vec2{0, 0.3f}, {0.3f, 0.3f}, {0.3f, 0}, {0, 0}};
                 list.records.push_back(d);
             },
             Kind::unchanged, 0},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            step.change();
            o.renderer->draw(list);
            EXPECT_EQ(o.renderer->frameStats().kind, step.kind);
            EXPECT_LE(o.renderer->frameStats().pixels, step.most);
            const Picture frame = o.renderer->readPixels(), whole = o.renderer->readWholeRedraw();
            ASSERT_EQ(frame.pixels.size(), whole.pixels.size());
            EXPECT_EQ(differing(frame, whole), 0u);
            EXPECT_EQ(o.renderer->present(), step.kind != Kind::unchanged);
            EXPECT_EQ(differing(o.renderer->readPresented(), frame), 0u) << "the window does not show the frame";
        }
    }
    std::filesystem::remove_all(dir);
}
