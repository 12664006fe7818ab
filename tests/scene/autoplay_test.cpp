// Whole games on every field with random legal moves: each ends in a game over, the board's
// invariants hold after every move, and no error (a pool running dry, a refused trigger) is logged.
#include "scene/autoplay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/log.h"
#include "support/game_fixture.h"

namespace tessellon {
namespace {

class AutoplayTest : public testing::GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::string StartField() const override { return ""; }
};

TEST_P(AutoplayTest, GamesEndWithoutABrokenBoardOrAnError) {
    const int errorsBefore = engine::Log::errorCount();
    std::ostringstream out;
    Autoplay::Totals totals = Autoplay::Run(*runtime_, 2, GetParam(), out, true);
    EXPECT_FALSE(totals.failed) << out.str();
    EXPECT_EQ(totals.games, 2) << out.str();
    EXPECT_GT(totals.moves, 20);
    EXPECT_EQ(engine::Log::errorCount(), errorsBefore) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Fields, AutoplayTest,
                         ::testing::Values("Hexagon", "Rectangle", "Square", "Triangle", "Cross", "CustomField_1",
                                           "CustomField_2", "CustomField_3", "CustomField_4", "CustomField_5",
                                           "CustomField_6"));

}  // namespace
}  // namespace tessellon
