/*
 * Draws integers, floats and raw bits from one shared Mersenne Twister, seeded from the random
 * device on first use and restarted by Seed.
 */
#include "engine/random.h"

#include <cmath>

namespace tessellon::engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

uint64_t Random::Bits() { return Engine()(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes its upper bound, hence the - 1: Range(0, 6) draws 0 to 5.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 2^24 + 1 evenly spaced steps, so both ends come out exactly.
    constexpr uint32_t steps = 1u << 24;
    // A draw of 8388608 gives t = 0.5.
    std::uniform_int_distribution<uint32_t> d(0, steps);
    float t = static_cast<float>(d(Engine())) / static_cast<float>(steps);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace tessellon::engine
