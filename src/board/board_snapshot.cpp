#include "board/board_snapshot.h"

#include <algorithm>
#include <vector>

#include "board/game_controller.h"
#include "flow/game_data.h"
#include "presentation/hexagon_controller.h"

namespace tessellon {

BoardState BoardSnapshot::Of(const GameController& board) {
    static const BoardRules rules;
    Grid<int> layout(std::max(1, board.width), std::max(1, board.height), 0);
    for (int i = 0; i < board.width; ++i)
        for (int j = 0; j < board.height; ++j) layout(i, j) = board.backField(i, j) != nullptr;
    BoardState model(layout, std::clamp(board.currentCellCount, 1, kBoardMaxBatch), rules);
    for (int i = 0; i < board.width; ++i)
        for (int j = 0; j < board.height; ++j)
            if (const HexagonController* cell = board.cells(i, j)) model.SetCell({i, j}, cell->CellValue());
    std::vector<int32_t> queue;
    for (const HexagonController* cell : board.nextCells) queue.push_back(cell->CellValue());
    model.SetQueue(queue.data(), static_cast<int>(queue.size()));
    model.SpawnRange(GameData::MaxCellValue());
    model.Score(GameData::Score());
    return model;
}

}  // namespace tessellon
