// A new game on the Hexagon field: the board's grids and counters, the first batch, the queue of
// upcoming cells, the spawn range, the end of a batch on a full board, the bonus tip counters, the
// pools' limits and the load-time check of the layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "board/generate_field.h"
#include "board/pool.h"
#include "engine/button.h"
#include "engine/game_time.h"
#include "engine/group_fader.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "presentation/hexagon_controller.h"
#include "presentation/ui_tween_base.h"
#include "presentation/ui_tween_scale.h"
#include "scene/field_catalog.h"
#include "support/game_fixture.h"

namespace tessellon {
namespace {

// Reads the slot without a null check, so call it only for a place known to have one; the
// invariant check below does so after its own test of the slot.
float SlotAlpha(const GameController& board, int i, int j) {
    return board.backField()(i, j)->gameObject().GetComponent<engine::Image>()->color().a;
}

// What the board promises whenever no move, merge or batch is under way.
void ExpectBoardInvariants(const GameController& board) {
    // Counted afresh from the grid, so that the comparison at the end exposes a stored counter
    // that has drifted from the cells really there.
    int occupied = 0;
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j) {
            const HexagonController* cell = board.cells()(i, j);
            const ButtonController* slot = board.backField()(i, j);
            if (cell) {
                ++occupied;
                // The alpha check below dereferences the slot, so a missing one has to stop here.
                // A fatal assertion leaves only this helper; the calling test carries on.
                ASSERT_NE(slot, nullptr) << "a cell without a slot at " << i << "," << j;
                // A cell stores its own coordinates beside its place in the grid, and tests tap at
                // cell->i and cell->j, so the two must agree.
                EXPECT_EQ(cell->i, i);
                EXPECT_EQ(cell->j, j);
                EXPECT_TRUE(cell->gameObject().activeInHierarchy()) << i << "," << j;
                EXPECT_EQ(SlotAlpha(board, i, j), 0.f) << "the slot under the cell at " << i << "," << j;
            } else if (slot) {
                // An empty slot is fully visible (255 once a cell has left it; a slot never covered
                // still has its template's opaque alpha).
                EXPECT_GE(SlotAlpha(board, i, j), 1.f) << "the empty slot at " << i << "," << j;
            }
            if (slot) {
                EXPECT_EQ(slot->i, i);
                EXPECT_EQ(slot->j, j);
            }
        }
    EXPECT_EQ(board.CellsOnField(), occupied);
}

// Compares object identity, not value, so it can tell one queued cell from another of the same
// number. Pass a real cell: a null pointer would match the first empty place.
bool OnBoard(const GameController& board, const HexagonController* cell) {
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j)
            if (board.cells()(i, j) == cell) return true;
    return false;
}

// The queue as the player sees it: currentCellCount cells at their places, none of them on the board.
void ExpectFreshQueue(const GameController& board, size_t length) {
    ASSERT_EQ(board.nextCells().size(), length);
    // A set drops repeated pointers, so its size equals the queue's length only if no object is
    // queued twice.
    std::set<const HexagonController*> distinct(board.nextCells().begin(), board.nextCells().end());
    EXPECT_EQ(distinct.size(), length);
    for (size_t k = 0; k < board.nextCells().size(); ++k) {
        const HexagonController* cell = board.nextCells()[k];
        ASSERT_NE(cell, nullptr);
        const engine::SceneObject& o = cell->gameObject();
        EXPECT_TRUE(o.activeInHierarchy()) << "queue place " << k;
        EXPECT_EQ(o.parent(), board.nextFieldHolder) << "queue place " << k;
        EXPECT_EQ(o.localScale(), board.nextCellScale) << "queue place " << k;
        EXPECT_EQ(o.anchoredPosition3D(), board.generator.NextCellPosition(static_cast<int>(k), 0)) << "queue place " << k;
        // A queued cell must not react to taps; its button becomes interactable once it stands on
        // the board, as the first-batch test checks.
        EXPECT_FALSE(o.GetComponent<engine::Button>()->interactable) << "queue place " << k;
        EXPECT_FALSE(OnBoard(board, cell)) << "queue place " << k;
    }
}

// Puts cells of value 3 on empty slots until only `free` slots are left. The batches of a new game
// bring 1s and 2s, so a placed cell can never complete a group with these; the cells already on the
// board get the same value for the same reason.
void FillLeaving(GameController& board, int free) {
    // Works on a copy of the state; the board itself changes only when the copy is handed back at
    // the end.
    BoardState filled = board.Board();
    // Counts down over the empty slots alone, because the short-circuit skips the decrement for
    // occupied ones. With 51 slots, 3 cells and free = 2 it starts at 48: the slots met at 48 down
    // to 3 are filled, 46 of them, and the last two in scan order stay empty.
    int empty = filled.SlotCount() - filled.CellCount();
    for (int i = 0; i < filled.Width(); ++i)
        for (int j = 0; j < filled.Height(); ++j)
            if (filled.HasSlot({i, j}) && (filled.Value({i, j}) != 0 || empty-- > free)) filled.SetCell({i, j}, 3);
    // Takes effect within the call: callers compare the free count straight afterwards without
    // settling. The draws are passed back as they were read.
    board.UndoField(filled, board.Draws());
}

class BoardSetup : public testing::GameFixture {
protected:
    GameController& Board() { return *GameController::instance; }

    // Reads the whole log afresh on each call, so a test sees what was written up to that moment.
    // A file that cannot be opened gives an empty text.
    std::string LogText() const {
        std::ifstream in(folder_.File("tessellon.log"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts matches that do not overlap, since the search resumes after the whole match: "aa"
    // occurs twice in "aaaa". The searched text must not be empty, or the position would stop
    // advancing.
    static int Occurrences(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
        return n;
    }
};

// Does not settle first, unlike the other tests here: the fixture hands over the game with its
// first batch still under way, and that is what is watched frame by frame.
TEST_F(BoardSetup, FirstBatchArrivesOneCellAtATimeEachWithAPopIn) {
    GameController& board = Board();
    ASSERT_TRUE(board.isSpawning());
    std::set<const HexagonController*> known;
    // Only finds the cells not seen before; checkArrivals adds them to the known set, so a cell is
    // examined in a single frame, the one it is first seen in.
    auto newcomers = [&] {
        std::vector<const HexagonController*> fresh;
        for (int i = 0; i < board.Width(); ++i)
            for (int j = 0; j < board.Height(); ++j)
                if (board.cells()(i, j) && !known.count(board.cells()(i, j))) fresh.push_back(board.cells()(i, j));
        return fresh;
    };
    auto checkArrivals = [&] {
        std::vector<const HexagonController*> fresh = newcomers();
        EXPECT_LE(fresh.size(), 1u) << "several cells arrived in frame " << engine::GameTime::frameCount();
        for (const HexagonController* cell : fresh) {
            // Just placed: its pop-in has begun and has not reached full size.
            EXPECT_LT(cell->gameObject().localScale().x, 1.f);
            EXPECT_GT(UITweenBase::OncePassesRunning(), 0);
            EXPECT_TRUE(cell->gameObject().GetComponent<engine::Button>()->interactable);
            EXPECT_EQ(cell->gameObject().parent(), board.cellHolder);
            known.insert(cell);
        }
        // The cells still waiting are not shown anywhere, and the queue is empty until the batch ends.
        EXPECT_TRUE(board.nextCells().empty());
        for (const HexagonController* waiting : board.cellsToSpawn()) EXPECT_FALSE(waiting->gameObject().activeSelf());
    };
    // A cell may already stand on the board before the first frame is run, so the state is checked
    // once ahead of the loop.
    checkArrivals();
    // The frame limit turns a batch that does not end into a failed assertion below instead of an
    // endless loop.
    for (int frame = 0; frame < 600 && board.isSpawning(); ++frame) {
        RunFrames(1);
        // Skipped in the frame that ends the batch, because the queue is filled by then and
        // checkArrivals expects it empty. A cell first appearing in that frame would be missing
        // from the count of three.
        if (board.isSpawning()) checkArrivals();
    }
    ASSERT_FALSE(board.isSpawning());
    EXPECT_EQ(known.size(), 3u) << "each cell of the batch was seen arriving on its own";
    Settle();
    EXPECT_EQ(board.CellsOnField(), 3);
    EXPECT_TRUE(board.cellsToSpawn().empty());
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j)
            if (const HexagonController* cell = board.cells()(i, j)) {
                EXPECT_EQ(cell->gameObject().localScale(), (engine::Vec3{1, 1, 1})) << "popped in fully";
                EXPECT_EQ(cell->gameObject().anchoredPosition3D(), board.generator.CellPosition(i, j));
            }
}

TEST_F(BoardSetup, NewGameLeavesThreeCellsOnTheFiftyOneSlotsAndAFreshQueue) {
    Settle();
    GameController& board = Board();
    // The grid has 9 × 7 = 63 places, so 12 of them have no slot; code walking the grid must
    // expect null slots.
    EXPECT_EQ(board.FieldCells(), 51);
    EXPECT_EQ(board.Width(), 9);
    EXPECT_EQ(board.Height(), 7);
    EXPECT_EQ(board.Board().BatchSize(), 3);
    EXPECT_EQ(board.CellsOnField(), 3);
    int slots = 0;
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j) slots += board.backField()(i, j) != nullptr;
    EXPECT_EQ(slots, 51);
    ExpectBoardInvariants(board);
    ExpectFreshQueue(board, 3);
    EXPECT_FALSE(board.isSpawning());
    // The button group is optional; when there is one, it must accept input again after the batch.
    EXPECT_TRUE(board.inGameButtons == nullptr || board.inGameButtons->interactable);
}

TEST_F(BoardSetup, OnlyTheTwoLowestValuesSpawnWhileTheRangeIsTwo) {
    GameController& board = Board();
    std::set<int> drawn;
    // Six rounds read 6 × 3 = 18 queued cells. SpawnCells at the end of a round sends the queue to
    // the board, and the Settle opening the next round waits until a new queue has been drawn.
    for (int batch = 0; batch < 6; ++batch) {
        Settle();
        // Checked in each round because the expected values 1 and 2 hold only while the range is
        // still two.
        ASSERT_EQ(board.Board().SpawnRange(), 2) << "batch " << batch;
        ASSERT_EQ(board.nextCells().size(), 3u);
        for (const HexagonController* cell : board.nextCells()) {
            EXPECT_TRUE(cell->CellValue() == 1 || cell->CellValue() == 2) << "drew " << cell->CellValue();
            drawn.insert(cell->CellValue());
        }
        ExpectBoardInvariants(board);
        board.SpawnCells();
    }
    Settle();
    ExpectBoardInvariants(board);
    EXPECT_EQ(drawn, (std::set<int>{1, 2})) << "both values of the range turn up over eighteen draws";
}

TEST_F(BoardSetup, BatchOnABoardWithTwoFreeSlotsEndsTheGameAndKeepsTheThirdCellWaiting) {
    Settle();
    GameController& board = Board();
    FillLeaving(board, 2);
    ASSERT_EQ(board.FieldCells() - board.CellsOnField(), 2);
    ExpectBoardInvariants(board);
    ASSERT_EQ(board.nextCells().size(), 3u);
    // The pointers are copied because the batch empties the queue and draws a new one; the checks
    // below need the old cells.
    const std::vector<HexagonController*> queued(board.nextCells().begin(), board.nextCells().end());

    board.SpawnCells();
    Settle();

    EXPECT_EQ(board.CellsOnField(), board.FieldCells());
    // The queue is used from the front, so the first two cells get the two free slots.
    EXPECT_TRUE(OnBoard(board, queued[0]));
    EXPECT_TRUE(OnBoard(board, queued[1]));
    ASSERT_EQ(board.cellsToSpawn().size(), 1u);
    EXPECT_EQ(board.cellsToSpawn().front(), queued[2]) << "the last of the batch is the one left waiting";
    EXPECT_FALSE(queued[2]->gameObject().activeSelf());
    EXPECT_FALSE(OnBoard(board, queued[2]));
    ExpectBoardInvariants(board);
    // The next queue is drawn even though the board is full, and the leftover cell must not be
    // part of it.
    ExpectFreshQueue(board, 3);
    for (const HexagonController* cell : board.nextCells()) EXPECT_NE(cell, queued[2]);
    EXPECT_FALSE(board.isSpawning());
    // Exactly one entry: a second would mean that the end of the game was handled twice.
    EXPECT_EQ(Occurrences(LogText(), "game over on Hexagon"), 1);

    // The board no longer takes the player's taps: a tapped cell is not selected.
    Tap(queued[0]->i, queued[0]->j);
    Settle();
    EXPECT_FALSE(GameController::instance->Selected());
}

TEST_F(BoardSetup, BeforeTheBoardIsFullATappedCellIsSelected) {
    // The other half of the game-over check above: the same tap while the game runs selects.
    Settle();
    GameController& board = Board();
    // Five free slots less a batch of three leave two, so the batch ends with room to spare and
    // the game goes on.
    FillLeaving(board, 5);
    // Kept before the spawn, since this cell moves from the queue to the board and its coordinates
    // there are what gets tapped.
    const HexagonController* cell = board.nextCells().front();
    board.SpawnCells();
    Settle();
    ASSERT_EQ(board.FieldCells() - board.CellsOnField(), 2);
    // Searches without the field's name, so an end of the game on another field would be noticed
    // as well.
    EXPECT_EQ(Occurrences(LogText(), "game over on"), 0);
    ASSERT_TRUE(OnBoard(board, cell));
    Tap(cell->i, cell->j);
    EXPECT_EQ(GameController::instance->Selected(), (Coords{cell->i, cell->j}));
}

// One row sets both counters before a batch, says how many slots the batch leaves free, and gives
// the counters expected afterwards.
struct BonusTipCase {
    const char* name;
    int32_t batch;
    int freeAfter;  // empty slots when the batch has ended
    int32_t showedBefore, afterUseBefore;
    int32_t showedAfter, afterUseAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const BonusTipCase& c, std::ostream* os) { *os << c.name; }

// The fixture is not itself parameterised, so the parameter interface is mixed in beside it.
class BonusTip : public BoardSetup, public ::testing::WithParamInterface<BonusTipCase> {};

TEST_P(BonusTip, CountersFollowTheFreeSlotsLeftByTheBatch) {
    const BonusTipCase& c = GetParam();
    Settle();
    // Must be set before the reset: the new game picks up the batch size, as the assertion on
    // BatchSize confirms.
    GameManager::instance->countToSpawn = c.batch;
    Click("Pause");
    Click("ShowResetRequest");
    Click("Reset");
    Settle();
    GameController& board = Board();
    ASSERT_EQ(board.Board().BatchSize(), c.batch);
    ASSERT_EQ(GameData::bonusTipShowed(), 0) << "a new game starts without the tip";
    ASSERT_EQ(GameData::bonusTipShowAfterUse(), 0);
    // Written only after the reset, because a new game starts both counters at zero.
    GameData::bonusTipShowed(c.showedBefore);
    GameData::bonusTipShowAfterUse(c.afterUseBefore);
    const int queued = static_cast<int>(board.nextCells().size());
    // Leaves room for the coming batch on top of the wanted rest: for ten free after a batch of
    // five, 10 + 5 = 15 slots are empty before it.
    FillLeaving(board, c.freeAfter + queued);
    ASSERT_EQ(board.FieldCells() - board.CellsOnField(), c.freeAfter + queued);

    board.SpawnCells();
    Settle();

    ASSERT_EQ(board.FieldCells() - board.CellsOnField(), c.freeAfter);
    EXPECT_EQ(GameData::bonusTipShowed(), c.showedAfter);
    EXPECT_EQ(GameData::bonusTipShowAfterUse(), c.afterUseAfter);
    ExpectFreshQueue(board, static_cast<size_t>(c.batch));
}

// The cases fit a threshold of twice the batch size: with five cells 10 free slots count and 11 do
// not, with three cells 5 count and 7 do not. At or below it a shown counter of 0 goes to 1 and -1
// to 0, while the after-use counter moves only from 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, BonusTip,
    ::testing::Values(BonusTipCase{"TenFreeOfBatchFiveRaisesTheTip", 5, 10, 0, 0, 1, 0},
                      BonusTipCase{"ElevenFreeOfBatchFiveDoesNot", 5, 11, 0, 0, 0, 0},
                      BonusTipCase{"ANegativeTipIsRaisedByOne", 5, 10, -1, 0, 0, 0},
                      BonusTipCase{"AfterUseOneBecomesTwo", 3, 5, 1, 1, 1, 2},
                      BonusTipCase{"AfterUseZeroStays", 3, 5, 1, 0, 1, 0},
                      BonusTipCase{"AfterUseTwoStays", 3, 5, 1, 2, 1, 2},
                      BonusTipCase{"AfterUseFiveStays", 3, 5, 1, 5, 1, 5},
                      BonusTipCase{"AfterUseOneStaysAboveTheThreshold", 3, 7, 1, 1, 1, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(BoardSetup, CellPoolNeverHandsOutAnObjectItDoesNotHave) {
    Settle();
    GameController& board = Board();
    ASSERT_EQ(Pool::Size(), 108);
    const size_t free = Pool::cells.size();
    // Three cells on the board and three in the queue leave 108 - 6 = 102 in the pool.
    EXPECT_EQ(free, 108u - 3u - 3u) << "every cell object is on the board, in the queue or in the pool";

    // Running the pool dry logs an error on purpose. Quiet mode must still let it reach the log
    // file, where it is looked for below.
    engine::Log::SetQuiet(true);
    std::vector<HexagonController*> taken;
    while (HexagonController* cell = board.PasteFromPool()) {
        taken.push_back(cell);
        // Bounds the loop, should the pool start handing out the same objects again instead of
        // returning null.
        ASSERT_LE(taken.size(), free);
    }
    EXPECT_EQ(board.PasteFromPool(), nullptr);
    engine::Log::SetQuiet(false);

    EXPECT_EQ(taken.size(), free);
    EXPECT_EQ(std::set<HexagonController*>(taken.begin(), taken.end()).size(), free);
    for (const HexagonController* cell : taken) {
        EXPECT_FALSE(OnBoard(board, cell));
        EXPECT_EQ(std::count(board.nextCells().begin(), board.nextCells().end(), cell), 0);
    }
    EXPECT_NE(LogText().find("[error]"), std::string::npos);

    // The cells have to go back before the next batch, which draws its new queue from this pool.
    for (HexagonController* cell : taken) GameController::PasteToPool(cell);
    EXPECT_EQ(Pool::cells.size(), free);
    board.SpawnCells();
    Settle();
    EXPECT_EQ(board.CellsOnField(), 6);
    ExpectBoardInvariants(board);
}

TEST_F(BoardSetup, ABatchWithAnEmptyCellPoolPlacesTheQueueAndDrawsNothing) {
    Settle();
    GameController& board = Board();
    engine::Log::SetQuiet(true);
    // Holding these cells keeps the pool empty during the batch. The three already queued are not
    // in the pool, so they can still be placed, making 3 + 3 = 6 on the board.
    std::vector<HexagonController*> taken;
    while (HexagonController* cell = board.PasteFromPool()) taken.push_back(cell);
    board.SpawnCells();
    Settle();
    engine::Log::SetQuiet(false);

    EXPECT_EQ(board.CellsOnField(), 6);
    ExpectBoardInvariants(board);
    for (const HexagonController* cell : board.nextCells()) EXPECT_NE(cell, nullptr);
    // A failed draw leaves the queue short rather than putting null entries in it.
    EXPECT_TRUE(board.nextCells().empty()) << "there was nothing to draw the queue from";
    for (HexagonController* cell : taken) GameController::PasteToPool(cell);
}

TEST_F(BoardSetup, SlotPoolNeverHandsOutAnObjectItDoesNotHave) {
    Settle();
    const size_t free = Pool::field.size();
    EXPECT_EQ(free, 108u - 51u);
    engine::Log::SetQuiet(true);
    // Being a set, it would stay smaller than the pool's former size if a slot were handed out
    // twice.
    std::set<ButtonController*> taken;
    while (ButtonController* slot = Pool::TakeSlot()) {
        taken.insert(slot);
        ASSERT_LE(taken.size(), free);
    }
    engine::Log::SetQuiet(false);
    EXPECT_EQ(taken.size(), free);
    const GameController& board = Board();
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j)
            if (board.backField()(i, j)) {
                EXPECT_EQ(taken.count(board.backField()(i, j)), 0u) << i << "," << j;
            }
    EXPECT_NE(LogText().find("[error]"), std::string::npos);
    // The pool keeps scene objects while TakeSlot returns their button component, so the owning
    // object is what goes back.
    for (ButtonController* slot : taken) Pool::field.push_back(&slot->gameObject());
}

// Ends each line with a newline, the last one too, so text appended by the caller begins a new
// line.
std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int k = 0; k < count; ++k) text += line + "\n";
    return text;
}

TEST(FieldLayoutCheck, RefusesWhatThePoolsCannotHoldAndBadDigitsNamingTheField) {
    struct Case {
        const char* what;
        std::string layout;
        bool accepted;
    };
    // The counts surround the 108 objects of the pools: 9 × 13 = 117 and 9 × 12 + 1 = 109 are
    // refused, 8 × 12 + 6 = 102 fits. A last line shorter than the others is accepted.
    const std::vector<Case> cases = {
        {"117 slots", Lines(9, "1111111111111"), false},
        {"109 slots", Lines(9, "111111111111") + "1", false},
        {"a letter", "0110\n1x11\n0110\n", false},
        {"a minus sign", "0110\n1-11\n0110\n", false},
        {"102 slots", Lines(8, "111111111111") + "111111", true},
        {"seven slots around a centre", "111\n111\n010\n", true},
    };
    for (const Case& c : cases) {
        FieldType field;
        // The shape supplies the name that the error message is searched for.
        field.shape = Shape::Cross;
        field.cellsToSpawn = 3;
        field.field = c.layout;
        if (c.accepted) {
            EXPECT_NO_THROW(FieldCatalog::Validate(field)) << c.what;
            continue;
        }
        // Caught by hand because the message is checked as well as the type; an exception of
        // another type would escape and fail the test.
        try {
            FieldCatalog::Validate(field);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const LayoutError& e) {
            EXPECT_NE(std::string(e.what()).find("Cross"), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(FieldLayoutCheck, TheShippedFieldsPass) {
    Field fields;
    ASSERT_NO_THROW(fields = FieldCatalog::Load());
    // Guards the front() calls below, which need at least one field.
    ASSERT_FALSE(fields.fields.empty());
    EXPECT_EQ(fields.fields.front().shape, Shape::Hexagon);
    EXPECT_EQ(GenerateField::CountSlots(GenerateField::ParseLayout(fields.fields.front().field, "Hexagon")), 51);
}

}  // namespace
}  // namespace tessellon
