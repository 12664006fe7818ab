/*
 * Passes the reset on to the board, which must outlive the command.
 */
#include "flow/reset_command.h"

#include "flow/game_board.h"

namespace tessellon {

void ResetCommand::Execute() { board_.ResetCells(); }

}  // namespace tessellon
