#include "ui/hint_controller.h"

#include <algorithm>
#include <system_error>

#include "board/board_snapshot.h"
#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/scene_object.h"
#include "flow/game_manager.h"
#include "presentation/global.h"
#include "solver/legal_moves.h"

namespace tessellon {

// Asked again while the coach thinks, the first question stands.
void HintController::ShowHint() {
    if (!board || job_) return;
    if (GameManager::instance && GameManager::instance->stateMachine.CurrentState() != State::IN_GAME) return;
    BoardState asked = BoardSnapshot::Of(*board);
    if (LegalMoves::Of(asked).empty()) {
        Global::ShowMessageTips(noMoveText);
        return;
    }
    job_ = std::make_shared<Job>();
    job_->asked = asked;
    thinking_.Set(true);
    auto think = [job = job_](int budget) {
        job->advice = Coach(budget).Advise(job->asked);
        job->done.store(true, std::memory_order_release);
    };
    try {
        worker_ = std::thread(think, budgetMs);
    } catch (const std::system_error&) {
        // No thread to be had (a browser without them): a shorter think here, answered next frame.
        think(std::max(1, budgetMs / singleThreadShare));
    }
}

void HintController::OnUpdate() {
    if (job_ && job_->done.load(std::memory_order_acquire)) Finish();
    if (shown_ && !(BoardSnapshot::Of(*board) == shownOn_)) Unmark();
}

void HintController::AwaitAnswer() {
    if (worker_.joinable()) worker_.join();
}

void HintController::Finish() {
    AwaitAnswer();
    const std::shared_ptr<Job> job = std::move(job_);
    thinking_.Set(false);
    const bool inGame = !GameManager::instance || GameManager::instance->stateMachine.CurrentState() == State::IN_GAME;
    if (!job->advice || !inGame || !(BoardSnapshot::Of(*board) == job->asked)) return;  // the board moved on
    shownOn_ = job->asked;
    Mark(job->advice->move);
    Global::ShowMessageTips("Hint: " + job->advice->why);
}

void HintController::Mark(const BoardMove& move) {
    shown_ = move;
    const ButtonController* from = board->backField(move.from.i, move.from.j);
    const ButtonController* to = board->backField(move.to.i, move.to.j);
    if (fromRing && from) {
        fromRing->SetPosition(from->gameObject().position());
        fromRing->SetActive(true);
    }
    if (toMark && to) {
        toMark->SetPosition(to->gameObject().position());
        toMark->SetActive(true);
    }
}

void HintController::Unmark() {
    shown_.reset();
    if (fromRing) fromRing->SetActive(false);
    if (toMark) toMark->SetActive(false);
}

// A question still being thought about is waited for (at most its budget) and dropped.
void HintController::Abandon() {
    AwaitAnswer();
    job_.reset();
    thinking_.Set(false);
}

void HintController::OnDisable() {
    Abandon();
    Unmark();
}

void HintController::OnDestroy() { Abandon(); }

}  // namespace tessellon
