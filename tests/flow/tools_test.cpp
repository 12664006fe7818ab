/*
 * Checks the static helpers of Tools: number formatting, 32-bit saturation, JSON text and the
 * platform queries. The formatting goes through one parameterised test, which three tables of
 * KiloCase rows feed, grouped by what they probe. The saturation tests loop over local tables
 * instead and use EXPECT with a trace of the inputs, so a wrong row is named and the rows after it
 * still run. The tests share no state, so they can run in any order.
 */
#include "flow/tools.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using tessellon::RoundType;
using tessellon::Tools;

// One formatting call and the text it must give. The first five fields are in the argument order
// of IntToKiloStringFormat, so a row reads like the call.
struct KiloCase {
    int32_t value;
    int32_t decimals;
    RoundType roundType;
    const char* suffix;
    bool ignoreLess1000;
    const char* expected;
};

// GoogleTest finds this operator by the argument's type and uses it to name the failing row;
// without it the parameter would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const KiloCase& c) {
    return out << "(" << c.value << ", " << c.decimals << ", " << static_cast<int>(c.roundType) << ", \""
               << c.suffix << "\", " << c.ignoreLess1000 << ") -> " << c.expected;
}

class KiloFormatTest : public ::testing::TestWithParam<KiloCase> {};

TEST_P(KiloFormatTest, FormatsAsExpected) {
    const KiloCase& c = GetParam();
    EXPECT_EQ(Tools::IntToKiloStringFormat(c.value, c.decimals, c.roundType, c.suffix, c.ignoreLess1000),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, KiloFormatTest,
    ::testing::Values(KiloCase{16384, 0, RoundType::FLOOR, "k", true, "16k"},
                      KiloCase{999, 1, RoundType::NONE, "k", true, "999"},
                      KiloCase{999, 1, RoundType::NONE, "k", false, "1.0k"},
                      KiloCase{1500, 0, RoundType::ROUND, "k", true, "2k"},
                      KiloCase{2500, 0, RoundType::ROUND, "k", true, "2k"},
                      KiloCase{3500, 0, RoundType::ROUND, "k", true, "4k"},
                      KiloCase{1234, 2, RoundType::CEIL, "k", true, "2.00k"},
                      KiloCase{1234, 2, RoundType::NONE, "k", true, "1.23k"},
                      KiloCase{-1500, 0, RoundType::ROUND, "", false, "-2"},
                      KiloCase{-1500, 0, RoundType::CEIL, "", false, "-1"},
                      KiloCase{1000, 0, RoundType::NONE, "", true, "1"}));

// FLOOR drops the remainder, so 8192 and 8193 share the label 8k although the values differ.
INSTANTIATE_TEST_SUITE_P(CellLabels, KiloFormatTest,
                         ::testing::Values(KiloCase{8192, 0, RoundType::FLOOR, "k", true, "8k"},
                                           KiloCase{8193, 0, RoundType::FLOOR, "k", true, "8k"},
                                           KiloCase{131072, 0, RoundType::FLOOR, "k", true, "131k"}));

// Exact halves of the last digit go away from zero, unlike the halves-to-even of ROUND;
// small negatives keep their sign unless the text shows zero.
INSTANTIATE_TEST_SUITE_P(LastDigit, KiloFormatTest,
                         ::testing::Values(KiloCase{2500, 0, RoundType::NONE, "k", true, "3k"},
                                           KiloCase{1125, 2, RoundType::NONE, "", true, "1.13"},
                                           KiloCase{-1125, 2, RoundType::NONE, "", false, "-1.13"},
                                           KiloCase{999500, 0, RoundType::NONE, "k", true, "1000k"},
                                           KiloCase{-6, 2, RoundType::NONE, "", false, "-0.01"},
                                           KiloCase{-4, 2, RoundType::NONE, "", false, "0.00"},
                                           KiloCase{-500, 0, RoundType::CEIL, "", false, "0"},
                                           KiloCase{-7, 0, RoundType::NONE, "k", true, "-7"},
                                           KiloCase{1234, 4, RoundType::FLOOR, "", true, "1.0000"}));

// 5000 is above the ignoreLess1000 limit, so the number cannot be returned unchanged before the
// decimals matter.
TEST(KiloFormat, RejectsNegativeDecimals) {
    EXPECT_THROW(Tools::IntToKiloStringFormat(5000, -1, RoundType::NONE, "k", true), std::invalid_argument);
}

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The rows cover plain sums, sums that land exactly on a limit, and sums past it. kMax + kMin is
// -1: operands at opposite limits must not be mistaken for an overflow.
TEST(SaturatingAdd, HoldsAtTheLimitsInsteadOfWrappingRound) {
    struct Case {
        int32_t a, b, sum;
    };
    for (const Case& c : {Case{2, 3, 5}, Case{-2, -3, -5}, Case{kMax - 1, 1, kMax}, Case{kMax, 1, kMax},
                          Case{kMax, kMax, kMax}, Case{kMax - 10, 100, kMax}, Case{kMin + 1, -1, kMin},
                          Case{kMin, -1, kMin}, Case{kMin, kMin, kMin}, Case{kMax, kMin, -1},
                          Case{kMax, -5, kMax - 5}}) {
        SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
        EXPECT_EQ(Tools::SaturatingAdd(c.a, c.b), c.sum);
        // The swapped operands must give the same sum, so a limit check that looks at one operand
        // alone would fail here.
        EXPECT_EQ(Tools::SaturatingAdd(c.b, c.a), c.sum);
    }
}

TEST(Saturate, KeepsValuesInRangeAndHoldsOthersAtTheNearerEnd) {
    struct Case {
        int64_t value;
        int32_t saturated;
    };
    // The limits are widened to 64 bits before 1 is added or taken away; in 32 bits that step
    // would itself overflow.
    for (const Case& c : {Case{0, 0}, Case{-7, -7}, Case{kMax, kMax}, Case{kMin, kMin}, Case{int64_t{kMax} + 1, kMax},
                          Case{int64_t{kMin} - 1, kMin}, Case{std::numeric_limits<int64_t>::max(), kMax},
                          Case{std::numeric_limits<int64_t>::min(), kMin}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Tools::Saturate(c.value), c.saturated);
    }
}

// The round trip compares parsed values, not text, so the spacing and key order that JSONEncode
// chooses do not matter.
TEST(JSON, DecodesJsonTextAndNothingElseAndEncodesBack) {
    const std::optional<nlohmann::json> value = Tools::JSONDecode(R"({"a": [1, "two", {"b": 3.5}]})");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ((*value)["a"][1], "two");
    EXPECT_EQ(Tools::JSONDecode(Tools::JSONEncode(*value)), value);
    // Bad input has to come back as an empty optional, not as an exception. The last text starts
    // with a complete array, so stopping at the end of the first value is not enough.
    for (const char* bad : {"", "{", "{\"a\": }", "[1, 2] trailing"}) EXPECT_FALSE(Tools::JSONDecode(bad).has_value()) << bad;
}

TEST(Platform, NamesThisSystemAndTheOrientationWithoutAWindowIsPortrait) {
#ifdef __EMSCRIPTEN__
    EXPECT_EQ(Tools::platform(), "Emscripten");  // the rules tests under node
#else
    EXPECT_EQ(Tools::platform(), "Linux");
#endif
    EXPECT_EQ(Tools::screenOrientation(), tessellon::ScreenOrientation::Portrait);
}

}  // namespace
