/*
 * Writes a game as lines of text, reads such text back and checks it by playing the game again.
 * Parse runs a ReplayReader over the text and returns either the replay, with the line numbers of
 * its actions, or the first fault. PlayOn deals from the seed, asks Refused before each action,
 * applies the action to its own board and lets Ends compare score and cells. All random numbers of
 * a run come from one seeded generator, so adding, dropping or reordering a call that draws
 * changes everything after it.
 */
#include "rules/replay.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <tuple>
#include <utility>

#include "rules/split_mix_draws.h"

namespace tessellon {
namespace {

constexpr const char* kHeader = "tessellon replay 1";

std::string Position(Coords c) { return "(" + std::to_string(c.i) + ", " + std::to_string(c.j) + ")"; }

// The whitespace-separated words of a line.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The whole word must be a number: "12x" fails because from_chars stops early, and 2147483648
// fails as out of range. out may already be overwritten when the value turns out to be below
// lowest.
bool Number(const std::string& word, int32_t lowest, int32_t& out) {
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, out);
    return error == std::errc() && stop == end && out >= lowest;
}

// Reads the replay's lines in their order, one kind after another.
class ReplayReader {
public:
    // Keeps each line that has content together with its number in the text, counted from 1 before
    // any skipping, so faults name the right line even after comments and blanks.
    explicit ReplayReader(const std::string& text) {
        std::istringstream in(text);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            // Text with CRLF line ends leaves a '\r' here, and the header, which is compared as a
            // whole line, would not match.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#') continue;
            lines_.emplace_back(number, line);
        }
    }

    // Fills the caller's objects as it goes and stops at the first fault. actionLines gets one
    // entry per action, so entry k is the line of action k.
    std::variant<Replay, Replay::Fault> Read(Replay& replay, std::vector<int>& actionLines, int& endLine) {
        if (!Take() || line_ != kHeader) return Fault("not a replay: the first line must be \"" + std::string(kHeader) + "\"");
        if (!Take() || words_.size() != 2 || words_[0] != "field") return Fault("expected \"field NAME\"");
        replay.field = words_[1];
        if (!Take() || words_.size() != 2 || words_[0] != "seed" || !Number(words_[1], 1, replay.seed))
            return Fault("expected \"seed N\" with N from 1 to 2147483647");
        while (Take() && words_[0] != "score") {
            std::optional<PlayedAction> action = Action();
            if (!action) return Fault("expected \"move I J I J\", \"undo\", \"hammer\", \"continue\" or \"score N\"");
            replay.actions.push_back(*action);
            actionLines.push_back(at_);
        }
        // The loop also ends when the lines run out. Take has then emptied words_, so that has to
        // be tested before words_[0] is read.
        if (words_.empty() || words_[0] != "score" || words_.size() != 2 || !Number(words_[1], 0, replay.score))
            return Fault("expected \"score N\"");
        endLine = at_;
        if (!Take() || words_.empty() || words_[0] != "board") return Fault("expected \"board\" and every position's value");
        // The number of values is not checked here, as the board's size isn't known yet. A list of
        // the wrong length fails in Ends, which compares whole lists.
        for (size_t k = 1; k < words_.size(); ++k) {
            int32_t value = 0;
            if (!Number(words_[k], 0, value) || value > BoardState::kMaxCellValue)
                return Fault("\"" + words_[k] + "\" is not a cell value");
            replay.board.push_back(value);
        }
        if (Take()) return Fault("nothing may follow the board");
        // replay is a reference to the caller's object, so the variant would receive a copy
        // without the move.
        return std::move(replay);
    }

private:
    bool Take() {
        if (next_ >= lines_.size()) {
            words_.clear();
            at_ = lines_.empty() ? 1 : lines_.back().first + 1;
            return false;
        }
        std::tie(at_, line_) = lines_[next_++];
        words_ = Words(line_);
        return !words_.empty();
    }
    std::optional<PlayedAction> Action() const {
        if (words_.size() == 1 && words_[0] == "undo") return PlayedAction::Of(PlayedAction::Kind::Undo);
        if (words_.size() == 1 && words_[0] == "hammer") return PlayedAction::Of(PlayedAction::Kind::Hammer);
        if (words_.size() == 1 && words_[0] == "continue") return PlayedAction::Of(PlayedAction::Kind::Continue);
        int32_t n[4];
        if (words_.size() != 5 || words_[0] != "move") return std::nullopt;
        // Below 16 each coordinate fits the four bits PlayedAction::Code gives it. Whether the
        // position is on the board is for Refusal to judge later.
        for (int k = 0; k < 4; ++k)
            if (!Number(words_[k + 1], 0, n[k]) || n[k] >= 16) return std::nullopt;
        return PlayedAction::MoveOf({n[0], n[1]}, {n[2], n[3]});
    }
    Replay::Fault Fault(std::string what) const { return {at_, std::move(what)}; }

    std::vector<std::pair<int, std::string>> lines_;
    size_t next_ = 0;
    int at_ = 0;
    std::string line_;
    std::vector<std::string> words_;
};

// Column by column: a board of 2 x 3 gives (0, 0), (0, 1), (0, 2), (1, 0) and so on. The board
// line of the text has this order too. A free slot and a position without a slot both give 0.
std::vector<int32_t> Values(const BoardState& board) {
    std::vector<int32_t> values;
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j) values.push_back(board.Value({i, j}));
    return values;
}

// Whether the game on the board lets the player do the action now, as the game screen does.
const char* Refusal(const PlayedAction& action, const BoardState& board, bool canUndo) {
    // nullptr means the action may go ahead; otherwise the text completes the fault's message.
    switch (action.kind) {
        case PlayedAction::Kind::Move:
            if (board.Full()) return "the board is full";
            // Value is 0 and Free is false outside the board, so positions beyond its edge are
            // refused before FindPath sees them.
            if (board.Value(action.from) == 0) return "no cell stands there";
            if (!board.Free(action.to)) return "the target is not a free slot";
            if (board.FindPath(action.from, action.to).empty()) return "no free path leads there";
            return nullptr;
        case PlayedAction::Kind::Undo: return board.Full() ? "the board is full" : canUndo ? nullptr : "no move to take back";
        case PlayedAction::Kind::Hammer:
            // The hammer never removes the last cell, so with a single one it has nothing to
            // strike.
            return board.Full() ? "the board is full" : board.CellCount() < 2 ? "fewer than two cells" : nullptr;
        case PlayedAction::Kind::Continue: return board.Full() ? nullptr : "the board is not full";
    }
    return nullptr;
}

std::string Described(const PlayedAction& action) {
    switch (action.kind) {
        case PlayedAction::Kind::Move: return "the move from " + Position(action.from) + " to " + Position(action.to);
        case PlayedAction::Kind::Undo: return "the undo";
        case PlayedAction::Kind::Hammer: return "the hammer";
        case PlayedAction::Kind::Continue: return "the continuation";
    }
    return "";
}

}  // namespace

Replay Replay::Of(const std::string& field, int32_t seed, const std::vector<PlayedAction>& actions,
                  const BoardState& end, int32_t score) {
    Replay replay;
    replay.field = field;
    replay.seed = seed;
    replay.actions = actions;
    replay.score = score;
    replay.board = Values(end);
    return replay;
}

// Writes the lines in the order ReplayReader::Read expects. The field's name must be a single
// word, since the reader splits lines at whitespace.
std::string Replay::Text() const {
    std::string out = std::string(kHeader) + "\nfield " + field + "\nseed " + std::to_string(seed) + "\n";
    for (const PlayedAction& a : actions) {
        switch (a.kind) {
            case PlayedAction::Kind::Move:
                out += "move " + std::to_string(a.from.i) + " " + std::to_string(a.from.j) + " " + std::to_string(a.to.i) +
                       " " + std::to_string(a.to.j) + "\n";
                break;
            case PlayedAction::Kind::Undo: out += "undo\n"; break;
            case PlayedAction::Kind::Hammer: out += "hammer\n"; break;
            case PlayedAction::Kind::Continue: out += "continue\n"; break;
        }
    }
    out += "score " + std::to_string(score) + "\nboard";
    for (int32_t v : board) out += " " + std::to_string(v);
    return out + "\n";
}

std::variant<Replay, Replay::Fault> Replay::Parse(const std::string& text) {
    Replay replay;
    std::vector<int> lines;
    int endLine = 0;
    std::variant<Replay, Fault> read = ReplayReader(text).Read(replay, lines, endLine);
    if (Replay* parsed = std::get_if<Replay>(&read)) {
        parsed->actionLines_ = std::move(lines);
        parsed->endLine_ = endLine;
    }
    return read;
}

// The board is taken by value, so the caller's stays as it is. It must come in as it stood before
// the opening batch.
std::optional<Replay::Fault> Replay::PlayOn(BoardState board, int hammerCount) const {
    SplitMixDraws draws(static_cast<uint64_t>(seed));
    // PlaceBatch places what is in the queue, so the queue has to be drawn first.
    board.DrawQueue(draws);
    board.PlaceBatch(draws);
    // Each entry pairs the board with the generator as both were before a move. Without the
    // generator, the draws after an undo would continue from where the undone move left them.
    std::vector<std::pair<BoardState, SplitMixDraws>> undo;
    for (size_t k = 0; k < actions.size(); ++k) {
        // This check also keeps the undo case below from reading an empty stack.
        if (std::optional<Fault> refused = Refused(k, board, !undo.empty())) return refused;
        const PlayedAction& a = actions[k];
        switch (a.kind) {
            case PlayedAction::Kind::Move:
                undo.emplace_back(board, draws);
                board.Move(a.from, a.to, draws);
                break;
            case PlayedAction::Kind::Undo:
                board.Undo(undo.back().first);
                draws = undo.back().second;
                undo.pop_back();
                break;
            // A strike saves no entry, so after a move, a hammer and an undo the cells are back to
            // before the move, and the hammer's draws are rewound too.
            case PlayedAction::Kind::Hammer: board.Hammer(hammerCount, draws); break;
            case PlayedAction::Kind::Continue:
                board.SecondChance(draws);
                undo.clear();  // no undo reaches back past a continuation
                break;
        }
    }
    return Ends(board);
}

std::optional<Replay::Fault> Replay::Refused(size_t k, const BoardState& board, bool canUndo) const {
    const PlayedAction& a = actions.at(k);
    const char* refused = Refusal(a, board, canUndo);
    if (!refused) return std::nullopt;
    return Fault{k < actionLines_.size() ? actionLines_[k] : 0, Described(a) + " cannot be made: " + refused};
}

std::optional<Replay::Fault> Replay::Ends(const BoardState& end) const {
    // The score is compared first, so a game that differs in both is reported by its score.
    if (end.Score() != score)
        return Fault{endLine_, "the game ends on score " + std::to_string(end.Score()) + ", the replay says " +
                                   std::to_string(score)};
    if (Values(end) != board) return Fault{endLine_ + 1, "the game ends on another board"};
    return std::nullopt;
}

}  // namespace tessellon
