#include "flow/clear_cells_command.h"

#include "board/game_controller.h"
#include "flow/game_manager.h"

namespace tessellon {

void ClearCellsCommand::Execute() { GameController::instance->ClearCell(GameManager::instance->countToClear); }

}  // namespace tessellon
