/*
 * Turns rows of text into a board and a board back into the same kind of text, so that a test can
 * state a position and compare the result as drawings. Scripted draws stand in for the random
 * ones, which makes a rule's outcome exact.
 */
#include "support/drawn_board.h"

#include <gtest/gtest.h>

namespace tessellon::testing {

BoardState DrawnBoard(const std::vector<std::string>& rows, const BoardRules& rules, int batchSize) {
    // The first row sets the width, so there must be at least one row and the others must be as
    // long as the first.
    const int width = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
    Grid<int> layout(width, height, 0);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) layout(i, j) = rows[j][i] != ' ';
    BoardState state(layout, batchSize, rules);
    const int32_t range = state.SpawnRange();  // drawn cells are not made by merges: the range stays
    // Only '1' to '9' set a value; any other character but a space, '0' included, just makes a
    // slot.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (rows[j][i] >= '1' && rows[j][i] <= '9') state.SetCell({i, j}, rows[j][i] - '0');
    state.SpawnRange(range);
    return state;
}

std::vector<std::string> Drawing(const BoardState& state) {
    std::vector<std::string> rows(state.Height(), std::string(state.Width(), ' '));
    // One character holds one digit: a value of 10 would come out as ':', the character after '9'.
    for (int j = 0; j < state.Height(); ++j)
        for (int i = 0; i < state.Width(); ++i)
            if (state.HasSlot({i, j})) rows[j][i] = state.Value({i, j}) ? static_cast<char>('0' + state.Value({i, j})) : '.';
    return rows;
}

int ScriptedDraws::Int(int minInclusive, int maxExclusive) {
    if (ints_.empty()) {
        ADD_FAILURE() << "an integer draw in [" << minInclusive << ", " << maxExclusive << ") was not given";
        return minInclusive;
    }
    const int v = ints_.front();
    ints_.pop_front();
    // A draw out of range fails the test but is still returned, so the test runs on with it.
    EXPECT_TRUE(v >= minInclusive && v < maxExclusive) << v << " drawn outside [" << minInclusive << ", " << maxExclusive << ")";
    return v;
}

float ScriptedDraws::Float(float minInclusive, float maxInclusive) {
    if (floats_.empty()) {
        ADD_FAILURE() << "a float draw in [" << minInclusive << ", " << maxInclusive << "] was not given";
        return minInclusive;
    }
    const float v = floats_.front();
    floats_.pop_front();
    return v;
}

}  // namespace tessellon::testing
