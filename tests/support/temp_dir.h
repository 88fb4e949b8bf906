#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace support {

/// A save folder that outlives one game, so that a second game can start from its save; removed
/// with everything in it at the end.
struct TempDir {
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velquist-test-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
    /// The save file the game keeps in it.
    std::string saveFile() const { return (std::filesystem::path(path) / "save.db").string(); }
};

}  // namespace support
