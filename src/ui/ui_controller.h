#pragma once
// Decides which screen, menu and pop-up is visible: it follows the application state, handles the
// back key and the buttons of the main screen, the pause menu, the game-over panel and the quit
// request, and keeps the in-game labels current.
#include "engine/component.h"
#include "flow/game_manager.h"

namespace tessellon::engine {
class SceneObject;
class Text;
}  // namespace tessellon::engine

namespace tessellon {

class UIController : public engine::Component {
public:
    engine::SceneObject* mainScreen = nullptr;
    engine::SceneObject* inGameUI = nullptr;
    engine::SceneObject* inGameButtons = nullptr;  // the game screen's buttons row
    engine::SceneObject* pauseButton = nullptr;
    engine::SceneObject* pauseMenu = nullptr;
    engine::SceneObject* gameOverScreen = nullptr;
    engine::SceneObject* quitRequest = nullptr;
    engine::SceneObject* lockImage = nullptr;  // dims the board under a menu
    engine::Text* scoreText = nullptr;
    engine::Text* bestText = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* menuCoinsText = nullptr;
    engine::Text* gameOverScoreText = nullptr;

    bool open_popUp = false;

    // Button handlers.
    void Pause();
    void ExitPauseMenu();
    void Home();
    void Restart();
    void Show(engine::SceneObject* popUp);
    void Hide();
    void QuitGame();

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ShowMainScreen();
    void InGame();
    void InTutorial();
    void GameOver();
    void HideGameOver();
    void HidePauseMenu();
    void UpdateScores();
    void UpdateCoins();
    void OnBackKey();
    StateMachine<State, Trigger>* stateMachine_ = nullptr;
};

}  // namespace tessellon
