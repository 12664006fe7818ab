#include "flow/command_handler.h"

#include <utility>

#include "flow/game_board.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/tools.h"
#include "flow/undo_turn_command.h"

namespace tessellon {

void CommandHandler::OnStart() {
    clearCell = std::make_unique<ClearCellsCommand>(*board, *manager);
    resetGame = std::make_unique<ResetCommand>(*board);
    board->OnRest.Add(this, &CommandHandler::RefundHammer);
}

void CommandHandler::OnDestroy() {
    board->OnRest.Remove(this, &CommandHandler::RefundHammer);
}

// A purchase is made in the game only: one still waiting when the game is paused or over is dropped.
bool CommandHandler::InGame() const { return manager && manager->stateMachine.CurrentState() == State::IN_GAME; }

bool CommandHandler::UndoOffered(const GameBoard* board, const GameManager* manager) {
    return board && OnSale(manager) && !board->CheckIfGameOver() && board->CanUndo();
}

bool CommandHandler::HammerOffered(const GameBoard* board, const GameManager* manager) {
    return board && OnSale(manager) && !board->CheckIfGameOver() && board->CellsOnField() >= 2;
}

bool CommandHandler::OnSale(const GameManager* manager) { return !manager || !manager->Watching(); }

void CommandHandler::Clear() {
    if (!hammerUnderWay_.expired()) return;
    Purchase purchase = std::make_shared<int>();
    hammerUnderWay_ = purchase;
    board->WhenStill([this, purchase] {
        if (!InGame() || !HammerOffered(board, manager)) return;
        const int32_t price = GameData::HummerPrice();
        if (GameData::TrySpend(price)) BuyHammerBonus(price, purchase);
    });
}

// Paid: the hammer strikes a moment later, on a still board.
void CommandHandler::BuyHammerBonus(int32_t paid, const Purchase& purchase) {
    hammerOwed_ = paid;
    board->CallOnBoard(GameBoard::hammerDelaySeconds, "Hammer", [this, purchase] {
        board->WhenStill([this, purchase] { Hammer(); });
    });
}

void CommandHandler::Hammer() {
    if (!HammerOffered(board, manager)) return RefundHammer();
    hammerOwed_ = 0;
    clearCell->Execute();
    GameData::HummerBonusLevel(Tools::SaturatingAdd(GameData::HummerBonusLevel(), 1));
}

// The game ended (left, restarted, continued) within the hammer's 0.6 s, or the board no longer
// takes it: it will never strike, so its coins go back.
void CommandHandler::RefundHammer() {
    if (hammerOwed_ == 0) return;
    GameData::Earn(std::exchange(hammerOwed_, 0));
}

void CommandHandler::UndoTurn() {
    if (!undoUnderWay_.expired()) return;
    Purchase purchase = std::make_shared<int>();
    undoUnderWay_ = purchase;
    board->WhenStill([this, purchase] {
        if (!InGame() || !UndoOffered(board, manager)) return;
        if (GameData::TrySpend(GameData::UndoPrice())) BuyUndoBonus();
    });
}

void CommandHandler::BuyUndoBonus() {
    board->UndoLastMove();
    GameData::UndoBonusLevel(Tools::SaturatingAdd(GameData::UndoBonusLevel(), 1));
}

void CommandHandler::Reset() { resetGame->Execute(); }

}  // namespace tessellon
