#pragma once
// The board's invariants whenever no move, merge or batch is under way: every cell stands on a slot
// and carries its own position, cellsOnField counts the cells, and a slot is invisible exactly while
// a cell stands on it.
#include <string>

namespace tessellon {

class GameController;

class BoardInvariants {
public:
    // The first broken invariant, or "" when all hold.
    static std::string Check(const GameController& board);
};

}  // namespace tessellon
