/*
 * Exercises GameData's stored counts, prices and change events one setter at a time, without a
 * board or scene. Balances are either written through a GameData setter, which may raise events,
 * or straight into engine::Settings, which sets up a starting value or imitates a damaged file.
 * Handlers then record what fires, and the getters show what was stored. GameData, GameManager and
 * Settings all hold static state shared by the whole test program, so the fixture resets the three
 * around each test. The last tests work at the edges of int32_t, where sums must stop at the
 * largest value instead of wrapping.
 */
#include "flow/game_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "flow/game_manager.h"
#include "flow/settings_keys.h"
#include "support/temp_folder.h"

namespace tessellon {
namespace {

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Reset();
        GameData::ResetStatics();
        GameManager::ResetStatics();
    }
    // The handlers capture the fixture or locals of a test, so the statics are reset here too,
    // before those objects are gone.
    void TearDown() override {
        GameData::ResetStatics();
        GameManager::ResetStatics();
        engine::Settings::Reset();
    }
    // Records which events fire, in order.
    std::vector<std::string> events;
    // Handlers run in firing order, so comparing the events vector checks order as well as
    // presence. It must be called before the write under test.
    void Listen() {
        GameData::OnCoinsChange.AddKeyed(this, [this] { events.push_back("change"); });
        GameData::OnCoinsAdded.AddKeyed(this, [this] { events.push_back("added"); });
        GameData::OnCoinsNotEnough.AddKeyed(this, [this] { events.push_back("not enough"); });
    }
};

TEST_F(GameDataTest, FirstRunReadsEveryDefault) {
    EXPECT_EQ(GameData::coins(), 0);
    EXPECT_EQ(GameData::tutorialProgress(), 0);
    // Level 0 gives the starting prices, 50 and 100, from which the higher levels count up.
    EXPECT_EQ(GameData::UndoPrice(), 50);
    EXPECT_EQ(GameData::HummerPrice(), 100);
}

TEST_F(GameDataTest, CoinSetterRefusesNegativeAndReportsGrowth) {
    struct Case {
        int start, set, stored;
        std::vector<std::string> events;
    };
    // Setting -1 leaves 10 in place and fires only "not enough". Writing the same 10 still fires
    // "change", while 25 fires "change" and then "added" because the balance grew. A drop to 3 is
    // an ordinary change.
    for (const Case& c : {Case{10, -1, 10, {"not enough"}}, Case{10, 10, 10, {"change"}}, Case{10, 25, 25, {"change", "added"}},
                          Case{10, 3, 3, {"change"}}}) {
        // The start balance goes straight into the settings, past the setter under test, and
        // events is emptied after it.
        engine::Settings::SetInt("coins", c.start);
        events.clear();
        // Emptying the three events first leaves exactly one handler on each when Listen runs
        // again for the next case.
        GameData::OnCoinsChange.Clear();
        GameData::OnCoinsAdded.Clear();
        GameData::OnCoinsNotEnough.Clear();
        Listen();
        GameData::coins(c.set);
        EXPECT_EQ(GameData::coins(), c.stored) << "set " << c.set;
        EXPECT_EQ(events, c.events) << "set " << c.set;
    }
}

// A purchase goes on from TrySpend's answer; a reward adds through Earn, held at the largest count.
TEST_F(GameDataTest, TrySpendPaysOnlyWhatTheBalanceHoldsAndEarnSaturates) {
    struct Case {
        int32_t start, price;
        bool paid;
        int32_t stored;
        std::vector<std::string> events;
    };
    Listen();
    // The comparison includes equality: 100 coins pay a price of 100 and leave 0. With 99 the
    // answer is false, the balance stays at 99 and no "change" fires.
    for (const Case& c : {Case{100, 100, true, 0, {"change"}}, Case{100, 50, true, 50, {"change"}},
                          Case{99, 100, false, 99, {"not enough"}}, Case{0, 1, false, 0, {"not enough"}}}) {
        engine::Settings::SetInt("coins", c.start);
        events.clear();
        EXPECT_EQ(GameData::TrySpend(c.price), c.paid) << c.start << " for " << c.price;
        EXPECT_EQ(GameData::coins(), c.stored) << c.start << " for " << c.price;
        EXPECT_EQ(events, c.events) << c.start << " for " << c.price;
    }
    // Only 47 of the 100 coins fit: 2147483600 + 100 would be 2147483700, past the limit of
    // 2147483647. Both events still fire, since the balance did grow.
    engine::Settings::SetInt("coins", 2'147'483'600);
    events.clear();
    GameData::Earn(100);
    EXPECT_EQ(GameData::coins(), 2'147'483'647);
    EXPECT_EQ(events, (std::vector<std::string>{"change", "added"}));
}

TEST_F(GameDataTest, ScorePassingTheBestRaisesItAndTheFlag) {
    int raised = 0;
    GameData::onScoresChanged.AddKeyed(this, [&] { ++raised; });
    GameData::TopScore(100);
    // Equalling the best of 100 is no new best, so the flag stays 0. The later 101 and 105 each
    // pass it, which makes the flag a count of 2.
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
    // With a handler attached, writing 0 stays silent. Writing 2 calls the handler once, and the
    // counter then reads 0 again instead of 2.
    GameData::ComboCounter(0);
    EXPECT_EQ(shown, 0);
    GameData::ComboCounter(2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(GameData::ComboCounter(), 0);
}

TEST_F(GameDataTest, BonusTipAfterThirtyUsesFocusesTheBonus) {
    int focused = 0;
    GameManager::focusAtBonus.AddKeyed(this, [&] { ++focused; });
    // Only the exact value 30 triggers the tip; one below and one above leave both the counter and
    // the focus event untouched.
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
    // Each level adds one starting price: 50 + 3 * 50 = 200 for undo and 100 + 2 * 100 = 300 for
    // the hummer.
    EXPECT_EQ(GameData::UndoPrice(), 200);
    EXPECT_EQ(GameData::HummerPrice(), 300);
}

TEST_F(GameDataTest, ResetOnStartKeepsCoinsAndBestButClearsTheGame) {
    engine::Settings::SetInt("coins", 70);
    GameData::TopScore(500);
    GameData::Score(40);
    GameData::UndoBonusLevel(2);
    GameData::continueCounter(1);
    int scoreEvents = 0;
    // Attached after the setup writes, so that scoreEvents counts nothing but what ResetOnStart
    // itself raises.
    GameData::onScoresChanged.AddKeyed(this, [&] { ++scoreEvents; });
    GameData::ResetOnStart();
    EXPECT_EQ(GameData::Score(), 0);
    EXPECT_EQ(scoreEvents, 0);  // the labels keep the old score until the next write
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
    // The map shares this record with the test, so the emptying is seen through the local pointer:
    // the reset changes the record in place and doesn't swap in a new one.
    GameData::gameProperties["Hexagon"] = record;
    GameData::TopScore(250);
    GameData::ResetDataPropperties("Hexagon");
    EXPECT_TRUE(record->cells.empty());
    EXPECT_TRUE(record->nextCells.empty());
    EXPECT_EQ(record->score, 0);
    // The record's best is taken from the current TopScore, 250, not cleared with the rest.
    EXPECT_EQ(record->topScore, 250);
    EXPECT_EQ(record->undoLevel, 0);
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A count that an edited or damaged settings file holds below 0 reads as 0, is stored back as 0 and
// is reported once.
TEST_F(GameDataTest, StoredCountsBelowZeroReadAsZeroAndAreReportedOnce) {
    testing::TempFolder logFolder;
    engine::Log::OpenFile(logFolder.File("test.log"));
    engine::Log::SetQuiet(true);
    struct Case {
        const char* key;
        std::function<int32_t()> read;
    };
    const Case cases[] = {
        {SettingsKeys::coins, [] { return GameData::coins(); }},
        {SettingsKeys::isBestScore, [] { return GameData::IsBestScore(); }},
        {SettingsKeys::undoBonusLevel, [] { return GameData::UndoBonusLevel(); }},
        {SettingsKeys::hummerBonusLevel, [] { return GameData::HummerBonusLevel(); }},
        {SettingsKeys::continueCounter, [] { return GameData::continueCounter(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::Settings::SetInt(c.key, -5);
        // The first read repairs the stored value and logs it. The second finds 0 and has nothing
        // to report.
        EXPECT_EQ(c.read(), 0);
        EXPECT_EQ(c.read(), 0);
        // The fallback of 9 would come back if the key had been removed, so a 0 here proves that 0
        // was really written.
        EXPECT_EQ(engine::Settings::GetInt(c.key, 9), 0);
        const std::string log = engine::FileSystem::ReadText(logFolder.File("test.log")).value_or("");
        const std::string line = std::string("[warning] stored \"") + c.key + "\" = -5 is below 0";
        EXPECT_NE(log.find(line), std::string::npos) << log;
        // Searching on from one character past the first match finds a second report if there is
        // one.
        EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << "reported twice";
    }
    // Below 0 the prices would fall under their start.
    engine::Settings::SetInt(SettingsKeys::undoBonusLevel, -3);
    // Taken as it stands, level -3 would give 50 - 3 * 50 = -100.
    EXPECT_EQ(GameData::UndoPrice(), 50);
    // The log is closed while its temporary folder still exists, and quiet mode is switched off
    // because it is shared with later tests.
    engine::Log::CloseFile();
    engine::Log::SetQuiet(false);
}

TEST_F(GameDataTest, PricesHoldAtTheLargestValue) {
    struct Case {
        int32_t level, undoPrice, hummerPrice;
    };
    // The cases sit on both sides of each limit. For the hummer, 100 * (21474835 + 1) = 2147483600
    // still fits and one level more does not. For undo, 50 * (42949671 + 1) = 2147483600 fits,
    // while the next level would give 2147483650, 3 too many.
    for (const Case& c : {Case{21474835, 1073741800, 2147483600}, Case{21474836, 1073741850, kMax},
                          Case{42949671, 2147483600, kMax}, Case{42949672, kMax, kMax}, Case{kMax, kMax, kMax}}) {
        SCOPED_TRACE(c.level);
        GameData::UndoBonusLevel(c.level);
        GameData::HummerBonusLevel(c.level);
        EXPECT_EQ(GameData::UndoPrice(), c.undoPrice);
        EXPECT_EQ(GameData::HummerPrice(), c.hummerPrice);
    }
}

// Counters that the setters raise by one stay at the limit (the sanitizer build stops at an overflow).
TEST_F(GameDataTest, CountersRaisedAtTheLimitStayThere) {
    engine::Settings::SetInt(SettingsKeys::isBestScore, kMax);
    // A best one below the limit leaves room for exactly one higher score, which would also raise
    // the flag that already stands at kMax.
    GameData::TopScore(kMax - 1);
    GameData::Score(kMax);
    EXPECT_EQ(GameData::TopScore(), kMax);
    EXPECT_EQ(GameData::IsBestScore(), kMax);

    engine::Settings::SetInt(SettingsKeys::bonusTipShowed, kMax);
    GameData::bonusTipShowAfterUse(30);
    EXPECT_EQ(GameData::bonusTipShowed(), kMax);
}

}  // namespace
}  // namespace tessellon
