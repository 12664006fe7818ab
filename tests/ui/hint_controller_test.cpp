// The coach's hint on the game screen: a legal move marked with its line why, an answer dropped
// when the board moved on while the coach thought, and a board without a move said so.
#include "ui/hint_controller.h"

#include <gtest/gtest.h>

#include "board/board_snapshot.h"
#include "board/game_controller.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"

namespace tessellon {
namespace {

class Hint : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
    }
    GameController& board() { return *GameController::instance; }
    HintController& hint() { return *HintController::OnScene(); }
    static bool ToastSays(const nlohmann::json& dump, const std::string& start) {
        for (const auto& toast : dump["toasts"])
            if (toast.get<std::string>().rfind(start, 0) == 0) return true;
        return false;
    }
};

TEST_F(Hint, MarksALegalMoveAndSaysWhy) {
    testing::ArrangeBoard(board(), {{1, 1, 3}, {2, 1, 3}, {3, 1, 3}, {6, 5, 3}});
    Click("Hint");
    Settle();
    const nlohmann::json dump = Dump();
    ASSERT_FALSE(dump["hint"].is_null()) << dump.dump();
    const Coords from{dump["hint"][0][0], dump["hint"][0][1]}, to{dump["hint"][1][0], dump["hint"][1][1]};
    EXPECT_EQ(from, Coords(6, 5));  // the fourth 3 joins the others
    EXPECT_FALSE(BoardSnapshot::Of(board()).FindPath(from, to).empty());
    EXPECT_TRUE(ToastSays(dump, "Hint: merges four 3s into a 4")) << dump["toasts"];
    // The marked move plays as any move, and the marks go with it.
    Tap(from.i, from.j);
    Tap(to.i, to.j);
    Settle();
    EXPECT_TRUE(Dump()["hint"].is_null());
    EXPECT_NE(board().cells()(to.i, to.j), nullptr);
}

// Where no thread can be had, the frames think a few milliseconds each and come to the same answer.
TEST_F(Hint, WithoutAThreadTheFramesThinkInSlices) {
    testing::ArrangeBoard(board(), {{1, 1, 3}, {2, 1, 3}, {3, 1, 3}, {6, 5, 3}});
    hint().ownThread = false;
    hint().sliceMs = 1;
    Click("Hint");
    int frames = 0;
    while (hint().Thinking() && frames < 10000) {
        RunFor(1.f / 60);
        ++frames;
    }
    EXPECT_GT(frames, 5) << "one slice a frame";
    const nlohmann::json dump = Dump();
    ASSERT_FALSE(dump["hint"].is_null());
    EXPECT_EQ(Coords(dump["hint"][0][0], dump["hint"][0][1]), Coords(6, 5));
}

TEST_F(Hint, AnAnswerForABoardThatMovedOnIsDropped) {
    testing::ArrangeBoard(board(), {{1, 1, 2}, {4, 4, 1}});
    Click("Hint");
    ASSERT_TRUE(hint().Thinking());
    Tap(4, 4);
    Tap(4, 5);  // a move while the coach thinks
    Settle();
    EXPECT_FALSE(hint().Thinking());
    EXPECT_TRUE(Dump()["hint"].is_null());
}

TEST_F(Hint, ABoardWithoutAMoveSaysSo) {
    testing::FillBoard(board(), 0);
    hint().ShowHint();
    EXPECT_FALSE(hint().Thinking());
    EXPECT_TRUE(ToastSays(Dump(), HintController::noMoveText));
}

}  // namespace
}  // namespace tessellon
