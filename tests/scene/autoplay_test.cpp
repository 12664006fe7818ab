// Whole games on every field with random legal moves: each ends in a game over, the board's
// invariants hold after every move, and no error (a pool running dry, a refused trigger) is logged.
#include "scene/autoplay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/log.h"
#include "engine/random.h"
#include "solver/random_policy.h"
#include "support/game_fixture.h"

namespace tessellon {
namespace {

class AutoplayTest : public testing::GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::string StartField() const override { return ""; }
    RandomPolicy random_;
};

TEST_P(AutoplayTest, GamesEndWithoutABrokenBoardOrAnError) {
    const int errorsBefore = engine::Log::errorCount();
    std::ostringstream out;
    Autoplay::Totals totals = Autoplay::Run(*runtime_, 2, GetParam(), out, true, random_);
    EXPECT_FALSE(totals.failed) << out.str();
    EXPECT_EQ(totals.games, 2) << out.str();
    EXPECT_GT(totals.moves, 20);
    EXPECT_EQ(engine::Log::errorCount(), errorsBefore) << out.str();
}

// On the model alone: whole games to a full board, the same lines for the same seed.
TEST_P(AutoplayTest, FastGamesOnTheModelEndAndRepeatWithTheSeed) {
    std::string runs[2];
    for (std::string& run : runs) {
        engine::Random::Seed(5);
        std::ostringstream out;
        const Autoplay::Totals totals = Autoplay::RunFast(20, GetParam(), out, random_);
        EXPECT_FALSE(totals.failed) << out.str();
        EXPECT_EQ(totals.games, 20);
        EXPECT_GT(totals.moves, 20 * 20);
        EXPECT_NE(out.str().find("summary: 20 games on " + std::string(GetParam())), std::string::npos) << out.str();
        run = out.str();
    }
    EXPECT_EQ(runs[0], runs[1]);
}

INSTANTIATE_TEST_SUITE_P(Fields, AutoplayTest,
                         ::testing::Values("Hexagon", "Rectangle", "Square", "Triangle", "Cross", "CustomField_1",
                                           "CustomField_2", "CustomField_3", "CustomField_4", "CustomField_5",
                                           "CustomField_6"));

}  // namespace
}  // namespace tessellon
