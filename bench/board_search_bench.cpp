// The two board searches on a crowded 9 x 12 board, nanoseconds per call: the path search along a
// long open corridor, the path search that finds no way, and the group search.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "rules/board_search.h"
#include "rules/grid.h"

namespace tessellon {
namespace {

constexpr int kWidth = 9;
constexpr int kHeight = 12;

// Values of the cells, 0 where the slot is empty. Every position has a slot.
using Board = Grid<int32_t>;

// About 70% of the board holds cells of random values 1..7 (fixed seed). The empty slots form one
// corridor: row 0 to the right, up column 8 to row 3, row 3 to the left, up column 0 to row 6, and
// row 6 to the right; the moving cell sits at (0,0), the corridor's far end is (8,6).
Board CrowdedBoard() {
    std::mt19937 random(20240611u);
    Board board(kWidth, kHeight, 0);
    for (int i = 0; i < kWidth; ++i)
        for (int j = 0; j < kHeight; ++j) board(i, j) = static_cast<int32_t>(random() % 7) + 1;
    for (int i = 1; i < kWidth; ++i) board(i, 0) = 0;
    board(8, 1) = board(8, 2) = 0;
    for (int i = 0; i < kWidth; ++i) board(i, 3) = 0;
    board(0, 4) = board(0, 5) = 0;
    for (int i = 0; i < kWidth; ++i) board(i, 6) = 0;
    return board;
}

const Coords kMover{0, 0};
const Coords kCorridorEnd{8, 6};
const Coords kWalledIn{4, 9};  // an empty slot among cells, away from the corridor

Board WithWalledInSlot(Board board) {
    board(kWalledIn.i, kWalledIn.j) = 0;
    return board;
}

std::vector<Coords> Path(const Board& board, Coords from, Coords to) {
    auto freeSlot = [&](int i, int j) { return board(i, j) == 0; };
    return BoardSearch::FindShortcut(kWidth, kHeight, freeSlot, from, to);
}

void RunPath(benchmark::State& state, const Board& board, Coords from, Coords to) {
    const size_t steps = Path(board, from, to).size();
    for (auto _ : state) {
        std::vector<Coords> path = Path(board, from, to);
        benchmark::DoNotOptimize(path.data());
    }
    int occupied = 0;
    for (int i = 0; i < kWidth; ++i)
        for (int j = 0; j < kHeight; ++j) occupied += board(i, j) != 0;
    state.counters["path_steps"] = static_cast<double>(steps);
    state.counters["occupied"] = occupied;
}

void BM_FindShortcutLongCorridor(benchmark::State& state) {
    const Board board = CrowdedBoard();
    if (Path(board, kMover, kCorridorEnd).empty()) state.SkipWithError("the corridor is not open");
    RunPath(state, board, kMover, kCorridorEnd);
}
BENCHMARK(BM_FindShortcutLongCorridor);

// The search walks the whole corridor before it gives up.
void BM_FindShortcutNoPathCrowded(benchmark::State& state) {
    const Board board = WithWalledInSlot(CrowdedBoard());
    if (!Path(board, kMover, kWalledIn).empty()) state.SkipWithError("the slot is not walled in");
    RunPath(state, board, kMover, kWalledIn);
}
BENCHMARK(BM_FindShortcutNoPathCrowded);

// The largest search there is: an empty board but for a ring of six cells round the target.
void BM_FindShortcutNoPathOpenBoard(benchmark::State& state) {
    Board board(kWidth, kHeight, 0);
    board(kMover.i, kMover.j) = 1;
    for (Coords n : NeighboursInside(kWalledIn.i, kWalledIn.j, kWidth, kHeight)) board(n.i, n.j) = 2;
    if (!Path(board, kMover, kWalledIn).empty()) state.SkipWithError("the slot is not walled in");
    RunPath(state, board, kMover, kWalledIn);
}
BENCHMARK(BM_FindShortcutNoPathOpenBoard);

std::vector<Coords> Group(const Board& board, Coords at) {
    auto valueAt = [&](int i, int j) -> std::optional<int> {
        const int32_t v = board(i, j);
        return v ? std::optional<int>(v) : std::nullopt;
    };
    Grid<uint8_t> used(kWidth, kHeight, 0);  // a fresh one per search, as the board does
    return BoardSearch::IdenticCells(kWidth, kHeight, valueAt, at.i, at.j, board(at.i, at.j), used);
}

// The group of each cell of the crowded board in turn, one search per iteration.
void BM_IdenticCellsCrowded(benchmark::State& state) {
    const Board board = CrowdedBoard();
    std::vector<Coords> starts;
    for (int i = 0; i < kWidth; ++i)
        for (int j = 0; j < kHeight; ++j)
            if (board(i, j)) starts.push_back({i, j});
    size_t members = 0;
    for (Coords c : starts) members += Group(board, c).size();
    size_t next = 0;
    for (auto _ : state) {
        std::vector<Coords> group = Group(board, starts[next]);
        benchmark::DoNotOptimize(group.data());
        if (++next == starts.size()) next = 0;
    }
    state.counters["mean_group"] = static_cast<double>(members) / static_cast<double>(starts.size());
}
BENCHMARK(BM_IdenticCellsCrowded);

// The deepest search: every cell of the crowded board holds the same value.
void BM_IdenticCellsOneBigGroup(benchmark::State& state) {
    Board board = CrowdedBoard();
    for (int i = 0; i < kWidth; ++i)
        for (int j = 0; j < kHeight; ++j)
            if (board(i, j)) board(i, j) = 3;
    const Coords start{4, 9};
    const size_t members = Group(board, start).size();
    for (auto _ : state) {
        std::vector<Coords> group = Group(board, start);
        benchmark::DoNotOptimize(group.data());
    }
    state.counters["group"] = static_cast<double>(members);
}
BENCHMARK(BM_IdenticCellsOneBigGroup);

}  // namespace
}  // namespace tessellon

BENCHMARK_MAIN();
