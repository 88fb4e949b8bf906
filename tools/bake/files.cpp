/*
 * Gives the bake steps their shared file handling: whole-file reads, replacement of a file through
 * a temporary sibling, and a scratch directory tied to an object's lifetime. Failure carries text
 * built by problem, while the standard filesystem calls here can also throw exceptions of their
 * own.
 */
#include "files.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace bake {

namespace fs = std::filesystem;

std::string problem(const fs::path& file, std::string_view id, std::string_view message) {
    if (id.empty()) return fmt::format("{}: {}", file.string(), message);
    return fmt::format("{}: {}: {}", file.string(), id, message);
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Failure(problem(file, "", "cannot be read"));
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

fs::path temporaryBeside(const fs::path& file) {
    return file.parent_path() / fmt::format(".{}.{}.tmp", file.filename().string(), ::getpid());
}

void writeFileAtomic(const fs::path& file, std::string_view content) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    const fs::path temporary = temporaryBeside(file);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Closing flushes what is still buffered, so the test below covers a failed open, write or
        // last flush.
        out.close();
        if (!out) throw Failure(problem(file, "", "cannot be written"));
    }
    fs::rename(temporary, file);
}

ScratchDir::ScratchDir(const fs::path& parent) {
    fs::create_directories(parent);
    // mkdtemp overwrites the X's in place: the string must be writable, and holds the real name
    // afterwards.
    std::string pattern = (parent / "bake-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw Failure(problem(parent, "", "cannot make a scratch directory"));
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace bake
