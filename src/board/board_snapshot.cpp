#include "board/board_snapshot.h"

#include <algorithm>
#include <array>

#include "board/game_controller.h"
#include "flow/game_data.h"
#include "presentation/hexagon_controller.h"

namespace tessellon {

BoardState BoardSnapshot::Of(const GameController& board) {
    static const BoardRules rules;
    BoardState model(std::max(1, board.width), std::max(1, board.height), std::clamp(board.currentCellCount, 1, kBoardMaxBatch),
                     rules);
    for (int i = 0; i < board.width; ++i)
        for (int j = 0; j < board.height; ++j) {
            if (board.backField(i, j)) model.AddSlot({i, j});
            if (const HexagonController* cell = board.cells(i, j)) model.SetCell({i, j}, cell->CellValue());
        }
    std::array<int32_t, kBoardMaxBatch> queue{};
    int queued = 0;
    for (const HexagonController* cell : board.nextCells)
        if (queued < kBoardMaxBatch) queue[queued++] = cell->CellValue();
    model.SetQueue(queue.data(), queued);
    model.SpawnRange(GameData::MaxCellValue());
    model.Score(GameData::Score());
    return model;
}

}  // namespace tessellon
