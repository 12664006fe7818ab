/*
 * Pairs each filled cell with the slots marked in its reach mask, in a fixed scan order.
 */
#include "solver/legal_moves.h"

namespace tessellon {

std::vector<BoardMove> LegalMoves::Of(const BoardState& board) {
    std::vector<BoardMove> moves;
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j) {
            if (board.Value({i, j}) == 0) continue;
            const BoardMask reach = board.Reach({i, j});
            // The mask is indexed by slot number, which BoardCoords turns back into coordinates.
            for (int k = 0; k < kBoardMaxSlots; ++k)
                if (reach[k]) moves.push_back({{i, j}, BoardCoords(k)});
        }
    return moves;
}

}  // namespace tessellon
