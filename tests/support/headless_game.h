#pragma once
// The game started headless outside GoogleTest (benchmarks), and the board helpers that tests and
// benchmarks share.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/runtime.h"
#include "scene/script_driver.h"
#include "support/temp_folder.h"

namespace tessellon {
class GameController;
}

namespace tessellon::testing {

// Cells as (i, j, value).
using CellList = std::vector<std::tuple<int, int, int>>;

// Back to a fresh application's process-wide game values.
void ResetGameStatics();

// Exactly these cells on the board and this queue, with no undo history.
void ArrangeBoard(GameController& board, const CellList& cells, const std::vector<int32_t>& queue = {1, 1, 1});

// Every slot but `leave` of the empty ones taken by cells that merge with nothing around them.
void FillBoard(GameController& board, int leave);

// A returning player's game: past the first game, the field chosen on the main screen (none: the
// main screen stays), settled.
class HeadlessGame {
public:
    HeadlessGame(bool draw, const std::string& field = "Hexagon");
    ~HeadlessGame();
    bool ok() const { return ok_; }
    engine::Runtime& runtime() { return *runtime_; }
    ScriptDriver& driver() { return *driver_; }

private:
    TempFolder folder_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<ScriptDriver> driver_;
    bool ok_ = false;
};

}  // namespace tessellon::testing
