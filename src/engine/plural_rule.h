#pragma once
// The plural rule of a message catalogue: the C expression of its header's Plural-Forms
// ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);") read by a small parser of our own and
// evaluated without any code being run: integers, n, ! * / % + - < > <= >= == != && || ?: and
// parentheses. A division by zero gives 0; an answer outside the forms picks the first.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tessellon::engine {

class PluralRule {
public:
    // The rule of English and most catalogues without a header: one form for 1, another for the rest.
    PluralRule();
    // Reads "nplurals=N; plural=EXPR;" (spaces anywhere); nullopt when it is not one.
    static std::optional<PluralRule> Parse(std::string_view forms);

    int count() const { return count_; }
    // The form for n, 0 to count() - 1.
    int FormFor(uint64_t n) const;

private:
    enum class Op : uint8_t { Number, N, Not, Mul, Div, Mod, Add, Sub, Less, Greater, LessEq, GreaterEq, Eq, NotEq, And, Or, Choose };
    struct Node {
        Op op;
        uint64_t value = 0;            // Number
        int32_t a = -1, b = -1, c = -1;  // operands
    };
    class Parser;
    uint64_t Evaluate(int32_t node, uint64_t n) const;

    std::vector<Node> nodes_;
    int32_t root_ = -1;
    int count_ = 2;
};

}  // namespace tessellon::engine
