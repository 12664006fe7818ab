#pragma once
// The one seedable generator behind every random draw of the game.
#include <cstdint>
#include <random>

namespace tessellon::engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive], both ends possible.
    static float Range(float minInclusive, float maxInclusive);
    // The generator's next 64 bits as they are: the same on every standard library for a seed.
    static uint64_t Bits();

private:
    static std::mt19937_64& Engine();
};

}  // namespace tessellon::engine
