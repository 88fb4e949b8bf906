#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "geometry.h"
#include "textures.h"

namespace eng {

/// The pictures the game can ask for by file name ("DDBlack_Part.png"), read from the index that
/// the asset baker writes, so that a scene can be laid out without decoding a single picture.
/// Sprites hold a use count on their picture; `purgeUnused` lets the renderer free the rest.
class Images {
public:
    struct Image {
        std::string name;
        Size size;  ///< in design units
        TextureId texture = kWhiteTexture;
        int users = 0;
    };

    explicit Images(Textures& textures) : textures_(textures) {}

    /// Reads `index` (lines of: name, design width, design height, pixel width, pixel height,
    /// file relative to the index). Returns false, with `error` set, when it cannot be read.
    bool loadIndex(const std::string& indexPath, std::string* error = nullptr);
    /// Adds one picture by hand (tests, generated pictures).
    Image& add(std::string name, Size size, std::string file = {}, int pixelWidth = 1, int pixelHeight = 1);

    /// The picture of that name, or nullptr after reporting it missing (once per name).
    Image* find(std::string_view name);
    bool contains(std::string_view name) const;

    void retain(Image* image);
    void release(Image* image);
    /// Releases the textures of every picture that no live sprite shows.
    void purgeUnused();
    /// The picture of that name, if there is one, is made ready ahead of its first showing
    /// (see `Textures::expect`); `letGo` undoes that if no sprite has come to show it.
    void expect(std::string_view name);
    void letGo(std::string_view name);

    /// Called once for each name that was asked for and is not in the index.
    std::function<void(std::string_view)> onMissing;
    const std::vector<std::string>& missing() const { return missing_; }

    Textures& textures() { return textures_; }
    std::size_t count() const { return images_.size(); }
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [name, image] : images_) f(image);
    }

private:
    Textures& textures_;
    std::unordered_map<std::string, Image> images_;
    std::vector<std::string> missing_;
};

}  // namespace eng
