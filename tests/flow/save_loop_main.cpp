// Saves the records of one generation after another into the data folder given as its argument,
// as fast as it can, until it is killed. It first loads the save file there and goes on from the
// generation it holds. Generation g: every field has a record with score g, a count of cells that
// grows with g (and wraps), topScore equal to that count, cell k at i = k, j = g, v = g, and the
// upcoming values g, g, g — so a reader can tell a whole generation from a mix or a cut.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/file_system.h"
#include "flow/field_type.h"
#include "flow/game_config.h"
#include "flow/game_data.h"
#include "flow/save_progress_manager.h"

namespace tessellon {
namespace {

constexpr int32_t kMostCells = 120;

int32_t LoadedGeneration() {
    int32_t generation = 0;
    for (const auto& [key, record] : GameData::gameProperties) generation = std::max(generation, record->score);
    return generation;
}

void FillGeneration(int32_t generation) {
    const int32_t count = generation % (kMostCells + 1);
    for (int k = 0; k < static_cast<int>(Shape::enumLength); ++k) {
        auto record = std::make_shared<SaveProgress>();
        record->score = generation;
        record->topScore = count;
        for (int32_t c = 0; c < count; ++c) record->cells.emplace_back(c, generation, generation);
        record->nextCells = {generation, generation, generation};
        GameData::gameProperties[ToString(static_cast<Shape>(k))] = record;
    }
}

}  // namespace
}  // namespace tessellon

int main(int argc, char** argv) {
    using namespace tessellon;
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_loop <folder>\n");
        return 2;
    }
    engine::FileSystem::SetDataFolder(argv[1]);
    SaveProgressManager manager;
    manager.Decode(GameConfig::path());
    for (int32_t generation = LoadedGeneration() + 1;; ++generation) {
        FillGeneration(generation);
        manager.Save();
    }
}
