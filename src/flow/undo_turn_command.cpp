#include "flow/undo_turn_command.h"

#include "board/game_controller.h"

namespace tessellon {

void UndoTurnCommand::Execute() { board_.TakeBack(before_, drawsBefore_); }

}  // namespace tessellon
