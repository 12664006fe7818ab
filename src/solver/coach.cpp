#include "solver/coach.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "rules/split_mix_draws.h"
#include "solver/legal_moves.h"

namespace tessellon {
namespace {

constexpr double kLost = -1e6;
constexpr int kFinalists = 12;

uint64_t Hash(const BoardState& board, uint64_t seed) {
    uint64_t h = 1469598103934665603ull ^ seed;
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j) h = (h ^ static_cast<uint64_t>(board.Value({i, j}) + 1)) * 1099511628211ull;
    for (int k = 0; k < board.QueueSize(); ++k) h = (h ^ static_cast<uint64_t>(board.Queued(k))) * 1099511628211ull;
    return h;
}

struct Candidate {
    BoardMove move;
    BoardState after;  // the board after the travel and its merges
    bool merged = false;
    double sum = 0;
    int samples = 0;
    double Mean() const { return samples ? sum / samples : 0; }
};

// One sample of the batch that follows, on the same luck for every move of the board.
double Sample(const Candidate& c, uint64_t luck, int sample) {
    BoardState next = c.after;
    SplitMixDraws draws(luck + static_cast<uint64_t>(sample) * 0x632BE59BD9B4E019ull);
    next.PlaceBatch(draws);
    return Coach::Worth(next) + (next.Score() - c.after.Score());
}

void Refine(Candidate& c, uint64_t luck, int samples) {
    for (int k = 0; k < samples; ++k, ++c.samples) c.sum += Sample(c, luck, c.samples);
}

const char* CountWord(int n) {
    static const char* const words[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return n >= 0 && n < 10 ? words[n] : nullptr;
}

std::string Count(int n) { return CountWord(n) ? CountWord(n) : std::to_string(n); }

std::string Why(const BoardState& board, const Candidate& best) {
    BoardState after = board;
    const MoveOutcome outcome = after.Travel(best.move.from, best.move.to);
    if (outcome.chain.Merged()) {
        const MergeStep& first = outcome.chain.steps[0];
        std::string line = first.made == 0 ? "bursts " + Count(first.cells) + " " + std::to_string(first.value) + "s"
                                           : "merges " + Count(first.cells) + " " + std::to_string(first.value) +
                                                 "s into a " + std::to_string(first.made);
        if (outcome.chain.steps.size() > 1) {
            const MergeStep& last = outcome.chain.steps.back();
            line += last.made == 0 ? ", then a chain that bursts" : ", then a chain up to a " + std::to_string(last.made);
        }
        return line;
    }
    const int32_t group = static_cast<int32_t>(after.GroupAt(best.move.to).count());
    const int32_t value = after.Value(best.move.to);
    if (group >= 2)
        return "joins " + Count(group) + " " + std::to_string(value) + "s, " + Count(board.Rules().identicCells - group) +
               " short of a merge";
    return "keeps the most room to move";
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

std::optional<Coach::Advice> Coach::Advise(const BoardState& board) const {
    const std::vector<BoardMove> moves = LegalMoves::Of(board);
    if (moves.empty()) return std::nullopt;
    const uint64_t luck = Hash(board, seed_);
    std::vector<Candidate> candidates;
    candidates.reserve(moves.size());
    for (const BoardMove& move : moves) {
        Candidate c{move, board};
        c.merged = c.after.Travel(move.from, move.to).chain.Merged();
        candidates.push_back(c);
    }
    const int budget = std::max(1, budgetMs_) * kSamplesPerMs;
    const int firstPass = std::clamp(budget / (2 * static_cast<int>(candidates.size())), 1, 4);
    for (Candidate& c : candidates) {
        if (c.merged) {
            c.sum = Worth(c.after) + (c.after.Score() - board.Score());
            c.samples = 1;
        } else {
            Refine(c, luck, firstPass);
        }
    }
    auto better = [](const Candidate& a, const Candidate& b) { return a.Mean() > b.Mean(); };
    std::stable_sort(candidates.begin(), candidates.end(), better);
    const int finalists = std::min<int>(kFinalists, static_cast<int>(candidates.size()));
    const int spent = firstPass * static_cast<int>(candidates.size());
    const int more = std::max(0, (budget - spent) / finalists);
    for (int k = 0; k < finalists; ++k)
        if (!candidates[k].merged) Refine(candidates[k], luck, more);
    std::stable_sort(candidates.begin(), candidates.begin() + finalists, better);
    const Candidate& best = candidates.front();
    return Advice{best.move, Why(board, best), best.Mean()};
}

std::optional<BoardMove> Coach::Choose(const BoardState& board, RandomDraws&) {
    const std::optional<Advice> advice = Advise(board);
    if (!advice) return std::nullopt;
    return advice->move;
}

}  // namespace tessellon
