#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace eng {

/// Music and sound effects. Effects return an id; an unknown id is harmless. Music and effect
/// volumes and pausing are independent of each other.
class Audio {
public:
    using EffectId = std::uint32_t;
    virtual ~Audio() = default;

    virtual void playMusic(std::string_view file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;  ///< 0 to 1
    virtual float musicVolume() const = 0;

    virtual EffectId playEffect(std::string_view file, bool loop = false) = 0;
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;  ///< 0 to 1
    virtual float effectsVolume() const = 0;
};

/// The saved key-value state. Reads come from memory; writes are kept and committed together by
/// `commit`, which the engine calls at the end of every frame in which something was written, so
/// that all one frame wrote becomes durable as one transaction.
class Store {
public:
    virtual ~Store() = default;

    virtual std::optional<std::string> get(std::string_view key) const = 0;
    virtual void set(std::string_view key, std::string value) = 0;
    virtual void erase(std::string_view key) = 0;
    /// Makes every write so far durable. Returns false (and keeps the writes for the next try)
    /// when the medium refused them.
    virtual bool commit() = 0;
    virtual bool dirty() const = 0;

    // Typed access. A missing or unreadable value (also a float that is not finite) reads as 0,
    // false or 0.0, or as the fallback given.
    int getInt(std::string_view key, int fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;
    bool has(std::string_view key) const { return get(key).has_value(); }
    void setInt(std::string_view key, int value);
    void setBool(std::string_view key, bool value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value) { set(key, std::move(value)); }
};

/// The wall clock, in milliseconds since 1970.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMillis() const = 0;
};

/// A seeded source of random numbers that gives the same draws on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

    /// A uniform integer in [lo, hi], both inclusive; lo when hi < lo.
    int uniform(int lo, int hi);
    /// A uniform float in [0, 1).
    float unit();
    /// A uniform float in [lo, hi); lo when hi <= lo.
    float uniform(float lo, float hi);

private:
    std::mt19937_64 engine_;
};

}  // namespace eng
