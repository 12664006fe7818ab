// Start-up time to the first drawn frame: the platform, the scene "Main" with its pools, sounds and
// saved games, and one frame drawn. Headless always; windowed when a display can be opened
// (for example under Xvfb).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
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
        auto runtime = std::make_unique<engine::Runtime>(options);
        if (!runtime->ok()) {
            state.SkipWithError("no display for a window");
            return;
        }
        MainScene::Register();
        engine::Scene::Load(MainScene::name);
        runtime->Frame();
        state.PauseTiming();  // tearing down is not part of starting
        runtime.reset();
        folder.reset();
        state.ResumeTiming();
    }
}

void BM_StartupHeadless(benchmark::State& state) { StartAndDrawOnce(state, true); }
void BM_StartupWindowed(benchmark::State& state) { StartAndDrawOnce(state, false); }

BENCHMARK(BM_StartupHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupWindowed)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tessellon

BENCHMARK_MAIN();
