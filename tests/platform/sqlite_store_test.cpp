#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/sqlite_store.h"

namespace {

namespace fs = std::filesystem;
using desktop::SqliteStore;

/// A fresh folder per test, removed afterwards.
class SqliteStoreTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vq-store-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
    }
    std::unique_ptr<SqliteStore> open() {
        std::string error;
        auto store = SqliteStore::open(dir.string(), &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    fs::path db() const { return dir / "save.db"; }

    fs::path dir;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Rows in the file as another reader sees them.
int rowsOnDisk(const fs::path& file) {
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
        const std::uint32_t before = changeCounter(db());

        for (int i = 0; i < 100; ++i) store->setInt("RankItem" + std::to_string(i), i);
        store->setInt("TotalCoin", 250);
        store->setString("name", "first");
        store->setString("name", "second");
        store->erase("RankItem7");
        EXPECT_TRUE(store->dirty());
        EXPECT_EQ(store->getInt("TotalCoin"), 250);  // reads come from memory at once
        EXPECT_EQ(rowsOnDisk(db()), 1) << "nothing reaches the file before the commit";

        ASSERT_TRUE(store->commit());
        EXPECT_FALSE(store->dirty());
        EXPECT_EQ(rowsOnDisk(db()), 1 + 99 + 1);
        EXPECT_EQ(changeCounter(db()), before + 1) << "one transaction for the whole frame";
    }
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
    const std::string good = readFile(db());

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage", std::string(4096, '\x5a')},
        {"truncated", good.substr(0, good.size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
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
        store.reset();
        EXPECT_EQ(open()->getInt("TotalCoin"), 5);
    }
}

TEST_F(SqliteStoreTest, ASecondCopyOnTheSameFolderIsRefused) {
    auto first = open();
    std::string error;
    EXPECT_FALSE(SqliteStore::open(dir.string(), &error));
    EXPECT_NE(error.find("Another copy"), std::string::npos) << error;
    first.reset();
    EXPECT_TRUE(SqliteStore::open(dir.string(), &error)) << "the lock goes with the store";
}

TEST_F(SqliteStoreTest, AReadOnlyFolderKeepsTheWritesUntilItCanTakeThem) {
    // Permissions do not bind root, so as root the test runs as nobody in a child process.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(dir.c_str(), 65534, 65534), 0);
    }
    const auto body = [&]() -> const char* {
        std::string error;
        auto store = SqliteStore::open(dir.string(), &error);
        if (!store) return "the store did not open";
        store->setInt("TotalCoin", 10);
        if (!store->commit()) return "the first commit failed";

        chmod(dir.c_str(), 0555);
        store->setInt("TotalCoin", 20);
        store->setInt("Level", 3);
        if (store->commit()) return "a commit into a read-only folder claimed success";
        if (store->commit()) return "a second commit into a read-only folder claimed success";
        if (!store->dirty() || store->getInt("TotalCoin") != 20) return "the writes were not kept";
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
        const char* failure = (setgid(65534) == 0 && setuid(65534) == 0) ? body() : "cannot become nobody";
        if (failure) (void)!write(pipeFds[1], failure, std::strlen(failure));
        _exit(failure ? 1 : 0);
    }
    close(pipeFds[1]);
    char message[256] = {};
    (void)!read(pipeFds[0], message, sizeof message - 1);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << message;
}

}  // namespace
