// The coach on drawn boards (rows j from 0 up; even rows shifted half a column to the right): the
// clearly best move at a small budget, with its line why; the same answer for the same board and
// seed; no advice without a legal move.
#include "solver/coach.h"

#include <gtest/gtest.h>

#include "rules/split_mix_draws.h"
#include "solver/greedy_policy.h"
#include "solver/random_policy.h"
#include "support/drawn_board.h"

namespace tessellon {
namespace {

using testing::DrawnBoard;

const BoardRules kRules;

BoardState WithQueue(BoardState board, std::initializer_list<int32_t> queue) {
    const std::vector<int32_t> values(queue);
    board.SetQueue(values.data(), static_cast<int>(values.size()));
    return board;
}

Coach::Reason Merges(int32_t cells, int32_t value, int32_t made) {
    return {Coach::Reason::Kind::Merges, cells, value, made, 0, std::nullopt};
}

Coach::Reason Bursts(int32_t cells, int32_t value) { return {Coach::Reason::Kind::Bursts, cells, value, 0, 0, std::nullopt}; }

struct BestMoveCase {
    const char* name;
    std::vector<std::string> rows;
    std::optional<BoardMove> only;  // the one best move, where there is only one
    Coach::Reason why;
};

void PrintTo(const BestMoveCase& c, std::ostream* os) { *os << c.name; }

class CoachBestMove : public ::testing::TestWithParam<BestMoveCase> {};

TEST_P(CoachBestMove, FindsItAtASmallBudget) {
    const BestMoveCase& c = GetParam();
    // A queue that merges with nothing on these boards: the batch rescues no move.
    const BoardState board = WithQueue(DrawnBoard(c.rows, kRules), {6, 4, 6});
    const std::optional<Coach::Advice> advice = Coach(2).Advise(board);
    ASSERT_TRUE(advice);
    if (c.only) {
        EXPECT_EQ(advice->move, *c.only);
    }
    EXPECT_EQ(advice->reason, c.why);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, CoachBestMove,
    ::testing::Values(
        // Three 7s and a fourth far away: bringing it next to them bursts the group.
        BestMoveCase{"BurstsTheTopValue", {"777..", ".....", "....7"}, std::nullopt, Bursts(4, 7)},
        // Three free slots and a batch of three: every move but the merge fills the board. Only
        // the 1 at (3, 1) can leave its place, through (2, 1), to join the three at (1, 2).
        BestMoveCase{"TheOnlyMoveThatDoesNotLose",
                     {"1234", "56.1", "1..2", "1135"},
                     BoardMove{{3, 1}, {1, 2}},
                     Merges(4, 1, 2)}),
    [](const auto& info) { return info.param.name; });

// The only 2 that can join the three at the top sits in a pocket: it leaves by the corridor up the
// left side (three or four steps) to merge.
TEST(Coach, BringsACellOutOfItsPocketToMerge) {
    const BoardState board = WithQueue(DrawnBoard({"25657", ".3434", ".5656", "7..43", "62225"}, kRules), {6, 4, 6});
    const std::optional<Coach::Advice> advice = Coach(2).Advise(board);
    ASSERT_TRUE(advice);
    EXPECT_EQ(advice->move.from, Coords(0, 0));
    EXPECT_EQ(advice->reason, Merges(4, 2, 3));
}

TEST(Coach, GivesTheSameAdviceForTheSameBoardAndSeed) {
    const BoardState board =
        WithQueue(DrawnBoard({"12.3..", ".21..4", "3..1.2", "..2.1.", "1.3..2"}, kRules), {1, 1, 2});
    const std::optional<Coach::Advice> first = Coach(3, 9).Advise(board), second = Coach(3, 9).Advise(board);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->move, second->move);
    EXPECT_EQ(first->reason, second->reason);
    EXPECT_EQ(first->worth, second->worth);
}

TEST(Coach, ASearchCutIntoSlicesGivesTheSameAnswer) {
    const BoardState board =
        WithQueue(DrawnBoard({"12.3..", ".21..4", "3..1.2", "..2.1.", "1.3..2"}, kRules), {1, 1, 2});
    const Coach coach(3, 9);
    const std::optional<Coach::Advice> whole = coach.Advise(board);
    Coach::Search search(coach, board);
    int slices = 0;
    while (!search.Step(7)) ++slices;
    const std::optional<Coach::Advice> sliced = search.Result();
    ASSERT_TRUE(whole && sliced);
    EXPECT_GT(slices, 10);
    EXPECT_EQ(sliced->move, whole->move);
    EXPECT_EQ(sliced->worth, whole->worth);
}

TEST(Coach, HasNoAdviceWithoutALegalMove) {
    EXPECT_FALSE(Coach(1).Advise(DrawnBoard({"12", "21"}, kRules)));   // full
    EXPECT_FALSE(Coach(1).Advise(DrawnBoard({"..", ".."}, kRules)));   // no cell to move
    EXPECT_FALSE(Coach(1).Advise(DrawnBoard({"1 .", "   "}, kRules))); // no path to the slot
}

// Over a few seeded games on a small field, the coach outscores the greedy player, which
// outscores the random one.
TEST(Coach, PlaysBetterThanGreedyWhichPlaysBetterThanRandom) {
    const std::vector<std::string> field{"  ...  ", " ..... ", ".......", " ..... ", "  ...  "};
    auto totalScore = [&](Policy& policy) {
        SplitMixDraws draws(88172645463325252ull);
        int64_t total = 0;
        for (int game = 0; game < 6; ++game) {
            BoardState board = DrawnBoard(field, kRules);
            board.DrawQueue(draws);
            board.PlaceBatch(draws);
            for (int moves = 0; moves < 400 && !board.Full(); ++moves) {
                const std::optional<BoardMove> move = policy.Choose(board, draws);
                if (!move) break;
                board.Move(move->from, move->to, draws);
            }
            total += board.Score();
        }
        return total;
    };
    RandomPolicy random;
    GreedyPolicy greedy;
    Coach coach(1);
    const int64_t byRandom = totalScore(random), byGreedy = totalScore(greedy), byCoach = totalScore(coach);
    EXPECT_GT(byGreedy, byRandom);
    EXPECT_GT(byCoach, 2 * byGreedy) << byRandom << " " << byGreedy << " " << byCoach;
}

}  // namespace
}  // namespace tessellon
