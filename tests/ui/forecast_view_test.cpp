// The forecast of a move: with a cell selected, the slot under the keyboard's cursor or the pointer
// shows the cells that would merge and the value they make; a move that merges nothing, or a slot
// the cell cannot reach, shows nothing.
#include "ui/forecast_view.h"

#include <gtest/gtest.h>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"

namespace tessellon {
namespace {

class Forecast : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
        // Three 3s in a row and a fourth that can join them; a 1 apart.
        testing::ArrangeBoard(board(), {{1, 1, 3}, {2, 1, 3}, {3, 1, 3}, {6, 5, 3}, {8, 3, 1}});
    }
    GameController& board() { return *GameController::instance; }
    ForecastView& forecast() { return *engine::Scene::Find("Screens")->GetComponent<ForecastView>(); }
    int Outlined() {
        int shown = 0;
        for (const engine::SceneObject* o : forecast().outlines) shown += o->activeSelf();
        return shown;
    }
    void PointAt(int i, int j) {
        engine::Input::PointerMoved(engine::Input::CentreOf(board().backField()(i, j)->gameObject()));
        RunFor(0.05f);
    }
};

TEST_F(Forecast, PointingAtASlotShowsTheMergeItWouldMake) {
    Tap(6, 5);
    ASSERT_TRUE(board().Selected());
    EXPECT_TRUE(engine::Input::FollowingPointer()) << "pointer motion is followed while a cell is selected";
    PointAt(4, 1);
    EXPECT_EQ(forecast().Shown(), Coords(4, 1));
    EXPECT_EQ(Outlined(), 4);
    EXPECT_EQ(forecast().madeText->text(), "4");
    PointAt(4, 6);  // a slot where the 3 merges with nothing
    EXPECT_FALSE(forecast().Shown());
    EXPECT_EQ(Outlined(), 0);
}

TEST_F(Forecast, NothingShowsWithoutASelection) {
    PointAt(4, 1);
    EXPECT_FALSE(forecast().Shown());
    EXPECT_FALSE(engine::Input::FollowingPointer());
    Tap(6, 5);
    PointAt(4, 1);
    ASSERT_TRUE(forecast().Shown());
    Tap(4, 1);  // the move is made: the selection and the forecast go
    Settle();
    EXPECT_FALSE(forecast().Shown());
    EXPECT_EQ(Outlined(), 0);
    EXPECT_FALSE(engine::Input::FollowingPointer());
}

}  // namespace
}  // namespace tessellon
