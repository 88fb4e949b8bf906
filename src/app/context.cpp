/*
 * Opens scenes by name or by code and hands out sounds and particle systems. A code is first
 * turned into a name, so both ways share one lookup, journal entry and scene change.
 */
#include "app/context.h"

#include <spdlog/spdlog.h>

namespace app {

bool Context::open(std::string_view sceneName) {
    auto scene = scenes.make(sceneName, *this);
    // An unknown name leaves the running scene and the journal as they are.
    if (!scene) {
        spdlog::error("no scene named {}", sceneName);
        return false;
    }
    journal.add("scene", sceneName);
    engine.runScene(std::move(scene));
    return true;
}

bool Context::open(int code) {
    std::string name = scenes.nameOf(code);
    if (name.empty()) {
        spdlog::error("no scene for code {}", code);
        return false;
    }
    return open(name);
}

std::unique_ptr<eng::ParticleSystem> Context::particleSystem(std::string_view file) {
    auto system = std::make_unique<eng::ParticleSystem>(particles.get(file), images, random);
    system->stop();
    return system;
}

unsigned Context::play(std::string_view sound, bool loop) { return audio.playEffect(sound, loop); }

}  // namespace app
