// Random games played twice at once: through the headless scene, tap by tap, and on a copy of its
// model alone with a copy of the game's own generator. After every move (and every undo) the scene's
// model must equal the copy, and its views must show exactly that model.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "board/board_invariants.h"
#include "board/game_controller.h"
#include "flow/game_data.h"
#include "rules/board_state.h"
#include "rules/split_mix_draws.h"
#include "solver/legal_moves.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"

namespace tessellon {
namespace {

struct GameCase {
    const char* name;
    const char* field;
    uint64_t seed;
};

void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }

class SceneShowsModel : public testing::GameFixture, public ::testing::WithParamInterface<GameCase> {
protected:
    std::string StartField() const override { return GetParam().field; }
    GameController& Board() { return *GameController::instance; }

    // The scene's move, as a player makes it, then the same move on the copy.
    void Move(BoardMove move, BoardState& expected, RandomDraws& draws) {
        Tap(move.from.i, move.from.j);
        Tap(move.to.i, move.to.j);
        Settle();
        expected.Move(move.from, move.to, draws);
    }

    void Undo(const BoardState& before, BoardState& expected) {
        Click("ShowUndoBonus");
        Click("UndoTurn");
        Settle();
        expected.Undo(before);
    }
};

TEST_P(SceneShowsModel, AfterEveryMoveAndUndo) {
    Settle();
    GameData::coins(1'000'000);
    SplitMixDraws modelDraws = Board().Draws(), policy(GetParam().seed);
    BoardState expected = Board().Board();
    int moves = 0;
    for (; moves < 150 && !expected.Full(); ++moves) {
        const std::vector<BoardMove> legal = LegalMoves::Of(expected);
        ASSERT_FALSE(legal.empty());
        const BoardMove move = legal[policy.Int(0, static_cast<int>(legal.size()))];
        const BoardState before = expected;
        const SplitMixDraws drawsBefore = modelDraws;
        Move(move, expected, modelDraws);
        ASSERT_EQ(Board().Board(), expected) << "move " << moves;
        ASSERT_EQ(Board().Draws(), modelDraws) << "move " << moves;
        ASSERT_EQ(BoardInvariants::Check(Board()), "") << "move " << moves;
        if (moves % 9 == 4 && !expected.Full()) {
            Undo(before, expected);
            modelDraws = drawsBefore;
            ASSERT_EQ(Board().Draws(), modelDraws) << "undo after move " << moves;
            ASSERT_EQ(Board().Board(), expected) << "undo after move " << moves;
            ASSERT_EQ(BoardInvariants::Check(Board()), "") << "undo after move " << moves;
        }
    }
    EXPECT_GT(moves, 20) << "a game long enough to merge and fill";
}

INSTANTIATE_TEST_SUITE_P(Seeded, SceneShowsModel,
                         ::testing::Values(GameCase{"HexagonSeed1", "Hexagon", 1}, GameCase{"HexagonSeed2", "Hexagon", 2},
                                           GameCase{"RectangleSeed3", "Rectangle", 3},
                                           GameCase{"TwinsSeed4", "CustomField_3", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessellon
