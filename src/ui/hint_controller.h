#pragma once
// The coach's hint on the game screen (the Hint button, the key K): the coach thinks beside the
// frame loop, on a thread of its own (or, where there is none, a slice of a few milliseconds in each
// frame), about a copy of the board; its answer rings the cell to move
// and pulses the slot to move it to, with a toast saying why. An answer is dropped when the board
// changed while the coach thought, and the marks go as soon as the board changes. Hints are free.
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "rules/coords.h"
#include "engine/animating.h"
#include "engine/component.h"
#include "engine/translations.h"
#include "rules/board_state.h"
#include "solver/coach.h"

namespace tessellon::engine {
class SceneObject;
}

namespace tessellon {

class GameController;
class GameManager;

class HintController : public engine::Component {
public:
    static constexpr const char* noMoveText = N_("No move left: the board is full");

    GameController* board = nullptr;
    const GameManager* manager = nullptr;  // a hint is asked for and shown only in its game
    engine::SceneObject* fromRing = nullptr;  // rings the cell to move
    engine::SceneObject* toMark = nullptr;    // pulses on the slot to move it to
    int budgetMs = 50;                        // the coach's thinking a hint, in milliseconds
    bool ownThread = true;                    // false: think in slices in the frames, as where no thread can be had
    int sliceMs = 4;                          // without a thread of its own it thinks this long a frame

    // The game screen's hint, on the "Hint" button; null without a game scene.
    static HintController* OnScene();

    void ShowHint();
    // The move shown, none while no hint shows.
    const std::optional<BoardMove>& Shown() const { return shown_; }
    bool Thinking() const { return job_ != nullptr; }
    // Blocks until the coach has answered; the answer shows in the next frame. For scripts and tests,
    // whose frames run faster than the clock.
    void AwaitAnswer();

    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Job {
        Job(const Coach& coach, const BoardState& board) : asked(board), search(coach, board) {}
        BoardState asked;
        Coach::Search search;
        std::atomic<bool> done{false};
    };

    void Finish();
    void Mark(const BoardMove& move);
    void Unmark();
    void Abandon();

    std::shared_ptr<Job> job_;
    std::thread worker_;
    engine::Animating thinking_;  // keeps frames coming until the answer is in
    std::optional<BoardMove> shown_;
    BoardState shownOn_;  // the board the shown hint is for
};

}  // namespace tessellon
