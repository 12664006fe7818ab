#include "flow/reset_command.h"

#include "board/game_controller.h"

namespace tessellon {

void ResetCommand::Execute() { GameController::instance->ResetCells(); }

}  // namespace tessellon
