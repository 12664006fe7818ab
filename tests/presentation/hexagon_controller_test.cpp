// The cell view in the running game: its number, its colours, the widening of the spawn range, the
// look of a travelling cell, the tap and its pulse, the pop-in and pop-out, and pooling.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "board/pool.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"
#include "presentation/hexagon_controller.h"
#include "presentation/ui_tween_scale.h"
#include "support/game_fixture.h"

namespace tessellon {
namespace {

// Runs on a started, settled game and keeps track of the cells a test borrows from the pool.
class HexagonCell : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Waits for the opening animations to end, so a test does not mistake them for its own
        // effects.
        Settle();
    }
    void TearDown() override {
        // Borrowed cells go back while the game still stands, before the base class takes it down.
        for (HexagonController* cell : lent_) GameController::PasteToPool(cell);
        lent_.clear();
        GameFixture::TearDown();
    }

    GameController& Board() { return *GameController::instance; }

    // A free cell object out of the pool, given back at the end of the test.
    HexagonController& Lend() {
        HexagonController* cell = Board().PasteFromPool();
        EXPECT_NE(cell, nullptr);
        lent_.push_back(cell);
        return *cell;
    }

    // The first cell on the board, i then j.
    HexagonController* FirstOnBoard() {
        GameController& board = Board();
        for (int i = 0; i < board.Width(); ++i)
            for (int j = 0; j < board.Height(); ++j)
                if (board.cells()(i, j)) return board.cells()(i, j);
        return nullptr;
    }

    // Opacity of the background slot on a scale of 0 to 255. A slot is hidden (0) under a standing
    // cell and shown (255) when its place is free.
    float SlotAlpha(int i, int j) {
        return Board().backField()(i, j)->gameObject().GetComponent<engine::Image>()->color().a;
    }

    // Cells handed out by Lend and not yet returned. A cell taken directly with PasteFromPool is
    // not listed and must be given back by the test.
    std::vector<HexagonController*> lent_;
};

TEST_F(HexagonCell, NumbersUpTo8192AreShownInFullAndLargerOnesInThousands) {
    HexagonController& cell = Lend();
    struct Case {
        int32_t value;
        const char* shown;
    };
    // The switch lies between 8192, shown in full, and 8193, shown as 8k. Thousands are cut and
    // not rounded, so 9999 reads 9k, and there is no larger unit: 1048576 reads 1048k.
    for (const Case& c : {Case{1, "1"}, Case{7, "7"}, Case{1000, "1000"}, Case{8191, "8191"}, Case{8192, "8192"},
                          Case{8193, "8k"}, Case{9999, "9k"}, Case{16384, "16k"}, Case{131072, "131k"},
                          Case{1048576, "1048k"}}) {
        cell.CellValue(c.value);
        EXPECT_EQ(cell.CellValue(), c.value);
        EXPECT_EQ(cell.cellText->text(), c.shown) << c.value;
    }
}

TEST_F(HexagonCell, ColoursFollowThePositionOfTheValueInTheList) {
    HexagonController& cell = Lend();
    const std::vector<int32_t>& values = Board().values;
    // The loop below indexes both colour lists by the position of the value, so a shorter list
    // must stop the test here.
    ASSERT_GE(cell.colors.size(), values.size());
    ASSERT_GE(cell.textColors.size(), values.size());
    for (size_t k = 0; k < values.size(); ++k) {
        // Shown again before each value; otherwise the first value would hide the skin and the
        // later checks would prove nothing.
        cell.skin->gameObject().SetActive(true);
        cell.CellValue(values[k]);
        EXPECT_EQ(cell.ValueCounter(), static_cast<int32_t>(k)) << values[k];
        EXPECT_EQ(cell.cellImage->color(), cell.colors[k]) << values[k];
        EXPECT_EQ(cell.cellText->color(), cell.textColors[k]) << values[k];
        EXPECT_EQ(cell.textColor, cell.textColors[k]) << values[k];
        EXPECT_FALSE(cell.skin->gameObject().activeSelf()) << "the skin is hidden by every value";
    }
    // A value the list does not have keeps the colours used last.
    cell.CellValue(values[2]);
    // 100 is not in the list, so the counter stays at 2 from values[2] and the colours with it,
    // while the number itself still changes.
    cell.CellValue(100);
    EXPECT_EQ(cell.ValueCounter(), 2);
    EXPECT_EQ(cell.cellImage->color(), cell.colors[2]);
    EXPECT_EQ(cell.cellText->color(), cell.textColors[2]);
    EXPECT_EQ(cell.cellText->text(), "100");
}

// Goes through both calls of TransparentState: the first puts the travelling look on, the second
// has to bring back what CellValue had set.
TEST_F(HexagonCell, TravellingLookIsUndoneOnArrival) {
    HexagonController& cell = Lend();
    cell.CellValue(3);
    const engine::Color fill = cell.cellImage->color();
    // The value 3 stands at index 2 of the list, so the arrival check below expects textColors[2].
    ASSERT_EQ(fill, cell.colors[2]);

    // Alpha 0 empties the cell image but keeps its red, green and blue, which is why the fill can
    // be restored later by alpha alone.
    cell.TransparentState(0, true);
    engine::Color now = cell.cellImage->color();
    EXPECT_EQ(now, (engine::Color{fill.r, fill.g, fill.b, 0})) << "only the number shows while travelling";
    EXPECT_EQ(cell.cellText->color(), fill) << "the number takes the cell's own colour";
    // The trail is optional: a cell without particles skips these checks and still has to pass the
    // colour ones.
    if (cell.particlesOnMove) {
        EXPECT_TRUE(cell.particlesOnMove->gameObject().activeSelf());
        EXPECT_EQ(cell.particlesOnMove->startColor(), fill);
    }

    cell.TransparentState(255, false);
    now = cell.cellImage->color();
    EXPECT_EQ(now, (engine::Color{fill.r, fill.g, fill.b, 255})) << "opaque again";
    EXPECT_EQ(cell.cellText->color(), cell.textColors[2]);
    if (cell.particlesOnMove) {
        EXPECT_FALSE(cell.particlesOnMove->gameObject().activeSelf()) << "the trail is hidden";
    }
}

// Follows one tap from the selection through the pulse to its end, then taps a second cell to see
// the selection move.
TEST_F(HexagonCell, TapSelectsTheCellAndPlaysThePulse) {
    GameController& board = Board();
    std::vector<HexagonController*> onBoard;
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j)
            if (board.cells()(i, j)) onBoard.push_back(board.cells()(i, j));
    ASSERT_GE(onBoard.size(), 2u);
    ASSERT_FALSE(GameController::instance->Selected());

    HexagonController& first = *onBoard[0];
    Tap(first.i, first.j);
    EXPECT_EQ(GameController::instance->Selected(), (Coords{first.i, first.j}));
    EXPECT_TRUE(first.onClickTweenScale->isPlaying());
    // ClickOff is hooked to the end of the pulse by the tap and must be gone once the pulse is
    // over, or repeated taps would leave handlers behind.
    EXPECT_TRUE(first.onClickTweenScale->OnFinished.Contains(&first, &HexagonController::ClickOff));
    // The growth is caught while it happens, since after Settle the scale is back at the tween's
    // starting value.
    EXPECT_TRUE(RunUntil([&] { return first.gameObject().localScale().x > 1.f; }, 2)) << "the pulse grows the cell";
    Settle();
    EXPECT_EQ(first.gameObject().localScale(), first.onClickTweenScale->from) << "and lets it go back";
    EXPECT_FALSE(first.onClickTweenScale->OnFinished.Contains(&first, &HexagonController::ClickOff));
    EXPECT_EQ(GameController::instance->Selected(), (Coords{first.i, first.j})) << "the selection outlives the pulse";

    // Another cell replaces the selection.
    HexagonController& second = *onBoard[1];
    Tap(second.i, second.j);
    EXPECT_EQ(GameController::instance->Selected(), (Coords{second.i, second.j}));
}

TEST_F(HexagonCell, TapOnAnEmptySlotWithoutASelectionDoesNothing) {
    GameController& board = Board();
    int si = -1, sj = -1;
    // Both loop conditions test si, so the first free slot ends the inner and the outer loop
    // together.
    for (int i = 0; i < board.Width() && si < 0; ++i)
        for (int j = 0; j < board.Height() && si < 0; ++j)
            if (board.backField()(i, j) && !board.cells()(i, j)) si = i, sj = j;
    ASSERT_GE(si, 0);
    // The dump of the game's state is compared as a whole, so a side effect on a part that is not
    // named here shows up too.
    const nlohmann::json before = Dump();
    Tap(si, sj);
    Settle();
    EXPECT_EQ(Dump(), before);
    EXPECT_FALSE(board.isMoving());
    EXPECT_FALSE(GameController::instance->Selected());
}

// Pop-in and pop-out both end through onSpawnTweenScale, and isClear tells them apart: it is false
// for a cell that stays and true for one on its way to the pool.
TEST_F(HexagonCell, EndOfAPopInKeepsTheCellWhileAPopOutReturnsItToThePool) {
    GameController& board = Board();
    HexagonController* cell = FirstOnBoard();
    ASSERT_NE(cell, nullptr);
    const int i = cell->i, j = cell->j;
    // The size before both animations. It must hold through the pop-in and grow by exactly one
    // when the pop-out has ended.
    const size_t pooled = Pool::cells.size();

    cell->OnSpawningAnim();
    Settle();
    EXPECT_TRUE(cell->gameObject().activeSelf());
    EXPECT_EQ(board.cells()(i, j), cell);
    EXPECT_EQ(Pool::cells.size(), pooled);
    EXPECT_EQ(SlotAlpha(i, j), 0.f);
    EXPECT_FALSE(cell->isClear);
    EXPECT_TRUE(cell->onSpawnTweenScale->OnFinished.Empty()) << "the end of the pop-in unhooks itself";

    // The hammer takes a cell off the grid and shows its slot at once; a cell may arrive there
    // before the pop-out ends, and the end of the pop-out must leave that slot alone.
    std::vector<HexagonController*> onBoard;
    // The cells are listed before the strike because the struck one leaves the grid at once and
    // could not be found there afterwards.
    for (int si = 0; si < board.Width(); ++si)
        for (int sj = 0; sj < board.Height(); ++sj)
            if (HexagonController* c = board.cells()(si, sj)) onBoard.push_back(c);
    ASSERT_GE(onBoard.size(), 2u) << "the hammer never strikes the last cell";
    board.ClearCell(1);
    // isClear marks the struck cell while its pop-out runs; once that has ended the flag is false
    // again, so the search has to come before Settle.
    const auto struck = std::find_if(onBoard.begin(), onBoard.end(), [](HexagonController* c) { return c->isClear; });
    ASSERT_NE(struck, onBoard.end()) << "one cell pops out";
    HexagonController* leaving = *struck;
    const int li = leaving->i, lj = leaving->j;
    EXPECT_EQ(board.cells()(li, lj), nullptr);
    EXPECT_EQ(SlotAlpha(li, lj), 255.f);
    EXPECT_EQ(Pool::cells.size(), pooled) << "back only when the pop-out has ended";
    // Stands in for a cell arriving during the pop-out: the slot is hidden as it would be under
    // that cell, but the grid entry stays empty.
    board.TransparentBackCell(li, lj, 0);
    Settle();
    EXPECT_FALSE(leaving->isClear);
    EXPECT_FALSE(leaving->gameObject().activeSelf());
    ASSERT_EQ(Pool::cells.size(), pooled + 1);
    // A returned cell joins at the back of the pool.
    EXPECT_EQ(Pool::cells.back(), &leaving->gameObject());
    EXPECT_EQ(SlotAlpha(li, lj), 0.f) << "the slot under the newly arrived cell stays hidden";
    EXPECT_TRUE(leaving->onSpawnTweenScale->OnFinished.Empty());
    // No cell really arrived, so the slot is shown again to match the empty grid entry.
    board.TransparentBackCell(li, lj, 255);
}

// A handler added on each take and not removed would pile up, and one change of value would then
// write the text several times. The test sends one object through the pool 25 times to bring that
// out.
TEST_F(HexagonCell, APooledCellKeepsOneTextHandlerHoweverOftenItIsTakenOut) {
    GameController& board = Board();
    HexagonController* first = board.PasteFromPool();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->OnValueChange.Count(), 1);
    for (int trip = 0; trip < 25; ++trip) {
        GameController::PasteToPool(first);
        // Put it at the front again so that the next take is the same object.
        ASSERT_EQ(Pool::cells.back(), &first->gameObject());
        // Takes come from the front and returns go to the back, so without this move the next take
        // could yield a different cell and the count would say nothing about this one.
        Pool::cells.pop_back();
        Pool::cells.push_front(&first->gameObject());
        HexagonController* again = board.PasteFromPool();
        ASSERT_EQ(again, first);
        EXPECT_EQ(again->OnValueChange.Count(), 1) << "trip " << trip;
    }
    // A count of one could still belong to a dead handler; the changed text shows that it works.
    first->CellValue(8193);
    EXPECT_EQ(first->cellText->text(), "8k");
    // Taken without Lend, so TearDown does not know of this cell.
    GameController::PasteToPool(first);

    // The cells that went through a batch are no different.
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j)
            if (board.cells()(i, j)) {
                EXPECT_EQ(board.cells()(i, j)->OnValueChange.Count(), 1) << i << "," << j;
            }
}

}  // namespace
}  // namespace tessellon
