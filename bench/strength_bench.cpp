// The players' strength: each policy plays the same seeded games on Hexagon, Square and Ring on the
// board model, and a line per field and policy gives the median and mean score, the median number
// of moves survived, the highest value made and the games that made the top value. Each game draws
// from a generator of its own seeded by its number, and the coach's answers depend only on the
// board and its budget, so the same options print the same table on every run and machine.
//
//   strength_bench [--games N] [--budget MS] [--cap MOVES] [--threads N]
//
// A game ends on a full board or after --cap moves (counted as survived).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "board/generate_field.h"
#include "rules/split_mix_draws.h"
#include "scene/field_catalog.h"
#include "solver/policy.h"

namespace tessellon {
namespace {

struct Options {
    int games = 200;
    int budgetMs = 3;
    int cap = 5000;
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

struct Result {
    int score = 0;
    int moves = 0;
    int highest = 0;
    bool madeTop = false;
    bool capped = false;
};

void Note(Result& result, const MergeChain& chain, int32_t top) {
    for (const MergeStep& step : chain.steps) {
        result.highest = std::max(result.highest, step.made ? step.made : step.value);
        result.madeTop = result.madeTop || step.value == top || step.made == top;
    }
}

Result Play(const FieldType& field, const BoardRules& rules, Policy& policy, int game, int cap) {
    SplitMixDraws draws(static_cast<uint64_t>(game) * 0x9E3779B97F4A7C15ull + 1);
    BoardState board(GenerateField::ParseLayout(field.field, field.name), field.cellsToSpawn, rules);
    board.DrawQueue(draws);
    board.PlaceBatch(draws);
    Result result;
    for (; result.moves < cap && !board.Full(); ++result.moves) {
        const std::optional<BoardMove> move = policy.Choose(board, draws);
        if (!move) break;
        const MoveOutcome outcome = board.Move(move->from, move->to, draws);
        Note(result, outcome.chain, rules.maxValue);
        for (const Placement& p : outcome.batch.placed) Note(result, p.chain, rules.maxValue);
        result.highest = std::max(result.highest, board.HighestValue());
    }
    result.score = board.Score();
    result.capped = !board.Full();
    return result;
}

int Median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void Measure(const FieldType& field, const std::string& policyName, const Options& options) {
    const BoardRules rules;
    std::vector<Result> results(options.games);
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < options.threads; ++t)
        workers.emplace_back([&] {
            const std::unique_ptr<Policy> policy = Policy::Named(policyName, options.budgetMs);
            for (int g; (g = next.fetch_add(1)) < options.games;) results[g] = Play(field, rules, *policy, g + 1, options.cap);
        });
    for (std::thread& w : workers) w.join();
    std::vector<int> scores, moves;
    long long total = 0;
    int highest = 0, top = 0, capped = 0;
    for (const Result& r : results) {
        scores.push_back(r.score), moves.push_back(r.moves), total += r.score;
        highest = std::max(highest, r.highest), top += r.madeTop, capped += r.capped;
    }
    std::printf("%-9s %-7s median score %7d, mean %7lld, median moves %5d, highest %d, top value in %3d of %d games, "
                "%d reached the cap\n",
                field.name.c_str(), policyName.c_str(), Median(scores), total / options.games, Median(moves), highest, top,
                options.games, capped);
    std::fflush(stdout);
}

}  // namespace
}  // namespace tessellon

int main(int argc, char** argv) {
    tessellon::Options options;
    for (int k = 1; k + 1 < argc; k += 2) {
        const int n = std::atoi(argv[k + 1]);
        if (!std::strcmp(argv[k], "--games")) options.games = std::max(1, n);
        else if (!std::strcmp(argv[k], "--budget")) options.budgetMs = std::max(1, n);
        else if (!std::strcmp(argv[k], "--cap")) options.cap = std::max(1, n);
        else if (!std::strcmp(argv[k], "--threads")) options.threads = std::max(1, n);
    }
    std::printf("%d games a field, the coach at %d ms a move, games stopped after %d moves\n", options.games,
                options.budgetMs, options.cap);
    const tessellon::Field catalog = tessellon::FieldCatalog::Load();
    for (const char* name : {"Hexagon", "Square", "Ring"}) {
        const auto field = std::find_if(catalog.fields.begin(), catalog.fields.end(),
                                        [&](const tessellon::FieldType& f) { return f.name == name; });
        for (const char* policy : {"random", "greedy", "coach"}) tessellon::Measure(*field, policy, options);
    }
    return 0;
}
