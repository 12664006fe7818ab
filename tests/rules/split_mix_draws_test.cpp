// The rules' own generator draws the same numbers everywhere: the first draws of a known seed are
// pinned, and the ranges hold at their ends.
#include "rules/split_mix_draws.h"

#include <gtest/gtest.h>

namespace tessellon {
namespace {

TEST(SplitMixDraws, TheFirstDrawsOfASeedArePinned) {
    SplitMixDraws draws(42);
    for (int expected : {413, 291, 858, 764}) EXPECT_EQ(draws.Int(0, 1000), expected);
    for (float expected : {18.736433f, 6.23018026f, 16.291811f}) EXPECT_FLOAT_EQ(draws.Float(0.f, 20.f), expected);
}

// A saved game goes on from its seed and the count of numbers drawn, exactly where it stopped.
TEST(SplitMixDraws, AGeneratorMadeFromItsSeedAndCountGoesOnWhereItStopped) {
    SplitMixDraws played(20261226);
    for (int k = 0; k < 37; ++k) played.Int(0, 51);
    played.Float(0.f, 20.f);
    played.Int(3, 3);  // an empty range takes no number
    ASSERT_EQ(played.Drawn(), 38u);
    SplitMixDraws resumed(played.Seed(), played.Drawn());
    EXPECT_EQ(resumed, played);
    for (int k = 0; k < 100; ++k) ASSERT_EQ(resumed.Int(0, 1000), played.Int(0, 1000)) << k;
}

TEST(SplitMixDraws, DrawsStayInTheirRanges) {
    SplitMixDraws draws(7);
    EXPECT_EQ(draws.Int(5, 5), 5);
    EXPECT_EQ(draws.Float(2.f, 2.f), 2.f);
    for (int k = 0; k < 10000; ++k) {
        const int i = draws.Int(-3, 4);
        EXPECT_TRUE(i >= -3 && i < 4) << i;
        const float f = draws.Float(1.f, 2.f);
        EXPECT_TRUE(f >= 1.f && f <= 2.f) << f;
    }
}

}  // namespace
}  // namespace tessellon
