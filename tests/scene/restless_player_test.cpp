// A player who presses anything at any moment, for several seeds, each on a few fields: the
// process lives, the board stays whole, it settles with its flags clear, a legal move is still
// accepted and no error is logged. TESSELLON_RESTLESS_ACTIONS sets a longer run per case.
#include "scene/restless_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "board/game_controller.h"
#include "flow/ads_manager.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"

namespace tessellon {
namespace {

long long ActionsPerCase() {
    const char* text = std::getenv("TESSELLON_RESTLESS_ACTIONS");
    return text ? std::atoll(text) : 400;
}

// A seed, the fields played, and whether their saved games start with all but a few slots taken,
// so that games end (and are continued, restarted or left) amid everything else.
using Case = std::tuple<uint64_t, std::vector<std::string>, bool>;

class RestlessPlayerTest : public testing::GameFixture, public ::testing::WithParamInterface<Case> {
protected:
    std::string StartField() const override { return ""; }

    void Crowd(const std::string& field) {
        Click("Mode_" + field);
        Settle();
        testing::FillBoard(*GameController::instance, 3);
        Click("Pause");
        Click("Home");
    }
    void Play();
};

void RestlessPlayerTest::Play() {
    const auto& [seed, fields, crowded] = GetParam();
    if (crowded)
        for (const std::string& field : fields) Crowd(field);
    std::ostringstream out;
    const RestlessPlayer::Totals totals = RestlessPlayer::Run(*runtime_, seed, ActionsPerCase(), fields, out);
    EXPECT_EQ(totals.failure, "") << out.str();
    EXPECT_GE(totals.actions, ActionsPerCase());
    EXPECT_GT(totals.fieldsOpened, 1) << "the player went home and came back";
    EXPECT_GT(totals.movesChecked, 0);
    if (crowded) {
        EXPECT_GT(totals.gamesEnded, 0);
    }
}

TEST_P(RestlessPlayerTest, TheBoardSurvivesEveryActionAtAnyMoment) { Play(); }

// The same player where the banner and the interstitials show: their cards come over the game at
// every pause and game over, amid everything else.
class RestlessWithAdvertsTest : public RestlessPlayerTest {
protected:
    void BeforeStart() override { ADSManager::displayAdverts = true; }
};

TEST_P(RestlessWithAdvertsTest, TheBoardSurvivesAdvertsAtAnyMoment) { Play(); }

INSTANTIATE_TEST_SUITE_P(Seeds, RestlessWithAdvertsTest,
                         ::testing::Values(Case{10, {"Hexagon", "Cross"}, true}, Case{13, {"Triangle", "CustomField_6"}, true},
                                           Case{14, {"CustomField_2", "CustomField_5"}, false}));

INSTANTIATE_TEST_SUITE_P(
    Seeds, RestlessPlayerTest,
    ::testing::Values(Case{1, {"Hexagon"}, false}, Case{2, {"Hexagon", "Cross"}, false},
                      Case{3, {"Rectangle", "Triangle"}, false}, Case{4, {"Square", "CustomField_1", "CustomField_2"}, false},
                      Case{5, {"CustomField_3", "CustomField_4"}, false}, Case{6, {"CustomField_5", "CustomField_6"}, false},
                      Case{7, {"Hexagon", "Square"}, true}, Case{13, {"Triangle", "CustomField_6"}, true},
                      Case{9, {"Cross", "CustomField_1", "CustomField_3"}, true}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = "Seed" + std::to_string(std::get<0>(info.param));
        for (const std::string& field : std::get<1>(info.param)) name += "_" + field;
        return name + (std::get<2>(info.param) ? "_Crowded" : "");
    });

// On fields that start empty, the player's sessions that play on reach full boards by themselves,
// and the game-over screen's buttons get their presses too.
class RestlessToTheEndTest : public testing::GameFixture {
protected:
    std::string StartField() const override { return ""; }
};

TEST_F(RestlessToTheEndTest, SomeSessionsPlayOnToAFullBoard) {
    std::ostringstream out;
    const RestlessPlayer::Totals totals =
        RestlessPlayer::Run(*runtime_, 21, std::max(3000LL, ActionsPerCase()), {"Hexagon", "Triangle"}, out);
    EXPECT_EQ(totals.failure, "") << out.str();
    EXPECT_GT(totals.gamesEnded, 1);
    EXPECT_GT(totals.movesChecked, 0);
}

// A new player, whose first game only lets its one move through, presses everything as well.
class RestlessNewPlayerTest : public testing::GameFixture {
protected:
    bool FirstRun() const override { return true; }
    std::string StartField() const override { return ""; }
};

TEST_F(RestlessNewPlayerTest, TheFirstGameSurvivesEveryActionAtAnyMoment) {
    std::ostringstream out;
    const RestlessPlayer::Totals totals = RestlessPlayer::Run(*runtime_, 11, ActionsPerCase(), {"Hexagon", "Cross"}, out);
    EXPECT_EQ(totals.failure, "") << out.str();
    EXPECT_GT(totals.movesChecked, 0);
}

}  // namespace
}  // namespace tessellon
