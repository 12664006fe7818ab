// The selection in the running game: the ring on the selected cell and the marks on the slots its
// move can reach, kept until the cell moves, another is selected or the board comes to rest.
#include <gtest/gtest.h>

#include <vector>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/image.h"
#include "engine/scene_object.h"
#include "presentation/hexagon_controller.h"
#include "support/game_fixture.h"

namespace tessellon {
namespace {

class Selection : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
    }

    GameController& Board() { return *GameController::instance; }

    std::vector<HexagonController*> CellsOnBoard() {
        std::vector<HexagonController*> found;
        for (int i = 0; i < Board().Width(); ++i)
            for (int j = 0; j < Board().Height(); ++j)
                if (Board().cells()(i, j)) found.push_back(Board().cells()(i, j));
        return found;
    }

    // Every slot's mark agrees with the path search from the selected cell (none without one).
    void ExpectReachMarksFollowThePathSearch() {
        GameController& b = Board();
        const std::optional<Coords> selected = b.Selected();
        for (int i = 0; i < b.Width(); ++i)
            for (int j = 0; j < b.Height(); ++j) {
                ButtonController* slot = b.backField()(i, j);
                if (!slot) continue;
                const bool reachable =
                    selected && !b.cells()(i, j) &&
                    !b.FindShortcut(selected->i, selected->j, i, j).empty();
                EXPECT_EQ(slot->reachMark->activeSelf(), reachable) << "slot " << i << "," << j;
            }
    }

    void ExpectRingOn(const HexagonController& cell) {
        ASSERT_TRUE(Board().selectionRing->activeInHierarchy());
        const engine::Vec3 at = Board().selectionRing->position(), expected = cell.gameObject().position();
        EXPECT_FLOAT_EQ(at.x, expected.x);
        EXPECT_FLOAT_EQ(at.y, expected.y);
    }

    // A slot the selected cell can reach.
    ButtonController* ReachableSlot() {
        for (int i = 0; i < Board().Width(); ++i)
            for (int j = 0; j < Board().Height(); ++j)
                if (ButtonController* slot = Board().backField()(i, j); slot && slot->reachMark->activeSelf()) return slot;
        return nullptr;
    }
};

TEST_F(Selection, TheRingAndTheReachFollowTheSelectionUntilTheMove) {
    const std::vector<HexagonController*> onBoard = CellsOnBoard();
    ASSERT_GE(onBoard.size(), 2u);
    EXPECT_FALSE(Board().selectionRing->activeSelf());
    ExpectReachMarksFollowThePathSearch();

    Tap(onBoard[0]->i, onBoard[0]->j);
    Settle();
    ExpectRingOn(*onBoard[0]);
    ExpectReachMarksFollowThePathSearch();

    Tap(onBoard[1]->i, onBoard[1]->j);
    ExpectRingOn(*onBoard[1]);
    ExpectReachMarksFollowThePathSearch();

    ButtonController* target = ReachableSlot();
    ASSERT_NE(target, nullptr);
    Tap(target->i, target->j);
    EXPECT_FALSE(Board().selectionRing->activeSelf()) << "the move takes the selection";
    ExpectReachMarksFollowThePathSearch();
}

TEST_F(Selection, ASecondTapOnTheSelectedCellPutsItDown) {
    const std::vector<HexagonController*> onBoard = CellsOnBoard();
    ASSERT_FALSE(onBoard.empty());
    Tap(onBoard[0]->i, onBoard[0]->j);
    Settle();
    ASSERT_TRUE(Board().Selected());
    Tap(onBoard[0]->i, onBoard[0]->j);
    EXPECT_FALSE(Board().Selected());
    EXPECT_FALSE(Board().selectionRing->activeSelf());
    ExpectReachMarksFollowThePathSearch();
    Tap(onBoard[0]->i, onBoard[0]->j);
    ExpectRingOn(*onBoard[0]);  // and a third picks it up again
}

// A cell travels whole: its hexagon goes with its number, and the slot ahead keeps its own look
// until the cell is there.
TEST_F(Selection, ACellTravelsWholeAndTheTargetWaitsForIt) {
    const std::vector<HexagonController*> onBoard = CellsOnBoard();
    ASSERT_FALSE(onBoard.empty());
    HexagonController& cell = *onBoard[0];
    Tap(cell.i, cell.j);
    ButtonController* target = nullptr;
    size_t longest = 0;
    for (int i = 0; i < Board().Width(); ++i)
        for (int j = 0; j < Board().Height(); ++j)
            if (ButtonController* slot = Board().backField()(i, j); slot && slot->reachMark->activeSelf())
                if (const size_t steps = Board().FindShortcut(cell.i, cell.j, i, j).size(); steps > longest) {
                    longest = steps;
                    target = slot;
                }
    ASSERT_GE(longest, 2u);
    const engine::Color cellColour = cell.cellImage->color();
    const engine::Color slotColour = target->gameObject().GetComponent<engine::Image>()->color();
    Tap(target->i, target->j);
    RunFrames(3);
    ASSERT_TRUE(Board().isMoving());
    EXPECT_EQ(cell.cellImage->color(), cellColour) << "the hexagon travels";
    EXPECT_EQ(target->gameObject().GetComponent<engine::Image>()->color(), slotColour) << "the target waits";
    Settle();
    EXPECT_EQ(cell.cellImage->color().a, cellColour.a);
}

TEST_F(Selection, ABatchLandingWhileACellIsSelectedNarrowsItsReach) {
    std::vector<HexagonController*> onBoard = CellsOnBoard();
    ASSERT_GE(onBoard.size(), 2u);
    Tap(onBoard[0]->i, onBoard[0]->j);
    ButtonController* target = ReachableSlot();
    ASSERT_NE(target, nullptr);
    Tap(target->i, target->j);
    // Selected while the move's batch is still to land, the new cells take their slots off the reach.
    Tap(onBoard[1]->i, onBoard[1]->j);
    Settle();
    ExpectRingOn(*onBoard[1]);
    ExpectReachMarksFollowThePathSearch();
}

TEST_F(Selection, RestClearsTheRingAndTheMarks) {
    const std::vector<HexagonController*> onBoard = CellsOnBoard();
    ASSERT_FALSE(onBoard.empty());
    Tap(onBoard[0]->i, onBoard[0]->j);
    Board().BringToRest();
    EXPECT_FALSE(GameController::instance->Selected());
    EXPECT_FALSE(Board().selectionRing->activeSelf());
    ExpectReachMarksFollowThePathSearch();
}

}  // namespace
}  // namespace tessellon
