#pragma once
// The hammer: removes the game manager's countToClear cells from the board at random.
#include "flow/command.h"

namespace tessellon {

class GameBoard;
class GameManager;

class ClearCellsCommand : public Command {
public:
    ClearCellsCommand(GameBoard& board, const GameManager& manager) : board_(board), manager_(manager) {}
    void Execute() override;

private:
    GameBoard& board_;
    const GameManager& manager_;
};

}  // namespace tessellon
