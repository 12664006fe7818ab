#pragma once
// The board controller's game as the rules see it (its model) with the game's score, for the players
// that think about it. A copy without the heap, so views may take one in every frame.
#include "rules/board_state.h"

namespace tessellon {

class GameController;

class BoardSnapshot {
public:
    static BoardState Of(const GameController& board);
};

}  // namespace tessellon
