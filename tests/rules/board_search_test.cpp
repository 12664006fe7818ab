/*
 * Checks the path, reach and group searches on boards drawn as strings. Helpers turn a drawing
 * into the size and the callbacks that BoardSearch asks for, and hand back a coordinate list or a
 * new drawing to compare. Rows are staggered: a slot in an even row touches columns i and i + 1 of
 * the rows next to it, one in an odd row columns i - 1 and i. Paths and groups are compared in
 * exact order, so the order in which neighbours are tried is part of what is tested.
 */
#include "rules/board_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessellon {
namespace {

// A hand-made board, one string per row j from 0 up, one character per column i:
// '.' an empty slot, ' ' no slot, a digit a cell of that value.
struct Board {
    std::vector<std::string> rows;
    // Taken from row 0 alone, so a board needs at least one row, and all its rows must be equally
    // long.
    int width() const { return static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
    // Column first, as in Coords, while the strings are indexed row first; at() does not check the
    // range.
    char at(int i, int j) const { return rows[j][i]; }
};

std::vector<Coords> Path(const Board& b, Coords from, Coords to) {
    // Only '.' counts as free, so the start, which holds a cell, is not a free slot itself; the
    // search has to accept it all the same.
    auto freeSlot = [&](int i, int j) { return b.at(i, j) == '.'; };
    return BoardSearch::FindShortcut(b.width(), b.height(), freeSlot, from, to);
}

struct PathCase {
    const char* name;
    Board board;
    Coords from, to;
    // Leaves out the start and ends with the target; empty means that there is no path.
    std::vector<Coords> expected;
};
// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class FindShortcutTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(FindShortcutTest, FindsTheFirstShortestPathThroughEmptySlots) {
    const PathCase& c = GetParam();
    // Ties matter: in ThroughTheStraightSlotFirst both (1,1) and (2,1) lead from (1,0) to (1,2) in
    // two steps, and the path through (1,1) must win.
    EXPECT_EQ(Path(c.board, c.from, c.to), c.expected);
}

// Row 0 holds the cell at (1,0); row 1 the two slots between; the target is (1,2).
INSTANTIATE_TEST_SUITE_P(
    Boards, FindShortcutTest,
    ::testing::Values(
        PathCase{"NeighbourIsOneStep", {{".1..", "....", "...."}}, {1, 0}, {2, 0}, {{2, 0}}},
        PathCase{"ThroughTheStraightSlotFirst", {{" 1  ", " .. ", " .  "}}, {1, 0}, {1, 2}, {{1, 1}, {1, 2}}},
        PathCase{"AroundAnOccupiedSlot", {{" 1  ", " 2. ", " .  "}}, {1, 0}, {1, 2}, {{2, 1}, {1, 2}}},
        PathCase{"BlockedWhenBothWaysAreTaken", {{" 1  ", " 22 ", " .  "}}, {1, 0}, {1, 2}, {}},
        PathCase{"EnclosedTargetIsBlocked", {{"1...", ".22.", "2.2 ", " 22."}}, {0, 0}, {1, 2}, {}},
        PathCase{"TargetEqualToStartIsNoPath", {{".1.", "..."}}, {1, 0}, {1, 0}, {}},
        PathCase{"NoPathAcrossAGap", {{"1. .", ".. .", ".. ."}}, {0, 0}, {3, 2}, {}},
        PathCase{"LongWayRound",
                 {{"1.......", "222222.2", "........"}},
                 {0, 0},
                 {0, 2},
                 {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}}}),
    [](const auto& info) { return info.param.name; });

// The slots a move from `from` can end on, as a board drawn like the input with 'o' for each.
std::vector<std::string> ReachDrawn(const Board& b, Coords from) {
    auto freeSlot = [&](int i, int j) { return b.at(i, j) == '.'; };
    const Grid<uint8_t> reach = BoardSearch::Reach(b.width(), b.height(), freeSlot, from);
    // Starting from a copy keeps unmarked characters as they were. A cell wrongly marked as
    // reachable would lose its digit to 'o' and fail the comparison.
    std::vector<std::string> drawn = b.rows;
    for (int i = 0; i < b.width(); ++i)
        for (int j = 0; j < b.height(); ++j)
            if (reach(i, j)) drawn[j][i] = 'o';
    return drawn;
}

struct ReachCase {
    const char* name;
    Board board;
    Coords from;
    std::vector<std::string> expected;
};
void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }

class ReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReachTest, MarksEveryEmptySlotAMoveCanEndOn) {
    const ReachCase& c = GetParam();
    EXPECT_EQ(ReachDrawn(c.board, c.from), c.expected);
}

// In the fourth case (1,2) and (3,3) are pockets walled off by 2s and the board's edge.
INSTANTIATE_TEST_SUITE_P(
    Boards, ReachTest,
    ::testing::Values(
        ReachCase{"EveryEmptySlotOfAnOpenBoard", {{".1.", "..."}}, {1, 0}, {"o1o", "ooo"}},
        ReachCase{"NoneWhenHemmedIn", {{" 1  ", " 22 ", " .  "}}, {1, 0}, {" 1  ", " 22 ", " .  "}},
        ReachCase{"NotAcrossAGap", {{"1. .", ".. .", ".. ."}}, {0, 0}, {"1o .", "oo .", "oo ."}},
        ReachCase{"NotIntoAWalledOffPocket", {{"1...", ".22.", "2.2 ", " 22."}}, {0, 0},
                  {"1ooo", "o22o", "2.2 ", " 22."}},
        ReachCase{"OtherCellsAreNotMarked", {{"13..", "...."}}, {0, 0}, {"13oo", "oooo"}}),
    [](const auto& info) { return info.param.name; });

std::vector<Coords> Group(const Board& b, int i, int j) {
    auto valueAt = [&](int x, int y) -> std::optional<int> {
        char ch = b.at(x, y);
        // Empty slots and gaps both give no value, so neither can join a group or link two parts
        // of one.
        return ch >= '0' && ch <= '9' ? std::optional<int>(ch - '0') : std::nullopt;
    };
    // Fresh and all zero for each call, so no cell counts as visited before the search begins.
    Grid<uint8_t> used(b.width(), b.height(), 0);
    // The start must hold a digit, since its value is worked out from the character: '2' - '0' is
    // 2.
    return BoardSearch::IdenticCells(b.width(), b.height(), valueAt, i, j, b.at(i, j) - '0', used);
}

TEST(IdenticCellsTest, GroupsEqualNeighboursInDepthFirstOrder) {
    struct Case {
        const char* name;
        Board board;
        Coords start;
        std::vector<Coords> expected;
    };
    const std::vector<Case> cases = {
        {"ThreeInARow", {{"222.", "...."}}, {0, 0}, {{0, 0}, {1, 0}, {2, 0}}},
        {"StartFirstThenNeighbourOrder", {{".22.", ".2..", "...."}}, {1, 0}, {{1, 0}, {2, 0}, {1, 1}}},
        // Row 0 is even: (1,0) touches (1,1) and (2,1) above; row 1 is odd: (1,1) touches (0,0), (0,2).
        {"DiagonalsFollowRowParity", {{"2...", ".2..", "2..."}}, {1, 1}, {{1, 1}, {0, 0}, {0, 2}}},
        {"UnequalCellSeparates", {{"232.", "...."}}, {0, 0}, {{0, 0}}},
        {"GapWithoutSlotSeparates", {{"2 2.", "    "}}, {0, 0}, {{0, 0}}},
        {"DepthFirstGoesDeepBeforeWide", {{"2222", "2..."}}, {0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}}},
    };
    // In DepthFirstGoesDeepBeforeWide, (0,0) touches both (1,0) and (0,1). The search follows row
    // 0 through to (3,0) before it comes back for (0,1), which is therefore last.
    for (const Case& c : cases) EXPECT_EQ(Group(c.board, c.start.i, c.start.j), c.expected) << c.name;
}

}  // namespace
}  // namespace tessellon
