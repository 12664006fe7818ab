#include "rules/board_rules.h"

#include <algorithm>
#include <string>

#include "rules/board_state.h"

namespace tessellon {

void BoardRules::Check() const {
    auto fault = [](const std::string& what) { return BoardRulesError("board rules: " + what); };
    if (values.empty()) throw fault("no cell values");
    if (values.size() != probabilities.size()) throw fault("one spawn weight is needed for each cell value");
    if (!std::is_sorted(values.begin(), values.end()) || std::adjacent_find(values.begin(), values.end()) != values.end())
        throw fault("the cell values must rise");
    if (values.front() < 1 || values.back() > BoardState::kMaxCellValue)
        throw fault("cell values run from 1 to " + std::to_string(BoardState::kMaxCellValue));
    if (std::any_of(probabilities.begin(), probabilities.end(), [](float w) { return !(w >= 0); }))
        throw fault("a spawn weight is negative");
    if (identicCells < 2) throw fault("a merge needs a group of at least two cells");
    // Every merge raises a value by one up to the top value, where the group bursts: a chain is at
    // most one merge per value from the lowest to the top.
    if (maxValue != values.back()) throw fault("the top value " + std::to_string(maxValue) + " is not the highest cell value");
    if (maxValue - values.front() + 1 > static_cast<int32_t>(MergeChain{}.steps.capacity()))
        throw fault("more than " + std::to_string(MergeChain{}.steps.capacity()) + " merges from the lowest value to the top");
}

bool BoardRules::IsValue(int32_t v) const { return std::find(values.begin(), values.end(), v) != values.end(); }

}  // namespace tessellon
