#pragma once
// Boards drawn as text for the rules' tests, one string per row j from 0 up, one character per
// column i: '.' an empty slot, ' ' no slot, a digit a cell of that value; and draws given in order.
#include <deque>
#include <string>
#include <vector>

#include "rules/board_state.h"

namespace tessellon::testing {

BoardState DrawnBoard(const std::vector<std::string>& rows, const BoardRules& rules, int batchSize = 3);
std::vector<std::string> Drawing(const BoardState& state);

// Hands out the draws it was given, in order; a draw it was not given fails the test and gives the
// lowest possible value.
class ScriptedDraws final : public RandomDraws {
public:
    ScriptedDraws(std::deque<int> ints, std::deque<float> floats = {}) : ints_(ints), floats_(floats) {}
    int Int(int minInclusive, int maxExclusive) override;
    float Float(float minInclusive, float maxInclusive) override;
    bool Used() const { return ints_.empty() && floats_.empty(); }

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
};

}  // namespace tessellon::testing
