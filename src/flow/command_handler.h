#pragma once
// Buys the bonuses with coins: the hammer (cells removed 0.6 s after paying) and undo (the last
// move taken back at once). A purchase is made on a still board: one asked for while a cell
// travels, a batch arrives or a merge runs waits for the board's rest, and is dropped (nothing
// paid) when the game ends, pauses or is over first, or the bonus is no longer offered; a hammer
// paid for whose game ends, or whose board fills or falls below two cells, before it strikes is
// refunded. One purchase of each bonus at a time: a tap while one is under way is ignored.
#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "flow/clear_cells_command.h"
#include "flow/reset_command.h"

namespace tessellon {

class GameBoard;
class GameManager;

class CommandHandler : public engine::Component {
public:
    GameBoard* board = nullptr;            // the board the bonuses are bought for, set by the scene builder
    const GameManager* manager = nullptr;  // the game manager whose game they are bought in, likewise
    std::unique_ptr<ClearCellsCommand> clearCell;
    std::unique_ptr<ResetCommand> resetGame;

    void Clear();
    void UndoTurn();
    void Reset();
    void SaveProgress() {}

    // Whether a bonus would do anything now: undo needs a move to take back, the hammer two cells
    // (it never takes the last). Neither is sold on a full board (that game is over), nor without one,
    // nor on a replay the manager has being watched.
    static bool UndoOffered(const GameBoard* board, const GameManager* manager);
    static bool HammerOffered(const GameBoard* board, const GameManager* manager);

    void OnStart() override;
    void OnDestroy() override;

private:
    // Alive for as long as its purchase is under way (held by the board's waiting routine or call).
    using Purchase = std::shared_ptr<int>;

    bool InGame() const;
    static bool OnSale(const GameManager* manager);  // not on a replay being watched
    void BuyHammerBonus(int32_t paid, const Purchase& purchase);
    void Hammer();
    void RefundHammer();
    void BuyUndoBonus();

    std::weak_ptr<int> hammerUnderWay_, undoUnderWay_;
    int32_t hammerOwed_ = 0;  // coins paid for a hammer that has not struck yet
};

}  // namespace tessellon
