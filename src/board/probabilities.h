#pragma once
// The weighted random pick of a value: each entry is chosen with a chance in proportion to its weight.
#include <cstddef>
#include <vector>

#include "engine/random.h"

namespace tessellon {

class Probabilities {
public:
    // A draw on a boundary takes the lower entry; the last entry takes whatever is left above the
    // others. Both lists have the same, non-zero length.
    template <class T>
    static T GetRandomValue(const std::vector<T>& values, const std::vector<float>& probabilities) {
        float total = 0;
        for (float w : probabilities) total += w;
        float r = engine::Random::Range(0.f, total);
        return Pick(values, probabilities, r);
    }

    template <class T>
    static std::vector<T> GetRandomValues(const std::vector<T>& values, const std::vector<float>& probabilities, int count) {
        std::vector<T> picks;
        picks.reserve(count > 0 ? count : 0);
        for (int k = 0; k < count; ++k) picks.push_back(GetRandomValue(values, probabilities));
        return picks;
    }

    // The entry a draw r in [0, total] lands on.
    template <class T>
    static T Pick(const std::vector<T>& values, const std::vector<float>& probabilities, float r) {
        float running = 0;
        for (size_t k = 0; k + 1 < probabilities.size(); ++k) {
            running += probabilities[k];
            if (r <= running) return values[k];
        }
        return values.back();
    }
};

}  // namespace tessellon
