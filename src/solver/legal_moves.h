#pragma once
// Every legal move of a board: each cell with each empty slot it can reach, cells column by column.
#include <vector>

#include "solver/policy.h"

namespace tessellon {

class LegalMoves {
public:
    static std::vector<BoardMove> Of(const BoardState& board);
};

}  // namespace tessellon
