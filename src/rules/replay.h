#pragma once
// A whole game as a small text: its field, its seed, what the player did, and the score and board it
// ended on. Played on the model from the field's empty board it deals the same game again, so it
// shows whether the rules still reach the recorded end.
//
//   tessellon replay 1
//   field Hexagon
//   seed 1234567
//   move 3 4 5 4        a cell's move: from i j, to i j
//   undo
//   hammer
//   continue            the continuation after a full board
//   score 96
//   board 0 0 3 1 ...   every position's value, column by column (0: none)
//
// Lines starting with '#' and empty lines are skipped; anything else out of this order is refused
// with its line number.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "rules/board_state.h"
#include "rules/played_action.h"

namespace tessellon {

class Replay {
public:
    struct Fault {
        int line = 0;  // 0: the text as a whole
        std::string what;
    };

    std::string field;
    int32_t seed = 0;
    std::vector<PlayedAction> actions;
    int32_t score = 0;
    std::vector<int32_t> board;  // every position's value, column by column

    // The replay of a game that ended on `end`.
    static Replay Of(const std::string& field, int32_t seed, const std::vector<PlayedAction>& actions,
                     const BoardState& end, int32_t score);
    std::string Text() const;
    static std::variant<Replay, Fault> Parse(const std::string& text);

    // Deals the game on `empty` (the field's board, nothing on it yet) with the seed, plays every
    // action, and compares the end with the recorded score and board. None: the replay reaches its
    // end; else the line where it parts from the rules. hammerCount: the cells a hammer strike takes.
    std::optional<Fault> PlayOn(BoardState empty, int hammerCount) const;
    // Whether action k can be made on the board now (canUndo: a move can be taken back), as the game
    // screen allows it; else the fault at its line.
    std::optional<Fault> Refused(size_t k, const BoardState& board, bool canUndo) const;
    // Whether the game ends here as recorded: the same score and board; else the fault.
    std::optional<Fault> Ends(const BoardState& end) const;

private:
    std::vector<int> actionLines_;  // the line of each action, for the faults of PlayOn
    int endLine_ = 0;               // the line of the score
};

}  // namespace tessellon
