#pragma once
// A snapshot of the board taken at the start of a move: the value in every slot (0 where empty)
// and the values of the queue. Executing it puts the board and the queue back as they were.
#include <cstdint>
#include <deque>
#include <vector>

#include "rules/grid.h"
#include "flow/command.h"

namespace tessellon {

class HexagonController;

class UndoTurnCommand : public Command {
public:
    UndoTurnCommand(const Grid<HexagonController*>& cells, const std::deque<HexagonController*>& nextCells);
    void Execute() override;

    Grid<int32_t> currentCellsValues;
    std::vector<int32_t> nextCellsValues;
};

}  // namespace tessellon
