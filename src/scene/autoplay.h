#pragma once
// Plays whole games headless with random legal moves (seeded), through the real input path, until
// each is over, and restarts through the game-over screen; or the same on the board model alone,
// thousands of games a second. One line per game and a summary.
#include <iosfwd>
#include <string>

#include "rules/coords.h"
#include "rules/board_state.h"
#include "solver/policy.h"

namespace tessellon::engine {
class Runtime;
}

namespace tessellon {

class GameController;

class Autoplay {
public:
    using Move = BoardMove;
    // A random cell and a random empty slot it can reach; false when the board has no such move.
    static bool PickMove(const GameController& board, Move& move);

    struct Totals {
        int games = 0;
        long long moves = 0;
        long long score = 0;
        int bestScore = 0;
        int highestValue = 0;
        long long frames = 0;
        bool failed = false;
    };
    // Returns the totals; failed is set when a game could not be played to its end or, with
    // checkInvariants, when a board invariant broke after a move.
    // policy chooses the moves.
    static Totals Run(engine::Runtime& runtime, int games, const std::string& shape, std::ostream& out,
                      bool checkInvariants, Policy& policy);
    // The same games on the board model alone: no scene, no frames, no saves; the same lines and
    // summary, with no frames counted.
    static Totals RunFast(int games, const std::string& shape, std::ostream& out, Policy& policy);
};

}  // namespace tessellon
