#include "engine/json_prefix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tessellon::engine::JsonPrefix;

// A text, what it reads as (compact JSON; "null" when nothing could be kept) and the containers
// still open at the damage.
struct PrefixCase {
    std::string text;
    std::string kept;
    std::vector<std::string> open;
};

TEST(JsonPrefix, AWholeTextReadsAsItIs) {
    for (const std::string text : {R"({"a":1,"b":[1,2,{"c":"x"}],"d":null})", "42", R"([true,false])", R"({})"}) {
        SCOPED_TRACE(text);
        const JsonPrefix read = JsonPrefix::Read(text);
        EXPECT_TRUE(read.whole);
        EXPECT_EQ(read.value.dump(), text);
        EXPECT_TRUE(read.open.empty());
    }
}

TEST(JsonPrefix, ADamagedTextKeepsWhatWasReadWholeBeforeTheDamage) {
    const std::vector<PrefixCase> cases = {
        // Anything after the end: the value itself is whole.
        {R"({"a":1,"b":[1,2]} trailing)", R"({"a":1,"b":[1,2]})", {}},
        {R"({"a":1}})", R"({"a":1})", {}},
        {std::string("{\"a\":1}\n\0\0\0", 11), R"({"a":1})", {}},  // zeros after a cut-off write
        {std::string("{\"a\":1}\0{\"b\":2}", 15), R"({"a":1})", {}},
        {std::string("{\"a\":{\"x\":1},\0\"b\":2}", 20), R"({"a":{"x":1}})", {}},
        // Cut short: a number may itself be cut (12 of 1234), so the value read last is left out.
        {R"({"a":1,"b":1234)", R"({"a":1})", {}},
        {R"({"a":1,"b":12)", R"({"a":1})", {}},
        {R"({"a":1,"b":[1,2)", R"({"a":1,"b":[1]})", {"b"}},
        {R"({"a":1,"b":"tex)", R"({"a":1})", {}},
        {R"({"a":1,"b":tru)", R"({"a":1})", {}},
        {R"({"a":1,"b")", R"({"a":1})", {}},
        {R"({"a":{"x":1},"b":{"y":[{"z":3},{"z":)", R"({"a":{"x":1},"b":{"y":[{"z":3},{}]}})", {"b", "y", "1"}},
        {R"({"a":{"x":1},"b":{"y":4})", R"({"a":{"x":1},"b":{"y":4}})", {}},
        {R"([1,2,3)", R"([1,2])", {}},
        {"{", "{}", {}},
        // A wrong byte: everything from it on is lost.
        {R"({"a":1,"b";2,"c":3})", R"({"a":1})", {}},
        {R"({"a":[1,2],"b":5x,"c":3})", R"({"a":[1,2]})", {}},
        {R"({"a":{"i":1,"j":2},"b":{"i":1,"j"2}})", R"({"a":{"i":1,"j":2},"b":{"i":1}})", {"b"}},
        // Nothing readable at all.
        {"", "null", {}},
        {"not json", "null", {}},
        {"12 x", "null", {}},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonPrefix read = JsonPrefix::Read(c.text);
        EXPECT_FALSE(read.whole);
        EXPECT_EQ(read.value.dump(), c.kept);
        EXPECT_EQ(read.open, c.open);
    }
}

TEST(JsonPrefix, TheDamageIsPlacedAtTheByteWhereTheTextGoesWrong) {
    struct Case {
        std::string text;
        size_t wrongByte;  // counted from 0
    };
    for (const Case& c : {Case{R"({"a":1,"b";2})", 10}, Case{R"({"a":1}x)", 7}, Case{R"({"a":[1,2,)", 10},
                          Case{std::string("{\"a\":1}\0\0", 9), 7}}) {
        SCOPED_TRACE(c.text);
        const JsonPrefix read = JsonPrefix::Read(c.text);
        ASSERT_FALSE(read.whole);
        EXPECT_EQ(read.damageAt, c.wrongByte + 1);
    }
}

}  // namespace
