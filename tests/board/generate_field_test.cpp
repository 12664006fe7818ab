/*
 * Checks how a layout text becomes a grid of slots and where cells and queue places are put. The
 * parsing cases flatten the grid into a coordinate list and compare it with the expected one. The
 * error cases require the exception's text to carry both the field's name and the exact fault. The
 * placement cases give a generator a field with its own start positions and compare the computed
 * points.
 */
#include "board/generate_field.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/coords.h"

namespace tessellon {
namespace {

// Lists slots column by column with rows ascending; expected lists must use the same order, as
// vectors compare element by element.
std::vector<Coords> SlotsOf(const Grid<int>& g) {
    std::vector<Coords> slots;
    for (int i = 0; i < g.width(); ++i)
        for (int j = 0; j < g.height(); ++j)
            if (g(i, j)) slots.push_back({i, j});
    return slots;
}

struct LayoutCase {
    const char* name;
    const char* text;
    // Width is the number of non-blank lines and height the length of the first one: a text line
    // is a column of the board.
    int width, height;
    std::vector<Coords> slots;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class LayoutParse : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutParse, ReadsColumnsAndRows) {
    const LayoutCase& c = GetParam();
    Grid<int> g = GenerateField::ParseLayout(c.text, "Test");
    EXPECT_EQ(g.width(), c.width);
    EXPECT_EQ(g.height(), c.height);
    EXPECT_EQ(SlotsOf(g), c.slots);
}

// The first line "0110" is column 0 with digits at rows 1 and 2, giving (0,1) and (0,2).
const std::vector<Coords> kEightSlots = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}};

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutParse,
    ::testing::Values(LayoutCase{"CrLfAndBlankLines", "0110\r\n1111\r\n\r\n0110", 3, 4, kEightSlots},
                      LayoutCase{"LfWithTrailingNewline", "0110\n1111\n0110\n", 3, 4, kEightSlots},
                      LayoutCase{"AnyNonZeroDigitIsASlot", "0970\n5111\n0120", 3, 4, kEightSlots},
                      LayoutCase{"ShortPieceLeavesRowsEmpty", "0110\n01", 2, 4, {{0, 1}, {0, 2}, {1, 1}}}),
    [](const auto& info) { return info.param.name; });

TEST(LayoutParseErrors, NamesTheFieldAndTheFault) {
    struct Bad {
        const char* text;
        const char* fault;
    };
    // Lines and characters are numbered from 1 in the messages.
    for (const Bad& bad : {Bad{"0110\n1x11", "line 2, character 2 ('x') is not a digit"},
                           Bad{"0110\n11111", "line 2 is longer than the first line"},
                           Bad{"01-0", "character 3 ('-') is not a digit"},
                           Bad{"\r\n\n", "the layout is empty"}}) {
        try {
            GenerateField::ParseLayout(bad.text, "Cross");
            ADD_FAILURE() << "accepted " << bad.text;
        } catch (const LayoutError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("\"Cross\""), std::string::npos) << message;
            EXPECT_NE(message.find(bad.fault), std::string::npos) << message;
        }
    }
}

// The positions come from the chosen field's start positions.
class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        field.startPosition = {-100, 50, 2};
        field.nextCellStartPosition = {10, 300, 0};
        // The generator keeps a pointer, so the field is declared first and outlives it.
        generator.chosen = &field;
    }
    FieldType field;
    GenerateField generator;
};

TEST_F(Placement, EvenRowsSitHalfAColumnRight) {
    const engine::Vec3 start{-100, 50, 2};
    EXPECT_EQ(generator.CellPosition(0, 0), (start + engine::Vec3{17, 0, 0}));
    EXPECT_EQ(generator.CellPosition(0, 1), (start + engine::Vec3{0, 30, 0}));
    // Column 1 adds 34 and the even row 17, together 51; two rows of 30 make 60.
    EXPECT_EQ(generator.CellPosition(1, 2), (start + engine::Vec3{51, 60, 0}));
}

TEST_F(Placement, QueuePlacesAreOneRowInSinglePrecision) {
    EXPECT_EQ(generator.NextCellPosition(0, 0), (engine::Vec3{10, 300, 0}));
    // Place 2 lies two steps of 34 / 1.3 along, divided in float to match the result exactly.
    const float step = 68 / 1.3f;
    EXPECT_EQ(generator.NextCellPosition(2, 0), (engine::Vec3{10 + step, 300, 0}));
}

}  // namespace
}  // namespace tessellon
