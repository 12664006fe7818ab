#pragma once
// Every key the game keeps in the stored settings, in one place. All values are integers.
namespace tessellon {

struct SettingsKeys {
    static constexpr const char* coins = "coins";
    static constexpr const char* isBestScore = "isBestSrore";
    static constexpr const char* undoBonusLevel = "undoBonusLevel";
    static constexpr const char* hummerBonusLevel = "hummerBonusLevel";
    static constexpr const char* tutorialProgress = "tutorialProgress";
    static constexpr const char* continueCounter = "continueCounter";
    static constexpr const char* bonusTipShowed = "bonusTipShowed";
    static constexpr const char* bonusTipShowAfterUse = "bonusTipShowAfterUse";
    static constexpr const char* musicOn = "MusicOn";          // 1 on, anything else off; default 1
    static constexpr const char* sfxOn = "SfxOn";              // 1 on, anything else off; default 1
    static constexpr const char* lastGamesUpdateVersion = "lastGamesUpdateVersion";
    static constexpr const char* hiScore = "HiScore";
    static constexpr const char* displayAds = "displayAds";    // banner and interstitials: 0 off; default 1
    static constexpr const char* dailyLastPlayed = "dailyLastPlayed";  // the last challenge's day, days since 1970
    static constexpr const char* dailyStreak = "dailyStreak";          // challenges played on days in a row
};

}  // namespace tessellon
