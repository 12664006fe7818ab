// The shipped fields and the tutorial's first games: every shape has a layout the catalog accepts,
// with the slots the first move and the second chance need, and a tutorial record whose first move
// (the cell on (1, 1) to the empty slot (1, 4)) completes a group that merges.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/generate_field.h"
#include "board/pool.h"
#include "engine/resources.h"
#include "flow/field_type.h"
#include "flow/game_config.h"
#include "rules/board_search.h"
#include "rules/coords.h"
#include "rules/grid.h"
#include "rules/hex_neighbours.h"
#include "scene/field_catalog.h"

namespace tessellon {
namespace {

// Shapes are numbered from 0, so enumLength is their count and the test ranges below run from 0 to
// kShapes - 1.
constexpr int kShapes = static_cast<int>(Shape::enumLength);
constexpr int kMinSlots = 35;
constexpr int kMaxBatch = 5;
// The smallest group of connected equal cells that merges; three stay on the board.
constexpr int kGroupToMerge = 4;
// The cell of the first move has to be below this value.
constexpr int kTopValue = 7;
const Coords kFirstFrom{1, 1};
const Coords kFirstTo{1, 4};

std::string NameOf(int shape) { return ToString(static_cast<Shape>(shape)); }

std::string ShapeParamName(const ::testing::TestParamInfo<int>& info) { return NameOf(info.param); }

std::string At(Coords c) { return "(" + std::to_string(c.i) + ", " + std::to_string(c.j) + ")"; }

// The catalog as the game loads it; empty when it refuses a layout (the test of the whole catalog
// shows why), so the checks of one layout still run on the text alone.
const Field& Catalog() {
    // Loaded once for all tests. After a LayoutError the field list is empty, so Batch() gives
    // nullopt and only the tests that need a batch size fail over it.
    static const Field fields = [] {
        try {
            return FieldCatalog::Load();
        } catch (const LayoutError&) {
            return Field{};
        }
    }();
    return fields;
}

std::optional<int> BatchOf(Shape shape) {
    for (const FieldType& field : Catalog().fields)
        if (field.shape == shape) return field.cellsToSpawn;
    return std::nullopt;
}

// Inside() has to come first: callers pass places beyond the edge, and these must count as no slot
// instead of being looked up in the grid.
bool IsSlot(const Grid<int>& layout, Coords c) { return layout.Inside(c.i, c.j) && layout(c.i, c.j) != 0; }

// Collects the slots whose six neighbours are all slots too. A full block of 3 by 3 has exactly
// one, at (1, 1).
std::vector<Coords> SecondChanceCentres(const Grid<int>& layout) {
    std::vector<Coords> centres;
    // Edge places always lack a neighbour, so they are left out. With a width of 2 the range is 1
    // to 0 and nothing is tried.
    for (int i = 1; i <= layout.width() - 2; ++i)
        for (int j = 1; j <= layout.height() - 2; ++j) {
            if (!layout(i, j)) continue;
            bool allSlots = true;
            // AllNeighbourPlaces does not look at the layout, so IsSlot decides about each place.
            for (Coords n : AllNeighbourPlaces(i, j)) allSlots = allSlots && IsSlot(layout, n);
            if (allSlots) centres.push_back({i, j});
        }
    return centres;
}

// The slots reached from the first slot through neighbouring slots.
int ReachableSlots(const Grid<int>& layout) {
    Grid<uint8_t> seen(layout.width(), layout.height(), 0);
    std::vector<Coords> stack;
    // Both loops stop as soon as the stack holds a slot, so the search has a single start.
    for (int i = 0; i < layout.width() && stack.empty(); ++i)
        for (int j = 0; j < layout.height() && stack.empty(); ++j)
            if (layout(i, j)) stack.push_back({i, j});
    // A layout without slots has nothing to start from, and stack[0] below would not exist.
    if (stack.empty()) return 0;
    seen(stack[0].i, stack[0].j) = 1;
    int count = 0;
    while (!stack.empty()) {
        const Coords c = stack.back();
        stack.pop_back();
        ++count;
        for (Coords n : NeighboursInside(c.i, c.j, layout.width(), layout.height()))
            if (layout(n.i, n.j) && !seen(n.i, n.j)) {
                // Marked when pushed, not when popped: a slot next to two visited ones would
                // otherwise be pushed twice and counted twice.
                seen(n.i, n.j) = 1;
                stack.push_back(n);
            }
    }
    return count;
}

// One shipped layout, by the shape the test runs for.
class ShippedField : public ::testing::TestWithParam<int> {
protected:
    // Reads the layout from its own text and not from the catalog, so one refused field does not
    // stop the checks of the others. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        name_ = NameOf(GetParam());
        const std::optional<std::string> text = engine::Resources::ReadText("fields/" + name_ + ".txt");
        ASSERT_TRUE(text) << "no layout for " << name_;
        layout_ = GenerateField::ParseLayout(*text, name_);
        slots_ = GenerateField::CountSlots(layout_);
    }

    // The batch size the catalog gives the shape; nullopt when the catalog does not offer it.
    std::optional<int> Batch() const { return BatchOf(static_cast<Shape>(GetParam())); }

    std::string name_;
    Grid<int> layout_;
    int slots_ = 0;
};

TEST(ShippedFields, TheCatalogAcceptsALayoutForEveryShapeInShapeOrder) {
    Field fields;
    ASSERT_NO_THROW(fields = FieldCatalog::Load());
    // An ASSERT, because the loop below indexes the list up to kShapes.
    ASSERT_EQ(static_cast<int>(fields.fields.size()), kShapes);
    for (int k = 0; k < kShapes; ++k) EXPECT_EQ(fields.fields[k].shape, static_cast<Shape>(k)) << "place " << k;
}

TEST(ShippedFields, EachHasARealNameOfItsOwn) {
    const Field fields = FieldCatalog::Load();
    std::set<std::string> names;
    for (const FieldType& field : fields.fields) {
        EXPECT_EQ(field.name.find("Custom"), std::string::npos) << field.name;
        EXPECT_FALSE(field.name.empty());
        // insert() reports false in second when the name is already in the set, which shows a
        // duplicate.
        EXPECT_TRUE(names.insert(field.name).second) << field.name << " twice";
    }
}

TEST_P(ShippedField, FitsTheLargestBoard) {
    EXPECT_LE(layout_.width(), GameConfig::maxWidth);
    EXPECT_LE(layout_.height(), GameConfig::maxHeight);
}

TEST_P(ShippedField, HasTheSlotsOfTheFirstMove) {
    EXPECT_TRUE(IsSlot(layout_, kFirstFrom)) << "no slot at " << At(kFirstFrom);
    EXPECT_TRUE(IsSlot(layout_, kFirstTo)) << "no slot at " << At(kFirstTo);
}

TEST_P(ShippedField, HasACentreForTheSecondChance) { EXPECT_FALSE(SecondChanceCentres(layout_).empty()); }

TEST_P(ShippedField, LeavesThePoolRoomForTwoBatches) {
    const std::optional<int> batch = Batch();
    // Has to stop the test here, since the lines below dereference batch.
    ASSERT_TRUE(batch) << name_ << " is not in the catalog";
    EXPECT_GE(*batch, 1);
    EXPECT_LE(*batch, kMaxBatch);
    // The pool has to cover a full board and two batches on top: 40 slots with batches of 3 need
    // 40 + 2 * 3 = 46 cells.
    EXPECT_LE(slots_ + 2 * *batch, Pool::Size());
}

// The flood starts from one slot, so a count below slots_ means that some slots lie on an island
// of their own.
TEST_P(ShippedField, HasEverySlotReachableFromEveryOther) { EXPECT_EQ(ReachableSlots(layout_), slots_); }

TEST_P(ShippedField, HasRoomEnoughToPlay) { EXPECT_GE(slots_, kMinSlots); }

// Range() leaves out its end, so the last parameter is kShapes - 1. ShapeParamName puts the
// shape's name into the test's name, which tells at once which field failed.
INSTANTIATE_TEST_SUITE_P(Shapes, ShippedField, ::testing::Range(0, kShapes), ShapeParamName);

// The tutorial's saved games, as shipped.
const std::string& TutorialText() {
    // A file that cannot be read becomes an empty text, which the first test of the tutorial
    // refuses.
    static const std::string text = engine::Resources::ReadText("tutorial.txt").value_or("");
    return text;
}

const nlohmann::json& Tutorial() {
    // The last argument turns exceptions off: broken JSON gives a discarded value that is not an
    // object, so users check is_object() before they look inside.
    static const nlohmann::json top = nlohmann::json::parse(TutorialText(), nullptr, false);
    return top;
}

TEST(TutorialGames, AreOneJsonLineWithARecordForEveryShapeAndNoOther) {
    const std::string& text = TutorialText();
    ASSERT_FALSE(text.empty());
    // Line breaks may close the text, but nothing else may follow the first of them.
    const size_t newline = text.find_first_of("\r\n");
    EXPECT_TRUE(newline == std::string::npos || text.find_first_not_of("\r\n", newline) == std::string::npos)
        << "more than one line";
    ASSERT_TRUE(Tutorial().is_object());
    std::set<std::string> names;
    // This loop finds records without a shape, the one after it shapes without a record; only both
    // together make the two sets equal.
    for (const auto& member : Tutorial().items()) {
        Shape shape;
        EXPECT_TRUE(ShapeFromName(member.key(), shape)) << "a record for no shape: " << member.key();
        names.insert(member.key());
    }
    for (int k = 0; k < kShapes; ++k) EXPECT_EQ(names.count(NameOf(k)), 1u) << "no record for " << NameOf(k);
}

// One shape's tutorial record on its shipped layout.
class TutorialRecord : public ShippedField {
protected:
    void SetUp() override {
        // Has to run first: it sets name_, which picks the record, and layout_, which gives the
        // grid of cells its size.
        ShippedField::SetUp();
        ASSERT_TRUE(Tutorial().is_object());
        ASSERT_TRUE(Tutorial().contains(name_)) << "no record for " << name_;
        record_ = Tutorial().at(name_);
        ASSERT_TRUE(record_.is_object());
        ASSERT_TRUE(record_.contains("cells") && record_.at("cells").is_array());
        ASSERT_TRUE(record_.contains("next") && record_.at("next").is_array());
        // As large as the layout, so one pair of coordinates fits both; an unset value means that
        // no cell lies there.
        cells_ = Grid<std::optional<int>>(layout_.width(), layout_.height());
        for (const nlohmann::json& cell : record_.at("cells")) {
            ASSERT_TRUE(cell.is_object());
            const Coords c{cell.at("i").get<int32_t>(), cell.at("j").get<int32_t>()};
            // listed_ keeps each entry in file order, even one off the board or on a taken place,
            // so that the tests can report it. cells_ holds only what fits, and a later entry
            // replaces an earlier one.
            listed_.emplace_back(c, cell.at("v").get<int>());
            if (cells_.Inside(c.i, c.j)) cells_(c.i, c.j) = listed_.back().second;
        }
    }

    // IsSlot() also guards the lookup in cells_: a place off the board ends the test before the
    // grid is read.
    bool FreeSlot(int i, int j) const { return IsSlot(layout_, {i, j}) && !cells_(i, j); }

    // The equal cells connected to c on the given board.
    static std::vector<Coords> GroupAt(const Grid<std::optional<int>>& board, Coords c) {
        auto valueAt = [&board](int i, int j) { return board(i, j); };
        // A fresh grid for each call, so one search leaves no marks for the next. There must be a
        // cell at c, because its value is dereferenced to start the search.
        Grid<uint8_t> used(board.width(), board.height(), 0);
        return BoardSearch::IdenticCells(board.width(), board.height(), valueAt, c.i, c.j, *board(c.i, c.j), used);
    }

    nlohmann::json record_;
    std::vector<std::pair<Coords, int>> listed_;
    Grid<std::optional<int>> cells_;
};

TEST_P(TutorialRecord, StartsFromNothingWon) {
    for (const char* number : {"score", "topScore", "undo", "hummer"}) {
        ASSERT_TRUE(record_.contains(number)) << number;
        EXPECT_TRUE(record_.at(number) == 0) << number << " is " << record_.at(number).dump();
    }
}

TEST_P(TutorialRecord, PutsAHandfulOfSmallCellsOnDistinctSlotsInReadingOrder) {
    EXPECT_GE(listed_.size(), 8u);
    EXPECT_LE(listed_.size(), 14u);
    std::set<std::pair<int, int>> taken;
    for (size_t k = 0; k < listed_.size(); ++k) {
        // Works on listed_ and not on cells_, where an entry off the board or a second one on the
        // same place would no longer show.
        const auto& [c, v] = listed_[k];
        EXPECT_TRUE(IsSlot(layout_, c)) << "a cell off the slots at " << At(c);
        EXPECT_TRUE(taken.insert({c.i, c.j}).second) << "two cells at " << At(c);
        EXPECT_GE(v, 1) << At(c);
        EXPECT_LE(v, 3) << At(c);
        if (k > 0) {
            const Coords before = listed_[k - 1].first;
            // Reading order is by i, then by j, strictly rising: (1, 4) may be followed by (2, 0)
            // but not by (1, 3).
            EXPECT_TRUE(before.i < c.i || (before.i == c.i && before.j < c.j)) << At(before) << " before " << At(c);
        }
    }
}

TEST_P(TutorialRecord, LeavesAWayOfEmptySlotsForTheFirstMove) {
    ASSERT_TRUE(cells_(kFirstFrom.i, kFirstFrom.j)) << "no cell at " << At(kFirstFrom);
    ASSERT_TRUE(FreeSlot(kFirstTo.i, kFirstTo.j)) << At(kFirstTo) << " is not an empty slot";
    // Only empty slots can be walked, the same condition that the steps of the path are checked
    // against below.
    auto freeSlot = [this](int i, int j) { return FreeSlot(i, j); };
    const std::vector<Coords> path =
        BoardSearch::FindShortcut(layout_.width(), layout_.height(), freeSlot, kFirstFrom, kFirstTo);
    ASSERT_FALSE(path.empty()) << "no way from " << At(kFirstFrom) << " to " << At(kFirstTo);
    EXPECT_EQ(path.back(), kFirstTo);
    // The start holds a cell and is not free, so this also requires the path to leave it out and
    // begin with the first step.
    for (Coords step : path) EXPECT_TRUE(FreeSlot(step.i, step.j)) << "the way passes " << At(step);
}

TEST_P(TutorialRecord, HasNoGroupThatWouldMergeBeforeTheFirstMove) {
    for (const auto& [c, v] : listed_) {
        // Skips entries off the board, for which GroupAt would have no value to read.
        if (!cells_.Inside(c.i, c.j) || !cells_(c.i, c.j)) continue;
        EXPECT_LT(static_cast<int>(GroupAt(cells_, c).size()), kGroupToMerge) << "a group at " << At(c);
    }
}

TEST_P(TutorialRecord, FirstMoveCompletesAGroupThatMerges) {
    ASSERT_TRUE(cells_(kFirstFrom.i, kFirstFrom.j)) << "no cell at " << At(kFirstFrom);
    // Plays the move on a copy. The value has to be copied before the start is cleared, or the
    // target would receive an empty place and the dereference below would have no value.
    Grid<std::optional<int>> after = cells_;
    after(kFirstTo.i, kFirstTo.j) = after(kFirstFrom.i, kFirstFrom.j);
    after(kFirstFrom.i, kFirstFrom.j).reset();
    EXPECT_LT(*after(kFirstTo.i, kFirstTo.j), kTopValue);
    // The moved cell counts itself, so at least three equal cells have to connect to it at the
    // target. The test before this one shows that no such group existed earlier.
    EXPECT_GE(static_cast<int>(GroupAt(after, kFirstTo).size()), kGroupToMerge);
}

TEST_P(TutorialRecord, QueuesOneBatchOfOnesAndTwos) {
    const std::optional<int> batch = Batch();
    ASSERT_TRUE(batch) << name_ << " is not in the catalog";
    const nlohmann::json& next = record_.at("next");
    // The queue has to be exactly one batch, as large as the catalog sets it for this shape.
    EXPECT_EQ(static_cast<int>(next.size()), *batch);
    for (const nlohmann::json& value : next) {
        // The type is checked first, since get<int>() throws on a text and would cut off a
        // fraction without a word.
        ASSERT_TRUE(value.is_number_integer()) << value.dump();
        EXPECT_GE(value.get<int>(), 1);
        EXPECT_LE(value.get<int>(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialRecord, ::testing::Range(0, kShapes), ShapeParamName);

TEST(FieldLayoutRefusal, NamesTheFieldWithoutASecondChanceCentreOrWithSeparateIslands) {
    struct Case {
        const char* what;
        const char* layout;
        const char* fault;
    };
    // Two columns leave no inner place, and the frame's inner places are all empty, so neither has
    // a centre. The last two do have one in a full block, so only the split is left to refuse: a
    // flood from the first slot reaches 12 of 24 slots, and 12 of 13.
    const std::vector<Case> cases = {
        {"two columns", "111111\n111111\n", "second chance"},
        {"a frame one slot wide", "11111\n10001\n10001\n10001\n11111\n", "second chance"},
        {"two blocks with a column between", "1111\n1111\n1111\n0000\n1111\n1111\n1111\n", "not connected"},
        {"a lone slot off a block", "1111\n1111\n1111\n0000\n0001\n", "not connected"},
    };
    for (const Case& c : cases) {
        FieldType field;
        field.shape = Shape::CustomField_4;
        field.cellsToSpawn = 3;
        field.field = c.layout;
        try {
            // Has to throw: the failure after it is reached only when the layout is accepted. The
            // message must name both the field and the reason, so that a refused layout can be
            // found and mended.
            FieldCatalog::Validate(field);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const LayoutError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("CustomField_4"), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << c.what << ": " << message;
        }
    }
}

}  // namespace
}  // namespace tessellon
