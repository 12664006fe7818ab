/*
 * Reads and writes the shared counters and raises their change events. Stored values go straight
 * through to the settings, while score, best score and combo stay in static memory. Payments and
 * rewards end in the coins setter, which stores the balance before it tells listeners, so a
 * listener reads the new amount. Bonus levels feed the price formulas, and writing a level
 * announces a possible price change. Some setters lead to others: the turn counter can raise the
 * tip counter, which calls the game manager's focus event.
 */
#include "flow/game_data.h"

#include <string>

#include "engine/log.h"
#include "engine/settings.h"
#include "flow/game_config.h"
#include "flow/game_manager.h"
#include "flow/global.h"
#include "flow/settings_keys.h"
#include "flow/tools.h"

namespace tessellon {
namespace {
using engine::Settings;
// A key that was never stored reads as 0. Negative values pass through here; StoredCount is the
// variant that repairs them.
int32_t Stored(const char* key) { return Settings::GetInt(key, 0); }
void Store(const char* key, int32_t value) { Settings::SetInt(key, value); }

// A stored count (coins, bonus levels, counters), never below 0. A negative one comes from an edited
// or damaged settings file: it is logged, stored back as 0 (so the line is written once) and read as 0.
int32_t StoredCount(const char* key) {
    const int32_t value = Stored(key);
    if (value >= 0) return value;
    engine::Log::Warning(std::string("stored \"") + key + "\" = " + std::to_string(value) + " is below 0; reset to 0");
    Store(key, 0);
    return 0;
}

// start + delta × level, held at the largest 32-bit value: the level comes from the stored settings.
int32_t Price(int32_t start, int32_t delta, int32_t level) {
    // The sum is made in 64 bits, so a huge stored level cannot overflow before Saturate clamps
    // it. With start 50, delta 50 and level 2 the price is 150.
    return Tools::Saturate(int64_t{start} + int64_t{delta} * level);
}
}  // namespace

int32_t GameData::coins() { return StoredCount(SettingsKeys::coins); }

void GameData::coins(int32_t value) {
    int32_t old = coins();
    if (value < 0) {
        // A negative new balance is a refused payment: the balance stays as it was and the price
        // is worked back from it. With 30 coins and a value of -20, the refused price is 50.
        refusedPrice = Tools::Saturate(int64_t{old} - value);
        OnCoinsNotEnough.Invoke();
        return;
    }
    Store(SettingsKeys::coins, value);
    OnCoinsChange.Invoke();
    // Raised only on a rise, after OnCoinsChange; writing the same balance raises OnCoinsChange
    // alone.
    if (value > old) OnCoinsAdded.Invoke();
}

bool GameData::TrySpend(int32_t price) {
    if (price > coins()) {
        refusedPrice = price;
        OnCoinsNotEnough.Invoke();
        return false;
    }
    // The price is at most the balance here, so the setter's refusal branch is not taken.
    coins(coins() - price);
    return true;
}

int32_t GameData::DailyStreak() { return StoredCount(SettingsKeys::dailyStreak); }

void GameData::PlayedDaily(const CalendarDay& day) {
    // The last day and the streak must both be read before the writes below replace them. A last
    // day of 0 means none is recorded and is passed on as no value.
    const int32_t last = StoredCount(SettingsKeys::dailyLastPlayed);
    const int32_t streak = DailyChallenge::StreakAfter(last > 0 ? std::optional<int64_t>(last) : std::nullopt,
                                                       DailyStreak(), day);
    Store(SettingsKeys::dailyLastPlayed, static_cast<int32_t>(day.Serial()));
    Store(SettingsKeys::dailyStreak, streak);
}

void GameData::Earn(int32_t amount) { coins(Tools::SaturatingAdd(coins(), amount)); }

void GameData::CoinsUp(int32_t value) {
    coinsUp = value;
    OnCoinsUp.Invoke();
}

void GameData::Score(int32_t value) {
    score = value;
    // Only a strictly higher score moves the best score; equalling it changes nothing. Both are
    // updated before the event, so listeners see them in step.
    if (TopScore() < value) {
        TopScore(value);
        IsBestScore(Tools::SaturatingAdd(IsBestScore(), 1));
    }
    onScoresChanged.Invoke();
}

int32_t GameData::IsBestScore() { return StoredCount(SettingsKeys::isBestScore); }
void GameData::IsBestScore(int32_t value) { Store(SettingsKeys::isBestScore, value); }

void GameData::ComboCounter(int32_t value) {
    comboCounter = value;
    // With a listener every increment shows the combo once and the counter falls back to 0.
    if (value >= 1 && !onCombo.Empty()) {
        // The reset comes after the call, so listeners can still read the count, and a value they
        // write to it is lost.
        onCombo.Invoke();
        comboCounter = 0;
    }
}

int32_t GameData::UndoBonusLevel() { return StoredCount(SettingsKeys::undoBonusLevel); }
void GameData::UndoBonusLevel(int32_t value) {
    Store(SettingsKeys::undoBonusLevel, value);
    onPricesChanged.Invoke();
}
int32_t GameData::HummerBonusLevel() { return StoredCount(SettingsKeys::hummerBonusLevel); }
void GameData::HummerBonusLevel(int32_t value) {
    Store(SettingsKeys::hummerBonusLevel, value);
    onPricesChanged.Invoke();
}
int32_t GameData::tutorialProgress() { return Stored(SettingsKeys::tutorialProgress); }
void GameData::tutorialProgress(int32_t value) { Store(SettingsKeys::tutorialProgress, value); }
int32_t GameData::continueCounter() { return StoredCount(SettingsKeys::continueCounter); }
void GameData::continueCounter(int32_t value) { Store(SettingsKeys::continueCounter, value); }
int32_t GameData::bonusTipShowed() { return Stored(SettingsKeys::bonusTipShowed); }

void GameData::bonusTipShowed(int32_t value) {
    Store(SettingsKeys::bonusTipShowed, value);
    // Writing 0, as ResetOnStart does, stays silent; another value draws attention to the bonuses.
    if (value != 0) GameManager::focusAtBonus.Invoke();
}

int32_t GameData::bonusTipShowAfterUse() { return Stored(SettingsKeys::bonusTipShowAfterUse); }

void GameData::bonusTipShowAfterUse(int32_t value) {
    Store(SettingsKeys::bonusTipShowAfterUse, value);
    // The test is for equality, so the tip comes when exactly 30 is written and not again at 31.
    if (value == GameConfig::showBonusTipAfter_turnsCount) bonusTipShowed(Tools::SaturatingAdd(bonusTipShowed(), 1));
}

int32_t GameData::UndoPrice() {
    return Price(GameConfig::undoTurnStartPrice, GameConfig::undoTurnDeltaPrice, UndoBonusLevel());
}

int32_t GameData::HummerPrice() {
    return Price(GameConfig::clearCellsStartPrice, GameConfig::clearCellsDeltaPrice, HummerBonusLevel());
}

void GameData::ResetOnStart() {
    // Coins, tutorial progress and the daily streak are left alone, as they outlast a single game.
    continueCounter(0);
    bonusTipShowed(0);
    bonusTipShowAfterUse(0);
    score = 0;  // no score event: the labels keep the old score until the next write
    comboCounter = 0;
    HummerBonusLevel(0);
    UndoBonusLevel(0);
    IsBestScore(0);
    Global::AdsNum = 0;
}

void GameData::ResetDataPropperties(const std::string& key) {
    // The key must already have a record, since at() throws otherwise. The record is emptied in
    // place, so other holders of the shared pointer see the change.
    SaveProgress& record = *gameProperties.at(key);
    record.cells.clear();
    record.nextCells.clear();
    record.score = 0;
    record.topScore = TopScore();
    record.undoLevel = 0;
    record.hummerLevel = 0;
    record.arriving = record.newBest = record.adsNum = 0;
}

void GameData::ResetStatics() {
    // Stored settings are not touched, so coins and bonus levels survive this call.
    score = topScore = coinsUp = comboCounter = refusedPrice = 0;
    gameProperties.clear();
    for (OnDataChange* e : {&OnCoinsChange, &OnCoinsAdded, &OnCoinsUp, &OnCoinsNotEnough, &onCombo, &onScoresChanged,
                            &onNewFieldBuying, &onSuccesfulBuying, &onPricesChanged})
        e->Clear();
}

}  // namespace tessellon
