#pragma once
// The counters the whole game shares: score, best score, coins, combo, the spawn range, bonus levels,
// tutorial and hint progress, their change events, and the saved games of every field.
// Values that survive a restart live in the stored settings (read and written through at once);
// the others live in memory.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/callback_list.h"
#include "flow/save_progress.h"
#include "rules/daily_challenge.h"

namespace tessellon {

using OnDataChange = engine::CallbackList<>;

class GameData {
public:
    // Memory fields
    static inline int32_t score = 0;
    static inline int32_t topScore = 0;
    static inline int32_t coinsUp = 0;
    static inline int32_t comboCounter = 0;
    static inline int32_t refusedPrice = 0;
    static inline std::map<std::string, std::shared_ptr<SaveProgress>> gameProperties;

    // Events
    static inline OnDataChange OnCoinsChange;
    static inline OnDataChange OnCoinsAdded;
    static inline OnDataChange OnCoinsUp;
    static inline OnDataChange OnCoinsNotEnough;
    static inline OnDataChange onCombo;
    static inline OnDataChange onScoresChanged;
    static inline OnDataChange onNewFieldBuying;
    static inline OnDataChange onSuccesfulBuying;
    // A bonus level was written: the prices may have changed.
    static inline OnDataChange onPricesChanged;

    // Properties. The stored counts (coins, IsBestScore, the bonus levels, continueCounter) never
    // read below 0; the prices hold at the largest 32-bit value. Add to scores and coins with
    // Tools::SaturatingAdd.
    static int32_t coins();
    static void coins(int32_t value);
    // Every purchase pays through TrySpend: true when the balance held the price and it is paid;
    // false, with OnCoinsNotEnough raised and nothing paid, when it did not. Every reward and refund
    // is paid through Earn (held at the largest 32-bit value).
    static bool TrySpend(int32_t price);
    // The days in a row the daily challenge has been played, and playing the day's.
    static int32_t DailyStreak();
    static void PlayedDaily(const CalendarDay& day);
    static void Earn(int32_t amount);
    // The price of the latest payment the balance refused (OnCoinsNotEnough says why with it).
    static int32_t RefusedPrice() { return refusedPrice; }
    static int32_t CoinsUp() { return coinsUp; }
    static void CoinsUp(int32_t value);
    static int32_t Score() { return score; }
    static void Score(int32_t value);
    static int32_t TopScore() { return topScore; }
    static void TopScore(int32_t value) { topScore = value; }
    static int32_t IsBestScore();
    static void IsBestScore(int32_t value);
    static int32_t ComboCounter() { return comboCounter; }
    static void ComboCounter(int32_t value);
    static int32_t UndoBonusLevel();
    static void UndoBonusLevel(int32_t value);
    static int32_t HummerBonusLevel();
    static void HummerBonusLevel(int32_t value);
    static int32_t tutorialProgress();
    static void tutorialProgress(int32_t value);
    static int32_t continueCounter();
    static void continueCounter(int32_t value);
    static int32_t bonusTipShowed();
    static void bonusTipShowed(int32_t value);
    static int32_t bonusTipShowAfterUse();
    static void bonusTipShowAfterUse(int32_t value);
    static int32_t UndoPrice();
    static int32_t HummerPrice();

    // Resets the per-game values (a new game, a restart, going home after a lost game).
    static void ResetOnStart();
    // Empties the saved game of the field, keeping its best score.
    static void ResetDataPropperties(const std::string& key);

    // Back to the values of a fresh start of the application (memory only).
    static void ResetStatics();
};

}  // namespace tessellon
