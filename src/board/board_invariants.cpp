#include "board/board_invariants.h"

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/image.h"
#include "engine/scene_object.h"
#include "presentation/hexagon_controller.h"

namespace tessellon {

std::string BoardInvariants::Check(const GameController& board) {
    auto at = [](int i, int j) { return " at (" + std::to_string(i) + ", " + std::to_string(j) + ")"; };
    int count = 0;
    for (int i = 0; i < board.cells.width(); ++i)
        for (int j = 0; j < board.cells.height(); ++j) {
            const HexagonController* cell = board.cells(i, j);
            const ButtonController* slot = board.backField(i, j);
            if (cell && !slot) return "a cell without a slot" + at(i, j);
            if (cell && (cell->i != i || cell->j != j)) return "a cell carrying another position" + at(i, j);
            if (!slot) continue;
            const float alpha = slot->gameObject().GetComponent<engine::Image>()->color().a;
            if (cell && alpha != 0) return "a slot visible under its cell" + at(i, j);
            if (!cell && alpha != 255) return "an empty slot not shown" + at(i, j);
            count += cell != nullptr;
        }
    if (count != board.cellsOnField)
        return "cellsOnField is " + std::to_string(board.cellsOnField) + " for " + std::to_string(count) + " cells";
    return "";
}

}  // namespace tessellon
