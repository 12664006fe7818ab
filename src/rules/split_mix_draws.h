#pragma once
// A small generator of our own (SplitMix64) behind the rules' draws, with the distributions written
// here: the same seed gives the same draws with every compiler, library and platform.
#include <cstdint>

#include "rules/random_draws.h"

namespace tessellon {

class SplitMixDraws final : public RandomDraws {
public:
    // A generator of the seed that has already given `drawn` numbers: a saved game's position.
    explicit SplitMixDraws(uint64_t seed, uint64_t drawn = 0) : seed_(seed), drawn_(drawn), state_(seed + drawn * kGamma) {}
    uint64_t Seed() const { return seed_; }
    // How many numbers it has given since its seed (each Int or Float with a range takes one).
    uint64_t Drawn() const { return drawn_; }
    friend bool operator==(const SplitMixDraws& a, const SplitMixDraws& b) {
        return a.seed_ == b.seed_ && a.drawn_ == b.drawn_;
    }

    int Int(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        return minInclusive + static_cast<int>(Next() % static_cast<uint64_t>(maxExclusive - minInclusive));
    }
    // 2^24 + 1 evenly spaced steps, so both ends come out.
    float Float(float minInclusive, float maxInclusive) override {
        if (maxInclusive <= minInclusive) return minInclusive;
        const float t = static_cast<float>(Next() % ((1u << 24) + 1)) / static_cast<float>(1u << 24);
        return minInclusive + (maxInclusive - minInclusive) * t;
    }

private:
    static constexpr uint64_t kGamma = 0x9E3779B97F4A7C15ull;

    uint64_t Next() {
        ++drawn_;
        uint64_t z = (state_ += kGamma);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t seed_;
    uint64_t drawn_;
    uint64_t state_;
};

}  // namespace tessellon
