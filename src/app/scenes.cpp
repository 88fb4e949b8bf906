/*
 * Looks scenes up by name or by code; a code only leads to a name, so both ways end in the same
 * factory.
 */
#include "app/scenes.h"

namespace app {

void SceneTable::add(std::string name, Factory make, int code) {
    // The name is copied here before the next line moves it away. A negative code registers the
    // scene by name only.
    if (code >= 0) byCode_[code] = name;
    byName_[std::move(name)] = std::move(make);
}

std::unique_ptr<eng::Scene> SceneTable::make(std::string_view name, Context& ctx) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    auto scene = it->second(ctx);
    if (scene) scene->setName(std::string(name));
    return scene;
}

std::unique_ptr<eng::Scene> SceneTable::make(int code, Context& ctx) const {
    auto it = byCode_.find(code);
    return it == byCode_.end() ? nullptr : make(it->second, ctx);
}

std::string SceneTable::nameOf(int code) const {
    auto it = byCode_.find(code);
    return it == byCode_.end() ? std::string() : it->second;
}

}  // namespace app
