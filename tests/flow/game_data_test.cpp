#include "flow/game_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/settings.h"
#include "flow/game_manager.h"

namespace tessellon {
namespace {

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Reset();
        GameData::ResetStatics();
        GameManager::ResetStatics();
    }
    void TearDown() override {
        GameData::ResetStatics();
        GameManager::ResetStatics();
        engine::Settings::Reset();
    }
    // Records which events fire, in order.
    std::vector<std::string> events;
    void Listen() {
        GameData::OnCoinsChange.AddKeyed(this, [this] { events.push_back("change"); });
        GameData::OnCoinsAdded.AddKeyed(this, [this] { events.push_back("added"); });
        GameData::OnCoinsNotEnough.AddKeyed(this, [this] { events.push_back("not enough"); });
    }
};

TEST_F(GameDataTest, FirstRunReadsEveryDefault) {
    EXPECT_EQ(GameData::coins(), 0);
    EXPECT_EQ(GameData::tutorialProgress(), 0);
    EXPECT_EQ(GameData::UndoPrice(), 50);
    EXPECT_EQ(GameData::HummerPrice(), 100);
}

TEST_F(GameDataTest, CoinSetterRefusesNegativeAndReportsGrowth) {
    struct Case {
        int start, set, stored;
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{10, -1, 10, {"not enough"}}, Case{10, 10, 10, {"change"}}, Case{10, 25, 25, {"change", "added"}},
                          Case{10, 3, 3, {"change"}}}) {
        engine::Settings::SetInt("coins", c.start);
        events.clear();
        GameData::OnCoinsChange.Clear();
        GameData::OnCoinsAdded.Clear();
        GameData::OnCoinsNotEnough.Clear();
        Listen();
        GameData::coins(c.set);
        EXPECT_EQ(GameData::coins(), c.stored) << "set " << c.set;
        EXPECT_EQ(events, c.events) << "set " << c.set;
    }
}

TEST_F(GameDataTest, ScorePassingTheBestRaisesItAndTheFlag) {
    int raised = 0;
    GameData::onScoresChanged.AddKeyed(this, [&] { ++raised; });
    GameData::TopScore(100);
    GameData::Score(100);
    EXPECT_EQ(GameData::TopScore(), 100);
    EXPECT_EQ(GameData::IsBestScore(), 0);
    GameData::Score(101);
    GameData::Score(105);
    EXPECT_EQ(GameData::TopScore(), 105);
    EXPECT_EQ(GameData::IsBestScore(), 2);
    EXPECT_EQ(raised, 3);
}

TEST_F(GameDataTest, ComboFallsBackToZeroOnlyWithAListener) {
    GameData::ComboCounter(1);
    EXPECT_EQ(GameData::ComboCounter(), 1);
    int shown = 0;
    GameData::onCombo.AddKeyed(this, [&] { ++shown; });
    GameData::ComboCounter(0);
    EXPECT_EQ(shown, 0);
    GameData::ComboCounter(2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(GameData::ComboCounter(), 0);
}

TEST_F(GameDataTest, BonusTipAfterThirtyUsesFocusesTheBonus) {
    int focused = 0;
    GameManager::focusAtBonus.AddKeyed(this, [&] { ++focused; });
    for (int v : {29, 31}) GameData::bonusTipShowAfterUse(v);
    EXPECT_EQ(GameData::bonusTipShowed(), 0);
    EXPECT_EQ(focused, 0);
    GameData::bonusTipShowAfterUse(30);
    EXPECT_EQ(GameData::bonusTipShowed(), 1);
    EXPECT_EQ(focused, 1);
}

TEST_F(GameDataTest, PricesRiseWithTheLevels) {
    GameData::UndoBonusLevel(3);
    GameData::HummerBonusLevel(2);
    EXPECT_EQ(GameData::UndoPrice(), 200);
    EXPECT_EQ(GameData::HummerPrice(), 300);
}

TEST_F(GameDataTest, ResetOnStartKeepsCoinsAndBestButClearsTheGame) {
    engine::Settings::SetInt("coins", 70);
    GameData::TopScore(500);
    GameData::Score(40);
    GameData::UndoBonusLevel(2);
    GameData::continueCounter(1);
    std::vector<int> ranges;
    GameData::onMaxValueChanged.AddKeyed(this, [&](int v) { ranges.push_back(v); });
    int scoreEvents = 0;
    GameData::onScoresChanged.AddKeyed(this, [&] { ++scoreEvents; });
    GameData::ResetOnStart();
    EXPECT_EQ(GameData::Score(), 0);
    EXPECT_EQ(scoreEvents, 0);  // the labels keep the old score until the next write
    EXPECT_EQ(ranges, std::vector<int>{2});
    EXPECT_EQ(GameData::UndoBonusLevel(), 0);
    EXPECT_EQ(GameData::continueCounter(), 0);
    EXPECT_EQ(GameData::coins(), 70);
    EXPECT_EQ(GameData::TopScore(), 500);
}

TEST_F(GameDataTest, ResetDataProppertiesEmptiesTheRecordKeepingTheBest) {
    auto record = std::make_shared<SaveProgress>();
    record->cells = {{1, 1, 3}};
    record->nextCells = {1, 2};
    record->score = 90;
    record->undoLevel = 2;
    GameData::gameProperties["Hexagon"] = record;
    GameData::TopScore(250);
    GameData::ResetDataPropperties("Hexagon");
    EXPECT_TRUE(record->cells.empty());
    EXPECT_TRUE(record->nextCells.empty());
    EXPECT_EQ(record->score, 0);
    EXPECT_EQ(record->topScore, 250);
    EXPECT_EQ(record->undoLevel, 0);
}

}  // namespace
}  // namespace tessellon
