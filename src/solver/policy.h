#pragma once
// A way of choosing moves on the board model: the random player, the one-move greedy player and
// the coach share it, so autoplay and the strength benchmark run any of them.
#include <memory>
#include <optional>
#include <string>

#include "rules/coords.h"
#include "rules/board_state.h"

namespace tessellon {

struct BoardMove {
    Coords from, to;
    friend bool operator==(BoardMove, BoardMove) = default;
};

class Policy {
public:
    virtual ~Policy() = default;
    // The move to make, none when the board has no legal move. draws serve the policy's own
    // chance (ties, random picks); the coach uses a generator of its own.
    virtual std::optional<BoardMove> Choose(const BoardState& board, RandomDraws& draws) = 0;

    // "random", "greedy" or "coach" (with a budget in milliseconds a move); null for another name.
    static std::unique_ptr<Policy> Named(const std::string& name, int budgetMs);
};

}  // namespace tessellon
