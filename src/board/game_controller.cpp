/*
 * Keeps one game's model and the pooled views that show it in step. SetUpField sizes the model and
 * both view grids from the generated field; after that a batch, a new queue or an undo changes the
 * model first and the views follow. SpawningCells is a routine spread over many frames, and the
 * isSpawning_ and isCombining_ flags tell the rest of the board when it may act. Cells circulate:
 * PasteFromPool hands one out, the queue or the board holds it, and PasteToPool takes it back.
 */
#include "board/game_controller.h"

#include <algorithm>

#include "board/button_controller.h"
#include "board/pool.h"
#include "engine/button.h"
#include "engine/group_fader.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "presentation/hexagon_controller.h"
#include "presentation/ui_tween_scale.h"

namespace tessellon {

void GameController::OnCreate() {
    instance = this;
    // The generator holds a pointer to the manager's field, so a field chosen later is seen
    // without setting this again.
    if (manager) generator.chosen = &manager->currentField;
    rules_ = BoardRules{values, probabilities, identicCells, maxValue};
    cellsLeaving_.reserve(Pool::Size());
    countUps_.reserve(8);
}

void GameController::OnDestroy() {
    // A newer board may have taken the pointer already, and it must keep it.
    if (instance == this) instance = nullptr;
}

// A fresh model of the chosen field: its slots, empty, with the designer's rules and batch.
void GameController::SetUpField() {
    backField_ = generator.SetUpField();
    board_ = BoardState(backField_.width(), backField_.height(), manager->countToSpawn, rules_);
    for (int i = 0; i < backField_.width(); ++i)
        for (int j = 0; j < backField_.height(); ++j)
            if (ButtonController* slot = backField_(i, j)) {
                slot->board = this;
                board_.AddSlot({i, j});
            }
    // Same size as the slot grid, so one pair of indices serves both; every position starts
    // without a cell.
    cells_ = Grid<HexagonController*>(backField_.width(), backField_.height(), nullptr);
}

// Answers null when the pool has no cell to give, which callers must check. The button stays off
// until PutCell places the cell on the board.
HexagonController* GameController::PasteFromPool() {
    HexagonController* cell = Pool::TakeCell();
    if (!cell) return nullptr;
    cell->owner = this;
    cell->manager = manager;
    cell->gameObject().SetActive(true);
    cell->gameObject().GetComponent<engine::Button>()->interactable = false;
    return cell;
}

// Only the cell itself is put away: the caller must drop its own pointer from the grid or the
// queue, or the same cell could be handed out again while still listed there.
void GameController::PasteToPool(HexagonController* cell) {
    cell->StopAnimations();
    cell->gameObject().SetActive(false);
    Pool::cells.push_back(&cell->gameObject());
}

void GameController::CellLeft(HexagonController* cell) {
    std::erase(cellsLeaving_, cell);
    PasteToPool(cell);
}

// aState is the alpha on a scale of 0 to 255, and (i, j) must hold a slot, as the view is used
// unchecked.
void GameController::TransparentBackCell(int i, int j, int aState) {
    engine::Image* image = backField_(i, j)->gameObject().GetComponent<engine::Image>();
    engine::Color c = image->color();
    image->SetColor({c.r, c.g, c.b, static_cast<float>(aState)});
}

HexagonController* GameController::SetUpNextCell(int xPos) {
    HexagonController* cell = PasteFromPool();
    if (!cell) return nullptr;
    engine::SceneObject& o = cell->gameObject();
    o.GetComponent<engine::Button>()->interactable = false;
    o.SetParent(nextFieldHolder);
    o.SetLocalScale(nextCellScale);
    o.SetAnchoredPosition3D(generator.NextCellPosition(xPos, 0));
    return cell;
}

void GameController::GenerateNextQueue() {
    board_.DrawQueue(draws_);
    ShowQueue();
}

// The queue's views show the model's queue, front first.
void GameController::ShowQueue() {
    // The old views go back before new ones are taken, so a redraw can reuse the same cells.
    for (HexagonController* cell : nextCells_) PasteToPool(cell);
    nextCells_.clear();
    for (int x = 0; x < board_.QueueSize(); ++x) {
        HexagonController* cell = SetUpNextCell(x);
        // With the pool empty the row of views ends early, while the model's queue stays whole.
        if (!cell) break;
        cell->CellValue(board_.Queued(x));
        nextCells_.push_back(cell);
    }
}

void GameController::SpawnCells() { StartRoutine(SpawningCells()); }

// A batch's cell: the model places the front of the queue, its view lands there and pops in.
void GameController::PlaceSpawnedCell(HexagonController* cell, int i, int j) {
    PutCell(cell, i, j);
    cell->OnSpawningAnim();
    cellsToSpawn_.erase(cellsToSpawn_.begin());
    RefreshSelection();
}

engine::Routine GameController::SpawningCells() {
    isSpawning_ = true;
    if (inGameButtons) inGameButtons->interactable = false;
    GameData::ComboCounter(0);
    // The queue's views become the batch, hidden and in the same order, so the front view always
    // matches the front of the model's queue.
    for (HexagonController* cell : nextCells_) {
        cellsToSpawn_.push_back(cell);
        cell->gameObject().SetActive(false);
    }
    nextCells_.clear();
    while (board_.QueueSize() > 0 && !board_.Full() && !cellsToSpawn_.empty()) {
        const Placement placed = board_.PlaceNext(draws_);
        HexagonController* cell = cellsToSpawn_.front();
        PlaceSpawnedCell(cell, placed.at.i, placed.at.j);
        // The cell's pop-in must end before the merge check may move or clear it.
        co_await engine::WaitSeconds{cell->onSpawnTweenScale->duration};
        StartRoutine(CombiningCells(placed.at.i, placed.at.j));
        // This test works only if CombiningCells sets the flag before its own first wait.
        if (isCombining_) {
            co_await engine::WaitWhile{[this] { return isCombining_; }};
            co_await engine::FixedStep{};
        }
        // Asked after the merge, since a merge can free slots: a cell that takes the last slot but
        // completes a group does not end the game.
        if (board_.Full()) {
            KeepBestReplay();
            CountEnd();
            OnBoardFull.Invoke();
            break;
        }
    }
    UpdateBonusTips();
    GenerateNextQueue();
    if (inGameButtons) inGameButtons->interactable = true;
    // Cleared last, so IsStill stays false until the new queue is in place.
    isSpawning_ = false;
}

void GameController::UpdateBonusTips() {
    // Goes on only when at most two batches still fit: with batches of 3, 7 free slots return here
    // and 6 do not.
    if (FieldCells() - CellsOnField() > 2 * board_.BatchSize()) return;
    // At most one of the two values advances in a call: the first from 0 to 1, and in a later call
    // the second from 1 to 2.
    if (GameData::bonusTipShowed() <= 0) GameData::bonusTipShowed(GameData::bonusTipShowed() + 1);
    else if (GameData::bonusTipShowAfterUse() == 1) GameData::bonusTipShowAfterUse(2);
}

// A cell put onto the board at full size: restored games, undo, and a batch before its pop-in.
void GameController::PutCell(HexagonController* cell, int i, int j) {
    engine::SceneObject& o = cell->gameObject();
    cells_(i, j) = cell;
    o.GetComponent<engine::Button>()->interactable = true;
    o.SetParent(cellHolder);
    o.SetActive(true);
    o.SetAnchoredPosition3D(generator.CellPosition(i, j));
    o.SetLocalScale({1, 1, 1});
    // The slot hides under its cell, as BoardInvariants expects; whoever removes the cell must set
    // it back to 255.
    TransparentBackCell(i, j, 0);
    cell->i = i;
    cell->j = j;
}

void GameController::ShowCell(Coords c) {
    HexagonController* cell = PasteFromPool();
    if (!cell) return;
    cell->CellValue(board_.Value(c));
    PutCell(cell, c.i, c.j);
}

// The views follow the model back to the snapshot: a cell changes its value, comes or goes.
void GameController::TakeBack(const BoardState& before, const SplitMixDraws& drawsBefore) {
    // Recorded here because UndoField adds nothing to played_ itself.
    played_.push_back(PlayedAction::Of(PlayedAction::Kind::Undo));
    UndoField(before, drawsBefore);
}

void GameController::UndoField(const BoardState& before, const SplitMixDraws& drawsBefore) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(undoTurn, 1);
    // The model and the generator go back first, since the loop and ShowQueue below read the
    // restored model.
    board_.Undo(before);
    draws_ = drawsBefore;
    for (int i = 0; i < Width(); ++i)
        for (int j = 0; j < Height(); ++j) {
            const int32_t v = board_.Value({i, j});
            HexagonController* cell = cells_(i, j);
            // A view showing 3 where the snapshot holds 5 is kept and changed to 5; where the
            // snapshot holds 0 it goes to the pool and the slot shows again. A position empty on
            // both sides matches no branch.
            if (cell && v != 0) {
                cell->CellValue(v);
            } else if (!cell && v != 0) {
                ShowCell({i, j});
            } else if (cell) {
                PasteToPool(cell);
                cells_(i, j) = nullptr;
                TransparentBackCell(i, j, 255);
            }
        }
    ShowQueue();
    // Comes after all cells are settled, because a selected cell may just have gone and the
    // reachable slots may differ.
    RefreshSelection();
}

}  // namespace tessellon
