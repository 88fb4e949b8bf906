#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "images.h"
#include "node.h"
#include "services.h"

namespace eng {

/// A value and how far each particle's own value may stray from it, either way.
struct Spread {
    float value = 0;
    float variance = 0;
};

/// A colour as four fractions (red, green, blue, alpha, each 0 to 1) and their variances.
struct ColorSpread {
    std::array<float, 4> value{1, 1, 1, 1};
    std::array<float, 4> variance{0, 0, 0, 0};
};

/// What a particle effect is: read from an XML property list under assets/particles/, a <dict>
/// of <key> and value pairs. Numbers are <real> or <integer>, switches <true/> or <false/>,
/// the picture a <string>, colours an <array> of four <real>. The keys, and what a missing key
/// means:
///
///   texture                      picture name, e.g. "spark.png"; none draws nothing
///   maxParticles                 live particles at most (0)
///   emissionRate                 particles a second (maxParticles / lifespan)
///   duration                     seconds of emitting; -1 emits until stopped (-1)
///   lifespan, lifespanVariance   seconds (1, 0)
///   speed, speedVariance         design units a second (0, 0)
///   angle, angleVariance         direction of travel in degrees, counter-clockwise from the right:
///                                90 is up (0, 0)
///   gravityX, gravityY           units a second squared (0, 0)
///   radialAcceleration, radialAccelerationVariance              away from the emitter (0, 0)
///   tangentialAcceleration, tangentialAccelerationVariance      around it (0, 0)
///   startSize, startSizeVariance the particle's width; its height keeps the picture's shape (16, 0)
///   endSize, endSizeVariance     at the end of its life; -1 keeps the start size (-1, 0)
///   startColor, startColorVariance, endColor, endColorVariance     (white, opaque; no variance;
///                                the end colour defaults to the start colour)
///   startSpin, startSpinVariance, endSpin, endSpinVariance         turn in degrees, clockwise (0)
///   positionVarianceX, positionVarianceY    birth place around the emitter, either way (0, 0)
///   followEmitter                <true/>: particles move with the emitter; <false/>: they stay where
///                                they were born when it moves (false)
///   additive                     <true/>: drawn with alpha 0, so the premultiplied colour adds to what
///                                is behind it, for glows and sparks (false)
struct ParticleDef {
    std::string texture;
    int maxParticles = 0;
    float emissionRate = -1;  ///< below 0: maxParticles / lifespan
    float duration = -1;
    Spread lifespan{1, 0};
    Spread speed;
    Spread angle;
    Vec2 gravity;
    Spread radialAcceleration;
    Spread tangentialAcceleration;
    Spread startSize{16, 0};
    Spread endSize{-1, 0};
    ColorSpread startColor;
    std::optional<ColorSpread> endColor;
    Spread startSpin;
    std::optional<Spread> endSpin;
    Vec2 positionVariance;
    bool followEmitter = false;
    bool additive = false;

    float rate() const;
};

/// Reads a definition from the text of a property list; nullopt, with `error` set, when it is not
/// one. Unknown keys are reported and skipped.
std::optional<ParticleDef> parseParticleDef(std::string_view xml, std::string* error = nullptr);

/// The particle definitions of a folder, read once each by file name ("steam.plist"). A missing or
/// unreadable file is reported once and reads as an effect that emits nothing.
class ParticleDefs {
public:
    explicit ParticleDefs(std::string folder) : folder_(std::move(folder)) {}

    const ParticleDef& get(std::string_view file);
    /// Called once for each file that could not be read.
    std::function<void(std::string_view)> onMissing;

private:
    std::string folder_;
    std::unordered_map<std::string, ParticleDef> defs_;
};

/// A particle effect: it emits from its position for the definition's duration, each particle
/// living out its life even after emitting stops. It moves with the game's time only, through
/// `advance` (so pausing the game freezes it), and draws from the seeded `Random` it is given.
///
/// The emitter is the node's own origin; moving, turning or scaling the node moves the emitter.
/// Particles that stay where they were born keep the emitter's place and turn of their birth, in
/// the node's parent, so a camera that moves the parent still carries them.
class ParticleSystem : public Node {
public:
    /// Emits from the start.
    ParticleSystem(ParticleDef def, Images& images, Random& random);
    ~ParticleSystem() override;

    /// Emits again from time 0 of the duration; live particles stay.
    void start();
    /// Stops emitting; live particles finish their lives.
    void stop();
    /// Clears every particle and emits again from time 0.
    void reset();
    bool isActive() const { return active_; }
    std::size_t particleCount() const { return particles_.size(); }

    void advance(float dt) override;
    void draw(DrawContext& ctx, const Affine& world) override;

private:
    struct Particle {
        Vec2 pos;  ///< from the emitter's origin, in the emitter's space (of its birth, if it stays)
        Vec2 velocity;
        float radial = 0, tangential = 0;
        float age = 0, life = 1;
        float size = 0, sizeRate = 0;
        std::array<float, 4> color{}, colorRate{};
        float spin = 0, spinRate = 0;
        Affine birth;  ///< the emitter's place in its parent at birth, for particles that stay
    };
    void emit();
    float spread(const Spread& s);

    ParticleDef def_;
    Images& images_;
    Images::Image* image_ = nullptr;
    Random& random_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float pending_ = 0;  ///< particles owed by the emission rate, fractions included
};

}  // namespace eng
