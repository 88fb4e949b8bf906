/*
 * Runs particle systems in a test scene and checks how they emit, age, pause, reset, draw and load
 * their definitions. A test builds a Fixture, adds a system to its scene, plays a number of frames
 * at 60 a second and then reads the particle count or the draw list. Spread in the particles comes
 * from a seeded random source, so whole frames can be compared exactly. The expected counts follow
 * from rate times seconds, so a changed number in sparks() shifts several tests at once.
 */
#include "engine/particles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/draw_context.h"
#include "widget_world.h"

namespace {

using eng::ParticleDef;
using eng::ParticleSystem;
using eng::Random;

/// Sparks thrown upwards in a fan, a second each.
ParticleDef sparks() {
    ParticleDef d;
    d.texture = "Spark.png";
    d.maxParticles = 50;
    // 30 a second with lives of at most 1.2 s keeps about 36 alive at the most, below the cap of
    // 50, so the cap does not disturb the counts.
    d.emissionRate = 30;
    d.lifespan = {1, 0.2f};
    d.speed = {40, 10};
    d.angle = {90, 30};
    d.startSize = {8, 2};
    d.endSize = {2, 0};
    d.gravity = {0, -20};
    return d;
}

/// The drawn corners and colours of a frame, comparable in one go.
std::vector<float> picture(const eng::DrawList& list) {
    std::vector<float> out;
    for (const auto& r : list.records) {
        // Corners first, then colour: a change in either the movement or the fading makes two
        // pictures differ.
        for (const auto& c : r.corners) out.insert(out.end(), {c.x, c.y});
        out.insert(out.end(), {float(r.color.r), float(r.color.g), float(r.color.b), float(r.color.a)});
    }
    return out;
}

// random is declared before w and so destroyed after it. A caller passing its own Random must
// likewise declare it before the fixture, as the system is handed a reference.
struct Fixture {
    Random random{7};
    test::WidgetWorld w;
    ParticleSystem& add(ParticleDef def, Random& r) {
        auto& s = w.scene->add(eng::make<ParticleSystem>(std::move(def), w.images, r));
        s.setPosition(200, 100);
        return s;
    }
    ParticleSystem& add(ParticleDef def) { return add(std::move(def), random); }
    Fixture() { w.images.add("Spark.png", {10, 10}); }
};

TEST(Particles, StoppedEmitsNothingAndLiveParticlesFinish) {
    Fixture f;
    auto& s = f.add(sparks());
    s.stop();
    f.w.frames(60);
    EXPECT_EQ(s.particleCount(), 0u);
    EXPECT_TRUE(f.w.draw().records.empty());

    s.start();
    // Half a second at 30 a second gives about 15 births, so a bound of 10 leaves slack.
    f.w.frames(30);
    const std::size_t live = s.particleCount();
    EXPECT_GT(live, 10u);
    EXPECT_EQ(f.w.draw().records.size(), live);
    s.stop();
    EXPECT_FALSE(s.isActive());
    f.w.frames(1);
    EXPECT_GT(s.particleCount(), 0u);
    f.w.frames(80);  // the longest life is 1.2 s
    EXPECT_EQ(s.particleCount(), 0u);
}

TEST(Particles, PauseFreezesThemAndDrawingGoesOn) {
    Fixture f;
    f.add(sparks());
    f.w.frames(30);
    const auto before = picture(f.w.draw());
    ASSERT_FALSE(before.empty());
    f.w.engine.pause();
    f.w.frames(30);
    EXPECT_EQ(picture(f.w.draw()), before);
    f.w.engine.resume();
    f.w.frames(1);
    EXPECT_NE(picture(f.w.draw()), before);
}

TEST(Particles, ResetClearsAndEmitsAgainFromTheStart) {
    Fixture f;
    ParticleDef d = sparks();
    // Emission lasts 15 frames. The 120 frames below outlast it and the longest life too: 0.25 +
    // 1.2 = 1.45 s, under 2 s.
    d.duration = 0.25f;
    auto& s = f.add(d);
    f.w.frames(120);
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(s.particleCount(), 0u);

    s.reset();
    EXPECT_TRUE(s.isActive());
    f.w.frames(10);
    const std::size_t some = s.particleCount();
    EXPECT_GT(some, 0u);
    s.reset();
    EXPECT_EQ(s.particleCount(), 0u);
    // With the old clock kept, 10 + 10 frames would be 0.33 s and emission would already be over;
    // still being active proves that the clock restarted.
    f.w.frames(10);  // 0.25 s of emitting from here, not what was left of the last run
    EXPECT_TRUE(s.isActive());
    f.w.frames(10);
    EXPECT_FALSE(s.isActive());
}

TEST(Particles, SameSeedSameEffect) {
    // Each run has its own source and scene, so nothing carries over from one to the next.
    auto run = [](std::uint64_t seed) {
        Random r(seed);
        Fixture f;
        f.add(sparks(), r);
        f.w.frames(45);
        return picture(f.w.draw());
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}

TEST(Particles, FreeParticlesStayWhereTheyWereBorn) {
    struct Case {
        bool follow;
        float expectedX;
    };
    for (Case c : {Case{false, 200}, Case{true, 300}}) {
        SCOPED_TRACE(c.follow ? "following the emitter" : "staying put");
        Fixture f;
        ParticleDef d;
        d.texture = "Spark.png";
        d.maxParticles = 1;
        // 60 a second for one frame of 1/60 s is exactly one birth, at the emitter's first
        // position.
        d.emissionRate = 60;
        d.lifespan = {10, 0};
        d.startSize = {10, 0};
        d.followEmitter = c.follow;
        auto& s = f.add(d);
        f.w.frames(1);
        ASSERT_EQ(s.particleCount(), 1u);
        // No frame runs between this move and the draw, so the difference comes from followEmitter
        // alone.
        s.setPosition(300, 100);
        const auto list = f.w.draw();
        ASSERT_EQ(list.records.size(), 1u);
        // A picture 10 wide is centred on the particle, so its corner lies 5 before it: 195 when
        // staying put, 295 when following.
        EXPECT_FLOAT_EQ(list.records[0].corners[0].x, c.expectedX - 5);
        EXPECT_FLOAT_EQ(list.records[0].corners[0].y, 95);
    }
}

TEST(Particles, AdditiveDrawsWithAlphaZero) {
    Fixture f;
    ParticleDef d = sparks();
    d.additive = true;
    d.startColor = {{1, 0.5f, 0, 1}, {0, 0, 0, 0}};
    f.add(d);
    f.w.frames(10);
    const auto list = f.w.draw();
    ASSERT_FALSE(list.records.empty());
    // 0.5 becomes 128, as 127.5 rounds up. The alpha is 0 although the start colour's is 1.
    EXPECT_EQ(list.records[0].color, (eng::Color4{255, 128, 0, 0}));
}

TEST(Particles, ReadsItsDefinitionFile) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>texture</key><string>Steam.png</string>
  <key>maxParticles</key><integer>40</integer>
  <key>duration</key><real>-1</real>
  <key>lifespan</key><real>2.5</real>
  <key>lifespanVariance</key><real>0.5</real>
  <key>angle</key><real>90</real>
  <key>gravityY</key><real>12</real>
  <key>startColor</key><array><real>1</real><real>0.9</real><real>0.8</real><real>0.6</real></array>
  <key>endColor</key><array><real>1</real><real>1</real><real>1</real><real>0</real></array>
  <key>positionVarianceX</key><real>15</real>
  <key>followEmitter</key><true/>
  <key>additive</key><false/>
</dict></plist>)";
    std::string error;
    auto d = eng::parseParticleDef(xml, &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->texture, "Steam.png");
    EXPECT_EQ(d->maxParticles, 40);
    EXPECT_FLOAT_EQ(d->lifespan.value, 2.5f);
    EXPECT_FLOAT_EQ(d->lifespan.variance, 0.5f);
    // 40 / 2.5 = 16 a second.
    EXPECT_FLOAT_EQ(d->rate(), 16);  // max over lifespan, as no rate is given
    EXPECT_FLOAT_EQ(d->gravity.y, 12);
    EXPECT_FLOAT_EQ(d->startColor.value[3], 0.6f);
    ASSERT_TRUE(d->endColor);
    EXPECT_FLOAT_EQ(d->endColor->value[3], 0);
    EXPECT_FLOAT_EQ(d->positionVariance.x, 15);
    EXPECT_TRUE(d->followEmitter);
    EXPECT_FALSE(d->additive);

    // A key without its value is refused, and so is text that is no plist.
    EXPECT_FALSE(eng::parseParticleDef("<plist><dict><key>speed</key></dict></plist>", &error));
    EXPECT_FALSE(eng::parseParticleDef("not a plist", &error));

    // Through the cache: read once by name; a missing file is reported once and emits nothing.
    const auto dir = std::filesystem::path(::testing::TempDir()) / "vq_particles";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // cache reads it.
    std::ofstream(dir / "steam.plist") << xml;
    eng::ParticleDefs defs(dir.string());
    int missing = 0;
    defs.onMissing = [&missing](std::string_view) { ++missing; };
    EXPECT_EQ(defs.get("steam.plist").maxParticles, 40);
    // Comparing addresses shows that one stored object is returned, not an equal one parsed
    // afresh.
    EXPECT_EQ(&defs.get("steam.plist"), &defs.get("steam.plist"));
    EXPECT_EQ(defs.get("nowhere.plist").maxParticles, 0);
    defs.get("nowhere.plist");
    EXPECT_EQ(missing, 1);

    Fixture f;
    auto& empty = f.add(defs.get("nowhere.plist"));
    f.w.frames(30);
    EXPECT_EQ(empty.particleCount(), 0u);
}

}  // namespace
