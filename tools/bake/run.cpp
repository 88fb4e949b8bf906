/*
 * Starts a tool with posix_spawnp, waits for it, reads its log back, and either returns that text
 * or throws Failure with the log's last lines, run being the same path with the text dropped.
 */
#include "run.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "files.h"

extern char** environ;

namespace bake {

namespace {

std::string lastLines(const std::string& text, int count) {
    std::size_t at = text.size();
    while (count-- > 0 && at > 0) {
        at = text.rfind('\n', at - 1);
        if (at == std::string::npos) return text;
    }
    return text.substr(at + 1);
}

}  // namespace

std::string runAndRead(const std::vector<std::string>& command, const std::filesystem::path& log) {
    std::vector<char*> argv;
    for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    // The argument list must end in a null pointer; the other pointers borrow from command, which
    // outlives the call.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open of 1, since the actions run in order and 2 must join the log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);

    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error code instead of setting errno.
    if (started != 0) throw Failure(fmt::format("cannot start {}: {}", command[0], std::strerror(started)));

    int status = 0;
    // A signal can interrupt the wait, so EINTR alone tries again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw Failure(fmt::format("lost track of {}", command[0]));
    }
    std::string output = readFile(log);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw Failure(fmt::format("`{}` failed:\n{}", fmt::join(command, " "), lastLines(output, 12)));
    }
    return output;
}

void run(const std::vector<std::string>& command, const std::filesystem::path& log) { runAndRead(command, log); }

}  // namespace bake
