#pragma once
// The coach: ranks every legal move by its expected worth over the random batch that follows a
// move without a merge, and says why the best one is good (a Reason the game words for the player).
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
#include <vector>

#include "solver/policy.h"

namespace tessellon {

class Coach final : public Policy {
public:
    static constexpr int kSamplesPerMs = 160;

    // Why a move is good, for the player's line (worded, in the player's language, by the game).
    struct Reason {
        enum class Kind { Merges, Bursts, Joins, Room };
        Kind kind = Kind::Room;
        int32_t cells = 0;   // the cells that merge, burst or stand together
        int32_t value = 0;   // their value
        int32_t made = 0;    // Merges: the value they make
        int32_t lacking = 0;  // Joins: the cells a merge still lacks
        std::optional<int32_t> chainEnd;  // Merges, Bursts: a chain follows, ending on this value (0: a burst)
        bool operator==(const Reason&) const = default;
    };
    struct Advice {
        BoardMove move;
        Reason reason;
        double worth = 0;   // the move's expected worth
    };

    explicit Coach(int budgetMs = 50, uint64_t seed = 0) : budgetMs_(budgetMs), seed_(seed) {}

    // One question, answered a number of samples at a time, so a thread that has the frames to run
    // can think between them: the same answer as Advise, however it is cut.
    class Search {
    public:
        Search(const Coach& coach, const BoardState& board);
        // Takes up to `samples` more samples; true once the answer is in.
        bool Step(int samples);
        // The answer once the search is done; none before, or for a board without a legal move.
        std::optional<Advice> Result() const;

    private:
        struct Candidate {
            BoardMove move;
            BoardState after;  // the board after the travel and its merges
            bool merged = false;
            double sum = 0;
            int samples = 0;
            double Mean() const { return samples ? sum / samples : 0; }
        };
        enum class Phase { FirstPass, Finalists, Done };
        static constexpr size_t kFinalists = 12;

        void Sample(Candidate& c) const;
        void ChooseFinalists();
        static bool Better(const Candidate& a, const Candidate& b);

        BoardState board_;
        uint64_t luck_;
        int budget_;
        std::vector<Candidate> candidates_;
        Phase phase_ = Phase::FirstPass;
        size_t at_ = 0;         // the candidate being sampled
        size_t finalists_ = 0;
        int perCandidate_ = 0;  // samples each candidate gets in this phase
        int owed_ = 0;          // what the candidate at at_ is still owed
    };

    std::optional<Advice> Advise(const BoardState& board) const;
    std::optional<BoardMove> Choose(const BoardState& board, RandomDraws& draws) override;

    static double Worth(const BoardState& board);

private:
    int budgetMs_;
    uint64_t seed_;
};

}  // namespace tessellon
