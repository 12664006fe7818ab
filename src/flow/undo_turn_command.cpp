#include "flow/undo_turn_command.h"

#include "board/game_controller.h"

namespace tessellon {

void UndoTurnCommand::Execute() { board_.UndoField(before_, drawsBefore_); }

}  // namespace tessellon
