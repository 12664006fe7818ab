// The keyboard cursor's steps over hand-made boards: along a row, to the nearest slot of the next
// row on even and odd rows, over gaps, and at the field's edges.
#include "board/board_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessellon {
namespace {

// One string per row j from 0 up, one character per column i: '.' a slot, ' ' none.
struct Field {
    std::vector<std::string> rows;
    // The first row's length stands for every row, so a field needs at least one row and rows of
    // equal length.
    int width() const { return static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
    // Row first, then column, and no bounds check: i and j must lie within width() and height().
    bool slotAt(int i, int j) const { return rows[j][i] == '.'; }
};

struct StepCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters and digits
    // only.
    const char* name;
    Field field;
    Coords from;
    CursorMove move;
    Coords expected;
};
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class CursorStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(CursorStepTest, GoesToTheNextSlotThatWay) {
    const StepCase& c = GetParam();
    auto slotAt = [&](int i, int j) { return c.field.slotAt(i, j); };
    EXPECT_EQ(BoardCursor::Step(c.field.width(), c.field.height(), slotAt, c.from, c.move), c.expected);
}

// Even rows (0, 2) sit half a column right of odd rows (1, 3).
const Field kOpen{{"....", "....", "....", "...."}};

// The first string is row 0, so Up raises j. From (1, 0), at 1.5 columns, slots 1 and 2 of row 1
// are equally near, and the tie keeps column 1. From (3, 0), at 3.5, a row 1 with slots 0 to 2
// gives 2 as the nearest.
INSTANTIATE_TEST_SUITE_P(
    Fields, CursorStepTest,
    ::testing::Values(
        StepCase{"RightAlongTheRow", kOpen, {1, 2}, CursorMove::Right, {2, 2}},
        StepCase{"LeftAlongTheRow", kOpen, {1, 2}, CursorMove::Left, {0, 2}},
        StepCase{"UpFromAnEvenRowKeepsTheColumn", kOpen, {1, 0}, CursorMove::Up, {1, 1}},
        StepCase{"UpFromAnOddRowKeepsTheColumn", kOpen, {1, 1}, CursorMove::Up, {1, 2}},
        StepCase{"DownFromAnOddRowKeepsTheColumn", kOpen, {2, 3}, CursorMove::Down, {2, 2}},
        StepCase{"UpFromAnEvenRowsLastSlotGoesLeft", {{"   .", "... "}}, {3, 0}, CursorMove::Up, {2, 1}},
        StepCase{"UpFromAnOddRowsFirstSlotGoesRight", {{" ...", ".   "}}, {0, 1}, CursorMove::Down, {1, 0}},
        StepCase{"StaysAtTheRightEdge", kOpen, {3, 1}, CursorMove::Right, {3, 1}},
        StepCase{"StaysAtTheLeftEdge", kOpen, {0, 0}, CursorMove::Left, {0, 0}},
        StepCase{"StaysAtTheTopRow", kOpen, {2, 3}, CursorMove::Up, {2, 3}},
        StepCase{"StaysAtTheBottomRow", kOpen, {2, 0}, CursorMove::Down, {2, 0}},
        StepCase{"JumpsAGapInTheRow", {{".  .", "...."}}, {0, 0}, CursorMove::Right, {3, 0}},
        StepCase{"SkipsARowWithoutSlots", {{"..", "  ", ".."}}, {0, 0}, CursorMove::Up, {0, 2}},
        StepCase{"ToTheNearestWhenTheColumnHasNone", {{"....", ".   "}}, {3, 0}, CursorMove::Up, {0, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(CursorMiddle, IsTheSlotNearestTheFieldsMiddle) {
    const Field square{{"...", "...", "..."}};
    auto slotAt = [&](int i, int j) { return square.slotAt(i, j); };
    EXPECT_EQ(BoardCursor::Middle(square.width(), square.height(), slotAt), Coords(1, 1));
    // The middle slot itself is missing here, and the result has to be a slot that exists: (2, 1),
    // not its counterpart (0, 1) across the hole.
    const Field hole{{"...", ". .", "..."}};
    auto besideTheHole = [&](int i, int j) { return hole.slotAt(i, j); };
    EXPECT_EQ(BoardCursor::Middle(hole.width(), hole.height(), besideTheHole), Coords(2, 1));
    const Field none{{"  ", "  "}};
    auto noSlot = [&](int i, int j) { return none.slotAt(i, j); };
    // Without a single slot the answer is (-1, -1), which must not be used as an index into the
    // board.
    EXPECT_EQ(BoardCursor::Middle(none.width(), none.height(), noSlot), Coords(-1, -1));
}

}  // namespace
}  // namespace tessellon
