/*
 * Exercises the seeded generator behind Random::Range through both its integer and its float form.
 * The generator is state shared by the whole program, so each test seeds it before drawing and
 * gets the same values on each run. The checks cover repeatability, the bounds of each form, empty
 * ranges and how widely the draws spread.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace {

using tessellon::engine::Random;

// A mixed sequence of draws, so both overloads take part.
std::vector<double> Draws(uint64_t seed, int count) {
    Random::Seed(seed);
    std::vector<double> out;
    for (int k = 0; k < count; ++k) {
        out.push_back(Random::Range(0, 1000));
        out.push_back(Random::Range(-1.0f, 1.0f));
    }
    return out;
}

TEST(Random, SameSeedGivesTheSameSequence) {
    for (uint64_t seed : {0ull, 1ull, 12345ull, 0xffffffffffffffffull}) {
        SCOPED_TRACE(seed);
        const auto first = Draws(seed, 200);
        EXPECT_EQ(Draws(seed, 200), first);
    }
    // One differing draw among the 400 is enough for the two sequences to be unequal.
    EXPECT_NE(Draws(1, 200), Draws(2, 200));

    // Seeding again in the middle of a sequence starts it over.
    Random::Seed(77);
    const int a = Random::Range(0, 1 << 30);
    // Moves the sequence on, so the last draw can match the first only if seeding discards the
    // progress made.
    Random::Range(0, 10);
    Random::Seed(77);
    EXPECT_EQ(Random::Range(0, 1 << 30), a);
}

TEST(Random, IntegerRangeStaysWithinMinIncludedMaxExcluded) {
    Random::Seed(2024);
    struct Case {
        int min, max;
    };
    // The last case spans 4294967295 values, more than an int can hold, so a width computed in int
    // would overflow.
    for (const Case& c : {Case{0, 1}, Case{0, 2}, Case{3, 7}, Case{-5, 5}, Case{-10, -7}, Case{INT_MIN, INT_MIN + 3},
                          Case{INT_MAX - 3, INT_MAX}, Case{INT_MIN, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int k = 0; k < 2000; ++k) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Small ranges come out whole.
        const int64_t width = static_cast<int64_t>(c.max) - c.min;
        // Ten values at most over 2000 even draws leave practically no chance of missing one.
        if (width <= 10) {
            EXPECT_EQ(static_cast<int64_t>(seen.size()), width);
        }
    }
}

TEST(Random, EmptyIntegerRangeGivesItsMinimum) {
    Random::Seed(5);
    struct Case {
        int min, max;
    };
    // A maximum below the minimum counts as empty too: {5, 2} gives 5.
    for (const Case& c : {Case{5, 5}, Case{5, 2}, Case{0, 0}, Case{-3, -9}, Case{INT_MAX, INT_MIN}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        for (int k = 0; k < 20; ++k) EXPECT_EQ(Random::Range(c.min, c.max), c.min);
    }
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random::Seed(99);
    struct Case {
        float min, max;
    };
    for (const Case& c : {Case{0, 1}, Case{-1, 1}, Case{2.5f, 2.75f}, Case{-100, -99}, Case{0, 1e6f}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        // Each starts at the opposite end, so the draws pull them apart.
        float lowest = c.max, highest = c.min;
        for (int k = 0; k < 5000; ++k) {
            const float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // Spread over the range, not stuck in a corner of it.
        const float span = c.max - c.min;
        // For [-100, -99] some draw must fall below about -99.99.
        EXPECT_LT(lowest, c.min + span * 0.01f);
        EXPECT_GT(highest, c.max - span * 0.01f);
    }
    for (float v : {0.0f, 3.5f, -2.0f}) EXPECT_EQ(Random::Range(v, v), v);
}

}  // namespace
