#pragma once
// The board as the game's flow sees it: what the game manager, the bonus purchases and the commands
// ask of the board controller, which implements it. The flow sits below the board, so it knows the
// board by this alone and is handed the board it plays on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/callback_list.h"
#include "flow/command.h"

namespace tessellon {

class BoardState;
class SplitMixDraws;

class GameBoard {
public:
    // The board's own pauses, in seconds of game time (not scaled by the player's pace).
    static constexpr float beforeBatchSeconds = 0.1f;    // after a move that merged nothing
    static constexpr float beforeGameOverSeconds = 1.6f; // from a full board to the game-over screen
    static constexpr float hammerDelaySeconds = 0.6f;    // from the hammer's purchase to its strike
    static constexpr float unlockSeconds = 0.2f;         // the board stays locked after a strike

    // Raised as the board is brought to rest, while what was paid for and not yet done can still be
    // settled.
    engine::CallbackList<> OnRest;

    // Start, continuation and the end of a game.
    virtual void InNewGame() = 0;
    virtual void InGameContinue(const std::string& key) = 0;
    virtual void SecondChance() = 0;
    virtual void Exit() = 0;
    virtual void ResetCells() = 0;
    virtual void SaveGameProgress(const std::string& key) = 0;
    // The first game's one move, and its batch once that move has merged.
    virtual void Tutorial(int iFrom, int jFrom, int iTo, int jTo) = 0;
    virtual void SpawnCells() = 0;

    virtual bool CheckIfGameOver() const = 0;
    virtual int32_t CellsOnField() const = 0;
    // The bonuses: the hammer's strike and the undo's snapshot put back.
    virtual void ClearCell(int32_t count) = 0;
    virtual void TakeBack(const BoardState& before, const SplitMixDraws& drawsBefore) = 0;
    // The undo history: the moves that can be taken back, last on top. Only the board adds to it.
    bool CanUndo() const { return !commands_.empty(); }
    size_t UndoDepth() const { return commands_.size(); }
    // Takes back the last move of the undo history (CanUndo must hold).
    void UndoLastMove() {
        std::unique_ptr<Command> last = std::move(commands_.back());
        commands_.pop_back();
        last->Execute();
    }
    // Nothing done before can be taken back any more: a new game, or a board laid out anew.
    void ForgetUndo() { commands_.clear(); }
    // Hands over at once what the count-ups under way still owe.
    virtual void FinishCountUps() = 0;

    // Runs action on a still board (now, or once the board is still), as part of the board's game.
    virtual void WhenStill(std::function<void()> action) = 0;
    // Runs action after seconds of game time, as part of the board's game: bringing the board to
    // rest (leaving, restarting, continuing) cancels it.
    virtual void CallOnBoard(float seconds, std::string name, std::function<void()> action) = 0;

protected:
    ~GameBoard() = default;
    // A move made: the command that takes it back goes on top of the undo history.
    void KeepUndo(std::unique_ptr<Command> undo) { commands_.push_back(std::move(undo)); }

private:
    std::vector<std::unique_ptr<Command>> commands_;  // the undo history, last on top
};

}  // namespace tessellon
