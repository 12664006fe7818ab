// Leaving or interrupting a busy board: whatever runs on it ends with the game, every cell and
// slot goes back to the pools, the save holds the board at rest, and the field plays on as new.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>
#include <string>

#include "board/board_invariants.h"
#include "board/button_controller.h"
#include "board/game_controller.h"
#include "board/pool.h"
#include "engine/file_system.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "flow/game_config.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "presentation/hexagon_controller.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {

using testing::CellList;

State CurrentState() { return GameManager::instance->stateMachine.CurrentState(); }

// The moments below are lambdas outside the class that get a BoardRest&, so the fixture's helpers
// are made public here along with the new ones.
class BoardRest : public testing::GameFixture {
public:
    using GameFixture::Back;
    using GameFixture::Click;
    using GameFixture::RunFor;
    using GameFixture::RunFrames;
    using GameFixture::RunUntil;

    void SetUp() override {
        GameFixture::SetUp();
        // Whatever the start of the game sets going must end first, so that a test interrupts only
        // what it began itself.
        Settle();
    }
    GameController& board() { return *GameController::instance; }
    void Arrange(const CellList& cells) {
        testing::ArrangeBoard(board(), cells);
        Settle();
    }
    // The first tap picks the cell and the second its destination. It returns without settling, so
    // a test can catch the travel, the merge or the batch that follows.
    void Move(int fi, int fj, int ti, int tj) {
        Tap(fi, fj);
        Tap(ti, tj);
    }
    // The tests wait for this to reach 0 as the sign that a moved cell has arrived on the slot.
    // The slot must exist, since the pointer is not checked.
    float SlotAlpha(int i, int j) { return board().backField()(i, j)->gameObject().GetComponent<engine::Image>()->color().a; }
    // The pause menu through the back key (the pause button is inert during a batch), then home.
    void LeaveThroughThePauseMenu() {
        // A moment may already have opened the pause menu, as TheLastCellOfABatchPoppingIn does,
        // so Back is pressed only when the game is not paused yet. A failed ASSERT here ends this
        // helper, not the test that called it.
        if (CurrentState() != State::PAUSED) Back();
        ASSERT_EQ(CurrentState(), State::PAUSED);
        Click("Home");
        ASSERT_EQ(CurrentState(), State::MAIN_MENU);
    }
    nlohmann::json SavedRecord() {
        auto text = engine::FileSystem::ReadText(GameConfig::path());
        // A missing file is read as an empty object, so the record comes back null. The false
        // makes the parser report bad text through its result instead of throwing.
        return nlohmann::json::parse(text.value_or("{}"), nullptr, false)["Hexagon"];
    }
    // The field opens again still and whole, with one queue, and takes a move.
    void ExpectAPlayableField() {
        Click("Mode_Hexagon");
        Settle();
        EXPECT_EQ(CurrentState(), State::IN_GAME);
        EXPECT_EQ(BoardInvariants::Check(board()), "");
        EXPECT_TRUE(board().cellsToSpawn().empty());
        EXPECT_FALSE(board().nextCells().empty());
        EXPECT_LE(board().nextCells().size(), 3u) << "the queue never holds more than one batch";
        // Looks for the first cell with a free slot in the same column one row up, which is a
        // neighbour on even and odd rows alike. One move is enough, so the search ends there.
        for (int i = 0; i < board().Width(); ++i)
            for (int j = 0; j + 1 < board().Height(); ++j)
                if (board().cells()(i, j) && board().backField()(i, j + 1) && !board().cells()(i, j + 1)) {
                    // The source is checked before settling, because the batch after the move
                    // could put a new cell into the slot just vacated.
                    Move(i, j, i, j + 1);
                    EXPECT_EQ(board().cells()(i, j), nullptr) << "a legal move is taken";
                    Settle();
                    return;
                }
    }
};

// One way to get the board busy: reach returns while something is still running, and the test then
// leaves at that instant. The name becomes the test's suffix.
struct Moment {
    const char* name;
    std::function<void(BoardRest&)> reach;
};
void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

// GameFixture already brings the test base class, so only the parameter interface is added.
// TestWithParam would bring a second one.
class LeavingAt : public BoardRest, public ::testing::WithParamInterface<Moment> {};

TEST_P(LeavingAt, EndsEverythingReturnsThePoolsAndTheFieldPlaysOn) {
    GetParam().reach(*this);
    LeaveThroughThePauseMenu();
    // Gives anything still scheduled a second to go off on the emptied board, so that a late
    // landing or a cell not returned shows in the checks below.
    RunFor(1);
    EXPECT_EQ(Pool::cells.size(), static_cast<size_t>(Pool::Size())) << "every cell is back in its pool";
    EXPECT_EQ(Pool::field.size(), static_cast<size_t>(Pool::Size())) << "every slot is back in its pool";
    EXPECT_EQ(Dump()["cellsOnField"], 0) << "no batch lands on the emptied board";
    EXPECT_FALSE(board().isMoving() || board().isSpawning() || board().isCombining());
    ExpectAPlayableField();
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LeavingAt,
    ::testing::Values(
        Moment{"TheFirstBatch",
               [](BoardRest& t) {
                   // Goes home and opens another field without settling, so the leave that follows
                   // hits a field that has only just been opened. The playable check then opens
                   // Hexagon again.
                   t.Click("Pause");
                   t.Click("Home");
                   t.Click("Mode_Cross");
               }},
        Moment{"ATravel",
               [](BoardRest& t) {
                   // A lone cell with four slots to go along its row; 0.15 s is meant to end while
                   // it is still on the way.
                   t.Arrange({{2, 4, 1}});
                   t.Move(2, 4, 6, 4);
                   t.RunFor(0.15f);
               }},
        Moment{"ThePauseBeforeABatch",
               [](BoardRest& t) {
                   t.Arrange({{2, 4, 1}});
                   // A single step, followed until the slot beneath the cell turns transparent:
                   // the travel is over, but the batch has not begun.
                   t.Move(2, 4, 3, 4);
                   t.RunUntil([&] { return t.SlotAlpha(3, 4) == 0; });
               }},
        Moment{"AMerge",
               [](BoardRest& t) {
                   // Three 1s in a row rest without merging. The fourth, moved from (1, 4) to (3,
                   // 4), extends the row to four and sets off the merge.
                   t.Arrange({{4, 4, 1}, {5, 4, 1}, {6, 4, 1}, {1, 4, 1}});
                   t.Move(1, 4, 3, 4);
                   t.RunUntil([&] { return t.board().isCombining(); });
                   t.RunFrames(3);  // the group flies
               }},
        Moment{"ABatch",
               [](BoardRest& t) {
                   // Starts a batch directly, without a move, so no travel or merge comes before
                   // it.
                   t.board().SpawnCells();
                   t.RunFrames(2);
               }},
        Moment{"ABlockedPath",
               [](BoardRest& t) {
                   // Row 4 is even, so the neighbours of (2, 4) are (1, 4) and (3, 4) beside it,
                   // and columns 2 and 3 of rows 3 and 5. All six are taken, by different values
                   // that cannot merge, so the cell at (6, 4) finds no way in.
                   t.Arrange({{3, 4, 1}, {1, 4, 2}, {2, 5, 3}, {2, 3, 4}, {3, 5, 5}, {3, 3, 6}, {6, 4, 2}});
                   t.Move(6, 4, 2, 4);
               }}),
    [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

// Whatever was under way when the field was left, it comes back with every cell that had landed
// (as saved) and a queue of exactly one batch; a batch cut off ends when the game resumes.
class ResumingAfterLeavingAt : public BoardRest, public ::testing::WithParamInterface<Moment> {};

TEST_P(ResumingAfterLeavingAt, GivesBackTheLandedCellsAndAWholeBatch) {
    GetParam().reach(*this);
    LeaveThroughThePauseMenu();
    // Read after leaving and before the field is opened again, so it is what the leave stored and
    // not what the resumed game may write later.
    const nlohmann::json saved = SavedRecord();
    Click("Mode_Hexagon");
    Settle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    EXPECT_EQ(BoardInvariants::Check(board()), "");
    EXPECT_TRUE(board().cellsToSpawn().empty());
    EXPECT_EQ(board().nextCells().size(), 3u) << "a queue of one whole batch";
    for (const auto& cell : saved["cells"]) {
        const HexagonController* on = board().cells()(cell["i"], cell["j"]);
        ASSERT_NE(on, nullptr) << cell;
        EXPECT_EQ(on->CellValue(), cell["v"]) << cell;
    }
    // At least as many, since the cells of a batch that was cut off land on top of the saved ones.
    EXPECT_GE(board().CellsOnField(), static_cast<int32_t>(saved["cells"].size()));
}

// Every slot of the board with a cell of 3 to 7 that merges with nothing around it.
testing::CellList Striped(const GameController& b) {
    testing::CellList cells;
    // Neighbours in a row differ by 1 in i + 2 * j, and neighbours in adjacent rows by 1, 2 or 3,
    // never by a multiple of 5, so no two touching cells are equal. For example (3, 4) gets 4, (4,
    // 4) gets 5 and (3, 5) gets 6.
    for (int i = 0; i < b.Width(); ++i)
        for (int j = 0; j < b.Height(); ++j)
            if (b.backField()(i, j)) cells.emplace_back(i, j, 3 + (i + 2 * j) % 5);
    return cells;
}

// The Hexagon field full of 3 to 7 but (3, 4), with three 1s in a row beside it: a batch of 1, 2, 2
// puts its first cell there (the only free slot), and it merges while the other two wait.
void MergeTheFirstCellOfABatch(BoardRest& t) {
    GameController& b = t.board();
    testing::CellList cells;
    for (auto [i, j, v] : Striped(b)) {
        // Zero marks the slot to leave free and is dropped by the test below; columns 4 to 6
        // become the three waiting 1s.
        if (j == 4 && i >= 3 && i <= 6) v = i == 3 ? 0 : 1;
        if (v) cells.emplace_back(i, j, v);
    }
    // Arranged directly instead of through Arrange, which takes no queue and would settle the
    // board.
    testing::ArrangeBoard(b, cells, {1, 2, 2});
    b.ForgetUndo();
    b.SpawnCells();
    ASSERT_TRUE(t.RunUntil([&] { return b.isCombining(); }));
    t.RunFrames(3);  // the group flies
    // The batch is caught half done: its 1 has landed and is merging, while both 2s still wait for
    // a slot.
    ASSERT_EQ(b.cellsToSpawn().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ResumingAfterLeavingAt,
    ::testing::Values(Moment{"TheFirstBatchOfARestart",
                             [](BoardRest& t) {
                                 // Restarts through the menus: Back opens the pause menu, the
                                 // request asks for confirmation, and Reset starts a new game
                                 // whose first batch is then under way.
                                 t.Back();
                                 t.Click("ShowResetRequest");
                                 t.Click("Reset");
                                 ASSERT_TRUE(t.board().isSpawning());
                             }},
                      Moment{"ABatch",
                             [](BoardRest& t) {
                                 t.board().SpawnCells();
                                 t.RunFrames(2);  // one cell has landed, two wait
                             }},
                      Moment{"TheLastCellOfABatchPoppingIn",
                             [](BoardRest& t) {
                                 t.board().SpawnCells();
                                 t.Back();  // the pause menu; the batch goes on under it
                                 const auto* ui = engine::Scene::Find("Screens")->GetComponent<UIController>();
                                 // Waits for two things at once: the panel has to stop sliding
                                 // before Home is clicked, and the last cell must have left the
                                 // waiting list.
                                 ASSERT_TRUE(t.RunUntil([&] { return !ui->PanelMoving() && t.board().cellsToSpawn().empty(); }));
                                 ASSERT_TRUE(t.board().isSpawning()) << "the next queue is not drawn yet";
                             }},
                      Moment{"AMergeInABatch", MergeTheFirstCellOfABatch},
                      Moment{"ATravel",
                             [](BoardRest& t) {
                                 t.Arrange({{2, 4, 1}});
                                 t.Move(2, 4, 6, 4);
                                 t.RunFor(0.15f);
                             }},
                      Moment{"AMerge",
                             [](BoardRest& t) {
                                 // The 5 at (0, 2) takes no part in the merge, so the save also
                                 // has an untouched cell to bring back.
                                 t.Arrange({{4, 4, 1}, {5, 4, 1}, {6, 4, 1}, {1, 4, 1}, {0, 2, 5}});
                                 t.Move(1, 4, 3, 4);
                                 t.RunUntil([&] { return t.board().isCombining(); });
                                 t.RunFrames(3);
                             }}),
    [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

// Unlike the resumed moments above, this one restarts the program, so the field can only come back
// from what was saved.
TEST_F(BoardRest, AFieldLeftMidBatchComesBackWholeAfterTheProgramStartsAgain) {
    board().SpawnCells();
    RunFrames(2);
    LeaveThroughThePauseMenu();
    const nlohmann::json saved = SavedRecord();
    ASSERT_FALSE(saved["next"].empty()) << "left before the batch ended";
    EXPECT_EQ(saved["arriving"], 1) << "the batch under way is kept with the game";
    StartAgain();
    Click("Mode_Hexagon");
    Settle();
    EXPECT_EQ(board().nextCells().size(), 3u);
    // The cells still waiting are saved under next. Once they have landed, the field holds both
    // lists together, and a new queue of three has been drawn.
    EXPECT_EQ(board().CellsOnField(), static_cast<int32_t>(saved["cells"].size() + saved["next"].size()))
        << "the rest of the batch has landed";
}

TEST_F(BoardRest, ASaveDuringAMergeHoldsItsResultAndPaysTheCoinsOnce) {
    Arrange({{4, 4, 1}, {5, 4, 1}, {6, 4, 1}, {1, 4, 1}, {0, 2, 5}});
    // Taken once the board is arranged and before the move, so the differences below come from
    // this one merge.
    const int32_t coins = GameData::coins(), score = GameData::Score();
    Move(1, 4, 3, 4);
    ASSERT_TRUE(RunUntil([&] { return board().isCombining(); }));
    RunFrames(3);
    ASSERT_TRUE(board().isCombining()) << "the group is still flying";
    // Losing the focus is what makes the game save here, with the merge still running. The record
    // is read before another frame passes.
    runtime_->SendFocus(false);
    const nlohmann::json saved = SavedRecord();
    // Four 1s have become a single 2 at (3, 4). Array order counts in this comparison: the cells
    // are listed by column first.
    EXPECT_EQ(saved["cells"], (nlohmann::json{{{"i", 0}, {"j", 2}, {"v", 5}}, {{"i", 3}, {"j", 4}, {"v", 2}}}))
        << "the merged cell, and none of the cells that fly into it";
    EXPECT_EQ(saved["score"], score + 1);
    EXPECT_EQ(GameData::coins(), coins + 1) << "the coins of the merge are stored in full";
    runtime_->SendFocus(true);
    Settle();
    EXPECT_EQ(GameData::coins(), coins + 1) << "and never paid twice";
    EXPECT_EQ(GameData::Score(), score + 1);
}

TEST_F(BoardRest, ASecondMoveInThePauseBeforeABatchIsRefused) {
    Arrange({{2, 4, 1}, {0, 2, 3}});
    Move(2, 4, 3, 4);
    ASSERT_TRUE(RunUntil([&] { return SlotAlpha(3, 4) == 0; }));
    // The batch has not started, so the refusal below cannot come from the spawning flag.
    ASSERT_FALSE(board().isSpawning());
    Move(0, 2, 0, 3);
    EXPECT_NE(board().cells()(0, 2), nullptr) << "the move is still under way";
    Settle();
    EXPECT_TRUE(board().cellsToSpawn().empty());
    EXPECT_EQ(board().nextCells().size(), 3u);
    // A second accepted move would have brought a second batch and a higher count; 2 + 3 = 5
    // proves there was just one.
    EXPECT_EQ(Dump()["cellsOnField"], 5) << "two cells and one batch";
}

TEST_F(BoardRest, TheGameScreensButtonsAreInertDuringABatch) {
    board().SpawnCells();
    Click("Pause");
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    Settle();
    // The same click works once the board is at rest, which shows that the first one was refused
    // and did not merely miss the button.
    Click("Pause");
    EXPECT_EQ(CurrentState(), State::PAUSED);
}

TEST_F(BoardRest, LeavingDuringASecondChanceReturnsTheClearedCells) {
    // Every slot is filled and nothing can merge, so the second chance has a full board to clear
    // cells from.
    testing::ArrangeBoard(board(), Striped(board()));
    GameManager::instance->GameOver();
    ASSERT_TRUE(RunUntil([] { return CurrentState() == State::GAME_OVER; }, 3));
    GameManager::instance->SecondChance();
    RunFrames(2);  // the cleared cells pop out
    Click("Pause");
    Click("Home");
    // Lets the pop-out animations run their course before the pool is counted; a cell cleared but
    // never returned would leave it short.
    RunFor(1);
    EXPECT_EQ(Pool::cells.size(), static_cast<size_t>(Pool::Size()));
    ExpectAPlayableField();
}

}  // namespace
}  // namespace tessellon
