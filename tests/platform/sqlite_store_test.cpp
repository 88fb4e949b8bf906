/*
 * Drives SqliteStore against a real folder, checking both what the store reports and what the file
 * holds. The fixture gives each test its own directory, and the free helpers read save.db
 * directly, as raw bytes or over a separate SQLite connection, so the results do not rest on the
 * store's own view. Cases that need another user or a private mount run in a forked child, which
 * sends its failure back through a pipe as text because gtest results recorded in the child would
 * never reach the parent. A folder takes one open store at a time, so a store must be destroyed
 * before its folder is reopened.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/sqlite_store.h"

namespace {

namespace fs = std::filesystem;
using desktop::SqliteStore;

/// A fresh folder per test, removed afterwards.
class SqliteStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test processes running at the same time
        // out of each other's folders.
        dir = fs::temp_directory_path() / ("vq-store-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by a run that crashed could have this very
        // name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // A test may stop while the folder is still 0555, and then its owner could not delete the
        // entries inside it.
        chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and so need a void
    // function. On failure the store's error text goes into the test output and the caller
    // receives the null pointer.
    std::unique_ptr<SqliteStore> open() {
        std::string error;
        auto store = SqliteStore::open(dir.string(), &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    fs::path db() const { return dir / "save.db"; }

    fs::path dir;
};

// Returns the whole file byte for byte; a file that cannot be opened gives an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Rows in the file as another reader sees them.
int rowsOnDisk(const fs::path& file) {
    // Results of the open and prepare calls go unchecked because any failure leaves the statement
    // null, stepping it does not yield SQLITE_ROW, and the function returns -1, which no expected
    // count equals.
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM saved", -1, &s, nullptr);
    const int rows = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

/// The database header's change counter, which each committed write transaction bumps once.
std::uint32_t changeCounter(const fs::path& file) {
    // The counter is a big-endian 32-bit number at offsets 24 to 27, so bytes 00 00 01 02 give
    // 258. A file shorter than 28 bytes makes at() throw.
    const std::string bytes = readFile(file);
    std::uint32_t n = 0;
    for (int i = 24; i < 28; ++i) n = (n << 8) | static_cast<std::uint8_t>(bytes.at(static_cast<std::size_t>(i)));
    return n;
}

TEST_F(SqliteStoreTest, AFrameOfWritesIsOneTransactionAndSurvivesReopening) {
    {
        auto store = open();
        store->setInt("TotalCoin", 1);
        ASSERT_TRUE(store->commit());
        // Taken after a first commit, so the cost of setting up the file is not counted against
        // the frame below.
        const std::uint32_t before = changeCounter(db());

        // The batch mixes new keys, an overwrite of a committed value, a key written twice and a
        // key erased before it was ever committed.
        for (int i = 0; i < 100; ++i) store->setInt("RankItem" + std::to_string(i), i);
        store->setInt("TotalCoin", 250);
        store->setString("name", "first");
        store->setString("name", "second");
        store->erase("RankItem7");
        EXPECT_TRUE(store->dirty());
        EXPECT_EQ(store->getInt("TotalCoin"), 250);  // reads come from memory at once
        // The single row is TotalCoin from the first commit.
        EXPECT_EQ(rowsOnDisk(db()), 1) << "nothing reaches the file before the commit";

        ASSERT_TRUE(store->commit());
        EXPECT_FALSE(store->dirty());
        // TotalCoin, the 100 RankItem keys less the erased one, and name, whose two writes leave
        // one row: 101 in all.
        EXPECT_EQ(rowsOnDisk(db()), 1 + 99 + 1);
        EXPECT_EQ(changeCounter(db()), before + 1) << "one transaction for the whole frame";
    }
    // The block above has ended, so the first store is gone and these values can only come from
    // the file.
    auto again = open();
    EXPECT_EQ(again->getInt("TotalCoin"), 250);
    EXPECT_EQ(again->getString("name"), "second");
    EXPECT_EQ(again->getInt("RankItem99"), 99);
    EXPECT_FALSE(again->has("RankItem7"));
}

TEST_F(SqliteStoreTest, AnUnreadableFileIsMovedAsideAndTheGameStartsAnew) {
    // A save with enough rows to span many pages, for the truncated case.
    {
        auto store = open();
        for (int i = 0; i < 2000; ++i) store->set("key" + std::to_string(i), std::string(100, 'x'));
        ASSERT_TRUE(store->commit());
    }
    // Read now because the loop below deletes the file before each case.
    const std::string good = readFile(db());

    // The garbage lacks SQLite's header from the first byte. The truncated file keeps a valid
    // header but has lost half of the content it describes, so the damage lies further in.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage", std::string(4096, '\x5a')},
        {"truncated", good.substr(0, good.size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the copy set aside by the previous case; otherwise the count of one below would
        // fail on the second pass.
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        std::ofstream(db(), std::ios::binary) << c.bytes;

        auto store = open();
        EXPECT_FALSE(store->has("key1"));
        store->setInt("TotalCoin", 5);
        EXPECT_TRUE(store->commit());

        int aside = 0;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("save.db.unreadable-")) {
                ++aside;
                EXPECT_EQ(readFile(e.path()), c.bytes) << "the old bytes are kept as they were";
            }
        EXPECT_EQ(aside, 1);
        // Closes the store so that the next line may open the folder again and read the value from
        // disk.
        store.reset();
        EXPECT_EQ(open()->getInt("TotalCoin"), 5);
    }
}

TEST_F(SqliteStoreTest, ASecondCopyOnTheSameFolderIsRefused) {
    auto first = open();
    std::string error;
    EXPECT_FALSE(SqliteStore::open(dir.string(), &error));
    EXPECT_NE(error.find("Another copy"), std::string::npos) << error;
    // Destroying the first store is the only change between the refused open and the one that must
    // succeed.
    first.reset();
    EXPECT_TRUE(SqliteStore::open(dir.string(), &error)) << "the lock goes with the store";
}

TEST_F(SqliteStoreTest, AReadOnlyFolderKeepsTheWritesUntilItCanTakeThem) {
    // Permissions do not bind root, so as root the test runs as nobody in a child process.
    const bool root = geteuid() == 0;
    if (root) {
        // The folder must belong to the user the child turns into, since only an owner or root may
        // chmod it.
        ASSERT_EQ(chown(dir.c_str(), 65534, 65534), 0);
    }
    // Shared by both paths below. It returns string literals, which outlive the call, and null for
    // success, and it makes no gtest assertions because it may run in the child.
    const auto body = [&]() -> const char* {
        std::string error;
        auto store = SqliteStore::open(dir.string(), &error);
        if (!store) return "the store did not open";
        store->setInt("TotalCoin", 10);
        if (!store->commit()) return "the first commit failed";

        // Removes write permission from the folder while the store is open, so the failure strikes
        // a store that has already committed once.
        chmod(dir.c_str(), 0555);
        store->setInt("TotalCoin", 20);
        store->setInt("Level", 3);
        if (store->commit()) return "a commit into a read-only folder claimed success";
        // A second failing commit shows that the first one did not drop the pending writes or mark
        // them as done.
        if (store->commit()) return "a second commit into a read-only folder claimed success";
        if (!store->dirty() || store->getInt("TotalCoin") != 20) return "the writes were not kept";
        // Still only the TotalCoin row: Level, had it been written, would make two.
        if (rowsOnDisk(db()) != 1) return "something reached the file";

        chmod(dir.c_str(), 0755);
        if (!store->commit()) return "the commit after the folder became writable failed";
        store.reset();
        auto again = SqliteStore::open(dir.string(), &error);
        if (!again || again->getInt("TotalCoin") != 20 || again->getInt("Level") != 3) return "the writes were lost";
        return nullptr;
    };
    if (!root) {
        const char* failure = body();
        EXPECT_EQ(failure, nullptr) << failure;
        return;
    }
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // The group is changed first, because after setuid the process no longer has the right to
        // change it.
        const char* failure = (setgid(65534) == 0 && setuid(65534) == 0) ? body() : "cannot become nobody";
        if (failure) (void)!write(pipeFds[1], failure, std::strlen(failure));
        // _exit skips the exit handlers and stream buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        _exit(failure ? 1 : 0);
    }
    // The parent must drop its own write end, or the read below would never see end of file when
    // the child succeeds and writes nothing.
    close(pipeFds[1]);
    char message[256] = {};
    (void)!read(pipeFds[0], message, sizeof message - 1);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << message;
}

/// The warnings logged while it lives, one a line.
class Warnings {
public:
    // Swaps spdlog's default logger for one that writes into out_, keeping the old one for the
    // destructor to restore. The sink holds a reference to out_, so the capturing logger must not
    // be used after this object dies.
    Warnings() : previous_(spdlog::default_logger()) {
        auto logger =
            std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_st>(out_));
        // Level name, a space, then the message; lines() depends on this exact layout.
        logger->set_pattern("%l %v");
        spdlog::set_default_logger(logger);
    }
    ~Warnings() { spdlog::set_default_logger(previous_); }
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;

    // Keeps lines that start with "warning " and cuts those 8 characters, so "warning disk full"
    // yields "disk full". Other levels are skipped.
    std::vector<std::string> lines() const {
        std::vector<std::string> found;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("warning ")) found.push_back(line.substr(8));
        return found;
    }

private:
    std::ostringstream out_;
    std::shared_ptr<spdlog::logger> previous_;
};

/// Runs `body` in a child process, after `enter` (also in the child) has set it up; the child's
/// failure, if any, comes back as text. `enter` returning false means the machine cannot make
/// the case: the test is skipped.
void inChild(const std::function<bool()>& enter, const std::function<std::string()>& body) {
    // Returns void because the ASSERT and GTEST_SKIP macros need it; both leave only this
    // function, so a caller's loop carries on with its next case.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // Exit status 77 is kept for "cannot set up", apart from 0 for success and 1 for a failure
        // with text.
        if (!enter()) _exit(77);
        const std::string failure = body();
        if (!failure.empty()) (void)!write(pipeFds[1], failure.data(), failure.size());
        _exit(failure.empty() ? 0 : 1);
    }
    close(pipeFds[1]);
    std::string message;
    char chunk[256];
    // Reads to end of file before waiting for the child. Waiting first could hang on a long
    // message, with the child blocked on a full pipe.
    for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        message.append(chunk, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot make this case here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << message;
}

// Opens without O_CREAT and sends the text in a single write, as the kernel requires for the id
// map files under /proc. A short write counts as failure.
bool writeFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

/// In a mount namespace of its own (and a user namespace, when not root), `dir` becomes a small
/// file system that can be made read-only and writable again, as a remounted disk is.
bool ownFileSystemAt(const fs::path& dir) {
    // Both ids are read before unshare, because inside a new user namespace they show as the
    // overflow id until a mapping is written.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER)) != 0) return false;
    // For an unprivileged process the kernel accepts gid_map only after setgroups is denied. With
    // uid 1000 the map reads "0 1000 1": id 0 inside stands for 1000 outside, for one id, which
    // gives the right to mount here.
    if (uid != 0 && (!writeFile("/proc/self/setgroups", "deny") ||
                     !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                     !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")))
        return false;
    // Nothing mounted here reaches the rest of the machine.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    // The mount covers the folder for this process only and vanishes with its namespace when the
    // child exits.
    return mount("vq-save", dir.c_str(), "tmpfs", 0, "size=4m") == 0;
}

// Remounting keeps the contents, so a save written earlier is still there; leaving out MS_RDONLY
// makes the file system writable again.
bool remount(const fs::path& dir, bool readOnly) {
    return mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
}

TEST_F(SqliteStoreTest, ASaveThatCannotBeWrittenWarnsOnceWithTheCauseAndTheGamePlaysOn) {
    enum class Medium { FolderNamedSave, ReadOnlyFolder, ReadOnlyFileSystem };
    const struct {
        const char* what;
        Medium medium;
        bool withSave;
        const char* cause;
    } cases[] = {
        {"save.db is a folder", Medium::FolderNamedSave, false, "save.db is a folder, not a save file"},
        {"read-only folder", Medium::ReadOnlyFolder, false, "is read-only"},
        {"read-only folder holding a save", Medium::ReadOnlyFolder, true, "is read-only"},
        {"read-only file system", Medium::ReadOnlyFileSystem, false, "is on a read-only file system"},
        {"read-only file system holding a save", Medium::ReadOnlyFileSystem, true, "is on a read-only file system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new folder, owned by the current user even if the previous case
        // gave it away.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const auto enter = [&] {
            // Root needs no change of user here, since a read-only mount refuses root's writes as
            // well.
            if (c.medium == Medium::ReadOnlyFileSystem) return ownFileSystemAt(dir);
            // Permissions do not bind root: as root the case runs as nobody.
            if (c.medium == Medium::ReadOnlyFolder && geteuid() == 0)
                return chown(dir.c_str(), 65534, 65534) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
            return true;
        };
        // Switches the medium between refusing (false) and accepting (true) writes and reports
        // whether the switch worked. For the folder case it puts an empty directory where save.db
        // belongs, so that case cannot start with a save.
        const auto takeWrites = [&](bool yes) {
            switch (c.medium) {
                case Medium::FolderNamedSave:
                    return yes ? fs::remove(db()) : fs::create_directory(db());
                case Medium::ReadOnlyFolder:
                    return chmod(dir.c_str(), yes ? 0755 : 0555) == 0;
                case Medium::ReadOnlyFileSystem:
                    return remount(dir, !yes);
            }
            return false;
        };
        const auto body = [&]() -> std::string {
            std::string error;
            // Writes the save while the medium still accepts it; the store closes at the end of
            // this block, freeing the folder for the next open.
            if (c.withSave) {
                auto first = SqliteStore::open(dir.string(), &error);
                if (!first) return "the first store did not open: " + error;
                first->setInt("TotalCoin", 1);
                if (!first->commit()) return "the first save failed";
            }
            if (!takeWrites(false)) return "cannot make the medium refuse writes";
            std::vector<std::string> warnings;
            {
                // Declared before the store, so it captures warnings from the open as well and is
                // destroyed after the store.
                Warnings log;
                auto store = SqliteStore::open(dir.string(), &error);
                if (!store) return "the game did not start: " + error;
                if (c.withSave && store->getInt("TotalCoin") != 1) return "the save in place was not read";
                store->setInt("TotalCoin", 20);
                store->setInt("Level", 3);
                // When the first commit fails, || runs the second, so two failures in a row must
                // still leave a single warning.
                if (store->commit() || store->commit()) return "a commit that wrote nothing claimed success";
                if (!store->dirty() || store->getInt("TotalCoin") != 20) return "the writes were not kept";
                // Copied before the medium recovers, so anything logged by the successful commit
                // is not counted.
                warnings = log.lines();
                if (!takeWrites(true)) return "cannot make the medium take writes again";
                if (!store->commit()) return "the commit once the medium takes writes failed";
            }
            if (warnings.size() != 1) {
                std::string all;
                for (const auto& w : warnings) all += "\n  " + w;
                return std::to_string(warnings.size()) + " warnings, not one:" + all;
            }
            if (warnings[0].find(c.cause) == std::string::npos)
                return "the warning does not say \"" + std::string(c.cause) + "\": " + warnings[0];
            // The cause must be the real obstacle, not the bare system error for a file that could
            // not be created.
            if (warnings[0].find("No such file") != std::string::npos) return "a wrong cause: " + warnings[0];
            auto again = SqliteStore::open(dir.string(), &error);
            if (!again || again->getInt("TotalCoin") != 20 || again->getInt("Level") != 3)
                return "the writes were lost";
            return {};
        };
        inChild(enter, body);
    }
}

}  // namespace
