/*
 * Evaluates keyed curves at chosen times and compares the results with values worked out by hand.
 * Between two keys the curve is a cubic shaped by their values and facing tangents; outside the
 * keys it holds the nearest end value. The ready-made curves are checked first, then custom,
 * unsorted, single-key and empty ones, and last a time that is not a number.
 */
#include "engine/easing_curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using tessellon::engine::CurveKey;
using tessellon::engine::EasingCurve;

constexpr float kTolerance = 1e-6f;

TEST(EasingCurve, EaseInOutIsSmoothstepOnUnitInterval) {
    const EasingCurve curve = EasingCurve::EaseInOut();
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 0.9f, 1.0f}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(curve.Evaluate(t), 3.0f * t * t - 2.0f * t * t * t, kTolerance);
    }
}

TEST(EasingCurve, EaseInOutHoldsEndValuesOutsideUnitInterval) {
    const EasingCurve curve = EasingCurve::EaseInOut();
    // Without the hold the cubic 3t² - 2t³ would run away: it gives 1 at -0.5 and -539 at 7.
    EXPECT_EQ(curve.Evaluate(-0.5f), 0.0f);
    EXPECT_EQ(curve.Evaluate(1.0001f), 1.0f);
    EXPECT_EQ(curve.Evaluate(7.0f), 1.0f);
}

TEST(EasingCurve, LinearFollowsTimeInsideAndHoldsOutside) {
    const EasingCurve curve = EasingCurve::Linear();
    for (float t : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(curve.Evaluate(t), t, kTolerance);
    }
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 1.0f);
}

TEST(EasingCurve, ThreeKeyCurveOvershootsBetweenKeysAndSettlesOnLastValue) {
    const EasingCurve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.7f, 1.1f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(curve.Evaluate(0.7f), 1.1f, kTolerance);
    // Halfway between 0.7 and 1.0 with flat tangents, the result is the mean of 1.1 and 1.0.
    EXPECT_NEAR(curve.Evaluate(0.85f), 1.05f, kTolerance);
    for (float t : {0.6f, 0.75f, 0.95f}) {
        SCOPED_TRACE(t);
        EXPECT_GT(curve.Evaluate(t), 1.0f);
    }
    EXPECT_EQ(curve.Evaluate(1.5f), 1.0f);
}

// Only the left key's out-tangent and the right key's in-tangent shape a segment, both scaled
// by the segment length.
TEST(EasingCurve, SegmentUsesFacingTangentsScaledBySegmentLength) {
    const EasingCurve curve({{2.0f, 1.0f, 99.0f, 0.5f}, {6.0f, 3.0f, 0.25f, -99.0f}});
    // Time 3 is a quarter of the way through a segment of length 4, so the tangents 0.5 and 0.25
    // count as 2 and 1. The sum is 0.84375·1 + 0.15625·3 + 0.140625·2 - 0.046875·1 = 1.546875. The
    // 99s would show up if they were used.
    EXPECT_NEAR(curve.Evaluate(3.0f), 1.546875f, kTolerance);
    EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(10.0f), 3.0f);
}

TEST(EasingCurve, KeysGivenOutOfOrderAreSortedByTime) {
    const EasingCurve curve({{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}});
    EXPECT_NEAR(curve.Evaluate(0.3f), 0.3f, kTolerance);
}

TEST(EasingCurve, SingleKeyIsConstantAndEmptyCurveIsZero) {
    const EasingCurve single({{0.5f, 0.4f, 3.0f, 3.0f}});
    for (float t : {-1.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(single.Evaluate(t), 0.4f);
        EXPECT_EQ(EasingCurve(std::vector<CurveKey>{}).Evaluate(t), 0.0f);
    }
}

TEST(EasingCurve, NaNTimeGivesFirstKeyValue) {
    // NaN compares false with every number, so range checks alone do not catch it.
    EXPECT_EQ(EasingCurve::EaseInOut().Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

}  // namespace
