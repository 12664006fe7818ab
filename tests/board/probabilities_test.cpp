/*
 * Checks weighted picking in two ways: Pick gets an explicit draw, so its boundaries can be tested
 * exactly, while the random functions run after a fixed seed.
 */
#include "board/probabilities.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"

namespace tessellon {
namespace {

TEST(Probabilities, DrawsOnBoundariesTakeTheLowerEntry) {
    struct Case {
        std::vector<float> weights;
        float draw;
        int expected;
    };
    const std::vector<int> values = {1, 2, 3};
    // An entry wins when the draw is at most its running sum: weights 1, 1, 2 give sums 1, 2, 4,
    // so 1 picks the first value and 1.01 the second.
    for (const Case& c : {Case{{1, 1, 2}, 0, 1}, Case{{1, 1, 2}, 1, 1}, Case{{1, 1, 2}, 1.01f, 2}, Case{{1, 1, 2}, 2, 2},
                          Case{{1, 1, 2}, 2.5f, 3}, Case{{1, 1, 2}, 4, 3}, Case{{0, 1, 0}, 0, 1},
                          Case{{0, 1, 0}, 0.5f, 2}, Case{{5, 0, 0}, 5, 1}}) {
        std::vector<int> v(values.begin(), values.begin() + c.weights.size());
        EXPECT_EQ(Probabilities::Pick(v, c.weights, c.draw), c.expected) << "draw " << c.draw;
    }
}

TEST(Probabilities, ZeroWeightFirstEntryOnlyOnAnExactZero) {
    EXPECT_EQ(Probabilities::Pick(std::vector<int>{7, 8}, {0, 1}, 0.f), 7);
    EXPECT_EQ(Probabilities::Pick(std::vector<int>{7, 8}, {0, 1}, 1e-6f), 8);
}

TEST(Probabilities, SingleEntryAlwaysWins) {
    engine::Random::Seed(3);
    for (int k = 0; k < 50; ++k) EXPECT_EQ(Probabilities::GetRandomValue(std::vector<int>{5}, {0.3f}), 5);
}

TEST(Probabilities, ManyDrawsFollowTheWeights) {
    engine::Random::Seed(11);
    std::vector<int> picks = Probabilities::GetRandomValues(std::vector<int>{1, 2}, {3, 1}, 4000);
    ASSERT_EQ(picks.size(), 4000u);
    int ones = 0;
    for (int p : picks) ones += p == 1;
    // Weights 3 and 1 give 3 / 4 = 0.75; the standard error over 4000 independent draws is about
    // 0.007, so 0.03 allows over four of them.
    EXPECT_NEAR(ones / 4000.0, 0.75, 0.03);
}

}  // namespace
}  // namespace tessellon
