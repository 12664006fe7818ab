#include "ui/ui_controller.h"

#include <string>

#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"

namespace tessellon {
namespace {
void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void UIController::OnStart() {
    stateMachine_ = &GameManager::instance->stateMachine;
    stateMachine_->Configure(State::MAIN_MENU).AddOnEnter(this, [this] { ShowMainScreen(); });
    stateMachine_->Configure(State::TUTORIAL).AddOnEnter(this, [this] { InTutorial(); });
    stateMachine_->Configure(State::PLAY).AddOnEnter(this, [this] { InGame(); });
    stateMachine_->Configure(State::IN_GAME).AddOnEnter(this, [this] { InGame(); });
    stateMachine_->Configure(State::GAME_OVER)
        .AddOnEnter(this, [this] { GameOver(); })
        .AddOnExit(this, [this] { HideGameOver(); });
    GameData::onScoresChanged.Add(this, &UIController::UpdateScores);
    GameData::OnCoinsChange.Add(this, &UIController::UpdateCoins);
    ShowMainScreen();
    UpdateCoins();
}

void UIController::OnDestroy() {
    GameData::onScoresChanged.Remove(this, &UIController::UpdateScores);
    GameData::OnCoinsChange.Remove(this, &UIController::UpdateCoins);
}

void UIController::ShowMainScreen() {
    SetShown(inGameUI, false);
    SetShown(pauseMenu, false);
    SetShown(gameOverScreen, false);
    SetShown(lockImage, false);
    SetShown(mainScreen, true);
    UpdateCoins();
}

void UIController::InGame() {
    SetShown(mainScreen, false);
    SetShown(inGameUI, true);
    SetShown(pauseButton, true);
    UpdateScores();
}

// The first game shows the board and its queue, without a way out of it.
void UIController::InTutorial() {
    InGame();
    SetShown(pauseButton, false);
}

void UIController::GameOver() {
    if (gameOverScoreText) gameOverScoreText->SetText(std::to_string(GameData::Score()));
    SetShown(lockImage, true);
    SetShown(gameOverScreen, true);
}

void UIController::HideGameOver() {
    SetShown(gameOverScreen, false);
    SetShown(lockImage, false);
}

void UIController::HidePauseMenu() { SetShown(pauseMenu, false); }

void UIController::Pause() {
    if (stateMachine_->CurrentState() != State::PAUSED) GameManager::instance->Pause();
    SetShown(lockImage, true);
    SetShown(pauseMenu, true);
}

void UIController::ExitPauseMenu() {
    HidePauseMenu();
    SetShown(lockImage, false);
    GameManager::instance->Resume();
}

void UIController::Home() {
    const State state = stateMachine_->CurrentState();
    if (state == State::PAUSED) {
        HidePauseMenu();
        SetShown(lockImage, false);
    }
    if (state == State::GAME_OVER) HideGameOver();
    SetShown(inGameUI, false);
    SetShown(mainScreen, true);
    GameManager::instance->GoHome();
}

void UIController::Restart() {
    if (stateMachine_->CurrentState() == State::GAME_OVER) HideGameOver();
    GameManager::instance->Restart();
}

void UIController::Show(engine::SceneObject* popUp) {
    SetShown(popUp, true);
    open_popUp = true;
}

void UIController::Hide() {
    SetShown(quitRequest, false);
    open_popUp = false;
}

void UIController::QuitGame() {
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestClose();
}

void UIController::UpdateScores() {
    if (scoreText) scoreText->SetText(std::to_string(GameData::Score()));
    if (bestText) bestText->SetText("BEST " + std::to_string(GameData::TopScore()));
}

void UIController::UpdateCoins() {
    const std::string coins = std::to_string(GameData::coins());
    if (coinsText) coinsText->SetText(coins + " coins");
    if (menuCoinsText) menuCoinsText->SetText(coins + " coins");
}

void UIController::OnUpdate() {
    if (engine::Input::GetButtonDown("Cancel")) OnBackKey();
}

void UIController::OnBackKey() {
    if (open_popUp) {
        Hide();
        return;
    }
    switch (stateMachine_->CurrentState()) {
        case State::MAIN_MENU: Show(quitRequest); break;
        case State::IN_GAME:
        case State::PLAY: Pause(); break;
        case State::PAUSED:
        case State::GAME_OVER: ExitPauseMenu(); break;
        case State::SHOP:
        case State::TUTORIAL: break;
    }
}

}  // namespace tessellon
