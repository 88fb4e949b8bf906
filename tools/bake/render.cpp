/*
 * Turns one image's SVG document into a PNG file in three stages: librsvg draws it on a Cairo
 * surface, the pixels are converted to packed straight RGBA, and libpng writes them to a temporary
 * file that is renamed into place. The C libraries' objects sit in owners that release them on
 * every exit, including thrown failures. libpng's errors return by a long jump, which writeRgbaPng
 * turns into a false result and a message, and renderPng into a Failure.
 */
#include "render.h"

#include <cairo.h>
#include <fmt/format.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "files.h"

namespace bake {

namespace {

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
// Owns one reference to a GObject and gives it back when it goes out of scope.
template <class T>
using GPtr = std::unique_ptr<T, GObjectRelease>;

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// Takes ownership of the error: the text is copied before the error that holds it is freed. A null
// error is accepted.
std::string takeMessage(GError* error) {
    std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    return message;
}

// Must be constructed before setjmp, so that the return taken after a jump still runs this
// destructor. It copes with a half-built state, since png_destroy_write_struct accepts a null png
// or info.
struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* file = nullptr;
    ~PngWriter() {
        png_destroy_write_struct(&png, &info);
        if (file != nullptr) std::fclose(file);
    }
};

void keepPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    // libpng requires that an error handler does not return. The message is copied first, into the
    // string handed over when the write struct was created.
    png_longjmp(png, 1);
}

// Without a handler of its own, libpng prints warnings to stderr.
void ignorePngWarning(png_structp, png_const_charp) {}

/// Writes straight RGBA rows without PNG's row filters: the game's flat art compresses as well
/// unfiltered (a fifth smaller over all pictures), and the game decodes it about a third faster,
/// since undoing the filters, above all the Paeth filter, costs more than the inflating.
bool writeRgbaPng(const std::filesystem::path& path, int width, int height, const unsigned char* rgba,
                  std::string* error) {
    PngWriter w;
    w.file = std::fopen(path.c_str(), "wb");
    if (w.file == nullptr) {
        *error = std::strerror(errno);
        return false;
    }
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, keepPngError, ignorePngWarning);
    if (w.png == nullptr) {
        *error = "out of memory";
        return false;
    }
    w.info = png_create_info_struct(w.png);
    if (w.info == nullptr) {
        *error = "out of memory";
        return false;
    }
    // Nothing in this frame needs destroying when libpng jumps back here.
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, w.file);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(w.png, w.info);
    // Bytes per row, with no padding: a picture 760 wide takes 3040.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) png_write_row(w.png, rgba + row * static_cast<std::size_t>(y));
    png_write_end(w.png, w.info);
    // Rows may still sit in stdio's buffer, and the destructor ignores what fclose returns, so a
    // full disk has to be noticed here.
    if (std::fflush(w.file) != 0 || std::ferror(w.file) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

void renderPng(const SheetImage& image, const std::filesystem::path& sheet, const std::filesystem::path& png) {
    const auto fail = [&](std::string_view what) { return Failure(problem(sheet, image.id, what)); };

    GPtr<RsvgHandle> handle(rsvg_handle_new_with_flags(RSVG_HANDLE_FLAGS_NONE));
    GPtr<GFile> base(g_file_new_for_path(sheet.c_str()));
    // The base has to be set before the document is read, because librsvg resolves references
    // while loading.
    rsvg_handle_set_base_gfile(handle.get(), base.get());
    // The stream borrows the document's bytes without copying or freeing them, so the image must
    // outlive it.
    GPtr<GInputStream> stream(g_memory_input_stream_new_from_data(image.document.data(),
                                                                  static_cast<gssize>(image.document.size()), nullptr));
    GError* error = nullptr;
    if (!rsvg_handle_read_stream_sync(handle.get(), stream.get(), nullptr, &error)) {
        throw fail(fmt::format("does not load: {}", takeMessage(error)));
    }

    std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.pixelWidth, image.pixelHeight));
    // Cairo hands back an error surface rather than null, so a failed creation shows only in the
    // status.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw fail(fmt::format("no canvas of {}x{}: {}", image.pixelWidth, image.pixelHeight,
                               cairo_status_to_string(cairo_surface_status(surface.get()))));
    }
    {
        std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface.get()));
        const RsvgRectangle viewport{0, 0, static_cast<double>(image.pixelWidth),
                                     static_cast<double>(image.pixelHeight)};
        // The document is scaled to fit this viewport, which spans the whole canvas in pixels.
        if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
            throw fail(fmt::format("does not render: {}", takeMessage(error)));
        }
        // Cairo errors stick to the context, so one check after drawing covers the calls before
        // it.
        if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
            throw fail(fmt::format("does not render: {}", cairo_status_to_string(cairo_status(context.get()))));
        }
    }
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface.get());

    // Cairo keeps premultiplied native-endian ARGB; the game wants straight RGBA (it premultiplies
    // on upload), always with an alpha channel, even where a picture happens to be opaque.
    const int width = image.pixelWidth;
    const int height = image.pixelHeight;
    // Rows on the surface may be padded, so they are stepped by stride, whereas the output is
    // packed at four bytes a pixel.
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Reading the pixel as one native integer makes the shifts below hold on either byte
            // order.
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4,
                        sizeof pixel);
            const std::uint32_t alpha = pixel >> 24;
            unsigned char* out =
                &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                      4];
            out[3] = static_cast<unsigned char>(alpha);
            for (int channel = 0; channel < 3; ++channel) {
                // The shifts are 16, 8 and 0, which pick red, green and blue in turn.
                const std::uint32_t premultiplied = (pixel >> (16 - 8 * channel)) & 0xff;
                // Adding half of alpha rounds to nearest: a stored 64 at alpha 128 gives (16320 +
                // 64) / 128 = 128. Alpha 0 holds no colour and would divide by zero, so it becomes
                // 0.
                out[channel] = alpha == 0 ? 0 : static_cast<unsigned char>((premultiplied * 255 + alpha / 2) / alpha);
            }
        }
    }

    std::filesystem::create_directories(png.parent_path());
    const auto temporary = temporaryBeside(png);
    std::string why;
    // The file is already closed when this returns, so the temporary can be removed or renamed.
    if (!writeRgbaPng(temporary, width, height, rgba.data(), &why)) {
        std::filesystem::remove(temporary);
        throw fail(fmt::format("cannot write {}: {}", png.string(), why));
    }
    std::filesystem::rename(temporary, png);
}

}  // namespace bake
