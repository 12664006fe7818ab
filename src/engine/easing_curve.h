#pragma once

#include <vector>

namespace tessellon::engine {

// A key of an easing curve. Tangents are slopes (value per unit of time).
struct CurveKey {
    float time;
    float value;
    float inTangent;
    float outTangent;
};

// Maps normalised tween time to progress. Between neighbouring keys the curve is a cubic
// Hermite segment; outside the keys it holds the first or last key's value.
class EasingCurve {
public:
    // Keys are ordered by time here, so callers may pass them in any order.
    explicit EasingCurve(std::vector<CurveKey> keys);

    // Flat ends on (0, 0) and (1, 1): 3t^2 - 2t^3 on [0, 1]. The default tween curve.
    static EasingCurve EaseInOut();
    // Straight line from (0, 0) to (1, 1).
    static EasingCurve Linear();

    // An empty curve gives 0, a single key gives its value everywhere.
    float Evaluate(float t) const;

private:
    static float Hermite(const CurveKey& left, const CurveKey& right, float t);

    std::vector<CurveKey> keys_;
};

}  // namespace tessellon::engine
