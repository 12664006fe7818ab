#pragma once
// Plays whole games headless with random legal moves (seeded), through the real input path, until
// each is over, and restarts through the game-over screen. One line per game and a summary.
#include <iosfwd>
#include <string>

#include "board/coords.h"

namespace tessellon::engine {
class Runtime;
}

namespace tessellon {

class GameController;

class Autoplay {
public:
    struct Move {
        Coords from, to;
    };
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
    static Totals Run(engine::Runtime& runtime, int games, const std::string& shape, std::ostream& out,
                      bool checkInvariants);
};

}  // namespace tessellon
