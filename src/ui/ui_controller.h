#pragma once
// Decides which screen, menu and pop-up is visible. It follows the application state (entering a
// state shows its screen), opens and closes the windows that slide in over the game with one shared
// panel tween, handles the back key, the continuation paid with coins, and the small indications
// game data raises (floating coin gains, the combo banner, the tip that points at the bonuses).
#include <array>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/prefab.h"
#include "flow/game_manager.h"

namespace tessellon::engine {
class GroupFader;
class SceneObject;
}  // namespace tessellon::engine

namespace tessellon {

class GameController;

class CoinsShortText;
class UITweenRectPosition;

class UIController : public engine::Component {
public:
    GameManager* manager = nullptr;   // the game manager whose states the screens follow and ask for
    GameController* board = nullptr;  // the board whose merges' coins float up
    engine::GroupFader* gameCanvas = nullptr;  // the board's fader: it takes no taps while a window is open
    engine::SceneObject* mainScreen = nullptr;
    engine::SceneObject* buttonsGrid = nullptr;
    engine::SceneObject* inGameUI = nullptr;
    engine::SceneObject* inGame = nullptr;
    engine::SceneObject* inGameButtons = nullptr;
    engine::SceneObject* gameOverScreen = nullptr;
    engine::SceneObject* pauseMenu = nullptr;
    engine::SceneObject* settingsMenu = nullptr;
    engine::SceneObject* hammerBonus = nullptr;
    engine::SceneObject* undoBonus = nullptr;
    engine::SceneObject* tutorial_menu = nullptr;
    engine::SceneObject* help = nullptr;
    engine::SceneObject* bonusTip = nullptr;
    engine::SceneObject* lockedButton = nullptr;
    engine::SceneObject* openNewField = nullptr;  // may be absent
    engine::SceneObject* comboText = nullptr;
    engine::Prefab coinsUpText;
    engine::SceneObject* blocked = nullptr;  // the board draws its own blocked path: nothing shows this
    engine::SceneObject* lockImage = nullptr;
    engine::SceneObject* shop = nullptr;
    engine::SceneObject* tutorial_1 = nullptr;
    engine::SceneObject* tutorial_2 = nullptr;
    engine::SceneObject* continueForAds = nullptr;
    engine::SceneObject* adsButton = nullptr;
    engine::SceneObject* coinsButton = nullptr;
    engine::SceneObject* quitRequest = nullptr;
    engine::SceneObject* statistics = nullptr;
    engine::SceneObject* resetRequest = nullptr;    // pop-up: the pause menu's Restart asks first
    engine::SceneObject* notEnoughCoins = nullptr;  // pop-up: a payment found too few coins
    CoinsShortText* coinsShort = nullptr;           // its line, the balance against the price
    std::vector<engine::SceneObject*> lockedInTutorial;
    engine::SceneObject* buttonsGridPositionOffline = nullptr;
    engine::SceneObject* buttonsGridPositionOnline = nullptr;
    UITweenRectPosition* tweenPos = nullptr;

    void OnStartScreen();
    void Pause();
    void HidePauseMenu();
    void ExitPauseMenu();
    void ShowSettings();
    void HideSettings();
    void ShowShop();
    void HideShop();
    void Show(engine::SceneObject* bonus);
    void Hide();
    void ShowHammerBonus();
    void ShowUndoBonus();
    void ShowContinueForAdsWindow();
    void ShowTutorialMenu();
    void ShowHelp();
    void ShowOpenNewField();
    void AttractToBonus();
    void ShowQuitDialog();
    void ShowStatistics();
    // Too few coins for a bonus or the continuation: the pop-up says how many of how many, and
    // offers a video or the shop.
    void NotEnoughCoins();
    void HideContinueForAds();
    // The pause menu's Restart: the request to confirm it, over the paused game.
    void ShowResetRequest();
    void Reset();
    void Restart();
    void Home();
    void ContunueForCoins();
    void QuitGame();

    // The shared panel is sliding: a pass has started and its end has not yet come.
    bool PanelMoving() const { return panelMoving_; }
    // The windows and pop-ups shown now, by field name, in drawing order (front-most last).
    std::vector<const char*> ShownWindows() const;
    // Where the keyboard's focus moves: the front-most shown window, else the main screen or the
    // game screen's buttons.
    engine::SceneObject* FocusScope() const;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ShowMainScreen();
    void InGame();
    void ShowGameScreen(bool withButtons);
    void InTutorial();
    void TutorialOff();
    void GameOver();
    void HideGameOver();
    void CloseBonusPopUp();
    void StopPausePosAnim();
    void StopSettingsPosAnim();
    void LeaveShopState();
    void StopShopAnim();
    void StopAnim();
    // A merge's coins float up from where it was found.
    void CoinsUp(engine::Vec3 at);
    void Combo();
    void BuyContinue();

    // Every window and pop-up by its field name, in drawing order.
    std::array<std::pair<const char*, engine::SceneObject*>, 14> Windows() const;
    void AttachStateHandlers();
    void HookDataHandlers(bool on);
    void FinishPass();
    void Arm(void (UIController::*handler)());
    // Open the panel / close the panel, with the handler waiting for the end of the pass.
    void OpenPanel(void (UIController::*handler)());
    void ClosePanel(void (UIController::*handler)());
    void PanelMoving(bool moving);
    void Disarm(void (UIController::*handler)());
    void BoardInput(bool on);
    void HidePopUps();
    void OnBackKey();

    bool settingsActive = false;
    bool open = false;
    bool isInteractable = false;
    bool undo_open = false;
    bool hammer_open = false;
    bool open_popUp = false;
    std::array<engine::SceneObject*, 3> coinsUp{};
    bool panelMoving_ = false;
    bool closing_ = false;  // the panel's pass under way, or the last one, closes
    bool finishingEarly_ = false;  // a pass is cut short by the next operation on the windows
    void (UIController::*armed_)() = nullptr;
    StateMachine<State, Trigger>* stateMachine = nullptr;
};

}  // namespace tessellon
