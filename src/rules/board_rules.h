#pragma once
// The designer's numbers that every board of a game plays by: the values cells can take (lowest
// first) with the spawn weight of each, the smallest group that merges and the top value, whose
// group bursts instead of merging into a higher one.
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tessellon {

class BoardRulesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BoardRules {
    std::vector<int32_t> values{1, 2, 3, 4, 5, 6, 7};
    std::vector<float> probabilities{10, 6, 3, 1.5f, 0.8f, 0.4f, 0.2f};
    int32_t identicCells = 4;
    int32_t maxValue = 7;

    // Throws BoardRulesError naming the fault when a board cannot be played by these numbers
    // (values rising from 1, one weight each, the top value the highest).
    void Check() const;
    bool IsValue(int32_t v) const;
};

}  // namespace tessellon
