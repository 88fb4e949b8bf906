#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

/// An argument of a host call.
using HostArg = std::variant<int, float, std::string>;

/// The host the game runs in, reached the way a phone's host activity is: a static method by
/// class, name and signature, with arguments. A method the host does not have is skipped.
class Host {
public:
    virtual ~Host() = default;
    /// Returns the method's text result ("" for a void method), or nullopt when the host has no
    /// such method and nothing was called.
    virtual std::optional<std::string> call(std::string_view className, std::string_view method,
                                            std::string_view signature, const std::vector<HostArg>& args = {}) = 0;
};

/// The class names that host calls go to.
inline constexpr std::string_view kHostActivity = "HostActivity";
inline constexpr std::string_view kOmbrixBridge = "OmbrixBridge";

/// Analytics: events and screen names, by name.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void logEvent(std::string_view name) = 0;
    virtual void setScreen(std::string_view screen, std::string_view className) = 0;
};

}  // namespace app
