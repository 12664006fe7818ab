// GameController: what the bonuses do on the board, the hammer and the wait for a still board.
#include "board/game_controller.h"
#include "engine/scene_object.h"
#include "flow/sound_manager.h"
#include "presentation/hexagon_controller.h"

namespace tessellon {

// The model's hammer picks the cells (cells up to the highest value go; should none be that low, the
// lowest on the board does; never the last one); each pops out.
void GameController::ClearCell(int32_t count) {
    if (lockedImage) lockedImage->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(clearCells, 1);
    CallLater(unlockSeconds, "UnlockField", [this] { UnlockField(); });
    played_.push_back(PlayedAction::Of(PlayedAction::Kind::Hammer));
    for (Coords c : board_.Hammer(count, draws_)) ClearCellAt(c);
}

void GameController::UnlockField() {
    if (lockedImage) lockedImage->SetActive(false);
}

void GameController::WhenStill(std::function<void()> action) {
    if (IsStill()) action();
    else StartRoutine(WaitUntilStill(std::move(action)));
}

void GameController::CallOnBoard(float seconds, std::string name, std::function<void()> action) {
    CallLater(seconds, std::move(name), std::move(action));
}

engine::Routine GameController::WaitUntilStill(std::function<void()> action) {
    co_await engine::WaitWhile{[this] { return !IsStill(); }};
    action();
}

}  // namespace tessellon
