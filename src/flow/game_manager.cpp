#include "flow/game_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/file_system.h"
#include "engine/game_time.h"
#include "engine/group_fader.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/translations.h"
#include "flow/ads_manager.h"
#include "flow/game_board.h"
#include "flow/game_config.h"
#include "flow/game_data.h"
#include "flow/global.h"
#include "flow/reset_command.h"
#include "flow/sound_manager.h"
#include "flow/tools.h"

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

// The transition table, state by state; the game manager's own actions go in first.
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
        .AddTransition(Trigger::Shop, State::SHOP)
        .AddOnEnter(this, [this] { CountPlayTime(true); })
        .AddOnExit(this, [this] { CountPlayTime(false); });
    stateMachine.Configure(State::PAUSED)
        .AddTransition(Trigger::GoHome, State::MAIN_MENU)
        .AddTransition(Trigger::Resume, State::IN_GAME)
        .AddTransition(Trigger::Reset, State::PLAY);
    stateMachine.Configure(State::GAME_OVER)
        .AddTransition(Trigger::GoHome, State::MAIN_MENU)
        .AddTransition(Trigger::Restart, State::PLAY)
        .AddTransition(Trigger::InGame, State::IN_GAME)
        .AddTransition(Trigger::Shop, State::SHOP)
        .AddOnExit(this, [this] { MusicPlay(); });
    stateMachine.Configure(State::SHOP)
        .AddTransition(Trigger::InGame, State::IN_GAME)
        .AddTransition(Trigger::BackToMainMenu, State::MAIN_MENU)
        .AddTransition(Trigger::Lose, State::GAME_OVER);
}

// Loads the saved games: the first game's record until the first game has been played, the save
// file after that. The save file is written only once the first game has been played, so a save
// file beside a first game still to play means the settings lost that count (a damaged settings
// file): the saved games are kept, and the first game counts as played.
void GameManager::OnStart() {
    saveManager = std::make_unique<SaveProgressManager>();
    statistics = std::make_unique<Statistics>();
    statistics->Load();
    for (const std::string& path : {GameConfig::path(), GameConfig::tutorial()})
        engine::FileSystem::RemoveInterruptedWrite(path);
    const bool copied = saveManager->SaveTutorial(tutorial, GameConfig::tutorial());
    const bool saved = engine::FileSystem::Exists(GameConfig::path());
    if (GameData::tutorialProgress() == 0 && saved) {
        engine::Log::Warning("saved games exist, though the settings say the first game was never played: keeping them");
        GameData::tutorialProgress(1);
    }
    if (GameData::tutorialProgress() == 0) {
        // Without its copy (something else stands in its place) the first game comes from the
        // resource itself: its one move must find its cells.
        if (copied) saveManager->Decode(GameConfig::tutorial());
        else SaveProgressManager::DecodeText(tutorial, GameData::gameProperties);
        GameData::coins(50);
    } else if (saved) {
        saveManager->Decode(GameConfig::path());
    }
}

// Before the first game has been played, only its own record is in memory: nothing worth a file.
bool GameManager::WriteSaves() {
    if (GameData::tutorialProgress() == 0) return false;
    if (statistics) statistics->Save();
    return saveManager->Save();
}

std::string GameManager::StatisticsField() const { return ToString(currentField.shape); }

void GameManager::CountPlayTime(bool playing) {
    if (statistics) statistics->Playing(StatisticsField(), playing, engine::GameTime::timePrecise());
}

void GameManager::OnEnter() { engine::Log::Info(ToString(stateMachine.CurrentState())); }

void GameManager::SetUpField(const FieldType& fieldType) {
    daily.reset();
    replaySeed_.reset();
    Open(fieldType, ToString(fieldType.shape));
}

void GameManager::SetUpDaily(const FieldType& fieldType, const CalendarDay& day) {
    daily = day;
    replaySeed_.reset();
    GameData::PlayedDaily(day);
    engine::Log::Info("daily challenge " + day.Text() + " on " + ToString(fieldType.shape));
    const int32_t streak = GameData::DailyStreak();
    const auto days = static_cast<uint64_t>(std::max(streak, 1));
    Global::ShowMessageTips(engine::Translations::Format(
        TrPlural("Daily challenge: {0} day in a row", "Daily challenge: {0} days in a row", days), {std::to_string(days)}));
    Open(fieldType, DailyChallenge::Key(day));
}

void GameManager::SetUpReplay(const FieldType& fieldType, int32_t seed) {
    daily.reset();
    replaySeed_ = seed;
    Open(fieldType, ToString(fieldType.shape));
}

std::optional<int32_t> GameManager::DealtSeed() const {
    return daily ? std::optional<int32_t>(DailyChallenge::Seed(*daily)) : replaySeed_;
}

void GameManager::Open(const FieldType& fieldType, const std::string& gameKey) {
    currentField = fieldType;
    if (OnFieldHolders) OnFieldHolders->SetLocalScale(fieldType.scale);
    key = gameKey;
    if (GameData::tutorialProgress() != 0) {
        Play();
        return;
    }
    engine::Log::Info(ToString(stateMachine.CurrentState()));
    stateMachine.SetTrigger(Trigger::Tutorial);
    Tutorial();
}

void GameManager::Play() { stateMachine.SetTrigger(Trigger::PlayButtonPressed); }

void GameManager::Tutorial() {
    LockBoard(false);
    board->InGameContinue(key);
    board->Tutorial(1, 1, 1, 4);
}

void GameManager::BackToMainMenu() { stateMachine.SetTrigger(Trigger::BackToMainMenu); }
void GameManager::Pause() { stateMachine.SetTrigger(Trigger::PauseButtonPressed); }
void GameManager::Resume() {
    stateMachine.SetTrigger(Trigger::Resume);
    if (std::exchange(loseOnResume_, false)) Lose();
}

void GameManager::Shop() {
    const State under = stateMachine.CurrentState();
    stateMachine.SetTrigger(Trigger::Shop);
    underShop_ = under;
}

void GameManager::HideShop() { stateMachine.SetTrigger(Trigger::BackToMainMenu); }
void GameManager::HideShopOnGameOver() { stateMachine.SetTrigger(Trigger::Lose); }

void GameManager::HideShopInGame() {
    stateMachine.SetTrigger(!board->CheckIfGameOver() ? Trigger::InGame : Trigger::Lose);
}

void GameManager::StartGame() {
    loseOnResume_ = false;
    stateMachine.SetTrigger(Trigger::InGame);
    LockBoard(false);
    if (GameData::tutorialProgress() != 0) {
        if (GameData::gameProperties.count(key) != 0) {
            engine::Log::Info("InGameContinue");
            board->InGameContinue(key);
        } else {
            GameData::gameProperties[key] = std::make_shared<SaveProgress>();
            GameData::TopScore(0);
            board->InNewGame();
        }
        return;
    }
    // The first game's move has just merged: it goes on as an ordinary game.
    board->SpawnCells();
    GameData::tutorialProgress(Tools::SaturatingAdd(GameData::tutorialProgress(), 1));
}

void GameManager::GoHome() {
    board->SaveGameProgress(key);
    SaveGameProgress();
    if (stateMachine.CurrentState() == State::GAME_OVER) {
        GameData::ResetOnStart();
        board->ResetCells();
    }
    board->Exit();
    stateMachine.SetTrigger(Trigger::GoHome);
}

void GameManager::GameOver() {
    engine::Log::Info("game over on " + key);
    LockBoard(true);
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->StopMusic();
    board->SaveGameProgress(key);  // in memory only: the file is written on leaving
    if (sound) sound->PlaySfx(gameOver, 1);
    // On the board: leaving the game before it is due cancels it with everything else of the game.
    board->CallOnBoard(GameBoard::beforeGameOverSeconds, "Lose", [this] { Lose(); });
    gameOvers_ = Tools::SaturatingAdd(gameOvers_, 1);
    OnGameOver.Invoke();
}

// A player who paused just before the game-over screen sees it on resuming; one in the shop sees it
// when the shop closes (the full field takes the shop back to the game-over screen).
void GameManager::Lose() {
    if (stateMachine.CurrentState() == State::PAUSED) {
        loseOnResume_ = true;
        return;
    }
    // In the shop, or already over (the shop closed on the full field first): nothing more to do.
    if (stateMachine.CurrentState() == State::SHOP || stateMachine.CurrentState() == State::GAME_OVER) return;
    stateMachine.SetTrigger(Trigger::Lose);
    // A full-screen advert, when one is due, comes over the game-over screen, never before it.
    if (ADSManager* ads = ADSManager::OnScene()) ads->ShowFullscene();
}

void GameManager::SecondChance() {
    if (stateMachine.CurrentState() == State::GAME_OVER) stateMachine.SetTrigger(Trigger::InGame);
    LockBoard(false);
    board->SecondChance();
    GameData::continueCounter(Tools::SaturatingAdd(GameData::continueCounter(), 1));
}

void GameManager::Restart() {
    GameData::ResetOnStart();
    board->ResetCells();
    stateMachine.SetTrigger(Trigger::Restart);
}

void GameManager::Reset() {
    ResetCommand(*board).Execute();
    GameData::ResetOnStart();
    stateMachine.SetTrigger(Trigger::Reset);
}

void GameManager::ButtonsSfx() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(buttonSfx, 1);
}

void GameManager::MusicPlay() {
    if (SoundManager* sound = SoundManager::Instance()) SoundManager::PlayMusic(sound->music, 1);
}

// A game is on the board in these states; the shop counts when it was opened over a game. In the
// main menu or the first game the board is never copied (the record would lose its cells).
bool GameManager::GameOnBoard() const {
    switch (stateMachine.CurrentState()) {
        case State::IN_GAME:
        case State::PLAY:
        case State::PAUSED:
        case State::GAME_OVER: return true;
        case State::SHOP: return underShop_ != State::MAIN_MENU;
        default: return false;
    }
}

void GameManager::SaveGameProgress() {
    if (GameOnBoard() && !key.empty()) board->SaveGameProgress(key);
    WriteSaves();
}

void GameManager::OnAppFocus(bool focused) {
    if (!focused) SaveGameProgress();
}

void GameManager::OnAppPause(bool paused) {
    if (paused) SaveGameProgress();
}

// The coins still counting up are stored in full before the settings are written.
void GameManager::OnAppQuit() {
    if (board) board->FinishCountUps();
    if (WriteSaves()) engine::Log::Info("Progress saved to " + GameConfig::path());
}

void GameManager::LockBoard(bool locked) {
    if (boardInput) boardInput->interactable = !locked && !Watching();
}

void GameManager::ResetStatics() {
    instance = nullptr;
    InTutorial.Clear();
    InContinueForAds.Clear();
    focusAtBonus.Clear();
    OnGameOver.Clear();
}

}  // namespace tessellon
