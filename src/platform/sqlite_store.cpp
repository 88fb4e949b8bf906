#include "sqlite_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace desktop {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFile = "save.db";

/// Runs one statement without results; returns SQLite's code.
int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

bool unreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

/// What keeps the save from being written, as the start of a sentence; empty when nothing shows.
std::string whyUnwritable(const std::string& folder, const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return path + " is a folder, not a save file";
    const auto because = [](const std::string& what, int err) {
        if (err == EROFS) return what + " is on a read-only file system";
        if (err == EACCES || err == EPERM) return what + " is read-only (no permission to write there)";
        return what + " cannot be written (" + std::strerror(err) + ")";
    };
    if (::access(folder.c_str(), W_OK) != 0) return because("the save folder " + folder, errno);
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return because(path, errno);
    return {};
}

std::int64_t epochMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string SqliteStore::defaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return (fs::path(xdg) / "velquist").string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : "/tmp";
    }
    return (fs::path(home) / ".local" / "share" / "velquist").string();
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& folder, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        if (error) *error = "The save folder " + folder + " cannot be created (" + ec.message() + ").";
        return nullptr;
    }

    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->folder_ = folder;
    store->path_ = (fs::path(folder) / kFile).string();

    const std::string lockPath = store->path_ + ".lock";
    store->lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const int createError = errno;
    // A lock file left by an earlier run still locks in a folder that has become read-only.
    if (store->lockFd_ < 0) store->lockFd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (store->lockFd_ < 0) {
        // In a folder that cannot be written nothing can be saved, so nothing needs keeping out:
        // the warning below says why the game is not saved. Otherwise say why there is no lock.
        if (whyUnwritable(folder, store->path_).empty())
            spdlog::warn("save: cannot make the lock file {}: {}", lockPath, std::strerror(createError));
        else
            spdlog::debug("save: no lock file {}: {}", lockPath, std::strerror(createError));
    } else if (flock(store->lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (error)
            *error = errno == EWOULDBLOCK
                         ? "Another copy of Velquist Bakery is already using the save folder " + folder + "."
                         : "The save folder " + folder + " cannot be locked (" + std::strerror(errno) + ").";
        return nullptr;
    }

    store->connect();
    return store;
}

SqliteStore::~SqliteStore() {
    if (db_) sqlite3_close_v2(db_);
    if (lockFd_ >= 0) ::close(lockFd_);  // also lets go of the lock
}

void SqliteStore::warnOnce(int code, const std::string& what) {
    if (warned_.insert(code & 0xff).second) spdlog::warn("save: {}", what);
}

void SqliteStore::warnNotSaved(int code, const std::string& sqliteWhy) {
    const std::string why = whyUnwritable(folder_, path_);
    if (!why.empty())
        warnOnce(code, why + "; the game plays on, but nothing is saved until that changes");
    else
        warnOnce(code, "cannot open " + path_ + " (" + sqliteWhy + "); the game is not being saved for now");
}

void SqliteStore::moveAside() {
    const std::string stamp = ".unreadable-" + std::to_string(epochMillis());
    std::string aside = path_ + stamp;
    for (int n = 1; fs::exists(aside); ++n) aside = path_ + stamp + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        spdlog::warn("save: cannot move the unreadable {} aside: {}", path_, ec.message());
        return;
    }
    // A journal left by a crash belongs to the old file; applied to a new one it would do harm.
    const std::string journal = path_ + "-journal";
    if (fs::exists(journal)) fs::rename(journal, aside + "-journal", ec);
    spdlog::warn("save: {} was not a readable save; it is kept as {} and the game starts anew", path_, aside);
}

bool SqliteStore::connect() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // A stale journal from a crash is rolled back here, by the first read.
        if (code == SQLITE_OK) code = exec(db_, "PRAGMA journal_mode=DELETE");
        if (code == SQLITE_OK) code = exec(db_, "PRAGMA synchronous=FULL");
        if (code == SQLITE_OK) {
            Statement check(db_, "PRAGMA quick_check");
            code = check.s ? sqlite3_step(check.s) : sqlite3_errcode(db_);
            if (code == SQLITE_ROW) {
                const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
                code = verdict && std::strcmp(verdict, "ok") == 0 ? SQLITE_OK : SQLITE_CORRUPT;
            }
        }
        if (code == SQLITE_OK) code = exec(db_, "CREATE TABLE IF NOT EXISTS saved(key TEXT PRIMARY KEY, value TEXT)");
        if (code == SQLITE_OK) {
            Statement read(db_, "SELECT key, value FROM saved");
            code = read.s ? SQLITE_OK : sqlite3_errcode(db_);
            while (code == SQLITE_OK) {
                const int step = sqlite3_step(read.s);
                if (step == SQLITE_DONE) break;
                if (step != SQLITE_ROW) {
                    code = step;
                    break;
                }
                const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(read.s, 0));
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(read.s, 1));
                // What the game wrote since it started wins over what the file held.
                if (k && !pending_.count(k)) values_.emplace(k, v ? v : "");
            }
        }
        if (code == SQLITE_OK) {
            // SQLite opens a file it may not write for reading only, and says so only at the
            // first write: say it now, once, as for a folder that takes nothing.
            if (sqlite3_db_readonly(db_, "main") == 1) warnNotSaved(SQLITE_READONLY, "");
            return true;
        }

        const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        if (!unreadable(code) || attempt > 0) {
            warnNotSaved(code, why);
            return false;
        }
        moveAside();
    }
    return false;
}

std::optional<std::string> SqliteStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SqliteStore::set(std::string_view key, std::string value) {
    pending_.insert_or_assign(std::string(key), value);
    values_.insert_or_assign(std::string(key), std::move(value));
}

void SqliteStore::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

bool SqliteStore::commit() {
    if (pending_.empty()) return true;
    if (!db_ && !connect()) return false;

    int code = exec(db_, "BEGIN IMMEDIATE");
    if (code == SQLITE_OK) {
        Statement put(db_, "INSERT INTO saved(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2");
        Statement drop(db_, "DELETE FROM saved WHERE key = ?1");
        code = put.s && drop.s ? SQLITE_OK : sqlite3_errcode(db_);
        for (auto it = pending_.begin(); code == SQLITE_OK && it != pending_.end(); ++it) {
            sqlite3_stmt* s = it->second ? put.s : drop.s;
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
            if (it->second)
                sqlite3_bind_text(s, 2, it->second->data(), static_cast<int>(it->second->size()), SQLITE_STATIC);
            const int step = sqlite3_step(s);
            if (step != SQLITE_DONE) code = step;
        }
    }
    if (code == SQLITE_OK) code = exec(db_, "COMMIT");
    if (code != SQLITE_OK) {
        const std::string sqliteWhy = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
        const std::string why = whyUnwritable(folder_, path_);
        warnOnce(code, (why.empty() ? "cannot write " + path_ + " (" + sqliteWhy + ")" : why) +
                           "; the game keeps its progress and tries again");
        // A file that SQLite opened for reading only stays so: open it anew at the next commit,
        // which then writes once the medium takes writes again.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
        return false;
    }
    pending_.clear();
    if (!warned_.empty()) spdlog::info("save: {} is written again", path_);
    warned_.clear();
    return true;
}

}  // namespace desktop
