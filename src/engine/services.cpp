/*
 * `Store`'s typed accessors are a text layer over its virtual `get` and `set`: numbers are written
 * and read without regard to locale, and text that does not parse gives the fallback. `Random`
 * derives its draws from the raw 64-bit engine output, not from the library's distributions, whose
 * results differ between implementations.
 */
#include "services.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace eng {

namespace {
template <class T>
T parse(const std::optional<std::string>& s, T fallback) {
    if (!s) return fallback;
    T v{};
    const char* b = s->data();
    const char* e = b + s->size();
    auto [p, ec] = std::from_chars(b, e, v);
    // The whole text must be a number: "12abc" stops early and "99999999999" does not fit an int,
    // so both give the fallback.
    if (ec != std::errc() || p != e) return fallback;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) return fallback;  // "nan" or "inf" is no saved number of ours
    }
    return v;
}
}  // namespace

int Store::getInt(std::string_view key, int fallback) const { return parse<int>(get(key), fallback); }
bool Store::getBool(std::string_view key, bool fallback) const {
    auto v = get(key);
    if (!v) return fallback;
    if (*v == "true" || *v == "1") return true;
    if (*v == "false" || *v == "0") return false;
    return fallback;
}
float Store::getFloat(std::string_view key, float fallback) const { return parse<float>(get(key), fallback); }
std::string Store::getString(std::string_view key, std::string fallback) const {
    auto v = get(key);
    return v ? *v : fallback;
}
void Store::setInt(std::string_view key, int value) { set(key, std::to_string(value)); }
void Store::setBool(std::string_view key, bool value) { set(key, value ? "true" : "false"); }
void Store::setFloat(std::string_view key, float value) {
    char buf[32];
    // Without a precision, `to_chars` writes the shortest text that reads back as the same float,
    // such as "0.1" for 0.1f.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    set(key, std::string(buf, ec == std::errc() ? p : buf));
}

int Random::uniform(int lo, int hi) {
    // An empty or single-value range uses up no engine output, so later draws are unaffected.
    if (hi <= lo) return lo;
    // Rejection sampling on the raw output, so that draws are the same with every library.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // The largest multiple of `span` that fits. For 1 to 6 the span is 6 and the limit is
    // `UINT64_MAX` - 3; values from there up are redrawn, since they would favour the low
    // remainders.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = engine_();
    while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

float Random::uniform(float lo, float hi) {
    if (!(hi > lo)) return lo;
    // Near the top of unit() the sum can round up to hi itself.
    const float v = lo + (hi - lo) * unit();
    return v < hi ? v : std::nextafter(hi, lo);
}

// Keeps the top 24 bits, as many as a float holds exactly, so the largest result is (2^24 - 1) /
// 2^24, still below 1.
float Random::unit() { return static_cast<float>(engine_() >> 40) / static_cast<float>(1ull << 24); }

}  // namespace eng
