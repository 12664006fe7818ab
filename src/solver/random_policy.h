#pragma once
// The random player: a random cell and a random empty slot it can reach.
#include "solver/policy.h"

namespace tessellon {

class RandomPolicy final : public Policy {
public:
    std::optional<BoardMove> Choose(const BoardState& board, RandomDraws& draws) override;
};

}  // namespace tessellon
