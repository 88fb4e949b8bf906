#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw_list.h"

namespace eng {

/// The registry of texture ids that the engine draws with and the renderer uploads. A texture is
/// either a baked picture on disk, which the renderer decodes when it is first needed, or a
/// buffer that the program fills itself (a font atlas).
class Textures {
public:
    struct Entry {
        std::string file;  ///< picture on disk; empty for a program-filled texture
        int pixelWidth = 0;
        int pixelHeight = 0;
        float density = 0;                 ///< pixels per design unit of a picture; 0 when not known
        std::uint32_t version = 0;         ///< bumped whenever a program-filled texture changes
        std::vector<std::uint8_t> pixels;  ///< RGBA, premultiplied, row 0 at the top
        bool wanted = true;                ///< false once purged; the renderer may drop its copy
    };

    Textures();

    TextureId addFile(std::string file, int pixelWidth, int pixelHeight, float density = 0);
    TextureId addBuffer(int pixelWidth, int pixelHeight);
    /// Replaces the pixels of a program-filled texture (same size or a new one).
    void setPixels(TextureId id, int pixelWidth, int pixelHeight, std::vector<std::uint8_t> pixels);
    std::uint8_t* pixels(TextureId id) { return entries_[id].pixels.data(); }
    void touch(TextureId id) { ++entries_[id].version; }

    const Entry& entry(TextureId id) const { return entries_[id]; }
    std::size_t size() const { return entries_.size(); }

    /// Marks a file texture as no longer needed; the renderer frees it at its next frame and
    /// reloads it from disk if it is drawn again.
    void release(TextureId id);
    void want(TextureId id) { entries_[id].wanted = true; }
    /// The textures released since the last call.
    std::vector<TextureId> takeReleased();
    /// Asks for a file texture to be made ready before it first shows, as time allows, since it
    /// is likely to show soon.
    void expect(TextureId id);
    /// The textures expected since the last call.
    std::vector<TextureId> takeExpected();

private:
    std::vector<Entry> entries_;
    std::vector<TextureId> released_;
    std::vector<TextureId> expected_;
};

}  // namespace eng
