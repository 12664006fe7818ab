// Start-up time to the first drawn frame: the platform, the scene "Main" with its pools, sounds and
// saved games, and one frame drawn. Headless always; in a real window of 720 x 1280 and 1080 x 1920
// pixels when a display opens (under Xvfb on a machine without a screen; the cases say they were
// skipped otherwise). The windowed game's sound device is SDL's dummy one unless SDL_AUDIODRIVER
// says otherwise: the figure is the window's, not the machine's sound server's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "real_display.h"
#include "scene/main_scene.h"
#include "support/temp_folder.h"

namespace tessellon {
namespace {

void StartAndDrawOnce(benchmark::State& state, bool headless) {
    engine::Log::SetQuiet(true);
    for (auto _ : state) {
        auto folder = std::make_unique<testing::TempFolder>();
        engine::RuntimeOptions options;
        options.headless = headless;
        options.dataFolder = folder->path();
        if (!headless) {
            options.width = static_cast<int>(state.range(0));
            options.height = static_cast<int>(state.range(1));
        }
        auto runtime = std::make_unique<engine::Runtime>(options);
        if (!runtime->ok() || (!headless && !bench::OnARealDisplay())) {
            state.SkipWithError(bench::noDisplay);
            return;
        }
        MainScene::Register();
        engine::Scene::Load(MainScene::name);
        runtime->Frame();
        state.PauseTiming();  // tearing down is not part of starting
        if (!headless) {
            state.counters["width"] = runtime->renderer().Place().width;
            state.counters["height"] = runtime->renderer().Place().height;
        }
        runtime.reset();
        folder.reset();
        state.ResumeTiming();
    }
}

void BM_StartupHeadless(benchmark::State& state) { StartAndDrawOnce(state, true); }
void BM_StartupWindowed(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    StartAndDrawOnce(state, false);
}

BENCHMARK(BM_StartupHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupWindowed)->Unit(benchmark::kMillisecond)->Iterations(5)->Args({720, 1280})->Args({1080, 1920});

}  // namespace
}  // namespace tessellon

BENCHMARK_MAIN();
