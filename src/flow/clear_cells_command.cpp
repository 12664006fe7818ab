/*
 * Strikes the board with the count the manager holds at Execute.
 */
#include "flow/clear_cells_command.h"

#include "flow/game_board.h"
#include "flow/game_manager.h"

namespace tessellon {

void ClearCellsCommand::Execute() { board_.ClearCell(manager_.countToClear); }

}  // namespace tessellon
