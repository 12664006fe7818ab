#pragma once
// The views show the model whenever no move, merge or batch is under way: a slot view exactly where
// the model has a slot, a cell view exactly where it holds a cell, showing the cell's value and
// carrying its position, a slot invisible exactly while a cell stands on it, and the queue's views
// showing the model's queue.
#include <string>

namespace tessellon {

class GameController;

class BoardInvariants {
public:
    // The first broken invariant, or "" when all hold.
    static std::string Check(const GameController& board);
};

}  // namespace tessellon
