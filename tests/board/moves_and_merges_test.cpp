// Moves, blocked paths, merges, chains and the top value's explosion, played through taps on the
// Hexagon field (51 slots; rows j from the bottom, even rows shifted half a column right).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/group_fader.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/settings.h"
#include "flow/game_data.h"
#include "presentation/hexagon_controller.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"

namespace tessellon {
namespace {

using testing::CellList;

// Setup runs the base fixture first, then waits for the opening batch to end, so that Arrange
// replaces a board at rest.
class MovesAndMerges : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
    }
    GameController& board() { return *GameController::instance; }

    // Puts exactly these cells on the board (i, j, value) and this queue.
    void Arrange(const CellList& cells, const std::vector<int32_t>& queue = {1, 1, 1}) {
        // Arranging leaves no undo step behind; tests rely on that when they expect a depth of 0
        // after a refused move.
        testing::ArrangeBoard(board(), cells, queue);
        Settle();
    }
    // The first tap selects the cell and the second names its target. Nothing is awaited, so the
    // caller can look at the move while it runs, or settle.
    void Move(int fi, int fj, int ti, int tj) {
        Tap(fi, fj);
        Tap(ti, tj);
    }
    CellList Cells() {
        CellList cells;
        // The dump is kept in a local, because looping over a member of the temporary would leave
        // a dangling reference.
        const nlohmann::json dump = Dump();
        for (auto& c : dump["cells"]) cells.emplace_back(c[0], c[1], c[2]);
        return cells;
    }
    // 0 stands for a place without a cell, whether or not it has a slot.
    int ValueAt(int i, int j) { return board().cells()(i, j) ? board().cells()(i, j)->CellValue() : 0; }
};

TEST_F(MovesAndMerges, CellTravelsStepByStepThenABatchArrives) {
    Arrange({{2, 4, 1}});
    board().movingTime = 0.3f;
    Move(2, 4, 6, 4);  // four steps along the middle row
    EXPECT_TRUE(board().isMoving());
    EXPECT_EQ(board().UndoDepth(), 1u);
    EXPECT_EQ(ValueAt(6, 4), 1) << "the grid shows the cell at its target at once";
    // Stops just short of 4 × 0.3 = 1.2 s, the earliest time the cell can arrive.
    RunFor(1.1f);
    EXPECT_TRUE(board().isMoving()) << "four steps of 0.3 s take at least 1.2 s";
    const engine::Image* target = board().backField()(6, 4)->gameObject().GetComponent<engine::Image>();
    ASSERT_TRUE(RunUntil([&] { return target->color().a == 0; })) << "the cell arrives and covers its slot";
    EXPECT_FALSE(board().isSpawning()) << "the batch waits 0.1 s after the arrival";
    EXPECT_TRUE(board().isMoving()) << "the pause before the batch is part of the move";
    // The limit of 0.2 s leaves a margin over the 0.1 s pause and still catches a batch that comes
    // much too late.
    ASSERT_TRUE(RunUntil([&] { return board().isSpawning(); }, 0.2f));
    EXPECT_FALSE(board().isMoving());
    Settle();
    EXPECT_EQ(Dump()["cellsOnField"], 4);
    EXPECT_EQ(board().cells()(6, 4)->gameObject().anchoredPosition3D(), board().generator.CellPosition(6, 4));
}

TEST_F(MovesAndMerges, BlockedMoveShowsTheIndicationAndChangesNothing) {
    // The empty slot (2,4) is walled in by six unequal cells.
    const CellList walled = {{3, 4, 1}, {1, 4, 2}, {2, 5, 3}, {2, 3, 4}, {3, 5, 5}, {3, 3, 6}, {6, 4, 2}};
    // (2,4) is in an even row, so its diagonal neighbours are in columns 2 and 3. All six are
    // taken, and their different values keep them from forming a group.
    Arrange(walled);
    const auto before = Cells();
    Move(6, 4, 2, 4);
    engine::SceneObject* marker = engine::Scene::Find("BlockedCell");
    engine::SceneObject* line = engine::Scene::Find("BlockedLine");
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(line->activeSelf());
    // The ends are four columns apart, 4 × 34 = 136 units by the generator's spacing, so 100 is a
    // loose lower bound.
    EXPECT_GT(line->sizeDelta().y, 100) << "the line runs from the cell to the slot";
    EXPECT_EQ(board().UndoDepth(), 0u);
    Settle();
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(Dump()["cellsOnField"], 7) << "no batch after a blocked move";
}

TEST_F(MovesAndMerges, MovesAreRefusedWhileABatchOrACellIsUnderWay) {
    Arrange({{2, 4, 1}, {0, 4, 2}});
    Move(2, 4, 5, 4);
    Move(0, 4, 1, 3);  // while the first cell travels
    EXPECT_EQ(board().UndoDepth(), 1u);
    ASSERT_TRUE(RunUntil([&] { return board().isSpawning(); }));
    Move(0, 4, 1, 3);  // while the batch arrives
    EXPECT_EQ(board().UndoDepth(), 1u);
    // A refused move must not leave the cell selected, or the next tap on a slot would be taken as
    // its target.
    EXPECT_FALSE(GameController::instance->Selected()) << "the selection is cleared all the same";
    Settle();
    EXPECT_EQ(ValueAt(0, 4), 2);
}

TEST_F(MovesAndMerges, StaleSelectionDoesNothing) {
    Arrange({{2, 4, 1}});
    // Selects the cell that the next arrangement removes. The tap on (4,4) would then be the
    // move's target, yet it must neither move a cell nor bring a batch.
    Tap(2, 4);
    Arrange({{6, 6, 2}});  // the selected cell is gone
    Tap(4, 4);
    Settle();
    EXPECT_EQ(Cells(), (CellList{{6, 6, 2}}));
    EXPECT_EQ(board().UndoDepth(), 0u);
}

struct MergeCase {
    const char* name;
    CellList cells;  // the mover is at (4,0) and goes to (4,3)
    int value;
    // Coins grow with the group and the score with the value: four 2s pay 1 and 2, six 2s pay 3
    // and still 2, and four exploding 7s pay 1 and 7 × 2 = 14.
    int coins, score;
    CellList after;  // without a merge, a batch of 3 arrives as well
};
void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }

class GroupMerge : public MovesAndMerges, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(GroupMerge, PaysCoinsAtTheStartAndScoreAtTheEnd) {
    const MergeCase& c = GetParam();
    CellList cells = c.cells;
    cells.emplace_back(4, 0, c.value);
    Arrange(cells);
    Move(4, 0, 4, 3);
    Settle();
    EXPECT_EQ(GameData::coins(), c.coins);
    EXPECT_EQ(GameData::Score(), c.score);
    // Payment tells whether a merge happened, which works because each merging case pays at least
    // one coin.
    const bool merged = c.coins > 0;
    const CellList now = Cells();
    // Checks only the listed cells; where a batch follows, its three cells land on places not
    // known beforehand and enter only through the total.
    for (auto [i, j, v] : c.after) EXPECT_EQ(ValueAt(i, j), v) << i << "," << j;
    EXPECT_EQ(now.size(), c.after.size() + (merged ? 0 : 3)) << "a batch follows only a move that merged nothing";
    EXPECT_EQ(Dump()["cellsOnField"], static_cast<int>(now.size()));
    EXPECT_FALSE(board().isCombining());
}

// (4,3) sits in an odd row: its neighbours are (5,3), (3,3), (4,4), (4,2), (3,2), (3,4).
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupMerge,
    ::testing::Values(MergeCase{"ThreeDoNotMerge", {{4, 4, 2}, {5, 4, 2}}, 2, 0, 0, {{4, 3, 2}, {4, 4, 2}, {5, 4, 2}}},
                      MergeCase{"FourMergeIntoTheArrivedCell", {{3, 4, 2}, {4, 4, 2}, {5, 4, 2}}, 2, 1, 2, {{4, 3, 3}}},
                      MergeCase{"SixPayThreeCoins",
                                {{2, 4, 2}, {3, 4, 2}, {4, 4, 2}, {5, 4, 2}, {6, 4, 2}},
                                2,
                                3,
                                2,
                                {{4, 3, 3}}},
                      MergeCase{"UnequalCellSplitsTheGroup",
                                {{4, 4, 2}, {5, 4, 3}, {6, 4, 2}, {7, 4, 2}},
                                2,
                                0,
                                0,
                                {{4, 3, 2}, {4, 4, 2}, {5, 4, 3}, {6, 4, 2}, {7, 4, 2}}},
                      MergeCase{"TopValueExplodesAndScoresTwice", {{3, 4, 7}, {4, 4, 7}, {5, 4, 7}}, 7, 1, 14, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MovesAndMerges, TopValueBurstsOverTheGroupAndFlashesTheBoardForLessThanTheBurst) {
    Arrange({{3, 4, 7}, {4, 4, 7}, {5, 4, 7}, {4, 0, 7}});
    Move(4, 0, 4, 3);
    ASSERT_TRUE(RunUntil([&] { return engine::Scene::Find("Explosion") != nullptr; }, 3));
    std::vector<engine::Vec3> bursts;
    // The holder has other children besides the effects, so they are picked by name.
    for (const auto& effect : board().holder->children())
        if (effect->name() == "Explosion") bursts.push_back(effect->position());
    ASSERT_EQ(bursts.size(), 4u) << "one burst on every slot of the group";
    for (auto [i, j] : {std::pair{4, 3}, {3, 4}, {4, 4}, {5, 4}})
        EXPECT_NE(std::find(bursts.begin(), bursts.end(), board().backField()(i, j)->gameObject().position()), bursts.end())
            << i << "," << j;
    ASSERT_NE(engine::Scene::Find("BoardFlash"), nullptr);
    RunFrames(2);
    // The flash has the field's shape: a hexagon on every slot, and nothing beside them.
    const engine::SceneObject& flash = *engine::Scene::Find("BoardFlash");
    // Positions are matched with a tolerance of 0.01 since they come from different parents.
    // Finding a hexagon for each slot and then comparing the counts rules out extra ones.
    std::vector<engine::Vec3> lit;
    for (const auto& hexagon : flash.children()) lit.push_back(hexagon->position());
    size_t slots = 0;
    for (int i = 0; i < board().Width(); ++i)
        for (int j = 0; j < board().Height(); ++j)
            if (const ButtonController* slot = board().backField()(i, j)) {
                slots += 1;
                const engine::Vec3 at = slot->gameObject().position();
                EXPECT_NE(std::find_if(lit.begin(), lit.end(),
                                       [&](engine::Vec3 p) { return std::abs(p.x - at.x) < 0.01f && std::abs(p.y - at.y) < 0.01f; }),
                          lit.end())
                    << i << "," << j;
            }
    EXPECT_EQ(lit.size(), slots);
    EXPECT_EQ(flash.GetComponent<engine::Image>(), nullptr) << "no rectangle under them";
    EXPECT_GT(flash.GetComponent<engine::GroupFader>()->alpha, 0.f);
    ASSERT_TRUE(RunUntil([&] { return engine::Scene::Find("BoardFlash") == nullptr; }, 1));
    EXPECT_NE(engine::Scene::Find("Explosion"), nullptr) << "the flash ends before the burst";
    Settle();
    // The burst may outlast the board's own settling, so it gets more time before its absence is
    // checked.
    RunFor(1.5f);
    EXPECT_EQ(engine::Scene::Find("Explosion"), nullptr);
}

TEST_F(MovesAndMerges, ChainMergesWithOneComboAndBothPayments) {
    int combos = 0;
    GameData::onCombo.AddKeyed(this, [&] { ++combos; });
    // Four 2s make a 3 at (4,3), which then touches three 3s.
    Arrange({{3, 4, 2}, {4, 4, 2}, {5, 4, 2}, {3, 3, 3}, {5, 3, 3}, {6, 3, 3}, {4, 0, 2}});
    Move(4, 0, 4, 3);
    Settle();
    // The new 3 at (4,3) touches (3,3) and (5,3), and (6,3) joins through (5,3): four 3s become a
    // 4. No batch follows a merge, so it is the only cell left.
    EXPECT_EQ(Cells(), (CellList{{4, 3, 4}}));
    EXPECT_EQ(combos, 1);
    // Two merges of four cells pay one coin each, while the chain as a whole raises a single
    // combo.
    EXPECT_EQ(GameData::coins(), 2);
    EXPECT_EQ(GameData::Score(), 2 + 3) << "overlapping count-ups add up";
}

TEST_F(MovesAndMerges, ScoreAndCoinsNearTheLimitStayThere) {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    engine::Settings::SetInt("coins", kMost - 1);
    // The 14 points of the explosion would pass the limit by 9, so the score must be clamped; the
    // coins start one below it and reach it exactly.
    GameData::Score(kMost - 5);
    Arrange({{3, 4, 7}, {4, 4, 7}, {5, 4, 7}, {4, 0, 7}});
    Move(4, 0, 4, 3);
    Settle();
    EXPECT_EQ(GameData::coins(), kMost);
    EXPECT_EQ(GameData::Score(), kMost);
    EXPECT_EQ(GameData::TopScore(), kMost);
}

TEST_F(MovesAndMerges, CountUpsKeepChangesMadeWhileTheyRun) {
    engine::Settings::SetInt("coins", 100);
    Arrange({{3, 4, 2}, {4, 4, 2}, {5, 4, 2}, {4, 0, 2}});
    Move(4, 0, 4, 3);
    ASSERT_TRUE(RunUntil([&] { return board().isCombining(); }));
    RunFrames(3);  // the coin count-up is running
    // Spends coins in the middle of the count-up. If the count-up wrote absolute totals, its next
    // step would undo the purchase and end at 101 instead of 51.
    GameData::coins(GameData::coins() - 50);  // a purchase meanwhile
    // The score is counted up once combining is over, so the change below falls into that period.
    ASSERT_TRUE(RunUntil([&] { return !board().isCombining(); }));
    GameData::Score(GameData::Score() + 10);  // a change while the score counts up
    Settle();
    EXPECT_EQ(GameData::coins(), 100 + 1 - 50);
    EXPECT_EQ(GameData::Score(), 2 + 10);
}

TEST_F(MovesAndMerges, UndoSnapshotsOnlySuccessfulMoves) {
    // Here the mover at (2,4) is the one walled in, by its six neighbours, while the cell at (6,6)
    // is free to go to the slot next to it.
    Arrange({{2, 4, 1}, {3, 4, 2}, {1, 4, 3}, {2, 5, 4}, {2, 3, 5}, {3, 5, 6}, {3, 3, 1}, {6, 6, 2}});
    Move(2, 4, 7, 4);  // walled in: blocked
    Settle();
    EXPECT_EQ(Dump()["commands"], 0);
    Move(6, 6, 6, 5);
    Settle();
    EXPECT_EQ(Dump()["commands"], 1);
}

}  // namespace
}  // namespace tessellon
