// A player who presses anything at any moment, for several seeds, each on a few fields: the
// process lives, the board stays whole, it settles with its flags clear, a legal move is still
// accepted and no error is logged. TESSELLON_RESTLESS_ACTIONS sets a longer run per case.
#include "scene/restless_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/game_fixture.h"

namespace tessellon {
namespace {

long long ActionsPerCase() {
    const char* text = std::getenv("TESSELLON_RESTLESS_ACTIONS");
    return text ? std::atoll(text) : 400;
}

using Case = std::tuple<uint64_t, std::vector<std::string>>;

class RestlessPlayerTest : public testing::GameFixture, public ::testing::WithParamInterface<Case> {
protected:
    std::string StartField() const override { return ""; }
};

TEST_P(RestlessPlayerTest, TheBoardSurvivesEveryActionAtAnyMoment) {
    const auto& [seed, fields] = GetParam();
    std::ostringstream out;
    const RestlessPlayer::Totals totals = RestlessPlayer::Run(*runtime_, seed, ActionsPerCase(), fields, out);
    EXPECT_EQ(totals.failure, "") << out.str();
    EXPECT_GE(totals.actions, ActionsPerCase());
    EXPECT_GT(totals.fieldsOpened, 1) << "the player went home and came back";
    EXPECT_GT(totals.movesChecked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, RestlessPlayerTest,
    ::testing::Values(Case{1, {"Hexagon"}}, Case{2, {"Hexagon", "Cross"}}, Case{3, {"Rectangle", "Triangle"}},
                      Case{4, {"Square", "CustomField_1", "CustomField_2"}},
                      Case{5, {"CustomField_3", "CustomField_4"}}, Case{6, {"CustomField_5", "CustomField_6"}},
                      Case{7, {"Hexagon", "Square", "CustomField_6"}}, Case{8, {"Triangle"}}));

}  // namespace
}  // namespace tessellon
