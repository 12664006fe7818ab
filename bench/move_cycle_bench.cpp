// One whole turn in headless game time: a move whose arrival sets off a chain of two merges, played
// through taps until the board has settled. Reports frames per move and wall time per move, with the
// software drawing of every frame (draw:1, as the window does) and without it (draw:0, the game
// alone); for comparison, a plain move that merges nothing and brings a batch of new cells instead.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "board/game_controller.h"
#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/settings_keys.h"
#include "presentation/hexagon_controller.h"
#include "presentation/sound_manager.h"
#include "scene/main_scene.h"
#include "scene/script_driver.h"
#include "support/temp_folder.h"

namespace tessellon {
namespace {

using CellList = std::vector<std::tuple<int, int, int>>;

void ResetStatics() {
    GameData::ResetStatics();
    GameManager::ResetStatics();
    SoundManager::ResetStatics();
    HexagonController::currentI = HexagonController::currentJ = -1;
}

// The game as a returning player starts it: past the first game, the Hexagon field chosen on the
// main screen, settled.
struct Game {
    testing::TempFolder folder;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<ScriptDriver> driver;
    bool ok = false;

    explicit Game(bool draw) {
        engine::Log::SetQuiet(true);
        ResetStatics();
        engine::RuntimeOptions options;
        options.headless = true;
        options.dataFolder = folder.path();
        options.seeded = true;
        options.seed = 7;
        options.draw = draw;
        runtime = std::make_unique<engine::Runtime>(options);
        engine::Settings::SetInt(SettingsKeys::tutorialProgress, 1);
        MainScene::Register();
        engine::Scene::Load(MainScene::name);
        driver = std::make_unique<ScriptDriver>(*runtime);
        runtime->Frame();
        ok = !driver->Execute("click Mode_Hexagon") && driver->Settle() && GameController::instance;
    }
    ~Game() {
        driver.reset();
        runtime.reset();
        ResetStatics();
    }

    GameController& board() { return *GameController::instance; }

    // Exactly these cells (i, j, value) on the board and this queue, nothing under way.
    bool Arrange(const CellList& cells, const std::vector<int32_t>& queue = {1, 1, 1}) {
        Grid<int32_t> values(board().width, board().height, 0);
        for (auto [i, j, v] : cells) values(i, j) = v;
        board().UndoField(values);
        board().UndoNextField(queue);
        board().commands.clear();
        return driver->Settle();
    }
    // Taps the cell, then the slot, then runs until the board is still again.
    bool Move(int fi, int fj, int ti, int tj) {
        return !driver->Execute("tap " + std::to_string(fi) + " " + std::to_string(fj)) &&
               !driver->Execute("tap " + std::to_string(ti) + " " + std::to_string(tj)) && driver->Settle();
    }
    int ValueAt(int i, int j) { return board().cells(i, j) ? board().cells(i, j)->CellValue() : 0; }
};

// Four 2s make a 3 at (4,3), which then touches three 3s and makes a 4.
const CellList kChain = {{3, 4, 2}, {4, 4, 2}, {5, 4, 2}, {3, 3, 3}, {5, 3, 3}, {6, 3, 3}, {4, 0, 2}};

void BM_MoveWithChainOfTwoMerges(benchmark::State& state) {
    Game game(state.range(0) != 0);
    if (!game.ok) {
        state.SkipWithError("the game did not start on the Hexagon field");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool arranged = game.Arrange(kChain);
        state.ResumeTiming();
        const int64_t before = engine::GameTime::frameCount();
        const bool settled = game.Move(4, 0, 4, 3);
        frames += engine::GameTime::frameCount() - before;
        state.PauseTiming();
        const bool chained = game.ValueAt(4, 3) == 4 && game.board().cellsOnField == 1;
        state.ResumeTiming();
        if (!arranged || !settled || !chained) {
            state.SkipWithError("the move did not end in one 4 at (4,3)");
            break;
        }
    }
    state.counters["frames_per_move"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoveWithChainOfTwoMerges)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

// Four steps along the middle row, then a batch of three cells arrives.
void BM_MoveWithBatch(benchmark::State& state) {
    Game game(state.range(0) != 0);
    if (!game.ok) {
        state.SkipWithError("the game did not start on the Hexagon field");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool arranged = game.Arrange({{2, 4, 1}});
        state.ResumeTiming();
        const int64_t before = engine::GameTime::frameCount();
        const bool settled = game.Move(2, 4, 6, 4);
        frames += engine::GameTime::frameCount() - before;
        if (!arranged || !settled) {
            state.SkipWithError("the move did not settle");
            break;
        }
    }
    state.counters["frames_per_move"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoveWithBatch)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

}  // namespace
}  // namespace tessellon

BENCHMARK_MAIN();
