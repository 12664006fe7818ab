// The statistics: what they count from a game played on the game screen (a game once however often
// it is continued, each continuation and top-value burst once), their time played, and their file,
// kept aside when damaged with what could be read of it kept.
#include "flow/statistics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "board/game_controller.h"
#include "engine/file_system.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

namespace tessellon {
namespace {

TEST(FieldStatistics, TheMedianIsTheMiddleScore) {
    struct Case {
        std::vector<int32_t> scores;
        int32_t median;
    };
    for (const Case& c : {Case{{}, 0}, Case{{7}, 7}, Case{{9, 1, 5}, 5}, Case{{4, 1, 3, 2}, 3}})
        EXPECT_EQ(FieldStatistics{.scores = c.scores}.Median(), c.median);
}

TEST(Statistics, AContinuedGameCountsOnceWithItsLastScoreAndTheClockRunsOnlyWhilePlaying) {
    Statistics stats;
    stats.GameEnded("Hexagon", 120, 5, true);
    stats.GameEnded("Hexagon", 180, 6, false);  // continued, then full again
    stats.GameEnded("Hexagon", 40, 4, true);
    stats.Playing("Hexagon", true, 10);
    stats.Playing("Hexagon", false, 25);
    stats.Playing("Hexagon", false, 90);  // not playing meanwhile: nothing counts
    const FieldStatistics& f = stats.Of("Hexagon");
    EXPECT_EQ(f.games, 2);
    EXPECT_EQ(f.scores, (std::vector<int32_t>{180, 40}));
    EXPECT_EQ(f.best, 180);
    EXPECT_EQ(f.highest, 6);
    EXPECT_DOUBLE_EQ(f.seconds, 15);
    EXPECT_EQ(stats.Of("Cross").games, 0);
}

class StatisticsOnTheGameScreen : public testing::GameFixture {
protected:
    GameController& Board() { return *GameController::instance; }
    const nlohmann::json Hexagon() { return Dump()["stats"]["Hexagon"]; }
    // Fills the board but a batch's last slot and lets a batch of 1s (they merge with none of the
    // filling cells) fill it: the game-over screen comes.
    void PlayToAFullBoard() {
        testing::FillBoard(Board(), Board().Board().BatchSize() - 1);
        BoardState ones = Board().Board();
        const int32_t queue[] = {1, 1, 1};
        ones.SetQueue(queue, 3);
        Board().UndoField(ones, Board().Draws());
        Board().SpawnCells();
        ASSERT_TRUE(RunUntil([] { return GameManager::instance->stateMachine.CurrentState() == State::GAME_OVER; }, 5));
    }
};

TEST_F(StatisticsOnTheGameScreen, AGameAContinuationAndABurstCountOnceEach) {
    Settle();
    testing::ArrangeBoard(Board(), {{3, 4, 7}, {4, 4, 7}, {5, 4, 7}, {4, 0, 7}});
    Tap(4, 0);
    Tap(4, 3);
    Settle();
    EXPECT_EQ(Hexagon()["explosions"], 1);
    EXPECT_EQ(Hexagon()["merges"], 1);
    EXPECT_EQ(Hexagon()["games"], 0) << "not over yet";

    GameData::coins(10'000);
    for (int end = 1; end <= 2; ++end) {
        PlayToAFullBoard();
        EXPECT_EQ(Hexagon()["games"], 1) << "end " << end;
        EXPECT_EQ(Hexagon()["scores"].size(), 1u) << "end " << end;
        if (end == 1) {
            Click("ContunueForCoins");
            Settle();
        }
    }
    EXPECT_EQ(Hexagon()["continuations"], 1);
    EXPECT_EQ(Hexagon()["best"], Hexagon()["scores"][0]);
    EXPECT_GT(Hexagon()["seconds"].get<double>(), 0);
}

// The same game resumed after leaving it keeps its count: its second end is not another game.
TEST_F(StatisticsOnTheGameScreen, AResumedGameThatEndsAgainIsNotCountedTwice) {
    Settle();
    PlayToAFullBoard();
    GameData::coins(10'000);
    Click("ContunueForCoins");
    Settle();
    Click("Pause");
    Click("Home");
    Settle();
    Click("Mode_Hexagon");
    Settle();
    PlayToAFullBoard();
    EXPECT_EQ(Hexagon()["games"], 1);
}

// The window shows the chosen field's figures and a bar for each of its last scores.
TEST_F(StatisticsOnTheGameScreen, TheWindowShowsTheFieldsFiguresAndABarAScore) {
    Settle();
    PlayToAFullBoard();
    Click("Home");
    Settle();
    Click("ShowStatistics");
    Settle();
    EXPECT_EQ(Dump()["windows"], nlohmann::json({"statistics"}));
    auto text = [](const char* name) { return engine::Scene::Find(name)->GetComponent<engine::Text>()->text(); };
    auto shownBars = [] {
        int n = 0;
        for (const auto& bar : engine::Scene::Find("StatisticsChart")->children()) n += bar->activeSelf();
        return n;
    };
    EXPECT_EQ(text("StatisticsFieldCaption"), "Field: Hexagon");
    EXPECT_EQ(text("StatisticsFigures").rfind("Games: 1\nBest: ", 0), 0u) << text("StatisticsFigures");
    EXPECT_EQ(shownBars(), 1);
    EXPECT_FALSE(engine::Scene::Find("StatisticsEmpty")->activeSelf());
    Click("StatisticsField");
    EXPECT_EQ(text("StatisticsFieldCaption"), "Field: Rectangle");
    EXPECT_EQ(shownBars(), 0);
    EXPECT_TRUE(engine::Scene::Find("StatisticsEmpty")->activeSelf());
    Click("HideStatistics");
    Settle();
    EXPECT_EQ(Dump()["windows"], nlohmann::json::array());
}

class DamagedStatistics : public testing::GameFixture {
protected:
    void BeforeStart() override {
        engine::FileSystem::WriteAtomic(engine::FileSystem::DataFolder() + "/statistics.json",
                                        R"({"Hexagon":{"games":3,"merges":"many","scores":[5,9,-2]},"Cross":{"games":)");
    }
};

TEST_F(DamagedStatistics, AreKeptAsideWithWhatCouldBeRead) {
    Settle();
    const std::string folder = engine::FileSystem::DataFolder();
    EXPECT_TRUE(engine::FileSystem::Exists(folder + "/statistics.damaged-1.json"));
    const nlohmann::json stats = Dump()["stats"];
    EXPECT_EQ(stats["Hexagon"]["games"], 3);
    EXPECT_EQ(stats["Hexagon"]["merges"], 0);
    EXPECT_EQ(stats["Hexagon"]["scores"], nlohmann::json::parse("[5, 9]"));
    std::ifstream written(folder + "/statistics.json");
    EXPECT_EQ(nlohmann::json::parse(written)["Hexagon"]["games"], 3) << "the readable part is written at once";
}

}  // namespace
}  // namespace tessellon
