#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

/// What happened, for people and tests: scene changes, sounds, music, analytics, host calls and
/// missing assets, each stamped with the game time. The driver's `log` reads it.
class Journal {
public:
    struct Entry {
        double time = 0;
        std::string kind;
        std::string name;
    };

    void setTime(double seconds) { time_ = seconds; }
    void add(std::string_view kind, std::string_view name) {
        entries_.push_back({time_, std::string(kind), std::string(name)});
    }
    std::vector<Entry> take() { return std::exchange(entries_, {}); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    double time_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace eng
