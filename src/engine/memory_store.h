#pragma once

#include <map>
#include <string>

#include "services.h"

namespace eng {

/// A store kept in memory only: the twin of the save file for tests. `commits` counts the
/// transactions a real file would have made.
class MemoryStore : public Store {
public:
    std::optional<std::string> get(std::string_view key) const override {
        auto it = values_.find(std::string(key));
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void set(std::string_view key, std::string value) override {
        values_[std::string(key)] = std::move(value);
        dirty_ = true;
    }
    void erase(std::string_view key) override {
        values_.erase(std::string(key));
        dirty_ = true;
    }
    bool commit() override {
        if (dirty_) ++commits_;
        dirty_ = false;
        return true;
    }
    bool dirty() const override { return dirty_; }

    const std::map<std::string, std::string>& values() const { return values_; }
    int commits() const { return commits_; }

private:
    std::map<std::string, std::string> values_;
    bool dirty_ = false;
    int commits_ = 0;
};

/// A clock that shows a set time and moves only when told to.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t now = 0) : now_(now) {}
    std::int64_t nowMillis() const override { return now_; }
    void set(std::int64_t now) { now_ = now; }
    void advance(std::int64_t ms) { now_ += ms; }

private:
    std::int64_t now_;
};

}  // namespace eng
