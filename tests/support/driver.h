#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "support/headless_game.h"

namespace support {

/// The driver's command language over a headless game: one command a line in, one JSON object
/// out. People use it to look at a scene or to reproduce a fault; acceptance scripts rely on its
/// exact words.
class Driver {
public:
    explicit Driver(HeadlessGame& game);

    /// Runs one command line and returns its reply.
    nlohmann::json execute(std::string_view line);

    /// Adds or replaces a command; `args` are the words after the command's name.
    using Command = std::function<nlohmann::json(const std::vector<std::string>& args)>;
    void define(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

    /// The state reply, also used by tests.
    nlohmann::json state();
    nlohmann::json nodes();

private:
    HeadlessGame& game_;
    std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace support
