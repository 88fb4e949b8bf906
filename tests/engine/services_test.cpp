// The saved store's typed access and the seeded random source.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/memory_store.h"
#include "engine/services.h"

namespace {

// A missing or unreadable value reads as 0, false or 0.0, or as the fallback when one is given.
TEST(Store, TypedReads) {
    // One stored text and what each typed getter must make of it; nullopt means the key was never
    // set.
    struct Case {
        std::optional<std::string> stored;
        int asInt;
        bool asBool;
        float asFloat;
    };
    // The whole text must parse: trailing letters or a leading space make it unreadable, and
    // "3.25" is no int rather than 3. A number too big for int reads as 0, not as INT_MAX, while
    // the float getter still takes it. Only "1" and "true" read as true, so "12" and "TRUE" are
    // false.
    const Case cases[] = {
        {std::nullopt, 0, false, 0},
        {"12", 12, false, 12},
        {"-7", -7, false, -7},
        {"1", 1, true, 1},
        {"0", 0, false, 0},
        {"true", 0, true, 0},
        {"false", 0, false, 0},
        {"3.25", 0, false, 3.25f},
        {"", 0, false, 0},
        {"abc", 0, false, 0},
        {"12abc", 0, false, 0},
        {" 5", 0, false, 0},
        {"99999999999", 0, false, 99999999999.0f},
        {"nan", 0, false, 0},
        {"inf", 0, false, 0},
        {"TRUE", 0, false, 0},
    };
    for (const Case& c : cases) {
        eng::MemoryStore store;
        if (c.stored) store.set("k", *c.stored);
        const std::string shown = c.stored.value_or("(missing)");
        EXPECT_EQ(store.getInt("k"), c.asInt) << shown;
        EXPECT_EQ(store.getBool("k"), c.asBool) << shown;
        EXPECT_EQ(store.getFloat("k"), c.asFloat) << shown;
        EXPECT_EQ(store.getString("k"), c.stored.value_or("")) << shown;
        // A missing key and a stored empty text both read as ""; only has() tells them apart.
        EXPECT_EQ(store.has("k"), c.stored.has_value()) << shown;
    }
    eng::MemoryStore store;
    EXPECT_EQ(store.getInt("none", 5), 5);
    EXPECT_TRUE(store.getBool("none", true));
    EXPECT_EQ(store.getFloat("none", 0.5f), 0.5f);
    EXPECT_EQ(store.getString("none", "x"), "x");
}

TEST(Store, TypedWritesReadBackExactly) {
    eng::MemoryStore store;
    // Values that lose bits when written with too few digits, such as 0.1f and a third, beside the
    // largest float.
    for (float f : {0.1f, -2.5e-7f, 3.4028235e38f, 1.0f / 3.0f, 0.0f}) {
        store.setFloat("f", f);
        EXPECT_EQ(store.getFloat("f"), f);
    }
    for (int i : {0, -1, INT_MIN, INT_MAX}) {
        store.setInt("i", i);
        EXPECT_EQ(store.getInt("i"), i);
    }
    store.setBool("b", true);
    EXPECT_TRUE(store.getBool("b"));
    store.setBool("b", false);
    EXPECT_FALSE(store.getBool("b"));
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(store.commit());
    EXPECT_FALSE(store.dirty());
    // A commit with nothing changed still succeeds but is not counted, hence one commit below.
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(store.commits(), 1);
}

std::vector<int> draws(eng::Random& r, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.uniform(0, 99));
    return out;
}

// The same seed gives the same draws, on every machine: these are pinned, since a saved game's
// orders and a seeded test run depend on them.
TEST(Random, SameSeedSameDraws) {
    eng::Random a(42), b(42), c(43);
    EXPECT_EQ(draws(a, 200), draws(b, 200));
    EXPECT_NE(draws(a, 200), draws(c, 200));
    // By now a has made 400 draws and b 200, so equal values afterwards show that reseeding drops
    // the old position.
    a.reseed(7);
    b.reseed(7);
    EXPECT_EQ(a.unit(), b.unit());

    eng::Random pinned(1);
    EXPECT_EQ(draws(pinned, 8), (std::vector<int>{28, 62, 30, 46, 84, 9, 28, 65}));
    // Taken after the eight draws, so it also pins how far they advanced the source.
    EXPECT_EQ(pinned.unit(), 0.569847107f);
}

TEST(Random, StaysInRange) {
    struct Case {
        int lo;
        int hi;
        bool everyValue;  // small spans are covered whole
    };
    // The int range includes both ends, and a reversed one yields lo. The full int span and the
    // one ending at INT_MAX catch arithmetic that overflows in int.
    const Case cases[] = {{0, 0, true},
                          {3, 5, true},
                          {-2, 2, true},
                          {5, 3, false},
                          {INT_MIN, INT_MAX, false},
                          {INT_MAX - 1, INT_MAX, true}};
    for (const Case& c : cases) {
        eng::Random r(9);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = r.uniform(c.lo, c.hi);
            if (c.hi >= c.lo) {
                EXPECT_GE(v, c.lo);
                EXPECT_LE(v, c.hi);
            } else {
                EXPECT_EQ(v, c.lo);
            }
            seen.insert(v);
        }
        if (c.everyValue) {
            // The subtraction is done only for small spans; for INT_MIN..INT_MAX it would
            // overflow.
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1)) << c.lo << ".." << c.hi;
        }
    }

    eng::Random r(5);
    for (int i = 0; i < 2000; ++i) {
        float u = r.unit();
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
        // Unlike the int version, the float range leaves out its upper end.
        float f = r.uniform(-3.0f, 8.0f);
        EXPECT_GE(f, -3.0f);
        EXPECT_LT(f, 8.0f);
    }
    // This seed's first draw is the largest unit() can give, where lo + (hi - lo) * u would round
    // up to hi itself.
    constexpr std::uint64_t kTopSeed = 3138459;
    EXPECT_EQ(eng::Random(kTopSeed).unit(), 1.0f - 1.0f / 16777216.0f);
    // For 1..2 the plain formula gives 2 - 1/16777216, halfway between two floats, and rounds to
    // 2.
    for (auto [lo, hi] : {std::pair{1.0f, 2.0f}, {0.0f, 1.0f}, {-1.0f, 1.0f}, {100.0f, 101.0f}}) {
        eng::Random top(kTopSeed);
        EXPECT_LT(top.uniform(lo, hi), hi) << lo << ".." << hi;
    }
    // An empty range has nothing below hi to return, so it gives lo.
    EXPECT_EQ(eng::Random(kTopSeed).uniform(2.0f, 2.0f), 2.0f);
}

}  // namespace
