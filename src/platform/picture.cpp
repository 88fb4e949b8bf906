#include "picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>
#include <memory>

namespace desktop {

namespace {
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
}  // namespace

void premultiply(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}

namespace {

/// Reads a PNG file straight into a picture's buffer, without the surface and the copies that
/// SDL_image makes: the decoding of a scene's pictures is the largest share of its opening, and
/// its buffers of the memory the game holds at that moment. Nullopt when the file is no PNG or
/// is broken; `error` is set in the second case only.
std::optional<Picture> decodePng(const std::string& path, bool* notPng, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        *notPng = true;
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Picture p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr)) {
        if (error) *error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return p;
}

}  // namespace

std::optional<Picture> decodePremultiplied(const std::string& path, std::string* error) {
    bool notPng = false;
    if (std::optional<Picture> p = decodePng(path, &notPng, error)) {
        premultiply(p->pixels);
        return p;
    }
    if (!notPng) return std::nullopt;
    SurfacePtr rgba(IMG_Load(path.c_str()));
    if (!rgba) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    // Baked pictures decode as RGBA already; only other layouts need converting.
    if (rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba.reset(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) {
            if (error) *error = SDL_GetError();
            return std::nullopt;
        }
    }
    Picture p;
    p.width = rgba->w;
    p.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(p.width) * 4;
    p.pixels.resize(row * static_cast<std::size_t>(p.height));
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(p.pixels.data() + row * static_cast<std::size_t>(y),
                    src + static_cast<std::size_t>(rgba->pitch) * y, row);
    premultiply(p.pixels);
    return p;
}

bool savePng(const Picture& picture, const std::string& path, std::string* error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
        if (error) *error = "the picture is empty";
        return false;
    }
    // SDL only reads the buffer here, whatever the signature says.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.pixels.data()),
                                                          picture.width, picture.height, 32, picture.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        if (error) *error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace desktop
