#pragma once
// The board controller's game as the rules see it: its slots, cells, queue, spawn range and score.
// Taken without touching the heap, so views may take one in every frame.
#include "rules/board_state.h"

namespace tessellon {

class GameController;

class BoardSnapshot {
public:
    static BoardState Of(const GameController& board);
};

}  // namespace tessellon
