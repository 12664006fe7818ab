#pragma once
// The coach: ranks every legal move by its expected worth over the random batch that follows a
// move without a merge, and says in one line why the best one is good.
//
// Each move is made on a copy of the board. A move that merges is worth its score and the board it
// leaves (no batch follows). A move that merges nothing is followed by the queue's batch on random
// free slots: its worth is the mean over sampled batches. Every move sees the same sequence of
// sample generators (common random numbers), so two moves are compared on the same luck. A first
// pass samples every move a little; the budget's remaining samples go to the best few. The budget
// is counted in samples (a fixed number a millisecond), never in clock time, so the answer is the
// same for a given board, seed and budget on every machine.
//
// A board's worth (Worth): a full board is lost; otherwise free slots count most, then groups of
// equal cells that a few more will merge (more for larger groups and higher values), less for a
// free space cut into several regions (pockets only their neighbours can reach) and for cells that
// can neither move nor merge.
#include <cstdint>
#include <optional>
#include <string>

#include "solver/policy.h"

namespace tessellon {

class Coach final : public Policy {
public:
    static constexpr int kSamplesPerMs = 160;

    struct Advice {
        BoardMove move;
        std::string why;    // one line for the player
        double worth = 0;   // the move's expected worth
    };

    explicit Coach(int budgetMs = 50, uint64_t seed = 0) : budgetMs_(budgetMs), seed_(seed) {}

    std::optional<Advice> Advise(const BoardState& board) const;
    std::optional<BoardMove> Choose(const BoardState& board, RandomDraws& draws) override;

    static double Worth(const BoardState& board);

private:
    int budgetMs_;
    uint64_t seed_;
};

}  // namespace tessellon
