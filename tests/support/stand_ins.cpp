#include "support/stand_ins.h"

#include <utility>

namespace support {

namespace {

/// The pictures still being drawn and the size, in design units, that their places assume.
const std::pair<const char*, eng::Size> kStandIns[] = {
    {"common_ArrowIndication.png", {150, 380}},
    {"ToolProgressSprite.png", {300, 54}},
    {"ToolProgressBar.png", {262, 30}},
};

}  // namespace

std::vector<std::string> addStandIns(eng::Images& images) {
    std::vector<std::string> added;
    eng::TextureId tone = 0;
    for (const auto& [name, size] : kStandIns) {
        if (images.contains(name)) continue;
        if (added.empty()) {
            eng::Textures& t = images.textures();
            tone = t.addBuffer(1, 1);
            t.setPixels(tone, 1, 1, {113, 100, 138, 160});  // premultiplied lilac, see-through
        }
        images.add(name, size).texture = tone;
        added.emplace_back(name);
    }
    return added;
}

}  // namespace support
