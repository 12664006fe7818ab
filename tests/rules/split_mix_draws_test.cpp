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
