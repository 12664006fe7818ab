/*
 * Checks which neighbours of a hex cell lie inside a 5 by 4 board and in what order they come,
 * comparing them as plain vectors.
 */
#include "rules/hex_neighbours.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessellon {
namespace {

std::vector<Coords> Inside(int i, int j, int w, int h) {
    HexNeighbours n = NeighboursInside(i, j, w, h);
    return {n.begin(), n.end()};
}

TEST(HexNeighbours, FixedOrderDependsOnRowParity) {
    struct Case {
        int i, j;
        std::vector<Coords> expected;
    };
    // Even rows take their diagonals from i + 1, odd rows from i - 1. Around (4, 3), places with i
    // = 5 or j = 4 drop out and three remain.
    for (const Case& c : {Case{0, 0, {{1, 0}, {0, 1}, {1, 1}}},
                          Case{2, 1, {{3, 1}, {1, 1}, {2, 2}, {2, 0}, {1, 0}, {1, 2}}},
                          Case{2, 2, {{3, 2}, {1, 2}, {2, 3}, {2, 1}, {3, 3}, {3, 1}}},
                          Case{4, 3, {{3, 3}, {4, 2}, {3, 2}}}}) {
        EXPECT_EQ(Inside(c.i, c.j, 5, 4), c.expected) << "around " << c.i << "," << c.j;
    }
}

}  // namespace
}  // namespace tessellon
