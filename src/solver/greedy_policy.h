#pragma once
// The one-move greedy player: the move whose own merges score most; among equals (most often,
// none merging) a random one.
#include "solver/policy.h"

namespace tessellon {

class GreedyPolicy final : public Policy {
public:
    std::optional<BoardMove> Choose(const BoardState& board, RandomDraws& draws) override;
};

}  // namespace tessellon
