/*
 * Tries every legal move on its own copy of the board, keeps those with the highest score gain and
 * lets the caller's generator settle the tie.
 */
#include "solver/greedy_policy.h"

#include <vector>

#include "solver/legal_moves.h"

namespace tessellon {

std::optional<BoardMove> GreedyPolicy::Choose(const BoardState& board, RandomDraws& draws) {
    const std::vector<BoardMove> moves = LegalMoves::Of(board);
    if (moves.empty()) return std::nullopt;
    std::vector<BoardMove> best;
    int32_t bestGain = -1;
    for (const BoardMove& move : moves) {
        BoardState after = board;
        after.Travel(move.from, move.to);
        const int32_t gain = after.Score() - board.Score();
        // Gains of 0, 4 and 4 leave two moves: the first 4 clears the list, the second joins it.
        if (gain > bestGain) best.clear(), bestGain = gain;
        if (gain == bestGain) best.push_back(move);
    }
    return best[draws.Int(0, static_cast<int>(best.size()))];
}

}  // namespace tessellon
