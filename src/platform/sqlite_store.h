#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/services.h"

struct sqlite3;

namespace desktop {

/// The save file: one SQLite database, `save.db`, with a table `saved(key, value)`, read whole
/// into memory when opened. Writes change memory and are kept until `commit`, which writes all of
/// them in one transaction with a full sync, so a kill or a power cut leaves either the frame's
/// writes or none. The rollback journal (not WAL) keeps the save one plain file between runs.
///
/// A medium that refuses (full disk, read-only folder or file system, a folder named `save.db`)
/// costs one warning for each kind of failure, naming the cause; the game plays on, and the
/// writes are kept and tried again at the next commit. A file that is not a
/// readable database is moved aside, never deleted, and the game starts anew. An advisory lock on
/// `save.db.lock`, held for the life of the store, keeps a second copy of the game out.
class SqliteStore : public eng::Store {
public:
    /// `$XDG_DATA_HOME/velquist`, or `~/.local/share/velquist`.
    static std::string defaultFolder();

    /// Opens (creating if needed) the save in `folder`. Returns nullptr with `error` set to one
    /// plain sentence when the game must not start: another copy holds the save, or the folder
    /// cannot be made.
    static std::unique_ptr<SqliteStore> open(const std::string& folder, std::string* error);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<std::string> get(std::string_view key) const override;
    void set(std::string_view key, std::string value) override;
    void erase(std::string_view key) override;
    bool commit() override;
    bool dirty() const override { return !pending_.empty(); }

    const std::string& path() const { return path_; }
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

private:
    SqliteStore() = default;
    /// Opens the database and reads it; false when it could not (the store then runs from
    /// memory and tries again at commit).
    bool connect();
    void moveAside();
    void warnOnce(int code, const std::string& what);
    /// One warning that the game is not being saved, naming the cause where it can be seen (a
    /// read-only folder or file system, a folder where the file should be), else SQLite's words.
    void warnNotSaved(int code, const std::string& sqliteWhy);

    std::string folder_;
    std::string path_;
    int lockFd_ = -1;
    sqlite3* db_ = nullptr;
    std::map<std::string, std::string, std::less<>> values_;
    /// Keys written since the last commit; nullopt erases.
    std::map<std::string, std::optional<std::string>, std::less<>> pending_;
    std::set<int> warned_;
};

}  // namespace desktop
