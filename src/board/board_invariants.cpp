/*
 * Compares the board's views with its model and answers the first difference as text, changing
 * nothing. Check walks the positions through CheckPosition, column by column, and turns to the
 * queue only when they all agree.
 */
#include "board/board_invariants.h"

#include <algorithm>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/image.h"
#include "engine/scene_object.h"
#include "presentation/hexagon_controller.h"

namespace tessellon {
namespace {

std::string At(int i, int j) { return " at (" + std::to_string(i) + ", " + std::to_string(j) + ")"; }

// The first difference between the views on (i, j) and the model there.
std::string CheckPosition(const GameController& board, int i, int j) {
    const BoardState& model = board.Board();
    // Check may ask for a position beyond one of the grids, so Inside guards each lookup, and
    // outside a grid counts as no view.
    const HexagonController* cell = board.cells().Inside(i, j) ? board.cells()(i, j) : nullptr;
    const ButtonController* slot = board.backField().Inside(i, j) ? board.backField()(i, j) : nullptr;
    const int32_t value = model.Value({i, j});
    if ((slot != nullptr) != model.HasSlot({i, j}))
        return (slot ? "a slot the model does not have" : "a slot of the model without its view") + At(i, j);
    if (cell && value == 0) return "a cell the model does not hold" + At(i, j);
    if (!cell && value != 0) return "a cell of the model not shown" + At(i, j);
    // From here on the cell view and the model agree on whether a cell is there; without a slot
    // there is no image whose alpha could be compared.
    if (!slot) return "";
    if (cell && cell->CellValue() != value)
        return "a cell showing " + std::to_string(cell->CellValue()) + " for " + std::to_string(value) + At(i, j);
    if (cell && (cell->i != i || cell->j != j)) return "a cell carrying another position" + At(i, j);
    // PutCell writes alpha 0 and UndoField 255, both exact in a float, so the tests below need no
    // tolerance.
    const float alpha = slot->gameObject().GetComponent<engine::Image>()->color().a;
    if (cell && alpha != 0) return "a slot visible under its cell" + At(i, j);
    if (!cell && alpha != 255) return "an empty slot not shown" + At(i, j);
    return "";
}

}  // namespace

std::string BoardInvariants::Check(const GameController& board) {
    const BoardState& model = board.Board();
    // The largest of the three sizes is walked, so a view outside the model is found too: with a
    // model 5 wide and a cell grid 6 wide, i runs from 0 to 5.
    const int width = std::max({model.Width(), board.cells().width(), board.backField().width()});
    const int height = std::max({model.Height(), board.cells().height(), board.backField().height()});
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            if (std::string broken = CheckPosition(board, i, j); !broken.empty()) return broken;
    if (static_cast<int>(board.nextCells().size()) != model.QueueSize())
        return "the queue shows " + std::to_string(board.nextCells().size()) + " cells for " +
               std::to_string(model.QueueSize());
    // The sizes are equal by now, so k is a valid index into the views as well.
    for (int k = 0; k < model.QueueSize(); ++k)
        if (board.nextCells()[k]->CellValue() != model.Queued(k))
            return "the queue's cell " + std::to_string(k) + " shows " + std::to_string(board.nextCells()[k]->CellValue()) +
                   " for " + std::to_string(model.Queued(k));
    return "";
}

}  // namespace tessellon
