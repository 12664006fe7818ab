// A replay as text and played on the model: what it writes reads back the same, a damaged or edited
// text is refused at its line, and a recorded game reaches its end or parts where it was changed.
#include "rules/replay.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "rules/split_mix_draws.h"
#include "solver/legal_moves.h"

namespace tessellon {
namespace {

const BoardRules kRules;
using Kind = PlayedAction::Kind;

// Recording and playback both start from this layout; otherwise the recorded moves would not fit
// the board they are played on.
BoardState EmptyBoard() {
    Grid<int> layout(7, 6, 1);
    return BoardState(layout, 3, kRules);
}

// A game played on the model with every kind of action, and its replay.
Replay Recorded(int seed) {
    BoardState board = EmptyBoard();
    // Two generators: draws feeds the board from the game's seed, while policy only picks moves.
    // Sharing one would mix the picks into the board's sequence, which the replay could not repeat
    // from its seed.
    SplitMixDraws draws(static_cast<uint64_t>(seed)), policy(99);
    // Queue and batch take numbers from the same generator, so the order of these two calls is
    // part of what a seed deals.
    board.DrawQueue(draws);
    board.PlaceBatch(draws);
    std::vector<PlayedAction> played;
    // The board and its generator are saved as a pair, since an undo has to put both back to the
    // same moment.
    BoardState before = board;
    SplitMixDraws drawsBefore = draws;
    bool continued = false;
    for (int k = 0; k < 400; ++k) {
        // The first full board takes the second chance and uses up this turn; the second one ends
        // the game.
        if (board.Full()) {
            if (continued) break;
            board.SecondChance(draws);
            played.push_back(PlayedAction::Of(Kind::Continue));
            continued = true;
            continue;
        }
        // Undo and hammer do not use up the turn: the loop goes on to a move in the same round, so
        // both stand between moves in the replay.
        if (k == 6) {
            board.Undo(before);
            // Without this the next move would draw later numbers than the undone one did, and the
            // game would no longer follow from its seed and actions.
            draws = drawsBefore;
            played.push_back(PlayedAction::Of(Kind::Undo));
        }
        if (k == 9) {
            board.Hammer(3, draws);
            played.push_back(PlayedAction::Of(Kind::Hammer));
        }
        const std::vector<BoardMove> legal = LegalMoves::Of(board);
        // The upper bound of Int is exclusive, so the index stays below legal.size().
        const BoardMove move = legal[policy.Int(0, static_cast<int>(legal.size()))];
        before = board;
        drawsBefore = draws;
        board.Move(move.from, move.to, draws);
        played.push_back(PlayedAction::MoveOf(move.from, move.to));
    }
    // Keeps the recording useful: a game that never filled the board would hold no Continue, and
    // the tests would pass without trying it.
    EXPECT_TRUE(continued) << "the game filled its board once";
    return Replay::Of("Test", seed, played, board, board.Score());
}

Replay Parsed(const std::string& text) {
    std::variant<Replay, Replay::Fault> parsed = Replay::Parse(text);
    // A fault is reported with its line, and an empty replay is returned so that the calling test
    // can go on.
    if (const Replay::Fault* fault = std::get_if<Replay::Fault>(&parsed))
        ADD_FAILURE() << "line " << fault->line << ": " << fault->what;
    return std::holds_alternative<Replay>(parsed) ? std::get<Replay>(parsed) : Replay();
}

TEST(PlayedAction, EveryActionKeepsItsCode) {
    // The moves include both ends of the coordinate range, 0 and 15.
    const PlayedAction actions[] = {PlayedAction::Of(Kind::Undo), PlayedAction::Of(Kind::Hammer),
                                    PlayedAction::Of(Kind::Continue), PlayedAction::MoveOf({0, 0}, {0, 0}),
                                    PlayedAction::MoveOf({8, 11}, {15, 15}), PlayedAction::MoveOf({3, 4}, {5, 6})};
    for (const PlayedAction& a : actions) {
        EXPECT_GE(a.Code(), 0);
        EXPECT_EQ(PlayedAction::FromCode(a.Code()), a) << a.Code();
    }
    // Four coordinates from 0 to 15 make 16 * 16 * 16 * 16 = 65536 moves; 16 + 65536 is too large
    // to be one of them.
    for (int32_t code : {0, 4, 15, 16 + 65536, -1}) EXPECT_EQ(PlayedAction::FromCode(code), std::nullopt) << code;
}

TEST(Replay, ARecordedGameReachesItsEndAndReadsBackAsWritten) {
    for (int seed : {1, 2, 3}) {
        const Replay recorded = Recorded(seed);
        const Replay read = Parsed(recorded.Text());
        // Equal text shows that nothing written was lost in reading; PlayOn then checks the parsed
        // replay against the rules, with nullopt meaning that it reached its recorded end.
        EXPECT_EQ(read.Text(), recorded.Text());
        EXPECT_EQ(read.PlayOn(EmptyBoard(), 3), std::nullopt) << "seed " << seed;
        EXPECT_GT(read.score, 0);
    }
}

// A replay that was changed parts from the rules where the change makes a difference.
TEST(Replay, AChangedReplayPartsWhereItWasChanged) {
    const std::string text = Recorded(1).Text();
    std::vector<std::string> lines;
    // Takes only lines closed by a newline, so the count of lines, and scoreLine below, rely on
    // the text ending in one.
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // Line numbers count from 1, as in Fault. The edited text still has to parse, because these
    // cases test playing and not reading.
    auto edited = [&](size_t line, const std::string& replacement) {
        std::vector<std::string> copy = lines;
        copy[line - 1] = replacement;
        std::string out;
        for (const std::string& l : copy) out += l + "\n";
        return Parsed(out);
    };
    // A partsAt of 0 leaves the line open, and an empty says matches whatever message comes.
    struct Case {
        size_t line;
        std::string replacement;
        int partsAt;
        std::string says;
    };
    const size_t scoreLine = lines.size() - 1;
    const Case cases[] = {
        {4, "move 0 0 0 0", 4, "cannot be made"},
        {4, "undo", 4, "no move to take back"},
        {4, "continue", 4, "the board is not full"},
        {3, "seed 7", 0, ""},  // another deal: it parts somewhere
        {scoreLine, "score 1", static_cast<int>(scoreLine), "ends on score"},
        {scoreLine + 1, "board 1", static_cast<int>(scoreLine + 1), "another board"},
    };
    for (const Case& c : cases) {
        const std::optional<Replay::Fault> parted = edited(c.line, c.replacement).PlayOn(EmptyBoard(), 3);
        ASSERT_TRUE(parted.has_value()) << c.replacement;
        if (c.partsAt) {
            EXPECT_EQ(parted->line, c.partsAt) << c.replacement;
        }
        EXPECT_NE(parted->what.find(c.says), std::string::npos) << parted->what;
    }
}

TEST(Replay, ADamagedTextIsRefusedAtItsLine) {
    struct Case {
        std::string text;
        int line;
        std::string says;
    };
    const std::string head = "tessellon replay 1\nfield Hexagon\nseed 5\n";
    const Case cases[] = {
        {"", 1, "not a replay"},
        {"tessellon replay 2\n", 1, "not a replay"},
        {"tessellon replay 1\nfield\n", 2, "field NAME"},
        {"tessellon replay 1\nfield Hexagon\nseed 0\n", 3, "seed N"},
        {"tessellon replay 1\nfield Hexagon\nseed 99999999999\n", 3, "seed N"},
        {head + "move 1 2 3\n", 4, "move I J I J"},
        {head + "move 1 2 3 16\n", 4, "move I J I J"},
        {head + "# a comment\n\n   \nmove 1 2 3 x\n", 7, "move I J I J"},
        {head + "move 1 2 3 4\n", 5, "score N"},
        {head + "score -1\n", 4, "score N"},
        {head + "score 3\n", 5, "board"},
        {head + "score 3\nboard 1 2 128\n", 5, "\"128\" is not a cell value"},
        {head + "score 3\nboard 1 2\nmove 1 1 1 1\n", 6, "nothing may follow"},
    };
    for (const Case& c : cases) {
        const std::variant<Replay, Replay::Fault> parsed = Replay::Parse(c.text);
        ASSERT_TRUE(std::holds_alternative<Replay::Fault>(parsed)) << c.text;
        const Replay::Fault& fault = std::get<Replay::Fault>(parsed);
        EXPECT_EQ(fault.line, c.line) << c.text;
        EXPECT_NE(fault.what.find(c.says), std::string::npos) << fault.what;
    }
    // The head ends its lines with a bare newline and the rest with a carriage return too, so both
    // endings have to be read, even within one text.
    const Replay crlf = Parsed(head + "undo\r\nscore 0\r\nboard 0\r\n");
    EXPECT_EQ(crlf.actions, std::vector<PlayedAction>{PlayedAction::Of(Kind::Undo)});
}

}  // namespace
}  // namespace tessellon
