// GameController: what the bonuses do on the board, the hammer and the wait for a still board.
#include <algorithm>

#include "board/game_controller.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "presentation/hexagon_controller.h"
#include "presentation/sound_manager.h"

namespace tessellon {

void GameController::ClearCell(int32_t count) {
    if (lockedImage) lockedImage->SetActive(true);
    // Cells up to the highest value go; should none be that low, the lowest on the board does.
    int32_t threshold = values.empty() ? 0 : values.back();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(clearCells, 1);
    CallLater(unlockSeconds, "UnlockField", [this] { UnlockField(); });
    while (count > 0) {
        HexagonController* cell = PickCellToClear();
        if (!cell) return;
        if (cell->CellValue() > threshold) {
            threshold = std::max(threshold, LowestValueOnBoard(cell->CellValue()));
            continue;
        }
        ClearCellAt({cell->i, cell->j});
        count -= 1;
    }
}

// A random slot is drawn until it holds a cell; the last cell on the board is never taken.
HexagonController* GameController::PickCellToClear() const {
    while (cellsOnField >= 2) {
        HexagonController* cell = cells(engine::Random::Range(0, width), engine::Random::Range(0, height));
        if (cell) return cell;
    }
    return nullptr;
}

int32_t GameController::LowestValueOnBoard(int32_t lowest) const {
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            if (cells(i, j)) lowest = std::min(lowest, cells(i, j)->CellValue());
    return lowest;
}

void GameController::UnlockField() {
    if (lockedImage) lockedImage->SetActive(false);
}

void GameController::WhenStill(std::function<void()> action) {
    if (IsStill()) action();
    else StartRoutine(WaitUntilStill(std::move(action)));
}

engine::Routine GameController::WaitUntilStill(std::function<void()> action) {
    co_await engine::WaitWhile{[this] { return !IsStill(); }};
    action();
}

}  // namespace tessellon
