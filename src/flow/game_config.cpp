/*
 * Builds the two save file paths from the application data folder and holds the product table.
 */
#include "flow/game_config.h"

#include "engine/file_system.h"

namespace tessellon {

std::string GameConfig::path() { return engine::FileSystem::DataFolder() + "/jsonData.txt"; }

std::string GameConfig::tutorial() { return engine::FileSystem::DataFolder() + "/tutorial.txt"; }

const std::vector<std::pair<std::string, int32_t>>& GameConfig::shopProducts() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::vector<std::pair<std::string, int32_t>> products = {
        {shopCoinsProductID_1, 0},    {shopCoinsProductID_2, 800},  {shopCoinsProductID_3, 1300},
        {shopCoinsProductID_4, 2200}, {shopCoinsProductID_5, 3500},
    };
    return products;
}

}  // namespace tessellon
