#pragma once
// A player who presses anything at any moment: random taps on cells and slots, every button of every
// window (pause, settings, shop, the bonuses and their purchases, help, the continuation, the
// rewarded videos and the adverts' close and skip buttons), home,
// restart, field switches, focus and application pause changes, the back key and the game's keys,
// at random frame offsets, so that they land mid-travel, mid-batch and mid-merge. Between sessions of such
// play it checks that the board is whole, that it settles with every flag clear, that a legal move
// is still accepted, and that nothing was written to the log as an error beyond the state
// machine's refusal of a press the current state does not take. Every eighth session plays on to a
// full board (mostly legal moves, amid the rest), so that game over, the continuation, restart and
// home from the game-over screen come up as well.
#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include "scene/autoplay.h"

namespace tessellon::engine {
class Runtime;
}

namespace tessellon {

class ScriptDriver;

class RestlessPlayer {
public:
    struct Totals {
        long long actions = 0;
        int sessions = 0;
        int fieldsOpened = 0;
        long long movesChecked = 0;
        int gamesEnded = 0;  // game-over screens reached
        std::string failure;  // the first broken check, empty when all held
    };

    // Plays about `actions` random actions, starting from whatever screen is shown, on the given
    // fields (their shape names). A line per failure goes to out.
    static Totals Run(engine::Runtime& runtime, uint64_t seed, long long actions, const std::vector<std::string>& fields,
                      std::ostream& out);

private:
    RestlessPlayer(ScriptDriver& driver, uint64_t seed, const std::vector<std::string>& fields)
        : driver_(driver), random_(seed), fields_(fields) {}

    void Act();
    void PlayOn();
    void PlayAMove();
    void TapTheMove(const Autoplay::Move& move);
    void Count();
    void NoteGameOver();
    void TapAnywhere();
    void PressAShownButton();
    void PressAKey();
    void OpenAField();
    void LeaveTheGame();
    void TakeTheSecondChance();
    void PlayTheFirstGamesMove();
    void CloseTheAdverts();
    void CloseTheWindows();
    // Brings the game back to a game on the board, settled, and checks it. Returns the fault.
    std::string CheckSession();
    std::string CheckAcceptsAMove();
    std::string CheckLog();
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    ScriptDriver& driver_;
    std::mt19937_64 random_;
    const std::vector<std::string>& fields_;
    Totals totals_;
    bool over_ = false;  // the game-over screen was shown after the last action
    int errorsSeen_ = 0;
};

}  // namespace tessellon
