#include "solver/random_policy.h"

#include <vector>

namespace tessellon {

// Draws a cell and an empty slot up to 64 times; then takes the first pair with a path. While the
// board is not full one exists: any empty slot next to a cell is reachable by it.
std::optional<BoardMove> RandomPolicy::Choose(const BoardState& board, RandomDraws& draws) {
    std::vector<Coords> cells, empty;
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j) {
            if (!board.HasSlot({i, j})) continue;
            (board.Value({i, j}) ? cells : empty).push_back({i, j});
        }
    if (cells.empty() || empty.empty()) return std::nullopt;
    for (int tries = 0; tries < 64; ++tries) {
        const Coords from = cells[draws.Int(0, static_cast<int>(cells.size()))];
        const Coords to = empty[draws.Int(0, static_cast<int>(empty.size()))];
        if (!board.FindPath(from, to).empty()) return BoardMove{from, to};
    }
    for (const Coords& from : cells)
        for (const Coords& to : empty)
            if (!board.FindPath(from, to).empty()) return BoardMove{from, to};
    return std::nullopt;
}

}  // namespace tessellon
