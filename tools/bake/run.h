#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bake {

/// Runs a tool found on PATH with exactly these arguments (no shell, so names with spaces and '&'
/// pass untouched), its output collected in `log`. Throws Failure, quoting the tool's output, when
/// it cannot start or exits with anything but 0.
void run(const std::vector<std::string>& command, const std::filesystem::path& log);

/// Same, and returns what the tool printed (stdout and stderr together).
std::string runAndRead(const std::vector<std::string>& command, const std::filesystem::path& log);

}  // namespace bake
