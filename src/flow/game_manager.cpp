#include "flow/game_manager.h"

#include "board/game_controller.h"
#include "engine/group_fader.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "flow/game_data.h"
#include "presentation/sound_manager.h"

namespace tessellon {

const char* ToString(State state) {
    switch (state) {
        case State::MAIN_MENU: return "MAIN_MENU";
        case State::IN_GAME: return "IN_GAME";
        case State::PLAY: return "PLAY";
        case State::PAUSED: return "PAUSED";
        case State::GAME_OVER: return "GAME_OVER";
        case State::SHOP: return "SHOP";
        case State::TUTORIAL: return "TUTORIAL";
    }
    return "?";
}

const char* ToString(Trigger trigger) {
    switch (trigger) {
        case Trigger::PlayButtonPressed: return "PlayButtonPressed";
        case Trigger::BackToMainMenu: return "BackToMainMenu";
        case Trigger::PauseButtonPressed: return "PauseButtonPressed";
        case Trigger::InGame: return "InGame";
        case Trigger::Resume: return "Resume";
        case Trigger::GoHome: return "GoHome";
        case Trigger::Lose: return "Lose";
        case Trigger::Reset: return "Reset";
        case Trigger::Restart: return "Restart";
        case Trigger::Shop: return "Shop";
        case Trigger::Tutorial: return "Tutorial";
    }
    return "?";
}

void GameManager::OnCreate() {
    instance = this;
    ConfigureStates();
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The transition table, state by state.
void GameManager::ConfigureStates() {
    stateMachine.Configure(State::MAIN_MENU)
        .AddTransition(Trigger::PlayButtonPressed, State::PLAY)
        .AddTransition(Trigger::Tutorial, State::TUTORIAL)
        .AddTransition(Trigger::Shop, State::SHOP)
        .AddOnEnter(this, [this] { OnEnter(); });
    stateMachine.Configure(State::TUTORIAL).AddTransition(Trigger::PlayButtonPressed, State::PLAY);
    stateMachine.Configure(State::PLAY)
        .AddTransition(Trigger::InGame, State::IN_GAME)
        .AddOnEnter(this, [this] { StartGame(); });
    stateMachine.Configure(State::IN_GAME)
        .AddTransition(Trigger::PauseButtonPressed, State::PAUSED)
        .AddTransition(Trigger::Lose, State::GAME_OVER)
        .AddTransition(Trigger::Shop, State::SHOP);
    stateMachine.Configure(State::PAUSED)
        .AddTransition(Trigger::GoHome, State::MAIN_MENU)
        .AddTransition(Trigger::Resume, State::IN_GAME)
        .AddTransition(Trigger::Reset, State::PLAY);
    stateMachine.Configure(State::GAME_OVER)
        .AddTransition(Trigger::GoHome, State::MAIN_MENU)
        .AddTransition(Trigger::Restart, State::PLAY)
        .AddTransition(Trigger::InGame, State::IN_GAME)
        .AddTransition(Trigger::Shop, State::SHOP);
    stateMachine.Configure(State::SHOP)
        .AddTransition(Trigger::InGame, State::IN_GAME)
        .AddTransition(Trigger::BackToMainMenu, State::MAIN_MENU)
        .AddTransition(Trigger::Lose, State::GAME_OVER);
}

void GameManager::OnEnter() { engine::Log::Info(ToString(stateMachine.CurrentState())); }

void GameManager::SetUpField(const FieldType& fieldType) {
    currentField = fieldType;
    if (OnFieldHolders) OnFieldHolders->SetLocalScale(fieldType.scale);
    key = ToString(fieldType.shape);
    countToSpawn = fieldType.cellsToSpawn;
    countToClear = fieldType.cellsToSpawn;
    Play();
}

void GameManager::Play() { stateMachine.SetTrigger(Trigger::PlayButtonPressed); }

void GameManager::StartGame() {
    stateMachine.SetTrigger(Trigger::InGame);
    LockBoard(false);
    if (GameData::gameProperties.count(key) == 0) GameData::gameProperties[key] = std::make_shared<SaveProgress>();
    GameData::TopScore(0);
    GameController::instance->InNewGame();
}

void GameManager::GameOver() {
    engine::Log::Info("game over on " + key);
    LockBoard(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(gameOver, 1);
}

void GameManager::LockBoard(bool locked) {
    if (boardInput) boardInput->interactable = !locked;
}

void GameManager::ResetStatics() {
    instance = nullptr;
    InTutorial.Clear();
    InContinueForAds.Clear();
    focusAtBonus.Clear();
}

}  // namespace tessellon
