#pragma once
// The hammer: removes the game manager's countToClear cells from the board at random.
#include "flow/command.h"

namespace tessellon {

class GameBoard;

class ClearCellsCommand : public Command {
public:
    explicit ClearCellsCommand(GameBoard& board) : board_(board) {}
    void Execute() override;

private:
    GameBoard& board_;
};

}  // namespace tessellon
