#include "flow/undo_turn_command.h"

#include "board/game_controller.h"
#include "presentation/hexagon_controller.h"

namespace tessellon {

UndoTurnCommand::UndoTurnCommand(const Grid<HexagonController*>& cells, const std::deque<HexagonController*>& nextCells)
    : currentCellsValues(cells.width(), cells.height(), 0) {
    for (int i = 0; i < cells.width(); ++i)
        for (int j = 0; j < cells.height(); ++j)
            if (cells(i, j)) currentCellsValues(i, j) = cells(i, j)->CellValue();
    for (const HexagonController* cell : nextCells) nextCellsValues.push_back(cell->CellValue());
}

void UndoTurnCommand::Execute() {
    GameController::instance->UndoField(currentCellsValues);
    GameController::instance->UndoNextField(nextCellsValues);
}

}  // namespace tessellon
