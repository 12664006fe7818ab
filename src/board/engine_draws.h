#pragma once
// The rules' random draws taken from the engine's one seeded generator.
#include "engine/random.h"
#include "rules/random_draws.h"

namespace tessellon {

class EngineDraws final : public RandomDraws {
public:
    int Int(int minInclusive, int maxExclusive) override { return engine::Random::Range(minInclusive, maxExclusive); }
    float Float(float minInclusive, float maxInclusive) override {
        return engine::Random::Range(minInclusive, maxInclusive);
    }
};

}  // namespace tessellon
