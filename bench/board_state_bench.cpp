// The board model's operations, nanoseconds per call and heap allocations per call: a copy of the
// state, the shortest path along a long corridor of a crowded 9 x 12 board, a whole move there
// (path, arrival, chain or batch), and a whole random game on the Hexagon field.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "board/generate_field.h"
#include "rules/board_state.h"
#include "rules/split_mix_draws.h"

namespace tessellon {
namespace {

constexpr int kWidth = 9;
constexpr int kHeight = 12;
const BoardRules kRules;

// About 70% of the board holds cells of random values 1..6 (fixed seed, no group that merges
// left in place is needed: the moving cell's arrival is what is measured). The empty slots form one
// corridor: row 0 to the right, up column 8 to row 3, row 3 to the left, up column 0 to row 6, and
// row 6 to the right; the moving cell sits at (0,0), the corridor's far end is (8,6).
BoardState CrowdedBoard() {
    static const Grid<int> layout(kWidth, kHeight, 1);
    BoardState state(layout, 3, kRules);
    std::mt19937 random(20240611u);
    for (int i = 0; i < kWidth; ++i)
        for (int j = 0; j < kHeight; ++j) state.SetCell({i, j}, static_cast<int32_t>(random() % 6) + 1);
    auto clear = [&](int i, int j) { state.SetCell({i, j}, 0); };
    for (int i = 1; i < kWidth; ++i) clear(i, 0);
    clear(8, 1), clear(8, 2);
    for (int i = 0; i < kWidth; ++i) clear(i, 3);
    clear(0, 4), clear(0, 5);
    for (int i = 0; i < kWidth; ++i) clear(i, 6);
    const int32_t queue[] = {1, 2, 1};
    state.SetQueue(queue, 3);
    return state;
}

const Coords kMover{0, 0};
const Coords kCorridorEnd{8, 6};

void CountAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs_per_call"] = benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                                                           benchmark::Counter::kAvgIterations);
}

void BM_StateCopy(benchmark::State& state) {
    const BoardState board = CrowdedBoard();
    for (auto _ : state) {
        BoardState copy = board;
        benchmark::DoNotOptimize(&copy);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = sizeof(BoardState);
}
BENCHMARK(BM_StateCopy);

void BM_StatePathLongCorridor(benchmark::State& state) {
    const BoardState board = CrowdedBoard();
    if (board.FindPath(kMover, kCorridorEnd).empty()) state.SkipWithError("the corridor is not open");
    const uint64_t before = bench::allocations.load();
    for (auto _ : state) {
        BoardPath path = board.FindPath(kMover, kCorridorEnd);
        benchmark::DoNotOptimize(&path);
    }
    CountAllocations(state, before);
    state.counters["path_steps"] = static_cast<double>(board.FindPath(kMover, kCorridorEnd).size());
}
BENCHMARK(BM_StatePathLongCorridor);

// A whole move on the crowded board, from a fresh copy each time: the corridor's path, the
// arrival's merge check and, as it merges nothing, the batch of three with their merge checks
// and a fresh queue.
void BM_StateMoveCrowded(benchmark::State& state) {
    const BoardState board = CrowdedBoard();
    SplitMixDraws draws(20240611u);
    const uint64_t before = bench::allocations.load();
    int64_t batches = 0;
    for (auto _ : state) {
        BoardState copy = board;
        MoveOutcome outcome = copy.Move(kMover, kCorridorEnd, draws);
        batches += outcome.BroughtBatch();
        benchmark::DoNotOptimize(&outcome);
    }
    CountAllocations(state, before);
    state.counters["batches"] = benchmark::Counter(static_cast<double>(batches), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StateMoveCrowded);

// A whole game on the Hexagon field with random legal moves, from the first batch to a full board.
void BM_StateRandomGameHexagon(benchmark::State& state) {
    const Grid<int> layout = GenerateField::ParseLayout("0011100\n1111111\n1111111\n1111111\n1111111\n1111111\n"
                                                        "1111111\n0111110\n0001000\n",
                                                        "Hexagon");
    SplitMixDraws draws(20240611u);
    std::vector<Coords> cells, free;
    cells.reserve(kWidth * kHeight), free.reserve(kWidth * kHeight);
    int64_t moves = 0, score = 0;
    const uint64_t before = bench::allocations.load();
    for (auto _ : state) {
        BoardState game(layout, 3, kRules);
        game.DrawQueue(draws);
        game.PlaceBatch(draws);
        while (!game.Full()) {
            cells.clear(), free.clear();
            for (int i = 0; i < game.Width(); ++i)
                for (int j = 0; j < game.Height(); ++j) {
                    if (game.Value({i, j})) cells.push_back({i, j});
                    else if (game.HasSlot({i, j})) free.push_back({i, j});
                }
            const Coords from = cells[draws.Int(0, static_cast<int>(cells.size()))];
            const Coords to = free[draws.Int(0, static_cast<int>(free.size()))];
            moves += game.Move(from, to, draws).Made();
        }
        score += game.Score();
    }
    CountAllocations(state, before);
    state.counters["moves_per_game"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
    state.counters["score_per_game"] = benchmark::Counter(static_cast<double>(score), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StateRandomGameHexagon)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessellon

BENCHMARK_MAIN();
