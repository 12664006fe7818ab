#pragma once
// Owns the application's state machine, loads the saved games at start-up, hands the chosen field
// to the board, starts new and continued games, and saves whenever the player leaves a game or
// the application is paused, loses focus or quits.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio_clip.h"
#include "engine/callback_list.h"
#include "engine/component.h"
#include "flow/field_type.h"
#include "flow/save_progress_manager.h"
#include "flow/state_machine.h"
#include "flow/statistics.h"
#include "rules/daily_challenge.h"

namespace tessellon::engine {
class GroupFader;
class SceneObject;
}  // namespace tessellon::engine

namespace tessellon {

class GameBoard;

enum class State : int32_t { MAIN_MENU = 0, IN_GAME = 1, PLAY = 2, PAUSED = 3, GAME_OVER = 4, SHOP = 5, TUTORIAL = 6 };
enum class Trigger : int32_t {
    PlayButtonPressed = 0,
    BackToMainMenu = 1,
    PauseButtonPressed = 2,
    InGame = 3,
    Resume = 4,
    GoHome = 5,
    Lose = 6,
    Reset = 7,
    Restart = 8,
    Shop = 9,
    Tutorial = 10,
};
const char* ToString(State state);
const char* ToString(Trigger trigger);

class GameManager : public engine::Component {
public:
    static inline GameManager* instance = nullptr;
    static inline engine::CallbackList<> InTutorial;
    static inline engine::CallbackList<> InContinueForAds;
    static inline engine::CallbackList<> focusAtBonus;
    // The board is full: raised by GameOver, before the game-over screen comes.
    static inline engine::CallbackList<> OnGameOver;

    GameBoard* board = nullptr;  // the board the games are played on, set by the scene builder
    FieldType currentField;
    StateMachine<State, Trigger> stateMachine{State::MAIN_MENU};
    std::unique_ptr<SaveProgressManager> saveManager;
    std::unique_ptr<Statistics> statistics;
    // The field the figures of the game on the board count for (a daily challenge counts for its field).
    std::string StatisticsField() const;
    engine::ClipRef buttonSfx, gameOver;
    engine::SceneObject* OnFieldHolders = nullptr;
    engine::GroupFader* boardInput = nullptr;  // gates the taps that reach the board
    std::string tutorial;                       // the first game, in the save file's format
    std::string key;
    int32_t countToClear = 0;
    int32_t countToSpawn = 0;
    // The day of the challenge being played, none for a field's own game; its seed deals the game.
    std::optional<CalendarDay> daily;

    void SetUpField(const FieldType& fieldType);
    // The day's challenge on its field: saved under the day's own name, dealt from the day's seed,
    // and counted in the days played in a row.
    void SetUpDaily(const FieldType& fieldType, const CalendarDay& day);
    // A replay's game on its field, dealt from the replay's seed, to be watched.
    void SetUpReplay(const FieldType& fieldType, int32_t seed);
    // The seed the next fresh game is dealt from: the day's or the replay's, else none (a fresh one).
    std::optional<int32_t> DealtSeed() const;
    // A replay is being watched: its board takes no taps and no bonus is sold on it.
    bool Watching() const { return replaySeed_.has_value(); }
    void Play();
    void Tutorial();
    void BackToMainMenu();
    void Pause();
    void Resume();
    void Shop();
    void HideShop();
    void HideShopOnGameOver();
    void HideShopInGame();
    void GoHome();
    void GameOver();
    void Lose();
    void SecondChance();
    void Restart();
    void Reset();
    void ButtonsSfx();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnAppFocus(bool focused) override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    static void ResetStatics();

    // Boards filled this run: the game-over screen tells its own game over from a return to it
    // (the shop closed over it).
    int32_t GameOvers() const { return gameOvers_; }

private:
    void ConfigureStates();
    void OnEnter();
    void StartGame();
    void MusicPlay();
    void SaveGameProgress();
    bool WriteSaves();
    bool GameOnBoard() const;
    void LockBoard(bool locked);
    void CountPlayTime(bool playing);
    void Open(const FieldType& fieldType, const std::string& gameKey);

    std::optional<int32_t> replaySeed_;   // the replay being watched deals its games
    State underShop_ = State::MAIN_MENU;  // the screen the shop was opened over
    bool loseOnResume_ = false;           // the game ended while the pause menu was open
    int32_t gameOvers_ = 0;
};

}  // namespace tessellon
