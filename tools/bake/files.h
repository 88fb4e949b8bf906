#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bake {

/// A failure that stops a bake. Its text is already in the form the build prints: "file: id: message".
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// "file: id: message", or "file: message" when there is no id.
std::string problem(const std::filesystem::path& file, std::string_view id, std::string_view message);

std::string readFile(const std::filesystem::path& file);

/// Writes through a temporary file beside `file` and renames it into place, so a reader (or an
/// interrupted build) never sees half a file.
void writeFileAtomic(const std::filesystem::path& file, std::string_view content);

/// The temporary name `writeFileAtomic` and the picture writer use; the index step sweeps leftovers.
std::filesystem::path temporaryBeside(const std::filesystem::path& file);

/// A fresh directory for one tool run's intermediate files, removed when it goes out of scope.
class ScratchDir {
public:
    explicit ScratchDir(const std::filesystem::path& parent);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace bake
