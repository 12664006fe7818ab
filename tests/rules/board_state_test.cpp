// The rules on the board model alone: searches, merges and chains, batches, the weighted pick, the
// hammer and the second chance, on drawn boards (rows j from 0 up; even rows shifted half a column
// to the right, so (i, j) of an even row touches (i + 1, j ± 1), of an odd row (i - 1, j ± 1)).
#include "rules/board_state.h"

#include <gtest/gtest.h>

#include <random>
#include <type_traits>

#include "rules/board_search.h"
#include "rules/split_mix_draws.h"
#include "support/drawn_board.h"

namespace tessellon {
namespace {

using testing::DrawnBoard;
using testing::Drawing;
using testing::ScriptedDraws;
using Rows = std::vector<std::string>;

const BoardRules kRules;

static_assert(std::is_trivially_copyable_v<BoardState>, "a state copies as plain bytes");
static_assert(sizeof(BoardState) <= 512, "a state is a few hundred bytes");

TEST(BoardRules, RefusesNumbersNoBoardCanPlayBy) {
    struct Case {
        const char* fault;
        BoardRules rules;
    };
    const Case cases[] = {
        {"no cell values", {{}, {}, 4, 7}},
        {"one spawn weight", {{1, 2, 3}, {1, 1}, 4, 3}},
        {"must rise", {{1, 3, 2}, {1, 1, 1}, 4, 3}},
        {"from 1 to 127", {{0, 1, 2}, {1, 1, 1}, 4, 2}},
        {"negative", {{1, 2}, {1, -1}, 4, 2}},
        {"at least two", {{1, 2}, {1, 1}, 1, 2}},
        {"not the highest", {{1, 2, 3}, {1, 1, 1}, 4, 2}},
        {"more than 16 merges", {{1, 40}, {1, 1}, 4, 40}},
    };
    for (const Case& c : cases) {
        try {
            c.rules.Check();
            ADD_FAILURE() << "accepted, expected: " << c.fault;
        } catch (const BoardRulesError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(kRules.Check());
}

// The model's searches agree with the board's own on random boards, ties included: the path
// chosen among equal ones, the reach, and the group.
TEST(BoardStateSearch, AgreesWithTheBoardSearchesOnRandomBoards) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const int width = 2 + static_cast<int>(random() % 8), height = 2 + static_cast<int>(random() % 11);
        Rows rows(height, std::string(width, '.'));
        for (auto& row : rows)
            for (char& ch : row) ch = " ..11123"[random() % 8];
        const BoardState state = DrawnBoard(rows, kRules);
        auto freeSlot = [&](int i, int j) { return rows[j][i] == '.'; };
        auto valueAt = [&](int i, int j) -> std::optional<int> {
            return rows[j][i] >= '1' ? std::optional<int>(rows[j][i] - '0') : std::nullopt;
        };
        for (int k = 0; k < 20; ++k) {
            const Coords a{static_cast<int>(random() % width), static_cast<int>(random() % height)};
            const Coords b{static_cast<int>(random() % width), static_cast<int>(random() % height)};
            if (state.Value(a) == 0 || !state.Free(b)) continue;
            const std::vector<Coords> expected = BoardSearch::FindShortcut(width, height, freeSlot, a, b);
            const BoardPath path = state.FindPath(a, b);
            EXPECT_EQ(std::vector<Coords>(path.begin(), path.end()), expected) << "round " << round;
            const Grid<uint8_t> reach = BoardSearch::Reach(width, height, freeSlot, a);
            Grid<uint8_t> used(width, height, 0);
            std::vector<Coords> group = BoardSearch::IdenticCells(width, height, valueAt, a.i, a.j, state.Value(a), used);
            const BoardMask reachMask = state.Reach(a), groupMask = state.GroupAt(a);
            EXPECT_EQ(groupMask.count(), group.size());
            for (Coords c : group) EXPECT_TRUE(groupMask[BoardIndex(c)]);
            for (int i = 0; i < width; ++i)
                for (int j = 0; j < height; ++j) EXPECT_EQ(reachMask[BoardIndex({i, j})], reach(i, j) != 0);
        }
    }
}

struct ArrivalCase {
    const char* name;
    Rows before;
    Coords at;
    Rows after;
    std::vector<int32_t> made;  // the value each merge of the chain left, 0 for a burst
    int32_t score, coins;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class BoardStateArrival : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(BoardStateArrival, MergesTheGroupIntoTheArrivedCell) {
    const ArrivalCase& c = GetParam();
    BoardState state = DrawnBoard(c.before, kRules);
    const MergeChain chain = state.Arrive(c.at);
    EXPECT_EQ(Drawing(state), c.after);
    std::vector<int32_t> made;
    for (const MergeStep& step : chain.steps) made.push_back(step.made);
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(state.Score(), c.score);
    EXPECT_EQ(state.CoinsEarned(), c.coins);
    int cells = 0;
    for (const std::string& row : Drawing(state))
        for (char ch : row) cells += ch >= '1';
    EXPECT_EQ(state.CellCount(), cells);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardStateArrival,
    ::testing::Values(
        ArrivalCase{"ThreeDoNotMerge", {"222.", "...."}, {0, 0}, {"222.", "...."}, {}, 0, 0},
        ArrivalCase{"FourMergeIntoTheArrivedCell", {"2222", "...."}, {1, 0}, {".3..", "...."}, {3}, 2, 1},
        ArrivalCase{"SixPayThreeCoins", {"222", "222"}, {0, 0}, {"3..", "..."}, {3}, 2, 3},
        ArrivalCase{"TheTopValueBursts", {"7777", "...."}, {2, 0}, {"....", "...."}, {0}, 14, 1},
        ArrivalCase{"NoGroupThroughAGapOrAnotherValue", {"22 2", "2.3."}, {0, 0}, {"22 2", "2.3."}, {}, 0, 0},
        ArrivalCase{"DiagonalsFollowTheRowParity", {"22..", ".22."}, {0, 0}, {"3...", "...."}, {3}, 2, 1},
        ArrivalCase{"OddRowLeansLeft", {"..22", ".22."}, {2, 0}, {"..3.", "...."}, {3}, 2, 1},
        ArrivalCase{"AChainOnTheSameSlot", {"2222", ".333"}, {3, 0}, {"...4", "...."}, {3, 4}, 5, 2},
        ArrivalCase{"AChainUpToABurst", {"6666.", "7777."}, {3, 0}, {".....", "....."}, {7, 0}, 20, 3}),
    [](const auto& info) { return info.param.name; });

TEST(BoardStateArrival, AMergeAboveTheSpawnRangeWidensItOneStep) {
    BoardState state = DrawnBoard({"3333", "...."}, kRules);
    ASSERT_EQ(state.SpawnRange(), 2);
    state.Arrive({0, 0});
    EXPECT_EQ(state.SpawnRange(), 3);
}

TEST(BoardStateCells, AValueAboveTheSpawnRangeWidensItByOneStepOnly) {
    // The values are 1 to 7; the range is a count of the lowest of them.
    ASSERT_EQ(kRules.values, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    struct Case {
        int32_t range, value, expected;
    };
    for (const Case& c : {Case{2, 7, 3},   // the highest value, far above: one step
                          Case{2, 4, 3},   // just above values[2]
                          Case{2, 3, 2},   // equal to values[2]
                          Case{2, 2, 2},   // inside the range
                          Case{2, 8, 2},   // above the last entry
                          Case{0, 2, 1},
                          Case{5, 7, 6},
                          Case{6, 7, 6}}) {  // values[6] is the last entry itself
        BoardState state = DrawnBoard({"...."}, kRules);
        state.SpawnRange(c.range);
        state.SetCell({0, 0}, c.value);
        EXPECT_EQ(state.SpawnRange(), c.expected) << "range " << c.range << ", value " << c.value;
    }
}

TEST(BoardStateBatch, PlacesOnDrawnFreeSlotsUntilTheBoardIsFullThenDrawsAFreshQueue) {
    BoardState state = DrawnBoard({"1.2", "2.1"}, kRules);
    const int32_t queue[] = {3, 3, 3};
    state.SetQueue(queue, 3);
    // (0, 0) is taken and drawn again; (1, 1) and (1, 0) are free; three floats draw the new queue.
    ScriptedDraws draws({0, 0, 1, 1, 1, 0}, {0, 10, 16});
    const BatchOutcome batch = state.PlaceBatch(draws);
    ASSERT_EQ(batch.placed.size(), 2u);
    EXPECT_EQ(batch.placed[0].at, Coords(1, 1));
    EXPECT_EQ(batch.placed[1].at, Coords(1, 0));
    EXPECT_EQ(batch.unplaced, 1);
    EXPECT_TRUE(batch.full);
    EXPECT_EQ(Drawing(state), (Rows{"132", "231"}));
    ASSERT_EQ(state.QueueSize(), 3);
    // The range of two values: a draw up to the first weight (10) takes 1, above it 2.
    EXPECT_EQ(state.Queued(0), 1);
    EXPECT_EQ(state.Queued(1), 1);
    EXPECT_EQ(state.Queued(2), 2);
    EXPECT_TRUE(draws.Used());
}

TEST(BoardStateBatch, APlacedCellMergesBeforeTheNextLands) {
    BoardState state = DrawnBoard({"111.", "...."}, kRules, 2);
    const int32_t queue[] = {1, 1};
    state.SetQueue(queue, 2);
    // The first lands on (3, 0) and merges there; the second draws (3, 0) again, now taken by the
    // merge's 2, then lands on (0, 0), which the merge has freed.
    ScriptedDraws draws({3, 0, 3, 0, 0, 0}, {0, 0});
    const BatchOutcome batch = state.PlaceBatch(draws);
    ASSERT_EQ(batch.placed.size(), 2u);
    EXPECT_TRUE(batch.placed[0].chain.Merged());
    EXPECT_FALSE(batch.placed[1].chain.Merged());
    EXPECT_EQ(Drawing(state), (Rows{"1..2", "...."}));
    EXPECT_FALSE(batch.full);
    EXPECT_TRUE(draws.Used());
}

TEST(BoardStateQueue, TheWeightedPickTakesTheLowerEntryOnABoundary) {
    const BoardRules rules{{1, 2, 3}, {1, 1, 2}, 4, 3};
    BoardState state = DrawnBoard({"..."}, rules, 5);
    state.SpawnRange(3);
    ScriptedDraws draws({}, {0, 1, 1.5f, 2, 2.5f});
    state.DrawQueue(draws);
    const int32_t expected[] = {1, 1, 2, 2, 3};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(state.Queued(k), expected[k]) << k;
}

TEST(BoardStateMove, ARefusedMoveChangesNothing) {
    const Rows rows{" 1  ", " 22 ", " .  "};
    BoardState state = DrawnBoard(rows, kRules);
    ScriptedDraws none({});
    const BoardState before = state;
    for (auto [from, to] : {std::pair{Coords{1, 0}, Coords{1, 2}}, {Coords{0, 0}, Coords{1, 2}}, {Coords{1, 0}, Coords{1, 1}}})
        EXPECT_FALSE(state.Move(from, to, none).Made());
    EXPECT_TRUE(state == before);
}

TEST(BoardStateMove, AMoveWithoutAMergeBringsTheBatchAndOneWithAMergeDoesNot) {
    BoardState state = DrawnBoard({"222..", ".....", "....2"}, kRules, 1);
    const int32_t queue[] = {1};
    state.SetQueue(queue, 1);
    ScriptedDraws batchDraws({0, 2}, {0});
    const MoveOutcome plain = state.Move({4, 2}, {4, 1}, batchDraws);
    EXPECT_TRUE(plain.BroughtBatch());
    EXPECT_EQ(plain.batch.placed.size(), 1u);
    EXPECT_EQ(state.Value({0, 2}), 1);
    ScriptedDraws none({});
    const MoveOutcome merging = state.Move({4, 1}, {3, 0}, none);
    EXPECT_TRUE(merging.Made());
    EXPECT_TRUE(merging.chain.Merged());
    EXPECT_FALSE(merging.BroughtBatch());
    EXPECT_EQ(state.Value({3, 0}), 3);
}

TEST(BoardStateHammer, StrikesDrawnCellsButNeverTheLastOne) {
    BoardState state = DrawnBoard({"1.3"}, kRules);
    ScriptedDraws draws({1, 0, 2, 0, 0, 0});  // (1, 0) is empty and drawn again
    const Strikes strikes = state.Hammer(3, draws);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0], Coords(2, 0));
    EXPECT_EQ(Drawing(state), (Rows{"1.."}));
    EXPECT_TRUE(state.Hammer(1, draws).empty());
}

TEST(BoardStateSecondChance, ClearsACentreOffTheEdgeWithItsSixNeighbours) {
    BoardState state = DrawnBoard({"1212", "2121", "1212", "2121"}, kRules);
    ASSERT_TRUE(state.Full());
    // Every position off the edge has six slots around: (1, 1), (1, 2), (2, 1), (2, 2), column by
    // column; the second is drawn.
    ScriptedDraws draws({1}, {0, 0, 0});
    const SmallList<Coords, 7> area = state.SecondChance(draws);
    ASSERT_EQ(area.size(), 7u);
    EXPECT_EQ(area[0], Coords(1, 2));
    EXPECT_EQ(state.CellCount(), 16 - 7);
    EXPECT_EQ(state.QueueSize(), 3);
    EXPECT_TRUE(draws.Used());
}

// Random games on the model: after every move the counts agree with the board, cells stand only on
// slots, the score only rises and the queue is always one batch.
TEST(BoardStateGame, RandomGamesKeepTheBoardWhole) {
    SplitMixDraws draws(11);
    const Rows layout{"  .....  ", " ...... ", " ....... ", "........", " ....... ", " ...... ", "  .....  "};
    for (int game = 0; game < 30; ++game) {
        BoardState state = DrawnBoard(layout, kRules);
        state.DrawQueue(draws);
        state.PlaceBatch(draws);
        int32_t score = 0;
        for (int moves = 0; !state.Full() && moves < 5000; ++moves) {
            std::vector<Coords> cells, free;
            for (int i = 0; i < state.Width(); ++i)
                for (int j = 0; j < state.Height(); ++j) {
                    if (state.Value({i, j})) cells.push_back({i, j});
                    else if (state.HasSlot({i, j})) free.push_back({i, j});
                }
            const Coords from = cells[draws.Int(0, static_cast<int>(cells.size()))];
            const Coords to = free[draws.Int(0, static_cast<int>(free.size()))];
            state.Move(from, to, draws);
            int counted = 0;
            for (int i = 0; i < state.Width(); ++i)
                for (int j = 0; j < state.Height(); ++j) {
                    counted += state.Value({i, j}) != 0;
                    if (state.Value({i, j})) {
                        ASSERT_TRUE(state.HasSlot({i, j}));
                    }
                }
            ASSERT_EQ(state.CellCount(), counted);
            ASSERT_GE(state.Score(), score);
            ASSERT_EQ(state.QueueSize(), state.BatchSize());
            score = state.Score();
        }
        EXPECT_TRUE(state.Full());
    }
}

}  // namespace
}  // namespace tessellon
