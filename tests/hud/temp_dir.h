#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace hudtest {

/// A save folder that outlives one game, so that a second game can start from its save.
struct TempDir {
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velquist-hud-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

}  // namespace hudtest
