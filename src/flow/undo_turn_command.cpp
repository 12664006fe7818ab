/*
 * Undoes a move by handing the board its saved model and generator together.
 */
#include "flow/undo_turn_command.h"

#include "flow/game_board.h"

namespace tessellon {

void UndoTurnCommand::Execute() { board_.TakeBack(before_, drawsBefore_); }

}  // namespace tessellon
