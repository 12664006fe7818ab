#include "scene/restless_player.h"

#include <iterator>
#include <optional>
#include <ostream>

#include "board/board_invariants.h"
#include "board/game_controller.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "flow/game_manager.h"
#include "scene/autoplay.h"
#include "scene/script_driver.h"
#include "scene/state_dump.h"

namespace tessellon {
namespace {

// Every button a player can reach in the game, except the one that quits.
constexpr const char* kButtons[] = {"Pause",           "ExitPauseMenu",   "Reset",      "Home",
                                    "ShowSettings",    "HideSettings",    "ShowShop",   "HideShop",
                                    "ShowUndoBonus",   "UndoTurn",        "ShowHammerBonus", "Clear",
                                    "Hide",            "ShowHelp",        "ShowTutorialMenu", "ShowQuitDialog",
                                    "Restart",         "ContunueForCoins", "HideContinueForAds", "MusicOn",
                                    "SfxOn",           "OpenPop_up",      "AnimationSpeed",  "ShowRewardvideo_0",
                                    "ShowRewardvideo_2", "CloseAd",       "SkipAd",     "SetScreen",
                                    "ShowGames",       "WriteMail",       "Hint",       "TutorialNext",
                                    "Look",            "ShowAdverts",     "RemoveAdverts", "Banner",
                                    "ShowResetRequest", "Daily",  "ShowStatistics", "StatisticsField",
                                    "HideStatistics"};

// Every key the game answers, but the one that quits (Ctrl+Q).
constexpr const char* kKeys[] = {"Left", "Right", "Up", "Down", "Return", "Keypad Enter", "Space", "Tab",
                                 "Shift+Tab", "Left Shift", "U", "H", "K", "P", "M", "S", "Escape"};

// Every this many sessions one plays on to a full board, for at most this many actions.
constexpr int kToTheEndEvery = 8;
constexpr int kLongestPlayOn = 2000;

bool Shown(const char* name) {
    const engine::SceneObject* o = engine::Scene::Find(name);
    return o && o->activeInHierarchy();
}

State CurrentState() { return GameManager::instance->stateMachine.CurrentState(); }

std::string Position(Coords c) { return std::to_string(c.i) + " " + std::to_string(c.j); }

}  // namespace

RestlessPlayer::Totals RestlessPlayer::Run(engine::Runtime& runtime, uint64_t seed, long long actions,
                                           const std::vector<std::string>& fields, std::ostream& out) {
    ScriptDriver driver(runtime);
    RestlessPlayer player(driver, seed, fields);
    Totals& totals = player.totals_;
    player.errorsSeen_ = engine::Log::errorCount();
    while (totals.actions < actions && totals.failure.empty() && !driver.quit()) {
        // Every eighth session after the first plays on; that ends with the first game over, and the
        // session's other actions follow it.
        bool playingOn = totals.sessions > 0 && totals.sessions % kToTheEndEvery == 0;
        int played = 0;
        for (int n = 10 + player.Below(70); n > 0 && totals.actions < actions && totals.failure.empty() && !driver.quit();) {
            if (playingOn) {
                player.PlayOn();
                playingOn = ++played < kLongestPlayOn && !player.over_;
            } else {
                n -= 1;
                player.Act();
            }
            totals.failure = player.CheckLog();
        }
        if (driver.quit()) break;  // stopped (a signal): no session to check
        totals.sessions += 1;
        if (totals.failure.empty()) totals.failure = player.CheckSession();
        if (driver.quit()) totals.failure.clear();  // a check the stop cut short found nothing
        if (totals.failure.empty()) totals.failure = player.CheckLog();
    }
    if (!totals.failure.empty())
        out << "restless player (seed " << seed << "): after " << totals.actions << " actions, session "
            << totals.sessions << ": " << totals.failure << "\n";
    return totals;
}

void RestlessPlayer::Act() {
    Count();
    const int roll = Below(100);
    if (roll < 30) {
        TapAnywhere();
    } else if (roll < 42) {
        TapAnywhere();  // a move: a cell, then a slot, at once
        TapAnywhere();
    } else if (roll < 57) {
        PressAShownButton();
    } else if (roll < 62) {
        driver_.Execute("back");
    } else if (roll < 67) {
        driver_.Execute("focus off");
        driver_.Execute("wait " + std::to_string(Below(20) / 60.0));
        driver_.Execute("focus on");
    } else if (roll < 70) {
        driver_.Execute("pause on");
        driver_.Execute("pause off");
    } else if (roll < 76) {
        OpenAField();
    } else if (roll < 78) {
        TakeTheSecondChance();
    } else if (roll < 82) {
        LeaveTheGame();
    } else if (roll < 87) {
        PressAKey();
    } else {
        driver_.Execute("wait " + std::to_string(Below(40) / 60.0));
    }
    NoteGameOver();
}

void RestlessPlayer::Count() { totals_.actions += 1; }

void RestlessPlayer::NoteGameOver() {
    const bool over = CurrentState() == State::GAME_OVER;
    totals_.gamesEnded += over && !over_;
    over_ = over;
}

// A player set on the end of the game: mostly a legal move (left to run its course, or followed at
// once by whatever comes next), the way back to the board from wherever the game stands, and now
// and then anything else.
void RestlessPlayer::PlayOn() {
    if (Below(10) == 0) return Act();
    Count();
    switch (CurrentState()) {
        case State::IN_GAME: PlayAMove(); break;
        case State::TUTORIAL: PlayTheFirstGamesMove(); break;
        case State::MAIN_MENU: Shown("LockImage") ? (void)driver_.Execute("back") : OpenAField(); break;
        case State::PAUSED: driver_.Execute(Shown("PauseMenu") ? "click ExitPauseMenu" : "back"); break;
        case State::SHOP: driver_.Execute("click HideShop"); break;
        default: driver_.Execute("wait 0.1"); break;
    }
    NoteGameOver();
}

// The cell, unless it is picked up already (a second tap would put it down), then the slot.
void RestlessPlayer::TapTheMove(const Autoplay::Move& move) {
    if (GameController::instance->Selected() != move.from) driver_.Execute("tap " + Position(move.from));
    driver_.Execute("tap " + Position(move.to));
}

// A window over the board is closed first; an advert is sent away.
void RestlessPlayer::PlayAMove() {
    if (Shown("RewardedVideo") || Shown("Interstitial")) return CloseTheAdverts();
    if (Shown("LockImage")) return (void)driver_.Execute("back");
    Autoplay::Move move;
    if (!Autoplay::PickMove(*GameController::instance, move)) {
        driver_.Execute("wait 0.1");  // a full board: game over is due
        return;
    }
    TapTheMove(move);
    if (Below(4) != 0) driver_.Settle();
}

// A press the current state does not take is refused by the state machine, which logs it and
// leaves everything as it was (the back key on the game-over screen, say): that is the game's
// answer, not a fault. Any other error line is.
std::string RestlessPlayer::CheckLog() {
    const int errors = engine::Log::errorCount();
    const std::string& last = engine::Log::lastError();
    const bool refusal = errors == errorsSeen_ + 1 && last.ends_with(" trigger!");
    const bool clean = errors == errorsSeen_ || refusal;
    errorsSeen_ = errors;
    return clean ? "" : "an error was written to the log: " + last;
}

// Enter or Space on the focused "Quit" would quit: the focus moves on instead.
void RestlessPlayer::PressAKey() {
    const std::string key = kKeys[Below(static_cast<int>(std::size(kKeys)))];
    const bool presses = key == "Return" || key == "Keypad Enter" || key == "Space";
    driver_.Execute("key " + (presses && StateDump::Make()["focus"] == "QuitGame" ? std::string("Tab") : key));
}

// Half the taps land on a cell, half on any slot, wherever the game stands.
void RestlessPlayer::TapAnywhere() {
    const GameController& board = *GameController::instance;
    std::vector<Coords> cells, slots;
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j) {
            if (!board.backField().Inside(i, j) || !board.backField()(i, j)) continue;
            slots.push_back({i, j});
            if (board.cells()(i, j)) cells.push_back({i, j});
        }
    const std::vector<Coords>& from = !cells.empty() && Below(2) == 0 ? cells : slots;
    if (from.empty()) return;
    driver_.Execute("tap " + Position(from[Below(static_cast<int>(from.size()))]));
}

void RestlessPlayer::PressAShownButton() {
    std::vector<const char*> shown;
    for (const char* name : kButtons)
        if (Shown(name)) shown.push_back(name);
    if (!shown.empty()) driver_.Execute(std::string("click ") + shown[Below(static_cast<int>(shown.size()))]);
}

// The one move the first game lets through, as its marker shows it: its cell picked up (unless it
// is already: a second tap puts it down), then the slot.
void RestlessPlayer::PlayTheFirstGamesMove() {
    const GameController* board = GameController::instance;
    if (!board || board->Selected() != std::optional<Coords>(Coords{1, 1})) driver_.Execute("tap 1 1");
    driver_.Execute("tap 1 4");
    driver_.Settle();
}

// The continuation after a game over, as the game-over screen offers it for coins or a video.
void RestlessPlayer::TakeTheSecondChance() {
    if (CurrentState() == State::GAME_OVER) GameManager::instance->SecondChance();
}

// Among so many buttons, the way home (pause, then home) comes up on its own too seldom.
void RestlessPlayer::LeaveTheGame() {
    if (CurrentState() == State::IN_GAME) driver_.Execute("click Pause");
    driver_.Execute("click Home");
}

void RestlessPlayer::OpenAField() {
    if (CurrentState() != State::MAIN_MENU || Shown("QuitRequest") || Shown("Statistics")) return;
    if (!driver_.Execute("field " + fields_[Below(static_cast<int>(fields_.size()))])) totals_.fieldsOpened += 1;
}

// An advert over the game goes the way a player sends it away: a video skipped, an interstitial
// closed once its close button shows.
void RestlessPlayer::CloseTheAdverts() {
    if (Shown("RewardedVideo")) driver_.Execute("click SkipAd");
    if (!Shown("Interstitial")) return;
    if (!Shown("CloseAd")) driver_.Execute("wait 2");
    driver_.Execute("click CloseAd");
}

// Whatever window is open closes the way a player closes it, the shop going back to the screen
// under it. First the board comes to rest, so that a purchase waiting for it is made (or opens the
// shop), and a hammer bought just before has its time to strike.
void RestlessPlayer::CloseTheWindows() {
    driver_.Settle();
    driver_.Execute("wait 0.7");
    for (int tries = 0; tries < 6; ++tries) {
        CloseTheAdverts();  // a game ending meanwhile brings an interstitial
        if (CurrentState() == State::SHOP) driver_.Execute("click HideShop");
        else if (Shown("HammerBonus") || Shown("UndoBonus") || Shown("QuitRequest") || Shown("TutorialMenu") ||
                 Shown("Help") || Shown("OpenNewField") || Shown("NotEnoughCoins") ||
                 Shown("ResetRequest"))
            driver_.Execute("click Hide");
        else if (Shown("ContinueForAds")) driver_.Execute("click HideContinueForAds");
        else if (Shown("Statistics")) driver_.Execute("click HideStatistics");
        else if (Shown("SettingsMenu")) driver_.Execute("click HideSettings");
        else break;
        driver_.Settle();
    }
    driver_.Execute("wait 0.3");
}

std::string RestlessPlayer::CheckSession() {
    CloseTheWindows();
    if (CurrentState() == State::MAIN_MENU) OpenAField();
    if (CurrentState() == State::PAUSED) driver_.Execute(Shown("PauseMenu") ? "click ExitPauseMenu" : "back");
    if (!driver_.Settle()) return "the game did not settle";
    if (CurrentState() == State::TUTORIAL) PlayTheFirstGamesMove();
    // The first game's hints read to the end: a button of theirs may stand over the cell to move.
    for (int hints = 0; hints < 8 && Shown("TutorialNext"); ++hints) driver_.Execute("click TutorialNext");
    const GameController& board = *GameController::instance;
    const State state = CurrentState();
    if (state != State::IN_GAME && state != State::GAME_OVER)
        return std::string("no game on the board after resuming: ") + ToString(state) + ", windows " +
               StateDump::Make()["windows"].dump();
    if (board.isMoving() || board.isSpawning() || board.isCombining()) return "a board flag stayed set after settling";
    if (std::string broken = BoardInvariants::Check(board); !broken.empty()) return broken;
    return state == State::IN_GAME ? CheckAcceptsAMove() : "";
}

// A legal move is taken at once: the cell leaves its slot for the target in the same frame.
std::string RestlessPlayer::CheckAcceptsAMove() {
    const GameController& board = *GameController::instance;
    Autoplay::Move move;
    if (!Autoplay::PickMove(board, move)) return "";  // a full board: game over is due
    TapTheMove(move);
    if (board.cells()(move.from.i, move.from.j) || !board.cells()(move.to.i, move.to.j))
        return "the move " + Position(move.from) + " -> " + Position(move.to) + " was refused";
    totals_.movesChecked += 1;
    return driver_.Settle() ? "" : "the game did not settle after a move";
}

}  // namespace tessellon
