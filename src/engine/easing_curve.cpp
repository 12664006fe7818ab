/*
 * Turns a time into a value by finding the two keys around it and blending them with cubic Hermite
 * weights. The constructor sorts the keys, and Evaluate's search relies on that order.
 */
#include "engine/easing_curve.h"

#include <algorithm>
#include <utility>

namespace tessellon::engine {

EasingCurve::EasingCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    // Keys with equal times keep the order they were given in. They make a jump: at that very time
    // the last of them sets the value.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

EasingCurve EasingCurve::EaseInOut() {
    return EasingCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

EasingCurve EasingCurve::Linear() {
    return EasingCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

float EasingCurve::Evaluate(float t) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // Written as !(t > ...) so that NaN also lands on the first key.
    if (!(t > keys_.front().time)) {
        return keys_.front().value;
    }
    // Handled before the search, so upper_bound always finds a key after t and never returns the
    // end.
    if (t >= keys_.back().time) {
        return keys_.back().value;
    }
    // First key strictly after t; its predecessor is at or before t, so the segment is not empty.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), t,
                                        [](float time, const CurveKey& key) { return time < key.time; });
    return Hermite(*(right - 1), *right, t);
}

float EasingCurve::Hermite(const CurveKey& left, const CurveKey& right, float t) {
    const float length = right.time - left.time;
    const float s = (t - left.time) / length;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float startWeight = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float outWeight = s3 - 2.0f * s2 + s;
    const float endWeight = -2.0f * s3 + 3.0f * s2;
    const float inWeight = s3 - s2;
    // The tangents are slopes per unit of time while s runs from 0 to 1, hence the factor length.
    // EaseInOut at 0.25 has no tangent part and gives 0.15625.
    return startWeight * left.value + outWeight * length * left.outTangent + endWeight * right.value +
           inWeight * length * right.inTangent;
}

}  // namespace tessellon::engine
