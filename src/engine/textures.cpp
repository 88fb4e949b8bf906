/*
 * A texture id is an index into `entries_`, which only grows, so ids stay valid; the constructor
 * puts a white pixel at index 0. An entry with an empty file name is filled by the program, and
 * `release` and `expect` ignore it. For file textures those two queue ids, which `takeReleased`
 * and `takeExpected` hand over and clear.
 */
#include "textures.h"

#include <algorithm>
#include <utility>

namespace eng {

Textures::Textures() {
    Entry white;
    white.pixelWidth = white.pixelHeight = 1;
    white.pixels = {255, 255, 255, 255};
    entries_.push_back(std::move(white));
}

TextureId Textures::addFile(std::string file, int pixelWidth, int pixelHeight, float density) {
    Entry e;
    e.file = std::move(file);
    e.pixelWidth = pixelWidth;
    e.pixelHeight = pixelHeight;
    e.density = density;
    entries_.push_back(std::move(e));
    return static_cast<TextureId>(entries_.size() - 1);
}

TextureId Textures::addBuffer(int pixelWidth, int pixelHeight) {
    Entry e;
    e.pixelWidth = pixelWidth;
    e.pixelHeight = pixelHeight;
    // Four bytes a pixel, all zero and so transparent. The factors are widened before multiplying,
    // so a large size does not overflow int.
    e.pixels.assign(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight) * 4, 0);
    entries_.push_back(std::move(e));
    return static_cast<TextureId>(entries_.size() - 1);
}

void Textures::setPixels(TextureId id, int pixelWidth, int pixelHeight, std::vector<std::uint8_t> pixels) {
    Entry& e = entries_[id];
    e.pixelWidth = pixelWidth;
    e.pixelHeight = pixelHeight;
    e.pixels = std::move(pixels);
    // The version marks the change; code that writes through `pixels` must call `touch` for the
    // same effect.
    ++e.version;
}

void Textures::release(TextureId id) {
    if (id == kWhiteTexture || id >= entries_.size() || entries_[id].file.empty()) return;
    // Already released, so the id is not queued twice.
    if (!entries_[id].wanted) return;
    entries_[id].wanted = false;
    released_.push_back(id);
}

std::vector<TextureId> Textures::takeReleased() { return std::exchange(released_, {}); }

void Textures::expect(TextureId id) {
    if (id >= entries_.size() || entries_[id].file.empty()) return;
    entries_[id].wanted = true;
    // `wanted` cannot show whether the id is queued, as it starts out true, so the list itself is
    // searched.
    if (std::find(expected_.begin(), expected_.end(), id) == expected_.end()) expected_.push_back(id);
}

std::vector<TextureId> Textures::takeExpected() { return std::exchange(expected_, {}); }

}  // namespace eng
