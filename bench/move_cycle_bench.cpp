// One whole turn in headless game time: a move whose arrival sets off a chain of two merges, played
// through taps until the board has settled. Reports frames per move and wall time per move, with the
// software drawing of every frame (draw:1, as the window does) and without it (draw:0, the game
// alone); for comparison, a plain move that merges nothing and brings a batch of new cells instead.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "board/game_controller.h"
#include "engine/game_time.h"
#include "presentation/hexagon_controller.h"
#include "support/headless_game.h"

namespace tessellon {
namespace {

using testing::CellList;

struct Game : testing::HeadlessGame {
    using HeadlessGame::HeadlessGame;
    GameController& board() { return *GameController::instance; }
    bool Arrange(const CellList& cells) {
        testing::ArrangeBoard(board(), cells);
        return driver().Settle();
    }
    // Taps the cell, then the slot, then runs until the board is still again.
    bool Move(int fi, int fj, int ti, int tj) {
        return !driver().Execute("tap " + std::to_string(fi) + " " + std::to_string(fj)) &&
               !driver().Execute("tap " + std::to_string(ti) + " " + std::to_string(tj)) && driver().Settle();
    }
    int ValueAt(int i, int j) { return board().cells()(i, j) ? board().cells()(i, j)->CellValue() : 0; }
};

// Arranges the board, times one move until the board settles, and checks the outcome (untimed);
// reports the frames a move takes.
template <class Check>
void MeasureMoves(benchmark::State& state, const CellList& cells, Coords from, Coords to, Check outcome) {
    Game game(state.range(0) != 0);
    if (!game.ok()) {
        state.SkipWithError("the game did not start on the Hexagon field");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool arranged = game.Arrange(cells);
        state.ResumeTiming();
        const int64_t before = engine::GameTime::frameCount();
        const bool settled = game.Move(from.i, from.j, to.i, to.j);
        frames += engine::GameTime::frameCount() - before;
        state.PauseTiming();
        const bool expected = arranged && settled && outcome(game);
        state.ResumeTiming();
        if (!expected) {
            state.SkipWithError("the move did not end as expected");
            break;
        }
    }
    state.counters["frames_per_move"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

// Four 2s make a 3 at (4,3), which then touches three 3s and makes a 4.
const CellList kChain = {{3, 4, 2}, {4, 4, 2}, {5, 4, 2}, {3, 3, 3}, {5, 3, 3}, {6, 3, 3}, {4, 0, 2}};

void BM_MoveWithChainOfTwoMerges(benchmark::State& state) {
    MeasureMoves(state, kChain, {4, 0}, {4, 3},
                 [](Game& game) { return game.ValueAt(4, 3) == 4 && game.board().CellsOnField() == 1; });
}
BENCHMARK(BM_MoveWithChainOfTwoMerges)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

// Four steps along the middle row, then a batch of three cells arrives.
void BM_MoveWithBatch(benchmark::State& state) {
    MeasureMoves(state, {{2, 4, 1}}, {2, 4}, {6, 4}, [](Game&) { return true; });
}
BENCHMARK(BM_MoveWithBatch)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

}  // namespace
}  // namespace tessellon

BENCHMARK_MAIN();
