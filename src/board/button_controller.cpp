/*
 * Turns a tap on a slot into a move routine run by the board, and switches the slot's reach mark.
 */
#include "board/button_controller.h"

#include "board/game_controller.h"
#include "engine/scene_object.h"

namespace tessellon {

void ButtonController::MovingCell() {
    if (!board->Selected()) return;
    const Coords from = *board->Selected();
    // The start position is copied above because clearing empties the selection it came from.
    board->ClearSelection();
    board->StartRoutine(board->ChangePos(from.i, from.j, i, j));
}

void ButtonController::MarkReach(bool shown) {
    if (reachMark && reachMark->activeSelf() != shown) reachMark->SetActive(shown);
}

}  // namespace tessellon
