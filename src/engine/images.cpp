/*
 * Keeps a table of pictures by name, filled from a tab-separated index, and turns their use counts
 * into requests to the texture store. Loading passes each line to `add`, which registers the
 * texture; `find` returns a pointer into the table, and that pointer is what `retain` and
 * `release` count on. A texture is wanted at the first user but given back only by `purgeUnused`
 * or `letGo`, and only at a count of zero.
 */
#include "images.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

// Stops at the first bad line; pictures added from earlier lines stay in the table.
bool Images::loadIndex(const std::string& indexPath, std::string* error) {
    std::ifstream in(indexPath);
    if (!in) {
        if (error) *error = "cannot read " + indexPath;
        return false;
    }
    const std::filesystem::path base = std::filesystem::path(indexPath).parent_path();
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string name, w, h, pw, ph, file;
        if (!std::getline(fields, name, '\t') || !std::getline(fields, w, '\t') || !std::getline(fields, h, '\t') ||
            !std::getline(fields, pw, '\t') || !std::getline(fields, ph, '\t') || !std::getline(fields, file)) {
            if (error) *error = indexPath + ":" + std::to_string(lineNo) + ": malformed line";
            return false;
        }
        try {
            // `std::stof` and `std::stoi` throw on text that is no number or out of range, which
            // the catch turns into an error with its line number.
            add(name, {std::stof(w), std::stof(h)}, (base / file).string(), std::stoi(pw), std::stoi(ph));
        } catch (const std::exception&) {
            if (error) *error = indexPath + ":" + std::to_string(lineNo) + ": bad number";
            return false;
        }
    }
    return true;
}

Images::Image& Images::add(std::string name, Size size, std::string file, int pixelWidth, int pixelHeight) {
    // A name added again reuses its entry: size and texture are replaced, while the use count and
    // the entry's address stay.
    Image& img = images_[name];
    img.name = name;
    img.size = size;
    // Pixels per design unit: 200 pixels over a width of 100 give 2. A zero width gives 0 instead
    // of a division by zero.
    const float density = size.w > 0 ? static_cast<float>(pixelWidth) / size.w : 0;
    img.texture = file.empty() ? kWhiteTexture : textures_.addFile(std::move(file), pixelWidth, pixelHeight, density);
    return img;
}

Images::Image* Images::find(std::string_view name) {
    auto it = images_.find(std::string(name));
    if (it != images_.end()) return &it->second;
    std::string n(name);
    if (std::find(missing_.begin(), missing_.end(), n) == missing_.end()) {
        missing_.push_back(n);
        spdlog::warn("missing picture: {}", n);
        if (onMissing) onMissing(n);
    }
    return nullptr;
}

bool Images::contains(std::string_view name) const { return images_.count(std::string(name)) != 0; }

void Images::retain(Image* image) {
    if (!image) return;
    if (image->users++ == 0) textures_.want(image->texture);
}

void Images::release(Image* image) {
    // The texture is not released here, even when the count reaches zero.
    if (image && image->users > 0) --image->users;
}

void Images::expect(std::string_view name) {
    // Looks in the table directly, since `find` would report an unknown name as missing.
    const auto it = images_.find(std::string(name));
    if (it != images_.end()) textures_.expect(it->second.texture);
}

void Images::letGo(std::string_view name) {
    const auto it = images_.find(std::string(name));
    if (it != images_.end() && it->second.users == 0) textures_.release(it->second.texture);
}

void Images::purgeUnused() {
    for (auto& [name, image] : images_)
        if (image.users == 0) textures_.release(image.texture);
}

}  // namespace eng
