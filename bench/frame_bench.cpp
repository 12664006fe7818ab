// Frame time of the game with every cell object on a 9 x 12 board (update and software drawing at
// 720 x 1280): headless into a surface, and in a real window of 720 x 1280 and 1080 x 1920 pixels
// with SDL's software renderer when a display opens (under Xvfb on a machine without a screen; the
// cases say they were skipped otherwise); and heap allocations per frame once the board has settled.
// Also the main menu, the pause menu and the start screen with its rays turning, drawn headless,
// and their allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "allocation_counter.h"
#include "real_display.h"
#include "board/game_controller.h"
#include "engine/scene.h"
#include "engine/window_renderer.h"
#include "engine/settings.h"
#include "flow/game_manager.h"
#include "scene/start_scene.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

namespace tessellon {
namespace {

// A 9 x 12 field of slots, filled with cells until the pool has none left.
FieldType FullRectangle() {
    FieldType field;
    field.shape = Shape::Rectangle;
    field.cellsToSpawn = 3;
    for (int i = 0; i < 9; ++i) field.field += "111111111111\n";
    field.startPosition = {-144, -165, 0};
    field.nextCellStartPosition = {-26, 200, 0};
    field.scale = {1.9f, 1.9f, 1};
    return field;
}

// Every slot gets a cell, values cycling through the list, until the pool has none left.
void FillBoard(GameController& board) {
    BoardState filled = board.Board();
    int k = 0;
    for (int i = 0; i < filled.Width(); ++i)
        for (int j = 0; j < filled.Height(); ++j)
            if (filled.HasSlot({i, j})) filled.SetCell({i, j}, board.values[k++ % board.values.size()]);
    board.UndoField(filled, board.Draws());
}

struct Game : testing::HeadlessGame {
    explicit Game(bool draw = true) : HeadlessGame(draw, "") {
        const FieldType field = FullRectangle();
        GameManager::instance->countToSpawn = GameManager::instance->countToClear = field.cellsToSpawn;
        GameManager::instance->SetUpField(field);
        driver().Settle();
        FillBoard(*GameController::instance);
        for (int k = 0; k < 10; ++k) runtime().Frame();
        engine::Settings::Flush();  // the write-behind of the start-up's settings is not a frame's work
    }
};

void BM_FrameFullBoard(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.runtime().Frame();
    state.counters["cells"] = GameController::instance->CellsOnField();
}
BENCHMARK(BM_FrameFullBoard)->Unit(benchmark::kMillisecond);

// The same frames drawn into a real window of the size by the software renderer, as a machine
// without a GPU shows them.
void BM_FrameFullBoardWindowedSoftware(benchmark::State& state) {
    Game game(false);
    engine::WindowPlace place;
    place.width = static_cast<int>(state.range(0));
    place.height = static_cast<int>(state.range(1));
    auto window = bench::RestartVideoOnTheDisplay()
                      ? engine::WindowRenderer::Create("frame_bench", place, engine::RendererChoice::Software)
                      : nullptr;
    if (!window) {
        state.SkipWithError(bench::noDisplay);
        return;
    }
    for (auto _ : state) {
        game.runtime().Frame();
        window->DrawFrame();
    }
    state.counters["cells"] = GameController::instance->CellsOnField();
    state.counters["software"] = window->software();
    state.counters["width"] = window->Place().width;
    state.counters["height"] = window->Place().height;
}
BENCHMARK(BM_FrameFullBoardWindowedSoftware)->Unit(benchmark::kMillisecond)->Args({720, 1280})->Args({1080, 1920});

void BM_AllocationsPerSteadyFrame(benchmark::State& state) {
    Game game;
    uint64_t frames = 0, before = bench::allocations.load();
    for (auto _ : state) {
        game.runtime().Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / frames;
}
BENCHMARK(BM_AllocationsPerSteadyFrame)->Unit(benchmark::kMillisecond);

// A screen's frames once it has come to rest, drawn headless, and their allocations: the main menu
// (its soft glow behind the fields), and the pause menu over a game (a dimmer over the whole
// canvas, under the window).
void FrameOfScreen(benchmark::State& state, const std::string& field, const std::string& command) {
    testing::HeadlessGame game(true, field);
    if (!command.empty()) game.driver().Execute(command);
    game.driver().Settle();
    for (int k = 0; k < 10; ++k) game.runtime().Frame();
    engine::Settings::Flush();
    uint64_t frames = 0, before = bench::allocations.load();
    for (auto _ : state) {
        game.runtime().Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / frames;
}
void BM_FrameMainMenu(benchmark::State& state) { FrameOfScreen(state, "", ""); }
void BM_FramePauseMenu(benchmark::State& state) { FrameOfScreen(state, "Hexagon", "click Pause"); }
BENCHMARK(BM_FrameMainMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePauseMenu)->Unit(benchmark::kMillisecond);

// The start screen's frames while its rays turn (980 x 980 canvas units through a texture matrix),
// without the fade into the game.
void BM_FrameStartScreenTurning(benchmark::State& state) {
    testing::TempFolder folder;
    engine::RuntimeOptions options;
    options.headless = true;
    options.dataFolder = folder.path();
    engine::Runtime runtime(options);
    StartScene::Register();
    engine::Scene::Load(StartScene::name);
    engine::Scene::DestroyImmediate(*engine::Scene::Find("GameStart"));
    for (int k = 0; k < 10; ++k) runtime.Frame();
    engine::Settings::Flush();
    uint64_t frames = 0, before = bench::allocations.load();
    for (auto _ : state) {
        runtime.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations.load() - before) / frames;
}
BENCHMARK(BM_FrameStartScreenTurning)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessellon

BENCHMARK_MAIN();
