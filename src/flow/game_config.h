#pragma once
// Tuning constants: prices, rewards, the largest board, the save file paths, the shop's products.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tessellon {

class GameConfig {
public:
    static constexpr int32_t maxWidth = 9;
    static constexpr int32_t maxHeight = 12;
    static constexpr int32_t undoTurnStartPrice = 50;
    static constexpr int32_t undoTurnDeltaPrice = 50;
    static constexpr int32_t clearCellsStartPrice = 100;
    static constexpr int32_t clearCellsDeltaPrice = 100;
    static constexpr int32_t continueForCoinsPrice = 500;
    static constexpr int32_t openNewFieldPrice = 1000;
    static constexpr int32_t showBonusTipAfter_turnsCount = 30;
    static constexpr int32_t openBigSizeModePrice = 3500;
    static constexpr int32_t openXTraModePrice = 5000;
    static constexpr int32_t coinsWatchReward = 200;
    static constexpr int32_t coinsWatchAdReward = 50;
    static constexpr int32_t continueForAdsCount = 2;
    static constexpr int32_t showBonusTipAtGame = 2;

    static constexpr const char* shopCoinsProductID_1 = "remove_ads";
    static constexpr const char* shopCoinsProductID_2 = "coins_pack_1";
    static constexpr const char* shopCoinsProductID_3 = "coins_pack_2";
    static constexpr const char* shopCoinsProductID_4 = "coins_pack_3";
    static constexpr const char* shopCoinsProductID_5 = "coins_pack_4";

    // The save file and the tutorial's copy, in the application data folder.
    static std::string path();
    static std::string tutorial();
    // Product identifier to coins, in the shop's order. Configuration only: nothing sells them yet.
    static const std::vector<std::pair<std::string, int32_t>>& shopProducts();
};

}  // namespace tessellon
