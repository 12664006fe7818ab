#include "scene/replay_player.h"

#include <SDL_keycode.h>

#include <utility>

#include "board/game_controller.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/translations.h"
#include "flow/ads_manager.h"
#include "flow/game_manager.h"
#include "flow/global.h"
#include "flow/mode_controller.h"
#include "presentation/pace.h"
#include "scene/script_driver.h"

namespace tessellon {
namespace {

State CurrentState() { return GameManager::instance->stateMachine.CurrentState(); }

// The game on the board takes the replay's next action only on the game screen, or on the
// game-over screen for a continuation; elsewhere (paused, the shop) the replay waits.
bool OnGameScreen() {
    const State state = CurrentState();
    return state == State::IN_GAME || state == State::GAME_OVER;
}

// The board is at rest, and a full one has brought its game-over screen.
bool AtRest() {
    return ScriptDriver::Settled() &&
           (!GameController::instance->Board().Full() || CurrentState() == State::GAME_OVER);
}

}  // namespace

bool ReplayPlayer::Watch(Replay replay) {
    replay_ = std::move(replay);
    if (!ModeController::OpenReplay(replay_.field, replay_.seed)) return false;
    watching_ = true;
    engine::Log::Info("watching a replay of " + std::to_string(replay_.actions.size()) + " actions on " + replay_.field);
    Global::ShowMessageTips(std::string(Tr("Replay: Space to pause, N to step")));
    return true;
}

void ReplayPlayer::Pause(bool paused) {
    if (paused_ == paused || Ended()) return;
    paused_ = paused;
    stepping_ = false;
    Global::ShowMessageTips(std::string(paused ? Tr("Replay paused") : Tr("Replay goes on")));
}

void ReplayPlayer::Step() {
    if (paused_) stepping_ = true;
}

bool ReplayPlayer::MayGoOn() const { return watching_ && !Ended() && (!paused_ || stepping_); }

void ReplayPlayer::OnUpdate() {
    if (!watching_ || Ended()) return;
    if (!ADSManager::AdvertShown())
        for (const engine::KeyPress& key : engine::Input::KeysDown()) {
            if (key.key == SDLK_SPACE) Pause(!paused_);
            if (key.key == SDLK_n) Step();
        }
    if (CurrentState() == State::MAIN_MENU) {
        engine::Log::Info("the replay was left after " + std::to_string(next_) + " actions");
        watching_ = false;
        return;
    }
    if (MayGoOn() && OnGameScreen() && !engine::Scheduler::IsRunning(playing_)) playing_ = StartRoutine(Playing());
}

// One action after another, each on a board at rest; stops when paused, when the game screen is
// left, and at the end.
engine::Routine ReplayPlayer::Playing() {
    while (MayGoOn()) {
        co_await engine::WaitWhile{[] { return !AtRest(); }};
        if (!MayGoOn() || !OnGameScreen()) co_return;
        GameController& board = *GameController::instance;
        if (next_ == replay_.actions.size()) co_return End(replay_.Ends(board.Board()));
        if (std::optional<Replay::Fault> refused = replay_.Refused(next_, board.Board(), board.CanUndo()))
            co_return End(refused);
        const engine::RoutineHandle making = StartRoutine(MakeNext(board));
        co_await engine::WaitWhile{[making] { return engine::Scheduler::IsRunning(making); }};
    }
}

engine::Routine ReplayPlayer::MakeNext(GameController& board) {
    const PlayedAction action = replay_.actions[next_++];
    stepping_ = false;
    switch (action.kind) {
        case PlayedAction::Kind::Move:
            // The cell to move shows its ring a moment first, as the player's selection does.
            board.Select(action.from.i, action.from.j);
            co_await engine::WaitSeconds{Pace::Seconds(selectionSeconds)};
            board.ClearSelection();
            if (CurrentState() != State::IN_GAME) {
                --next_;  // paused meanwhile: made again once the game is back
                co_return;
            }
            board.StartRoutine(board.ChangePos(action.from.i, action.from.j, action.to.i, action.to.j));
            break;
        case PlayedAction::Kind::Undo: board.UndoLastMove(); break;
        case PlayedAction::Kind::Hammer: board.ClearCell(GameManager::instance->countToClear); break;
        case PlayedAction::Kind::Continue: GameManager::instance->SecondChance(); break;
    }
}

void ReplayPlayer::End(const std::optional<Replay::Fault>& fault) {
    reached_ = !fault;
    const int32_t score = GameController::instance->Board().Score();
    verdict_ = fault ? engine::Translations::Format(Tr("The replay parts from the game at line {0}"),
                                                    {std::to_string(fault->line)})
                     : engine::Translations::Format(Tr("The replay reaches its score: {0}"), {std::to_string(score)});
    engine::Log::Info(fault ? "the replay parts at line " + std::to_string(fault->line) + ": " + fault->what
                            : "the replay reaches its score " + std::to_string(score) + " and its board");
    Global::ShowMessageTips(*verdict_);
}

}  // namespace tessellon
