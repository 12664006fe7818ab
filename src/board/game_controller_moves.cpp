// GameController: the selection and its reach, moving a cell along a shortest free path, and the
// blocked-path indication.
#include <cmath>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/game_time.h"
#include "engine/image.h"
#include "engine/scene_object.h"
#include "engine/scheduler.h"
#include "flow/undo_turn_command.h"
#include "presentation/hexagon_controller.h"
#include "presentation/pace.h"

namespace tessellon {

BoardPath GameController::FindShortcut(int iStart, int jStart, int iTarget, int jTarget) const {
    return board_.FindPath({iStart, jStart}, {iTarget, jTarget});
}

void GameController::Select(int i, int j) {
    selected_ = Coords{i, j};
    RefreshSelection();
}

void GameController::ClearSelection() {
    selected_.reset();
    if (selectionRing) selectionRing->SetActive(false);
    for (int i = 0; i < backField_.width(); ++i)
        for (int j = 0; j < backField_.height(); ++j)
            if (ButtonController* slot = backField_(i, j)) slot->MarkReach(false);
}

void GameController::RefreshSelection() {
    if (!selected_) return;
    const auto [si, sj] = *selected_;
    if (!cells_.Inside(si, sj) || !cells_(si, sj)) return ClearSelection();
    if (selectionRing) {
        selectionRing->SetActive(true);
        selectionRing->SetPosition(cells_(si, sj)->gameObject().position());
    }
    const BoardMask reach = board_.Reach({si, sj});
    for (int i = 0; i < Width(); ++i)
        for (int j = 0; j < Height(); ++j)
            if (ButtonController* slot = backField_(i, j)) slot->MarkReach(reach[BoardIndex({i, j})]);
}

engine::Routine GameController::ChangePos(int iFrom, int jFrom, int iTo, int jTo) {
    // Refused while a batch or a merge runs, and while a move is under way: two moves would share
    // the step timer, and a second one in the pause before a batch would bring a second batch.
    // A stale selection (its cell gone) does nothing.
    if (isSpawning_ || isCombining_ || isMoving_) co_return;
    if (!cells_.Inside(iFrom, jFrom) || !cells_(iFrom, jFrom) || !board_.Free({iTo, jTo})) co_return;
    HexagonController* cell = cells_(iFrom, jFrom);
    const BoardState before = board_;
    const BoardPath path = board_.Slide({iFrom, jFrom}, {iTo, jTo});
    if (path.empty()) {
        if (blockedWayRoutine_) StopRoutine(blockedWayRoutine_);
        blockedWayRoutine_ = StartRoutine(BlockedWay(backField_(iTo, jTo), cell));
        cell->OnBlockedPathSound();
        co_return;
    }
    // From here the model has the cell on its target; its view travels there.
    isMoving_ = true;
    played_.push_back(PlayedAction::MoveOf({iFrom, jFrom}, {iTo, jTo}));
    KeepUndo(std::make_unique<UndoTurnCommand>(*this, before, draws_));
    TransparentBackCell(iFrom, jFrom, 255);
    const engine::RoutineHandle travel = StartRoutine(MovingCell(&cell->gameObject(), path, cell));
    cells_(iTo, jTo) = cell;
    cells_(iFrom, jFrom) = nullptr;
    cell->i = iTo;
    cell->j = jTo;
    co_await engine::WaitWhile{[travel] { return engine::Scheduler::IsRunning(travel); }};
    TransparentBackCell(iTo, jTo, 0);
    StartRoutine(CombiningCells(iTo, jTo));
    // The pause before the batch is part of the move; a merge takes over from the move at once.
    if (!isCombining_) co_await engine::WaitSeconds{beforeBatchSeconds};
    isMoving_ = false;
    if (!isCombining_) StartRoutine(SpawningCells());
}

// The cell travels whole, its hexagon with its number.
engine::Routine GameController::MovingCell(engine::SceneObject* tran, BoardPath way, HexagonController* cell) {
    if (cell->skin) cell->skin->SetEnabled(false);
    cell->OnMovementSound();
    // Each step takes movingTime at the player's pace; with none, the cell stands on its target at once.
    const float stepTime = Pace::Seconds(movingTime);
    for (const Coords& step : way) {
        currentTime_ = 0;
        const engine::Vec3 from = tran->anchoredPosition3D();
        const engine::Vec3 target = generator.CellPosition(step.i, step.j);
        if (stepTime <= 0) tran->SetAnchoredPosition3D(target);
        while (currentTime_ < stepTime) {
            currentTime_ += engine::GameTime::deltaTime();
            const float t = engine::Clamp01(currentTime_ / stepTime);
            tran->SetAnchoredPosition3D(from + (target - from) * t);
            co_await engine::NextFrame{};
        }
    }
    if (cell->skin) cell->skin->SetEnabled(true);
}

engine::Routine GameController::BlockedWay(ButtonController* cellTo, HexagonController* cellFrom) {
    blockedCell->SetActive(true);
    blockedImage->SetActive(true);
    blockedCell->SetPosition(cellTo->gameObject().position());
    DrawLockedLine(cellTo, cellFrom);
    // Its own timer: the travel's step timer may run meanwhile.
    float shown = 0;
    while (shown < blockingTime) {
        shown += engine::GameTime::deltaTime();
        co_await engine::NextFrame{};
    }
    HideBlockedWay();
}

void GameController::HideBlockedWay() {
    blockedCell->SetActive(false);
    blockedLine->SetActive(false);
    blockedImage->SetActive(false);
    blockedWayRoutine_ = {};
}

void GameController::DrawLockedLine(ButtonController* cellTo, HexagonController* cellFrom) {
    blockedLine->SetActive(true);
    const engine::Vec3 to = cellTo->gameObject().localPosition(), from = cellFrom->gameObject().localPosition();
    const float d = std::hypot(to.x - from.x, to.y - from.y);
    blockedLine->SetSizeDelta({blockedLine->sizeDelta().x, d});
    const engine::Vec3 start = cellFrom->gameObject().position(), end = cellTo->gameObject().position();
    blockedLine->SetPosition(start);
    // Turn the line's up axis towards the slot.
    const float degrees = std::atan2(end.y - start.y, end.x - start.x) * 180.f / 3.14159265f - 90.f;
    blockedLine->SetEulerAngles({0, 0, degrees});
}

}  // namespace tessellon
