#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene.h"

namespace app {

struct Context;

/// Scene codes: which scene a router opens.
enum SceneCode : int {
    kMap = 0,
    kDressup = 1,
    kCake = 2,
    kJuice = 3,
    kCookie = 4,
    kSandwich = 5,
    kIceGola = 6,
    kCupcake = 7,
    kDonut = 8,
    kDollCake = 9,
    kWeddingCake = 10,
    kContest = 11,
};

/// The table of scenes, filled by the composition root, so that a scene opens another by its
/// code or class name without including it.
class SceneTable {
public:
    using Factory = std::function<std::unique_ptr<eng::Scene>(Context&)>;

    void add(std::string name, Factory make, int code = -1);
    /// A new scene of that class, named after it; nullptr if the table has none.
    std::unique_ptr<eng::Scene> make(std::string_view name, Context& ctx) const;
    std::unique_ptr<eng::Scene> make(int code, Context& ctx) const;
    bool has(std::string_view name) const { return byName_.count(std::string(name)) != 0; }
    std::string nameOf(int code) const;

private:
    std::map<std::string, Factory, std::less<>> byName_;
    std::map<int, std::string> byCode_;
};

}  // namespace app
