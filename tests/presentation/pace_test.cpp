// The player's animation speed: normal keeps the designed times, fast halves them, off shows every
// end state at once while the game's own pauses stay.
#include <gtest/gtest.h>

#include <string>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "flow/game_data.h"
#include "presentation/hexagon_controller.h"
#include "presentation/pace.h"
#include "presentation/ui_tween_base.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"

namespace tessellon {
namespace {

// Adds moves by tap and a way of timing them to the settled game.
class PaceTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
    }
    GameController& board() { return *GameController::instance; }
    // The first tap selects the cell and the second names its target, so the order of the two
    // matters.
    void Move(int fi, int fj, int ti, int tj) {
        Tap(fi, fj);
        Tap(ti, tj);
    }
    // Seconds from the move's tap until its cell stands on its target, covering the slot.
    float TravelTime(int fi, int fj, int ti, int tj) {
        // The target slot's image serves as the clock's stop signal: its alpha drops to 0 when the
        // cell covers it.
        const engine::Image* target = board().backField()(ti, tj)->gameObject().GetComponent<engine::Image>();
        Move(fi, fj, ti, tj);
        float seconds = 0;
        // Time is counted in frames of 1/60 s. If the slot is covered by the taps alone, the loop
        // is not entered and the result is exactly 0. The five-second limit ends a move that never
        // arrives, with a result above the allowed maximum.
        while (target->color().a != 0 && seconds < 5) {
            RunFrames(1);
            seconds += 1.f / 60;
        }
        return seconds;
    }
};

// Three clicks pass through fast and off and return to normal; the caption and the dumped state
// must agree after each one.
TEST_F(PaceTest, TheSettingCyclesThroughItsChoicesAndAnUnknownNumberIsNormal) {
    EXPECT_EQ(Pace::Current(), Pace::Speed::NORMAL);
    const engine::Text* caption = engine::Scene::Find("AnimationSpeedCaption")->GetComponent<engine::Text>();
    EXPECT_EQ(caption->text(), "Animation speed: normal");
    Click("Pause");
    Click("ShowSettings");
    for (const char* next : {"fast", "off", "normal"}) {
        Click("AnimationSpeed");
        EXPECT_EQ(caption->text(), std::string("Animation speed: ") + next);
        EXPECT_EQ(Dump()["animationSpeed"], next);
    }
    // Written straight into the settings, past Pace::Set, as a stored number that matches no
    // choice would be.
    engine::Settings::SetInt(Pace::settingKey, 7);
    EXPECT_EQ(Pace::Current(), Pace::Speed::NORMAL);
}

// A pace and the range in which the measured travel time must lie.
struct TravelCase {
    Pace::Speed speed;
    float atLeast, atMost;  // seconds of a four-step travel with 0.3 s steps
};
// GoogleTest prints the pace by its name in failures instead of the bytes of the struct.
void PrintTo(const TravelCase& c, std::ostream* out) { *out << Pace::Name(c.speed); }

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class Travel : public PaceTest, public ::testing::WithParamInterface<TravelCase> {};

TEST_P(Travel, StepsTakeTheirTimeAtThePlayersPace) {
    Pace::Set(GetParam().speed);
    testing::ArrangeBoard(board(), {{2, 4, 1}}, {1, 1, 1});
    Settle();
    // Four steps of 0.3 s make 1.2 s at the normal pace and 0.6 s at the fast one. The upper
    // bounds leave room for whole frames, whereas off allows none: both of its bounds are 0.
    board().movingTime = 0.3f;
    const float seconds = TravelTime(2, 4, 6, 4);
    EXPECT_GE(seconds, GetParam().atLeast);
    EXPECT_LE(seconds, GetParam().atMost);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Travel,
                         ::testing::Values(TravelCase{Pace::Speed::NORMAL, 1.2f, 1.35f},
                                           TravelCase{Pace::Speed::FAST, 0.6f, 0.7f},
                                           TravelCase{Pace::Speed::OFF, 0, 0}));

// Separates animation from game timing: with the pace off, the travel and the pop-ins take no
// time, but the wait before the new cells remains.
TEST_F(PaceTest, OffEndsAMoveInTheFrameItStartsSettling) {
    Pace::Set(Pace::Speed::OFF);
    testing::ArrangeBoard(board(), {{2, 4, 1}}, {1, 1, 1});
    Settle();
    Move(2, 4, 6, 4);
    // No frames are run between the move and these checks, so the cell must already be entered at
    // its target and drawn there.
    const HexagonController* cell = board().cells()(6, 4);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gameObject().anchoredPosition3D(), board().generator.CellPosition(6, 4))
        << "the cell stands on its target in the frame of the tap";
    EXPECT_EQ(board().backField()(6, 4)->gameObject().GetComponent<engine::Image>()->color().a, 0);
    EXPECT_TRUE(board().isMoving()) << "the game's own pause before the batch stays";
    // The first wait covers the pause that stays, the second the batch itself. Only after both can
    // the scales of the new cells be read.
    ASSERT_TRUE(RunUntil([&] { return board().isSpawning(); }, 0.2f));
    ASSERT_TRUE(RunUntil([&] { return !board().isSpawning(); }, 1));
    for (int i = 0; i < board().Width(); ++i) {
        for (int j = 0; j < board().Height(); ++j) {
            const HexagonController* c = board().cells()(i, j);
            if (!c) continue;
            // A cell still popping in would have a scale other than 1.
            EXPECT_EQ(c->gameObject().localScale().x, 1) << "every new cell has popped in, " << i << "," << j;
        }
    }
}

TEST_F(PaceTest, OffShowsAChainsEndStatesAFrameApart) {
    Pace::Set(Pace::Speed::OFF);
    // Four 2s make a 3 at (4,3), which then touches three 3s: two merges, one combo.
    testing::ArrangeBoard(board(), {{3, 4, 2}, {4, 4, 2}, {5, 4, 2}, {3, 3, 3}, {5, 3, 3}, {6, 3, 3}, {4, 0, 2}},
                          {1, 1, 1});
    Settle();
    // Brings the fourth 2 next to the other three, which starts the first merge.
    Move(4, 0, 4, 3);
    // Per link: the frame that finds the group, and the one in which its flights end.
    RunFrames(4);
    EXPECT_FALSE(board().isCombining());
    // Two links of two frames each take four frames: the 2s become a 3, then the 3s become a 4 in
    // the same place.
    EXPECT_EQ(board().cells()(4, 3)->CellValue(), 4);
    EXPECT_EQ(GameData::Score(), 2 + 3) << "the count-ups pay at once";
    EXPECT_EQ(GameData::coins(), 2);
    RunFrames(1);
    // The extra frame is needed because the text of the last gain ends one frame after the merge
    // that caused it.
    EXPECT_EQ(UITweenBase::OncePassesRunning(), 0) << "and the last gain's text has floated a frame later";
}

}  // namespace
}  // namespace tessellon
