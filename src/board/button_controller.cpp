#include "board/button_controller.h"

#include "board/game_controller.h"
#include "presentation/hexagon_controller.h"

namespace tessellon {

void ButtonController::MovingCell() {
    if (HexagonController::currentI == -1 || HexagonController::currentJ == -1) return;
    GameController::instance->StartRoutine(
        GameController::instance->ChangePos(HexagonController::currentI, HexagonController::currentJ, i, j));
    HexagonController::currentI = -1;
    HexagonController::currentJ = -1;
}

}  // namespace tessellon
