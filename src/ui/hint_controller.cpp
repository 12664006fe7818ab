/*
 * Runs one coach search at a time over a copy of the board and turns its answer into marks and a
 * toast. ShowHint makes the job, a worker thread or OnUpdate carries the search on, and Finish
 * takes the result once the job's done flag is set. The worker touches only the job; the live
 * board is read in the frames alone.
 */
#include "ui/hint_controller.h"

#include <limits>
#include <system_error>

#include "board/board_snapshot.h"
#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "flow/game_manager.h"
#include "flow/global.h"
#include "solver/legal_moves.h"
#include "ui/hint_wording.h"

namespace tessellon {

HintController* HintController::OnScene() {
    engine::SceneObject* button = engine::Scene::Find("Hint");
    return button ? button->GetComponent<HintController>() : nullptr;
}

// Asked again while the coach thinks, the first question stands.
void HintController::ShowHint() {
    if (!board || job_) return;
    if (manager && manager->stateMachine.CurrentState() != State::IN_GAME) return;
    BoardState asked = BoardSnapshot::Of(*board);
    if (LegalMoves::Of(asked).empty()) {
        Global::ShowMessageTips(std::string(Tr(noMoveText)));
        return;
    }
    job_ = std::make_shared<Job>(Coach(budgetMs), asked);
    thinking_.Set(true);
    if (!ownThread) return;
    try {
        // The lambda holds its own share of the job and not the controller. The release store
        // pairs with the acquire load in OnUpdate: a frame that sees done also sees the finished
        // search.
        worker_ = std::thread([job = job_] {
            job->search.Step(std::numeric_limits<int>::max());
            job->done.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        // No thread to be had (a browser without them): the frames think, a slice at a time.
    }
}

void HintController::OnUpdate() {
    // No joinable worker means no thread took the job, so the frame steps the search itself, by 4
    // * kSamplesPerMs at the default sliceMs.
    if (job_ && !worker_.joinable() && job_->search.Step(sliceMs * Coach::kSamplesPerMs)) job_->done = true;
    if (job_ && job_->done.load(std::memory_order_acquire)) Finish();
    if (shown_ && !(BoardSnapshot::Of(*board) == shownOn_)) Unmark();
}

void HintController::AwaitAnswer() {
    if (worker_.joinable()) {
        worker_.join();
    } else if (job_ && !job_->done) {
        job_->search.Step(std::numeric_limits<int>::max());
        job_->done = true;
    }
}

void HintController::Finish() {
    // The join must come before the next ShowHint: assigning a new thread to a worker_ still
    // joinable would end the program.
    AwaitAnswer();
    // Moving job_ out leaves it null, so a new hint can be asked for even when this answer is
    // dropped below.
    const std::shared_ptr<Job> job = std::move(job_);
    thinking_.Set(false);
    const bool inGame = !manager || manager->stateMachine.CurrentState() == State::IN_GAME;
    const std::optional<Coach::Advice> advice = job->search.Result();
    if (!advice || !inGame || !(BoardSnapshot::Of(*board) == job->asked)) return;  // the board moved on
    shownOn_ = job->asked;
    Mark(advice->move);
    Global::ShowMessageTips(HintWording::Line(advice->reason));
}

void HintController::Mark(const BoardMove& move) {
    shown_ = move;
    const ButtonController* from = board->backField()(move.from.i, move.from.j);
    const ButtonController* to = board->backField()(move.to.i, move.to.j);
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

// A question being thought about on a thread is waited for (at most its budget); one thought in
// slices is dropped.
void HintController::Abandon() {
    if (worker_.joinable()) worker_.join();
    job_.reset();
    thinking_.Set(false);
}

void HintController::OnDisable() {
    Abandon();
    Unmark();
}

void HintController::OnDestroy() { Abandon(); }

}  // namespace tessellon
