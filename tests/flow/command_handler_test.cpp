// The bonuses bought through their pop-ups on the Hexagon field: undo and the hammer, their prices,
// what they leave on the board, and purchases made while the board is not still.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/game_controller.h"
#include "rules/hex_neighbours.h"
#include "engine/button.h"
#include "engine/group_fader.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/command_handler.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {

using testing::CellList;

// Three 2s around (4,3) and a fourth at (4,0): moving it to (4,3) merges them into a 3.
const CellList kMergeAhead{{3, 4, 2}, {4, 4, 2}, {5, 4, 2}, {4, 0, 2}, {1, 0, 1}, {6, 6, 3}};

// Gives the tests two ways to buy: BuyUndo and BuyHammer go through the pop-ups as a player does,
// while handler() calls the purchase directly, past any dimmed button.
class Bonuses : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
    }
    GameController& board() { return *GameController::instance; }
    CommandHandler& handler() { return *engine::Scene::Find("Screens")->GetComponent<CommandHandler>(); }
    // Each cell is given as row, column and value in the board's own indices, and the queue is
    // fixed, so a test knows the cells before its move.
    void Arrange(const CellList& cells, const std::vector<int32_t>& queue = {1, 2, 3}) {
        testing::ArrangeBoard(board(), cells, queue);
        Settle();
    }
    // The first tap picks the cell, the second its destination. It does not wait, so a test can
    // act while the cell is still travelling.
    void Move(int fi, int fj, int ti, int tj) {
        Tap(fi, fj);
        Tap(ti, tj);
    }
    void BuyUndo() {
        Click("ShowUndoBonus");
        Click("UndoTurn");
        Settle();
    }
    void BuyHammer() {
        Click("ShowHammerBonus");
        Click("Clear");
        // The hammer strikes 0.6 s after it is paid for. Time has to pass that point before
        // settling, or the cells could be counted too early.
        RunFor(0.7f);
        Settle();
    }
    int Cells() { return Dump()["cellsOnField"]; }
    UIController& ui() { return *engine::Scene::Find("Screens")->GetComponent<UIController>(); }
    // The game screen's bonus button takes no tap and shows dimmed.
    static bool Dimmed(const char* button) {
        // Both signs are required: the button must refuse taps and its fader must be below full. A
        // button without a fader counts as not dimmed.
        const engine::SceneObject* o = engine::Scene::Find(button);
        const auto* fader = o->GetComponent<engine::GroupFader>();
        return !o->GetComponent<engine::Button>()->interactable && fader && fader->alpha < 1;
    }
    // Leaves two free slots and moves a cell beside one of them into it: the batch after the move
    // fills the board.
    void MoveThatFillsTheBoard() {
        testing::FillBoard(board(), 2);
        for (int i = 0; i < board().Width(); ++i)
            for (int j = 0; j < board().Height(); ++j) {
                // Skips places outside the field and places already taken, so what is left is a
                // free slot of the field.
                if (!board().backField()(i, j) || board().cells()(i, j)) continue;
                // A neighbour needs no path across the crowded board. The move fills one slot and
                // frees another, so two are still free for the batch. The return ends both loops
                // at the first such pair.
                for (Coords n : NeighboursInside(i, j, board().Width(), board().Height()))
                    if (board().cells()(n.i, n.j)) return Move(n.i, n.j, i, j);
            }
        FAIL() << "no cell beside a free slot";
    }
};

State CurrentState() { return GameManager::instance->stateMachine.CurrentState(); }

TEST_F(Bonuses, UndoAfterAMergeRestoresBoardAndQueueKeepingScoreAndCoins) {
    Arrange(kMergeAhead);
    GameData::coins(100);
    const nlohmann::json before = Dump();
    Move(4, 0, 4, 3);
    Settle();
    ASSERT_NE(Dump()["cells"], before["cells"]) << "the move merged";
    // Taken after the merge, as the merge may have earned both. The undo must keep them and take
    // only its price of 50.
    const int coins = GameData::coins(), score = GameData::Score();
    ASSERT_GT(score, 0);
    BuyUndo();
    EXPECT_EQ(Dump()["cells"], before["cells"]);
    EXPECT_EQ(Dump()["queue"], before["queue"]);
    EXPECT_EQ(GameData::Score(), score);
    EXPECT_EQ(GameData::coins(), coins - 50);
    EXPECT_EQ(Dump()["commands"], 0);
    EXPECT_EQ(Dump()["windows"], nlohmann::json::array());
}

TEST_F(Bonuses, TwoUndosRestoreTheLastTwoBoardsAtFiftyThenAHundred) {
    Arrange({{1, 0, 1}, {6, 6, 3}});
    GameData::coins(1000);
    const nlohmann::json first = Dump();
    Move(1, 0, 2, 2);
    Settle();
    const nlohmann::json second = Dump();
    Move(6, 6, 4, 5);
    Settle();
    // The last move is taken back first, for 50 (1000 to 950), then the one before it for 100 (950
    // to 850).
    BuyUndo();
    EXPECT_EQ(Dump()["cells"], second["cells"]);
    EXPECT_EQ(Dump()["queue"], second["queue"]);
    EXPECT_EQ(GameData::coins(), 950);
    EXPECT_EQ(Dump()["undoPrice"], 100);
    BuyUndo();
    EXPECT_EQ(Dump()["cells"], first["cells"]);
    EXPECT_EQ(Dump()["queue"], first["queue"]);
    EXPECT_EQ(GameData::coins(), 850);
    EXPECT_EQ(Dump()["undoLevel"], 2);
}

TEST_F(Bonuses, UndoWithNothingToTakeBackOpensNothingAndCostsNothing) {
    GameData::coins(100);
    Click("ShowUndoBonus");
    // Calls the purchase directly as well: the pop-up staying shut is not enough, the handler must
    // refuse too.
    handler().UndoTurn();
    Settle();
    EXPECT_EQ(Dump()["windows"], nlohmann::json::array());
    EXPECT_EQ(GameData::coins(), 100);
}

struct HammerCase {
    const char* name;
    int coins;
    int coinsAfter;
    int removed;
    int levelAfter;
    const char* saysWhy;  // the pop-up's line when the coins fall short, else null
};
void PrintTo(const HammerCase& c, std::ostream* out) { *out << c.name; }

class Hammer : public Bonuses, public ::testing::WithParamInterface<HammerCase> {};

TEST_P(Hammer, PaysItsPriceOrSaysWhyNot) {
    const HammerCase& c = GetParam();
    // Eight cells, so the count left tells how many were broken: 8 - 3 = 5 when the hammer is paid
    // for, 8 when the coins fall short.
    Arrange({{1, 0, 1}, {2, 2, 2}, {4, 4, 3}, {6, 5, 4}, {7, 5, 5}, {3, 6, 6}, {2, 6, 1}, {6, 2, 2}});
    GameData::coins(c.coins);
    BuyHammer();
    EXPECT_EQ(GameData::coins(), c.coinsAfter);
    EXPECT_EQ(Cells(), 8 - c.removed);
    EXPECT_EQ(Dump()["hammerLevel"], c.levelAfter);
    // The price rises by 100 a level: 100 at level 0 and 200 at level 1, after one purchase.
    EXPECT_EQ(Dump()["hammerPrice"], 100 + 100 * c.levelAfter);
    EXPECT_EQ(Dump()["state"], "IN_GAME");
    EXPECT_EQ(Dump()["windows"], c.saysWhy ? nlohmann::json{"notEnoughCoins"} : nlohmann::json::array());
    if (c.saysWhy) {
        EXPECT_EQ(engine::Scene::Find("CoinsShort")->GetComponent<engine::Text>()->text(), c.saysWhy);
    }
    EXPECT_FALSE(engine::Scene::Find("LockedImage")->activeSelf()) << "the board unlocks 0.2 s after the hammer";
}

INSTANTIATE_TEST_SUITE_P(Coins, Hammer,
                         ::testing::Values(HammerCase{"AHundredPaysAndBreaksABatchsWorth", 100, 0, 3, 1, nullptr},
                                           HammerCase{"NinetyNineSaysHowMany", 99, 99, 0, 0,
                                                      "Not enough coins: 99 of 100"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Bonuses, TheHammerNeverTakesTheLastCellAndIsNotSoldForOne) {
    Arrange({{1, 0, 1}, {2, 2, 2}});
    GameData::coins(1000);
    // A full strike takes three cells, but with two on the board it must stop after one. The price
    // is still the whole 100.
    BuyHammer();
    EXPECT_EQ(Cells(), 1);
    EXPECT_EQ(GameData::coins(), 900);
    // With one cell it would remove nothing: dimmed, no pop-up, nothing paid.
    RunFrames(1);
    EXPECT_TRUE(Dimmed("ShowHammerBonus"));
    // Goes past the dimmed button, first to the pop-up and then to the purchase itself, as each
    // has to refuse by its own check.
    ui().ShowHammerBonus();
    handler().Clear();
    RunFor(0.7f);
    Settle();
    EXPECT_EQ(Dump()["windows"], nlohmann::json::array());
    EXPECT_EQ(GameData::coins(), 900);
    EXPECT_EQ(GameData::HummerBonusLevel(), 1);
    EXPECT_EQ(Cells(), 1);
}

// From the board filling up to the game-over screen nothing is sold: the bonuses are dimmed and
// refuse, an open bonus pop-up closes, and a hammer paid for before is refunded instead of striking.
TEST_F(Bonuses, NothingIsSoldOnceTheBoardIsFull) {
    GameData::coins(1000);
    MoveThatFillsTheBoard();
    // The pending Lose call marks the time between the full board and the game-over screen, the
    // stretch this test is about.
    ASSERT_TRUE(RunUntil([&] { return board().IsCallPending("Lose"); }, 5));
    ASSERT_TRUE(board().CanUndo()) << "the move could be taken back, but for the full board";
    RunFrames(1);
    EXPECT_TRUE(Dimmed("ShowUndoBonus"));
    EXPECT_TRUE(Dimmed("ShowHammerBonus"));
    ui().ShowUndoBonus();
    ui().ShowHammerBonus();
    handler().UndoTurn();
    handler().Clear();
    RunFor(0.7f);
    EXPECT_EQ(Dump()["windows"], nlohmann::json::array());
    EXPECT_EQ(GameData::coins(), 1000);
    EXPECT_EQ(board().CellsOnField(), board().FieldCells());
    ASSERT_TRUE(RunUntil([] { return CurrentState() == State::GAME_OVER; }, 3));
}

TEST_F(Bonuses, ABonusPopUpOpenAsTheBoardFillsCloses) {
    GameData::coins(1000);
    MoveThatFillsTheBoard();
    ASSERT_TRUE(board().isMoving());
    // The board is not full yet while the cell travels, so the pop-up still opens; it has to close
    // by itself later.
    Click("ShowHammerBonus");
    ASSERT_EQ(Dump()["windows"], nlohmann::json{"hammerBonus"});
    ASSERT_TRUE(RunUntil([&] { return board().IsCallPending("Lose"); }, 5));
    handler().Clear();
    ASSERT_TRUE(RunUntil([] { return CurrentState() == State::GAME_OVER; }, 3));
    Settle();
    EXPECT_EQ(Dump()["windows"], nlohmann::json{"gameOverScreen"});
    EXPECT_EQ(GameData::coins(), 1000);
}

TEST_F(Bonuses, AHammerWhoseBoardFillsBeforeItStrikesIsRefunded) {
    GameData::coins(1000);
    testing::FillBoard(board(), 2);
    // Paid at once, since the board is still and has more than one cell. The move that follows
    // fills the board before the 0.6 s are over.
    handler().Clear();
    ASSERT_EQ(GameData::coins(), 900);
    MoveThatFillsTheBoard();
    ASSERT_TRUE(RunUntil([] { return CurrentState() == State::GAME_OVER; }, 5));
    EXPECT_EQ(board().CellsOnField(), board().FieldCells()) << "the hammer never struck";
    EXPECT_EQ(GameData::coins(), 1000);
    // The level goes back along with the coins, so the next hammer costs 100 again.
    EXPECT_EQ(GameData::HummerBonusLevel(), 0);
}

TEST_F(Bonuses, AHammerBoughtWhileACellTravelsWaitsForTheBoardToBeStill) {
    Arrange({{1, 0, 1}, {2, 2, 2}, {4, 4, 3}, {6, 5, 4}, {7, 5, 5}});
    // A slower journey, so that the purchase surely falls while the cell is on its way.
    board().movingTime = 0.3f;
    GameData::coins(100);
    Move(1, 0, 5, 0);
    ASSERT_TRUE(board().isMoving());
    handler().Clear();
    EXPECT_EQ(GameData::coins(), 100) << "nothing is paid before the board is still";
    ASSERT_TRUE(RunUntil([&] { return GameData::coins() == 0; }, 5));
    EXPECT_TRUE(board().IsStill());
    // Counted at the moment of payment, when the board is still and the hammer has yet to strike,
    // so the difference is the hammer's alone.
    const int before = Cells();
    RunFor(0.7f);
    Settle();
    EXPECT_EQ(Cells(), before - 3);
}

TEST_F(Bonuses, OneHammerPurchaseChargesOnceAndStrikesOnce) {
    Arrange({{1, 0, 1}, {2, 2, 2}, {4, 4, 3}, {6, 5, 4}, {7, 5, 5}, {3, 6, 6}, {2, 6, 1}, {6, 2, 2}});
    GameData::coins(250);
    handler().Clear();
    ASSERT_EQ(GameData::coins(), 150);
    handler().Clear();                          // a second tap while the first waits its 0.6 s
    // The later balance must build on this one: 250 - 100 + 5 = 155. A second charge, or a strike
    // that wrote back an older balance, would give another number.
    GameData::coins(GameData::coins() + 5);     // a merge's coins meanwhile
    RunFor(0.7f);
    Settle();
    EXPECT_EQ(GameData::coins(), 155);
    EXPECT_EQ(Cells(), 5);
    EXPECT_EQ(Dump()["hammerLevel"], 1);
}

TEST_F(Bonuses, AnUndoBoughtDuringAMergeWaitsAndTakesTheWholeMoveBack) {
    Arrange(kMergeAhead);
    GameData::coins(100);
    const nlohmann::json before = Dump();
    Move(4, 0, 4, 3);
    ASSERT_TRUE(RunUntil([&] { return board().isCombining(); }, 2));
    handler().UndoTurn();
    EXPECT_TRUE(board().isCombining()) << "the merge goes on";
    // Covers the rest of the merge and then the waiting undo. The snapshot from before the move
    // must come back, not a board from halfway through.
    Settle();
    EXPECT_EQ(Dump()["cells"], before["cells"]);
    EXPECT_EQ(Dump()["queue"], before["queue"]);
}

TEST_F(Bonuses, APurchaseStillWaitingWhenTheGameIsLeftIsNeverMade) {
    Arrange({{1, 0, 1}, {6, 6, 3}});
    board().movingTime = 0.3f;
    GameData::coins(100);
    Move(1, 0, 5, 0);
    // The cell is still travelling, so this purchase only waits. Leaving for the main screen must
    // drop it without taking coins or raising the level.
    handler().UndoTurn();
    Click("Pause");
    Click("Home");
    Settle();
    EXPECT_EQ(GameData::coins(), 100);
    EXPECT_EQ(GameData::UndoBonusLevel(), 0);
}

TEST_F(Bonuses, AHammerPaidForWhoseGameEndsBeforeItStrikesIsRefunded) {
    Arrange({{1, 0, 1}, {2, 2, 2}, {4, 4, 3}, {6, 6, 3}});
    GameData::coins(150);
    handler().Clear();
    ASSERT_EQ(GameData::coins(), 50);
    Click("Pause");
    Click("Home");
    // Longer than the 0.6 s wait, so a strike that was still to come would have happened by now
    // and spoilt the refund or the saved cells.
    RunFor(1);
    EXPECT_EQ(GameData::coins(), 150);
    EXPECT_EQ(GameData::HummerBonusLevel(), 0);
    Click("Mode_Hexagon");
    Settle();
    EXPECT_EQ(Cells(), 4) << "the saved game keeps its cells";
}

TEST_F(Bonuses, AfterASecondChanceUndoHasNothingToTakeBack) {
    Arrange({{1, 0, 1}, {6, 6, 3}});
    // Makes a move that could be taken back, so the empty command list at the end is the second
    // chance's doing.
    Move(1, 0, 2, 2);
    Settle();
    testing::FillBoard(board(), 0);
    GameManager::instance->GameOver();
    ASSERT_TRUE(RunUntil([] { return GameManager::instance->stateMachine.CurrentState() == State::GAME_OVER; }, 3));
    GameManager::instance->SecondChance();
    EXPECT_EQ(Dump()["commands"], 0);
}

}  // namespace
}  // namespace tessellon
