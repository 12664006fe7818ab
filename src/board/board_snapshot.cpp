/*
 * Copies the board's model and writes GameData's score into the copy, leaving the board's own
 * model untouched.
 */
#include "board/board_snapshot.h"

#include "board/game_controller.h"
#include "flow/game_data.h"

namespace tessellon {

BoardState BoardSnapshot::Of(const GameController& board) {
    BoardState model = board.Board();
    model.Score(GameData::Score());
    return model;
}

}  // namespace tessellon
