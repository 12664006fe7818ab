// The selection in the running game: the ring on the selected cell and the marks on the slots its
// move can reach, kept until the cell moves, another is selected or the board comes to rest.
#include <gtest/gtest.h>

#include <vector>

#include "board/button_controller.h"
#include "board/game_controller.h"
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
        for (int i = 0; i < Board().width; ++i)
            for (int j = 0; j < Board().height; ++j)
                if (Board().cells(i, j)) found.push_back(Board().cells(i, j));
        return found;
    }

    // Every slot's mark agrees with the path search from the selected cell (none without one).
    void ExpectReachMarksFollowThePathSearch() {
        GameController& b = Board();
        const std::optional<Coords> selected = b.Selected();
        for (int i = 0; i < b.width; ++i)
            for (int j = 0; j < b.height; ++j) {
                ButtonController* slot = b.backField(i, j);
                if (!slot) continue;
                const bool reachable =
                    selected && !b.cells(i, j) &&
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
        for (int i = 0; i < Board().width; ++i)
            for (int j = 0; j < Board().height; ++j)
                if (ButtonController* slot = Board().backField(i, j); slot && slot->reachMark->activeSelf()) return slot;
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
