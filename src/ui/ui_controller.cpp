#include "ui/ui_controller.h"

#include "board/game_controller.h"
#include "engine/group_fader.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "flow/ads_manager.h"
#include "flow/command_handler.h"
#include "flow/game_config.h"
#include "flow/game_data.h"
#include "presentation/ui_tween_rect_position.h"
#include "ui/coins_short_text.h"
#include "ui/game_over_ui.h"

namespace tessellon {
namespace {
void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
bool ShownInScene(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }
template <class Target, class... Args>
void Hook(engine::CallbackList<Args...>& list, Target* target, void (Target::*handler)(Args...), bool on) {
    if (on) list.Add(target, handler);
    else list.Remove(target, handler);
}
}  // namespace

void UIController::OnStart() {
    stateMachine = &manager->stateMachine;
    AttachStateHandlers();
    if (buttonsGrid && buttonsGridPositionOnline) buttonsGrid->SetPosition(buttonsGridPositionOnline->position());
    HookDataHandlers(true);
    for (engine::SceneObject*& slot : coinsUp) {
        if (!coinsUpText || !inGameUI) break;
        slot = &coinsUpText.Instantiate(*inGameUI);
        slot->SetActive(false);
    }
    ShowMainScreen();
}

void UIController::OnDestroy() {
    HookDataHandlers(false);
}

void UIController::AttachStateHandlers() {
    stateMachine->Configure(State::MAIN_MENU).AddOnEnter(this, [this] { ShowMainScreen(); });
    stateMachine->Configure(State::TUTORIAL).AddOnEnter(this, [this] { InTutorial(); });
    stateMachine->Configure(State::IN_GAME).AddOnEnter(this, [this] { InGame(); });
    stateMachine->Configure(State::PLAY).AddOnEnter(this, [this] { InGame(); });
    stateMachine->Configure(State::GAME_OVER).AddOnEnter(this, [this] { GameOver(); });
    stateMachine->Configure(State::GAME_OVER).AddOnExit(this, [this] { HideGameOver(); });
}

// Attached before the first frame, in this order; taken off only when the scene goes (tests that
// rebuild it must not leave the static lists holding this controller).
void UIController::HookDataHandlers(bool on) {
    if (board) Hook(board->OnMergeCoins, this, &UIController::CoinsUp, on);
    Hook(GameData::onCombo, this, &UIController::Combo, on);
    Hook(GameData::OnCoinsNotEnough, this, &UIController::NotEnoughCoins, on);
    Hook(GameData::onNewFieldBuying, this, &UIController::ShowOpenNewField, on);
    Hook(GameData::onSuccesfulBuying, this, &UIController::Hide, on);
    Hook(GameManager::InTutorial, this, &UIController::TutorialOff, on);
    Hook(GameManager::InContinueForAds, this, &UIController::ShowContinueForAdsWindow, on);
    Hook(GameManager::focusAtBonus, this, &UIController::AttractToBonus, on);
    Hook(GameManager::OnGameOver, this, &UIController::CloseBonusPopUp, on);
}

// A pass still under way ends before the next operation on the windows, as if it had come to its
// end: its handler hides what it closes (a window closing when another opens would otherwise stay
// shown, or leave the game paused with nothing on the screen).
void UIController::FinishPass() {
    if (!panelMoving_ || !armed_) return;
    finishingEarly_ = true;
    (this->*armed_)();
    finishingEarly_ = false;
}

// One handler of the controller waits for the panel tween at a time: arming replaces any other.
void UIController::Arm(void (UIController::*handler)()) {
    armed_ = handler;
    tweenPos->autoClearCallbacks = false;
    tweenPos->OnFinished.Clear();
    tweenPos->OnFinished.Add(this, handler);
}

// Every handler disarms first: the pass it waited for has ended.
void UIController::Disarm(void (UIController::*handler)()) {
    tweenPos->OnFinished.Remove(this, handler);
    armed_ = nullptr;
    PanelMoving(false);
}

void UIController::OpenPanel(void (UIController::*handler)()) {
    Arm(handler);
    closing_ = false;
    PanelMoving(true);
    tweenPos->PlayForward(false);
}

void UIController::ClosePanel(void (UIController::*handler)()) {
    Arm(handler);
    closing_ = true;
    PanelMoving(true);
    tweenPos->PlayReverse(false);
}

// A window takes taps only at rest: a tap on one sliding away would act behind the flags' back.
void UIController::PanelMoving(bool moving) {
    panelMoving_ = moving;
    if (auto* fader = tweenPos->gameObject().GetComponent<engine::GroupFader>()) fader->interactable = !moving;
}

void UIController::BoardInput(bool on) {
    if (gameCanvas) gameCanvas->blocksInput = on;
}

// ---- State handlers

void UIController::ShowMainScreen() {
    SetShown(mainScreen, true);
    SetShown(buttonsGrid, true);
    for (engine::SceneObject* o : {tutorial_1, tutorial_2, gameOverScreen, lockImage, comboText, inGameUI, inGame})
        SetShown(o, false);
    isInteractable = GameData::tutorialProgress() == 0;
    for (engine::SceneObject* o : lockedInTutorial) SetShown(o, isInteractable);
}

// The game screen over the board; the first game shows it without the game screen's buttons.
void UIController::ShowGameScreen(bool withButtons) {
    SetShown(mainScreen, false);
    if (gameCanvas) gameCanvas->gameObject().SetActive(true);
    SetShown(inGame, true);
    SetShown(buttonsGrid, false);
    SetShown(gameOverScreen, false);
    SetShown(inGameUI, true);
    SetShown(inGameButtons, withButtons);
}

void UIController::InGame() {
    ShowGameScreen(true);
    for (engine::SceneObject* o : {tutorial_1, tutorial_2, comboText}) SetShown(o, false);
}

void UIController::InTutorial() {
    engine::Log::Info("In tutorial UI");
    ShowGameScreen(false);
    SetShown(tutorial_1, true);
}

void UIController::TutorialOff() {
    SetShown(tutorial_1, false);
    SetShown(tutorial_2, true);
}

void UIController::GameOver() {
    SetShown(gameOverScreen, true);
    SetShown(lockedButton, false);
    SetShown(bonusTip, false);
}

void UIController::HideGameOver() {
    SetShown(gameOverScreen, false);
    if (GameOverUI* screen = gameOverScreen ? gameOverScreen->GetComponentInChildren<GameOverUI>() : nullptr)
        screen->Hide();
}

// ---- The pause menu

// The request comes first: refused (the game over, say), it leaves the screens as they were. The
// pause menu shows at once; a full-screen advert, if one is due, only once it has come to rest.
void UIController::Pause() {
    FinishPass();
    if (stateMachine->CurrentState() != State::PAUSED) manager->Pause();
    BoardInput(false);
    SetShown(lockImage, true);
    SetShown(pauseMenu, true);
    OpenPanel(&UIController::StopPausePosAnim);
}

void UIController::HidePauseMenu() {
    FinishPass();
    BoardInput(true);
    ClosePanel(&UIController::StopPausePosAnim);
}

void UIController::StopPausePosAnim() {
    Disarm(&UIController::StopPausePosAnim);
    if (closing_) {
        SetShown(pauseMenu, false);
        HidePopUps();  // the restart request slid out with it
    }
    else if (!finishingEarly_ && stateMachine->CurrentState() == State::PAUSED)
        if (ADSManager* ads = ADSManager::OnScene()) ads->ShowFullscene();
}

void UIController::ExitPauseMenu() {
    HidePauseMenu();
    SetShown(lockImage, false);
    manager->Resume();
    engine::Log::Info(ToString(stateMachine->CurrentState()));
}

// ---- The settings menu

void UIController::ShowSettings() {
    FinishPass();
    settingsActive = open = true;
    BoardInput(false);
    SetShown(lockImage, true);
    SetShown(pauseMenu, false);
    OpenPanel(&UIController::StopSettingsPosAnim);
    SetShown(tutorial_menu, false);
    SetShown(help, false);
    SetShown(settingsMenu, true);
    engine::Log::Info("ShowSettings");
}

void UIController::HideSettings() {
    FinishPass();
    settingsActive = open = false;
    ClosePanel(&UIController::StopSettingsPosAnim);
}

// Closing the settings opened from the pause menu goes straight back to the game.
void UIController::StopSettingsPosAnim() {
    Disarm(&UIController::StopSettingsPosAnim);
    if (open) return;
    SetShown(settingsMenu, false);
    if (stateMachine->CurrentState() == State::PAUSED) {
        BoardInput(true);
        manager->Resume();
    }
    SetShown(lockImage, false);
    BoardInput(true);
}

// ---- The shop

// The request comes first: refused (the pause menu open, say), it shows nothing.
void UIController::ShowShop() {
    FinishPass();
    manager->Shop();
    open = true;
    SetShown(lockImage, true);
    BoardInput(false);
    SetShown(shop, true);
    SetShown(hammerBonus, false);
    SetShown(undoBonus, false);
    SetShown(openNewField, false);
    // The notice of too few coins led here: it does not come back.
    if (ShownInScene(notEnoughCoins)) open_popUp = false;
    SetShown(notEnoughCoins, false);
    OpenPanel(&UIController::StopShopAnim);
}

void UIController::HideShop() {
    FinishPass();
    open = false;
    BoardInput(true);
    ClosePanel(&UIController::StopShopAnim);
}

// The state the shop returns to is the one its screen underneath implies; a bonus pop-up that was
// open when the shop opened comes back.
void UIController::StopShopAnim() {
    Disarm(&UIController::StopShopAnim);
    if (open) return;
    SetShown(shop, false);
    // A second close while the first was still sliding has left the shop already.
    if (stateMachine->CurrentState() == State::SHOP) LeaveShopState();
    if (hammer_open) Show(hammerBonus);
    else if (undo_open) ShowUndoBonus();
    else SetShown(lockImage, false);
}

// The state the screen under the shop implies.
void UIController::LeaveShopState() {
    if (ShownInScene(mainScreen)) manager->HideShop();
    else if (ShownInScene(inGameUI)) manager->HideShopInGame();
    else if (ShownInScene(gameOverScreen)) manager->HideShopOnGameOver();
}

// ---- Pop-ups

void UIController::HidePopUps() {
    for (engine::SceneObject* o :
         {hammerBonus, undoBonus, continueForAds, quitRequest, tutorial_menu, help, resetRequest, notEnoughCoins, statistics})
        SetShown(o, false);
}

void UIController::Show(engine::SceneObject* bonus) {
    FinishPass();
    HidePopUps();
    open_popUp = true;
    BoardInput(false);
    SetShown(lockImage, true);
    OpenPanel(&UIController::StopAnim);
    SetShown(bonus, true);
}

void UIController::Hide() {
    FinishPass();
    open_popUp = false;
    SetShown(lockImage, open);
    if (stateMachine->CurrentState() == State::SHOP) return;
    BoardInput(true);
    ClosePanel(&UIController::StopAnim);
}

void UIController::StopAnim() {
    Disarm(&UIController::StopAnim);
    if (open_popUp) return;
    undo_open = hammer_open = false;
    HidePopUps();
    SetShown(openNewField, false);
    if (open) ShowSettings();
    else if (stateMachine->CurrentState() == State::PAUSED) Pause();  // the restart declined: back to the menu
    else SetShown(lockImage, false);
}

void UIController::ShowHammerBonus() {
    if (!CommandHandler::HammerOffered(board, manager)) return;
    hammer_open = true;
    Show(hammerBonus);
}

void UIController::ShowUndoBonus() {
    if (!CommandHandler::UndoOffered(board, manager)) return;
    undo_open = true;
    Show(undoBonus);
}

// The full board sells nothing: a bonus pop-up open as the game ends closes, and the shop does not
// bring it back.
void UIController::CloseBonusPopUp() {
    if (!hammer_open && !undo_open) return;
    hammer_open = undo_open = false;
    if (open_popUp) Hide();
}

void UIController::ShowContinueForAdsWindow() {
    SetShown(adsButton, false);
    SetShown(coinsButton, true);
    Show(continueForAds);
}

void UIController::ShowTutorialMenu() {
    Show(tutorial_menu);
    SetShown(settingsMenu, false);
}

void UIController::ShowHelp() {
    Show(help);
    SetShown(settingsMenu, false);
}

void UIController::ShowOpenNewField() { Show(openNewField); }

void UIController::ShowQuitDialog() { Show(quitRequest); }

void UIController::ShowStatistics() { Show(statistics); }

// The bonus pop-up that asked has just begun to close; the notice stands in for it, and the shop
// opened from the notice gives that pop-up back.
void UIController::NotEnoughCoins() {
    const bool hammer = hammer_open, undo = undo_open;
    if (coinsShort) coinsShort->Price(GameData::RefusedPrice());
    Show(notEnoughCoins);
    hammer_open = hammer;
    undo_open = undo;
}

void UIController::HideContinueForAds() {
    Hide();
    stateMachine->SetTrigger(Trigger::Lose);
}

// ---- The bonus tip

void UIController::AttractToBonus() {
    if (ShownInScene(continueForAds)) return;
    SetShown(lockedButton, true);
    SetShown(bonusTip, true);
}

// ---- The back key

void UIController::OnUpdate() {
    if (engine::Input::GetButtonDown("Cancel") && !ADSManager::AdvertShown()) OnBackKey();
}

void UIController::OnBackKey() {
    if (open_popUp) return Hide();
    if (settingsActive) return HideSettings();
    if (ShownInScene(bonusTip)) {
        SetShown(bonusTip, false);
        SetShown(lockedButton, false);
        return;
    }
    switch (stateMachine->CurrentState()) {
        case State::MAIN_MENU: Show(quitRequest); break;
        case State::IN_GAME:
        case State::PLAY:
            if (hammer_open || undo_open) Hide();
            else manager->Pause();
            Pause();
            break;
        case State::PAUSED:
        case State::GAME_OVER: ExitPauseMenu(); break;
        case State::SHOP: HideShop(); break;
        case State::TUTORIAL: break;
    }
}

// ---- Leaving a game

void UIController::ShowResetRequest() {
    SetShown(pauseMenu, false);
    Show(resetRequest);
}

// Confirmed: the request slides out as the pause menu would.
void UIController::Reset() {
    open_popUp = false;
    HidePauseMenu();
    SetShown(lockImage, false);
    manager->Reset();
}

void UIController::Restart() {
    if (stateMachine->CurrentState() == State::GAME_OVER) HideGameOver();
    manager->Restart();
}

void UIController::Home() {
    const State state = stateMachine->CurrentState();
    if (state == State::PAUSED) {
        if (gameCanvas) gameCanvas->gameObject().SetActive(false);
        HidePauseMenu();
        SetShown(lockImage, false);
    }
    if (state == State::GAME_OVER) HideGameOver();
    SetShown(inGameUI, false);
    SetShown(mainScreen, true);
    manager->GoHome();
}

void UIController::QuitGame() {
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestClose();
}

void UIController::OnStartScreen() { manager->BackToMainMenu(); }

// ---- The continuation for coins

void UIController::ContunueForCoins() {
    if (GameData::TrySpend(GameConfig::continueForCoinsPrice)) BuyContinue();
}

void UIController::BuyContinue() {
    Hide();
    manager->SecondChance();
}


// ---- Indications

// A fixed pool of three floating texts: a gain while all three float is not shown.
void UIController::CoinsUp(engine::Vec3 at) {
    for (engine::SceneObject* coin : coinsUp) {
        if (!coin || coin->activeSelf()) continue;
        coin->SetPosition(at);
        coin->SetActive(true);
        return;
    }
}

void UIController::Combo() { SetShown(comboText, true); }

std::array<std::pair<const char*, engine::SceneObject*>, 14> UIController::Windows() const {
    return {{{"gameOverScreen", gameOverScreen}, {"pauseMenu", pauseMenu},   {"settingsMenu", settingsMenu},
             {"hammerBonus", hammerBonus},       {"undoBonus", undoBonus},   {"continueForAds", continueForAds},
             {"quitRequest", quitRequest},       {"tutorial_menu", tutorial_menu}, {"help", help},
             {"openNewField", openNewField},     {"resetRequest", resetRequest}, {"notEnoughCoins", notEnoughCoins},
             {"statistics", statistics},         {"shop", shop}}};
}

std::vector<const char*> UIController::ShownWindows() const {
    std::vector<const char*> shown;
    for (const auto& [name, window] : Windows())
        if (ShownInScene(window)) shown.push_back(name);
    return shown;
}

engine::SceneObject* UIController::FocusScope() const {
    engine::SceneObject* front = nullptr;
    for (const auto& [name, window] : Windows())
        if (ShownInScene(window)) front = window;
    if (front) return front;
    return ShownInScene(mainScreen) ? mainScreen : inGameButtons;
}

}  // namespace tessellon
