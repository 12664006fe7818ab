// Saving and loading the saved games of all eleven fields, each with a nearly full board of 60
// cells and a queue of 3: a whole Save() (with its write to disk) and Decode(), and the text
// encoding and decoding alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/file_system.h"
#include "engine/log.h"
#include "flow/field_type.h"
#include "flow/game_config.h"
#include "flow/game_data.h"
#include "flow/save_progress_manager.h"
#include "support/temp_folder.h"

namespace tessellon {
namespace {

constexpr int32_t kCells = 60;

SaveProgressManager::Records AllFields() {
    SaveProgressManager::Records records;
    for (int k = 0; k < static_cast<int>(Shape::enumLength); ++k) {
        auto record = std::make_shared<SaveProgress>();
        record->score = 12345 + k;
        record->topScore = 98765;
        record->undoLevel = 2;
        record->hummerLevel = 1;
        for (int32_t c = 0; c < kCells; ++c) record->cells.emplace_back(c % 9, c / 9, 1 + c % 11);
        record->nextCells = {1, 2, 3};
        records[ToString(static_cast<Shape>(k))] = record;
    }
    return records;
}

// A data folder of its own holding the records in memory and in the save file.
struct SavedGames {
    testing::TempFolder folder;
    SaveProgressManager manager;
    SavedGames() {
        engine::Log::SetQuiet(true);
        engine::FileSystem::SetDataFolder(folder.path());
        GameData::gameProperties = AllFields();
        manager.Save();
    }
    ~SavedGames() { GameData::ResetStatics(); }
};

void BM_Save(benchmark::State& state) {
    SavedGames games;
    for (auto _ : state) benchmark::DoNotOptimize(games.manager.Save());
    state.counters["bytes"] = static_cast<double>(engine::FileSystem::ReadText(GameConfig::path())->size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    SavedGames games;
    for (auto _ : state) games.manager.Decode(GameConfig::path());
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

void BM_Encode(benchmark::State& state) {
    const SaveProgressManager::Records records = AllFields();
    for (auto _ : state) benchmark::DoNotOptimize(SaveProgressManager::Encode(records));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_DecodeText(benchmark::State& state) {
    const std::string text = SaveProgressManager::Encode(AllFields());
    SaveProgressManager::Records records;
    for (auto _ : state) {
        SaveProgressManager::DecodeText(text, records);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DecodeText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessellon

BENCHMARK_MAIN();
