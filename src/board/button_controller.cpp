#include "board/button_controller.h"

#include "board/game_controller.h"
#include "engine/scene_object.h"
#include "presentation/hexagon_controller.h"

namespace tessellon {

void ButtonController::MovingCell() {
    const int32_t fromI = HexagonController::currentI, fromJ = HexagonController::currentJ;
    if (fromI == -1 || fromJ == -1) return;
    GameController& board = *GameController::instance;
    board.ClearSelection();
    board.StartRoutine(board.ChangePos(fromI, fromJ, i, j));
}

void ButtonController::MarkReach(bool shown) {
    if (reachMark && reachMark->activeSelf() != shown) reachMark->SetActive(shown);
}

}  // namespace tessellon
