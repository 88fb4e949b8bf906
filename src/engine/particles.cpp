/*
 * Reads particle effects from XML property lists, keeps them by file name, and simulates and draws
 * them. parseParticleDef gathers the key and value pairs into a map, from which PlistDict hands
 * out typed fields with fallbacks. In a running system advance ages, moves and removes particles
 * before it emits new ones; emit rolls a particle's start values and turns its end values into
 * rates per second, so that later steps need no random numbers. Positions are relative to the
 * emitter, and draw places them with either its current transform or the one stored at birth.
 */
#include "particles.h"

#include <spdlog/spdlog.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

#include "draw_context.h"

namespace eng {

float ParticleDef::rate() const {
    // A negative rate stands for none given, while 0 is kept and emits nothing. The fallback
    // refills the system about as fast as it empties: 100 particles living 2 seconds give 50 a
    // second.
    if (emissionRate >= 0) return emissionRate;
    return lifespan.value > 0 ? static_cast<float>(maxParticles) / lifespan.value : 0;
}

// Reading ------------------------------------------------------------------------------------

namespace {

/// One value of a property list.
struct PlistValue {
    enum class Kind { number, flag, text, list } kind = Kind::number;
    float number = 0;
    bool flag = false;
    std::string text;
    std::vector<float> list;
};

std::optional<PlistValue> readValue(const pugi::xml_node& n) {
    const std::string_view name = n.name();
    PlistValue v;
    if (name == "real" || name == "integer") {
        v.kind = PlistValue::Kind::number;
        v.number = n.text().as_float();
    } else if (name == "true" || name == "false") {
        v.kind = PlistValue::Kind::flag;
        v.flag = name == "true";
    } else if (name == "string") {
        v.kind = PlistValue::Kind::text;
        v.text = n.text().as_string();
    } else if (name == "array") {
        v.kind = PlistValue::Kind::list;
        for (const pugi::xml_node& item : n.children()) {
            const std::string_view itemName = item.name();
            // One item of another type makes the whole array unreadable, and with it the file.
            if (itemName != "real" && itemName != "integer") return std::nullopt;
            v.list.push_back(item.text().as_float());
        }
    } else {
        return std::nullopt;
    }
    return v;
}

/// The dictionary of a file, read field by field; what was never read is reported as unknown.
class PlistDict {
public:
    explicit PlistDict(std::map<std::string, PlistValue> values) : values_(std::move(values)) {}

    bool has(const std::string& key) const { return values_.count(key) != 0; }

    float number(const std::string& key, float fallback) {
        const PlistValue* v = take(key, PlistValue::Kind::number);
        return v ? v->number : fallback;
    }
    bool flag(const std::string& key, bool fallback) {
        const PlistValue* v = take(key, PlistValue::Kind::flag);
        return v ? v->flag : fallback;
    }
    std::string text(const std::string& key) {
        const PlistValue* v = take(key, PlistValue::Kind::text);
        return v ? v->text : std::string();
    }
    std::array<float, 4> color(const std::string& key, std::array<float, 4> fallback) {
        const PlistValue* v = take(key, PlistValue::Kind::list);
        if (!v) return fallback;
        if (v->list.size() != 3 && v->list.size() != 4) {
            spdlog::warn("particles: {} needs red, green, blue and alpha", key);
            return fallback;
        }
        return {v->list[0], v->list[1], v->list[2], v->list.size() == 4 ? v->list[3] : 1.0f};
    }
    Spread spread(const std::string& key, Spread fallback) {
        return {number(key, fallback.value), number(key + "Variance", fallback.variance)};
    }

    void reportUnread() const {
        for (const auto& [key, value] : values_)
            if (!read_.count(key)) spdlog::warn("particles: unknown key {}", key);
    }

private:
    const PlistValue* take(const std::string& key, PlistValue::Kind kind) {
        auto it = values_.find(key);
        if (it == values_.end()) return nullptr;
        // Marked before the kind is checked, so a value of the wrong kind is warned about once and
        // not again as an unknown key.
        read_.insert(key);
        if (it->second.kind != kind) {
            spdlog::warn("particles: {} has the wrong kind of value", key);
            return nullptr;
        }
        return &it->second;
    }

    std::map<std::string, PlistValue> values_;
    std::set<std::string> read_;
};

}  // namespace

std::optional<ParticleDef> parseParticleDef(std::string_view xml, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<ParticleDef> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return fail(std::string("not XML: ") + parsed.description());
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return fail("no <plist><dict>");

    std::map<std::string, PlistValue> values;
    // Keys and values are siblings, so a turn consumes two nodes: the body moves n on to the value
    // and the loop step moves it to the next key. If a key occurs twice, the later value wins.
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (std::string_view(n.name()) != "key") return fail(std::string("expected <key>, found <") + n.name() + ">");
        const std::string key = n.text().as_string();
        n = n.next_sibling();
        if (!n) return fail("no value for " + key);
        auto v = readValue(n);
        if (!v) return fail("unreadable value for " + key);
        values[key] = std::move(*v);
    }

    PlistDict d(std::move(values));
    ParticleDef def;
    def.texture = d.text("texture");
    // Held at 0 or more because advance converts it to an unsigned size, where a negative number
    // would become an enormous limit.
    def.maxParticles = std::max(0, static_cast<int>(std::lround(d.number("maxParticles", 0))));
    // The -1 here makes rate() derive the value; the -1 for duration makes the emitter run until
    // stop().
    def.emissionRate = d.number("emissionRate", -1);
    def.duration = d.number("duration", -1);
    def.lifespan = d.spread("lifespan", def.lifespan);
    def.speed = d.spread("speed", {});
    def.angle = d.spread("angle", {});
    def.gravity = {d.number("gravityX", 0), d.number("gravityY", 0)};
    def.radialAcceleration = d.spread("radialAcceleration", {});
    def.tangentialAcceleration = d.spread("tangentialAcceleration", {});
    def.startSize = d.spread("startSize", def.startSize);
    def.endSize = d.spread("endSize", def.endSize);
    def.startColor = {d.color("startColor", def.startColor.value), d.color("startColorVariance", {0, 0, 0, 0})};
    // The variance alone is enough to set an end colour, which then varies around the start
    // colour.
    if (d.has("endColor") || d.has("endColorVariance"))
        def.endColor =
            ColorSpread{d.color("endColor", def.startColor.value), d.color("endColorVariance", {0, 0, 0, 0})};
    def.startSpin = d.spread("startSpin", {});
    if (d.has("endSpin") || d.has("endSpinVariance")) def.endSpin = d.spread("endSpin", {def.startSpin.value, 0});
    def.positionVariance = {d.number("positionVarianceX", 0), d.number("positionVarianceY", 0)};
    def.followEmitter = d.flag("followEmitter", false);
    def.additive = d.flag("additive", false);
    d.reportUnread();
    return def;
}

const ParticleDef& ParticleDefs::get(std::string_view file) {
    const std::string name(file);
    if (auto it = defs_.find(name); it != defs_.end()) return it->second;
    const std::filesystem::path path = std::filesystem::path(folder_) / name;
    // Stands if the file cannot be opened; a failed parse overwrites it with its own reason.
    std::string error = "cannot read " + path.string();
    std::optional<ParticleDef> def;
    if (std::ifstream in(path, std::ios::binary); in) {
        std::ostringstream text;
        text << in.rdbuf();
        def = parseParticleDef(text.str(), &error);
    }
    if (!def) {
        // Stored empty, so that the file is reported once and every later use is a silent no-op.
        spdlog::warn("particles {}: {}", name, error);
        if (onMissing) onMissing(name);
        def = ParticleDef{};
    }
    return defs_.emplace(name, std::move(*def)).first->second;
}

// The system -----------------------------------------------------------------------------------

namespace {

float clampUnit(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Clamping comes first so that the cast cannot wrap around. A value of 0.5 gives 127.5, which
// lround takes to 128.
std::uint8_t toByte(float unit) { return static_cast<std::uint8_t>(std::lround(clampUnit(unit) * 255)); }

}  // namespace

ParticleSystem::ParticleSystem(ParticleDef def, Images& images, Random& random)
    : def_(std::move(def)), images_(images), random_(random) {
    if (!def_.texture.empty()) {
        image_ = images_.find(def_.texture);
        images_.retain(image_);  // a purge must not take the picture from a live effect
    }
}

ParticleSystem::~ParticleSystem() { images_.release(image_); }

void ParticleSystem::start() {
    active_ = true;
    elapsed_ = 0;
    pending_ = 0;
}

// Ends emission alone: particles already in flight keep moving in advance until their life runs
// out.
void ParticleSystem::stop() { active_ = false; }

void ParticleSystem::reset() {
    particles_.clear();
    start();
}

// A value of 10 with variance 3 gives 7 to 13. A number is drawn even when the variance is 0.
float ParticleSystem::spread(const Spread& s) { return s.value + s.variance * random_.uniform(-1.0f, 1.0f); }

void ParticleSystem::emit() {
    Particle p;
    // The order of the draws below is part of the result: moving one changes which random number
    // the properties after it receive.
    p.life = spread(def_.lifespan);
    p.pos = {def_.positionVariance.x * random_.uniform(-1.0f, 1.0f),
             def_.positionVariance.y * random_.uniform(-1.0f, 1.0f)};
    const float speed = spread(def_.speed);
    const float angle = spread(def_.angle) * std::numbers::pi_v<float> / 180;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radial = spread(def_.radialAcceleration);
    p.tangential = spread(def_.tangentialAcceleration);

    const float startSize = std::max(0.0f, spread(def_.startSize));
    const float endSize = def_.endSize.value < 0 ? startSize : std::max(0.0f, spread(def_.endSize));
    // Without an end colour the start range is rolled a second time, so a particle with colour
    // variance fades between two colours of that range. Spin differs: without an end spin the
    // rolled start value is reused and the rate is 0.
    const ColorSpread& endColor = def_.endColor ? *def_.endColor : def_.startColor;
    std::array<float, 4> start{}, end{};
    for (std::size_t i = 0; i < 4; ++i)
        start[i] = clampUnit(def_.startColor.value[i] + def_.startColor.variance[i] * random_.uniform(-1.0f, 1.0f));
    for (std::size_t i = 0; i < 4; ++i)
        end[i] = clampUnit(endColor.value[i] + endColor.variance[i] * random_.uniform(-1.0f, 1.0f));
    const float startSpin = spread(def_.startSpin);
    const float endSpin = def_.endSpin ? spread(*def_.endSpin) : startSpin;
    if (p.life <= 0) return;  // only now, so that every emission takes as many random draws

    p.size = startSize;
    // Needs the life check above, as it divides by life. From size 20 to 5 over 3 seconds the rate
    // is -5 a second.
    p.sizeRate = (endSize - startSize) / p.life;
    for (std::size_t i = 0; i < 4; ++i) {
        p.color[i] = start[i];
        p.colorRate[i] = (end[i] - start[i]) / p.life;
    }
    p.spin = startSpin;
    p.spinRate = (endSpin - startSpin) / p.life;
    // Freezes the emitter's placement. Unless followEmitter is set, draw uses it in place of the
    // current one, so moving the emitter leaves older particles behind, while a move of the parent
    // still carries them.
    p.birth = toParent();
    particles_.push_back(p);
}

void ParticleSystem::advance(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.life) continue;
        const float r = p.pos.length();
        // Directions are taken from the emitter's origin: at (3, 4) out is (0.6, 0.8) and around
        // is (-0.8, 0.6), a quarter turn counter-clockwise. At the origin itself there is no
        // direction, so both stay zero and the division is avoided.
        const Vec2 out = r > 0 ? p.pos * (1 / r) : Vec2{};
        const Vec2 around{-out.y, out.x};
        // Velocity changes before position, so the new speed already counts in this step; swapping
        // the two lines would alter the paths.
        p.velocity += (def_.gravity + out * p.radial + around * p.tangential) * dt;
        p.pos += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeRate * dt);
        for (std::size_t i = 0; i < 4; ++i) p.color[i] += p.colorRate[i] * dt;
        p.spin += p.spinRate * dt;
    }
    // Done before emission, so that places freed in this step can be filled in it.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (active_) {
        elapsed_ += dt;
        const std::size_t most = static_cast<std::size_t>(def_.maxParticles);
        pending_ += def_.rate() * dt;
        // Fractions wait in pending_: at 30 a second and steps of 0.05 the first step adds 1.5,
        // emits one and keeps 0.5, and the next emits two. The count goes down even if emit drops
        // a particle without life, so the loop ends.
        while (pending_ >= 1 && particles_.size() < most) {
            emit();
            pending_ -= 1;
        }
        // A full system does not save up a burst for when room comes free.
        if (particles_.size() >= most) pending_ = std::min(pending_, 1.0f);
        // Checked after emitting, so the step that crosses the end still emits for its full
        // length, and a duration of 0 gives one step of emission.
        if (def_.duration >= 0 && elapsed_ >= def_.duration) active_ = false;
    }
}

void ParticleSystem::draw(DrawContext& ctx, const Affine& world) {
    if (particles_.empty() || !image_ || image_->size.w <= 0 || image_->size.h <= 0) return;
    const Affine parentWorld = parent() ? parent()->toWorld() : Affine{};
    // A particle's size is its width; a picture of 64 by 32 drawn at size 20 is 10 high.
    const float aspect = image_->size.h / image_->size.w;
    const float fade = static_cast<float>(opacity()) / 255;
    const Color3 tint = color();
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        const float a = clampUnit(p.color[3]) * fade;
        // Colours are premultiplied by alpha. Full red at alpha 0.5, with full opacity and a white
        // tint, becomes (128, 0, 0, 128). An additive effect keeps the 128 red but stores alpha 0,
        // so that premultiplied blending adds the colour without covering what is behind.
        const Color4 c{toByte(clampUnit(p.color[0]) * a * tint.r / 255),
                       toByte(clampUnit(p.color[1]) * a * tint.g / 255),
                       toByte(clampUnit(p.color[2]) * a * tint.b / 255), def_.additive ? std::uint8_t{0} : toByte(a)};
        // All four must be zero, since an additive particle has alpha 0 and can still be visible.
        if (c == Color4{0, 0, 0, 0}) continue;
        const float rad = -p.spin * std::numbers::pi_v<float> / 180;  // spin is clockwise
        const float cs = std::cos(rad), sn = std::sin(rad);
        const Affine local{cs, sn, -sn, cs, p.pos.x, p.pos.y};
        const Affine base = def_.followEmitter ? world : parentWorld * p.birth;
        const float w = p.size, h = p.size * aspect;
        ctx.quad(image_->texture, base * local, {-w / 2, -h / 2, w, h}, {0, 0, 1, 1}, c);
    }
}

}  // namespace eng
