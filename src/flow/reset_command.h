#pragma once
// Empties the current field's saved game and clears the board.
#include "flow/command.h"

namespace tessellon {

class GameBoard;

class ResetCommand : public Command {
public:
    explicit ResetCommand(GameBoard& board) : board_(board) {}
    void Execute() override;

private:
    GameBoard& board_;
};

}  // namespace tessellon
