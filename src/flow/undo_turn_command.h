#pragma once
// A snapshot of the board taken at the start of a move: the model and the game's generator as they
// were. Executing it puts the board, the queue and the generator back as they were.
#include "flow/command.h"
#include "rules/board_state.h"
#include "rules/split_mix_draws.h"

namespace tessellon {

class GameBoard;

class UndoTurnCommand : public Command {
public:
    UndoTurnCommand(GameBoard& board, const BoardState& before, const SplitMixDraws& drawsBefore)
        : board_(board), before_(before), drawsBefore_(drawsBefore) {}
    void Execute() override;
    const BoardState& Before() const { return before_; }

private:
    GameBoard& board_;
    BoardState before_;
    SplitMixDraws drawsBefore_;
};

}  // namespace tessellon
