#pragma once
// A snapshot of the board taken at the start of a move: the model as it was. Executing it puts the
// board and the queue back as they were.
#include "flow/command.h"
#include "rules/board_state.h"

namespace tessellon {

class GameController;

class UndoTurnCommand : public Command {
public:
    UndoTurnCommand(GameController& board, const BoardState& before) : board_(board), before_(before) {}
    void Execute() override;
    const BoardState& Before() const { return before_; }

private:
    GameController& board_;
    BoardState before_;
};

}  // namespace tessellon
