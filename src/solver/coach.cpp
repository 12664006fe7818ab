/*
 * Picks a move for a board by scoring what each legal move leaves behind. A search plays every
 * move on a copy of the board, values merging moves at once, and samples the batch of new cells
 * that follows the others. A first pass gives each quiet move a few samples, then the leading
 * moves share the remaining budget and are sorted again. The search keeps its place between calls
 * of Step, so it can be spread over many short calls or run in one go. A result exists only once
 * the search is done.
 */
#include "solver/coach.h"

#include <algorithm>
#include <limits>
#include <array>
#include <numeric>
#include <vector>

#include "rules/split_mix_draws.h"
#include "solver/legal_moves.h"

namespace tessellon {
namespace {

constexpr double kLost = -1e6;

// Mixes every cell and the queue with the seed, so the same board and seed lead to the same luck
// and the same sampled batches.
uint64_t Hash(const BoardState& board, uint64_t seed) {
    uint64_t h = 1469598103934665603ull ^ seed;
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j) h = (h ^ static_cast<uint64_t>(board.Value({i, j}) + 1)) * 1099511628211ull;
    for (int k = 0; k < board.QueueSize(); ++k) h = (h ^ static_cast<uint64_t>(board.Queued(k))) * 1099511628211ull;
    return h;
}

// Replays the move on a copy and explains it by the first merge step, with chainEnd set only if
// more steps follow. Without a merge it reports the group joined: three equal cells where four are
// needed give lacking = 1. A cell that lands alone leaves the reason at its defaults.
Coach::Reason Why(const BoardState& board, const BoardMove& best) {
    using Kind = Coach::Reason::Kind;
    BoardState after = board;
    const MoveOutcome outcome = after.Travel(best.from, best.to);
    Coach::Reason reason;
    if (outcome.chain.Merged()) {
        const MergeStep& first = outcome.chain.steps[0];
        reason.kind = first.made == 0 ? Kind::Bursts : Kind::Merges;
        reason.cells = first.cells;
        reason.value = first.value;
        reason.made = first.made;
        if (outcome.chain.steps.size() > 1) reason.chainEnd = outcome.chain.steps.back().made;
        return reason;
    }
    const int32_t group = static_cast<int32_t>(after.GroupAt(best.to).count());
    if (group < 2) return reason;
    reason.kind = Kind::Joins;
    reason.cells = group;
    reason.value = after.Value(best.to);
    reason.lacking = board.Rules().identicCells - group;
    return reason;
}

}  // namespace

double Coach::Worth(const BoardState& board) {
    if (board.Full()) return kLost;
    const int identic = board.Rules().identicCells;
    double worth = 10.0 * (board.SlotCount() - board.CellCount());
    BoardMask seen;
    int regions = 0, stuck = 0;
    std::array<int16_t, kBoardMaxSlots> stack;
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j) {
            const Coords c{i, j};
            const int index = BoardIndex(c);
            if (!board.HasSlot(c) || seen[index]) continue;
            if (board.Value(c) == 0) {
                // A region of free slots: counted once, all of it marked.
                regions += 1;
                int top = 0;
                // Slots are marked when pushed, not when popped, so none enters the stack twice
                // and kBoardMaxSlots entries are enough.
                stack[top++] = static_cast<int16_t>(index);
                seen[index] = true;
                while (top > 0)
                    board.ForEachNeighbour(stack[--top], [&](int k) {
                        if (!board.FreeAt(k) || seen[k]) return;
                        seen[k] = true;
                        stack[top++] = static_cast<int16_t>(k);
                    });
                continue;
            }
            const BoardMask group = board.GroupAt(c);
            seen |= group;
            // The size is capped one short of a merge. With four needed, three cells of value 2
            // add 3 * 2 * (2.0 + 1.0) = 18, and a lone cell adds nothing.
            const double g = static_cast<double>(std::min<size_t>(group.count(), identic - 1));
            worth += g * (g - 1) * (2.0 + 0.5 * board.Value(c));
            if (group.count() == 1) {
                bool canMove = false;
                board.ForEachNeighbour(index, [&](int k) { canMove = canMove || board.FreeAt(k); });
                stuck += !canMove;
            }
        }
    return worth - 6.0 * std::max(0, regions - 1) - 1.5 * stuck;
}

Coach::Search::Search(const Coach& coach, const BoardState& board)
    : board_(board), luck_(Hash(board, coach.seed_)), budget_(std::max(1, coach.budgetMs_) * kSamplesPerMs) {
    const std::vector<BoardMove> moves = LegalMoves::Of(board);
    candidates_.reserve(moves.size());
    for (const BoardMove& move : moves) {
        Candidate c{move, board};
        c.merged = c.after.Travel(move.from, move.to).chain.Merged();
        // A merging move is valued once, without a batch; Step passes over it from then on.
        if (c.merged) {
            c.sum = Worth(c.after) + (c.after.Score() - board.Score());
            c.samples = 1;
        }
        candidates_.push_back(c);
    }
    if (candidates_.empty()) phase_ = Phase::Done;
    // About half the budget goes to the first pass, between 1 and 4 samples a move: a budget of
    // 400 over 40 moves gives 400 / 80 = 5, cut to 4.
    perCandidate_ = candidates_.empty() ? 0 : std::clamp(budget_ / (2 * static_cast<int>(candidates_.size())), 1, 4);
    owed_ = perCandidate_;
}

// One sample of the batch that follows, on the same luck for every move of the board.
void Coach::Search::Sample(Candidate& c) const {
    BoardState next = c.after;
    // The seed depends on the sample's number and not on the move, so moves are compared under
    // equal draws.
    SplitMixDraws draws(luck_ + static_cast<uint64_t>(c.samples) * 0x632BE59BD9B4E019ull);
    next.PlaceBatch(draws);
    c.sum += Worth(next) + (next.Score() - c.after.Score());
    c.samples += 1;
}

bool Coach::Search::Better(const Candidate& a, const Candidate& b) { return a.Mean() > b.Mean(); }

// The first pass is in: the best few share what the budget has left.
void Coach::Search::ChooseFinalists() {
    std::stable_sort(candidates_.begin(), candidates_.end(), Better);
    finalists_ = std::min<size_t>(kFinalists, candidates_.size());
    const int spent = perCandidate_ * static_cast<int>(candidates_.size());
    // The first pass can overspend when there are many moves, hence the floor of 0. The division
    // relies on a non-empty list, which the constructor ensures by starting an empty search as
    // Done.
    perCandidate_ = std::max(0, (budget_ - spent) / static_cast<int>(finalists_));
    owed_ = perCandidate_;
    at_ = 0;
    phase_ = Phase::Finalists;
}

// Only real samples count against the argument; moving on to another candidate or phase is free. A
// call that uses up its last sample returns false even if just the final sort remains, so keep
// calling with a positive number until it returns true.
bool Coach::Search::Step(int samples) {
    while (phase_ != Phase::Done && samples > 0) {
        const size_t end = phase_ == Phase::FirstPass ? candidates_.size() : finalists_;
        if (at_ == end) {
            if (phase_ == Phase::FirstPass) {
                ChooseFinalists();
            } else {
                // Only the finalists are sorted again; the rest stay behind them with their
                // first-pass means.
                std::stable_sort(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(finalists_), Better);
                phase_ = Phase::Done;
            }
            continue;
        }
        Candidate& c = candidates_[at_];
        if (c.merged || owed_ == 0) {
            at_ += 1;
            owed_ = perCandidate_;
            continue;
        }
        Sample(c);
        owed_ -= 1;
        samples -= 1;
    }
    return phase_ == Phase::Done;
}

std::optional<Coach::Advice> Coach::Search::Result() const {
    if (phase_ != Phase::Done || candidates_.empty()) return std::nullopt;
    const Candidate& best = candidates_.front();
    return Advice{best.move, Why(board_, best.move), best.Mean()};
}

std::optional<Coach::Advice> Coach::Advise(const BoardState& board) const {
    Search search(*this, board);
    search.Step(std::numeric_limits<int>::max());
    return search.Result();
}

// The caller's draws go unused, since the luck comes from the board and the coach's seed.
std::optional<BoardMove> Coach::Choose(const BoardState& board, RandomDraws&) {
    const std::optional<Advice> advice = Advise(board);
    if (!advice) return std::nullopt;
    return advice->move;
}

}  // namespace tessellon
