#pragma once
// The saved game of one field, and one saved cell.
#include <cstdint>
#include <vector>

#include "flow/command.h"

namespace tessellon {

struct CellProperties {
    int32_t i = 0;
    int32_t j = 0;
    int32_t value = 0;
    CellProperties(int32_t i_, int32_t j_, int32_t value_) : i(i_), j(j_), value(value_) {}
    friend bool operator==(const CellProperties&, const CellProperties&) = default;
};

class SaveProgress : public Command {
public:
    std::vector<CellProperties> cells;  // in the order the board listed them
    std::vector<int32_t> nextCells;     // upcoming values, front first
    int32_t score = 0;
    int32_t topScore = 0;
    int32_t undoLevel = 0;
    int32_t hummerLevel = 0;
    // Kept with the game, each written only when it is not 0 (older files have none: 0):
    int32_t arriving = 0;  // 1: nextCells are the rest of a batch still arriving, placed first on resuming
    int32_t newBest = 0;   // 1: this game's score went above the field's best
    int32_t adsNum = 0;    // second chances this game bought with a video
    int32_t ended = 0;     // 1: the board has been full once, and the game counted as played
    int32_t seed = 0;      // the game's generator: its seed (none: 0, an older file) ...
    int32_t drawn = 0;     // ... and the numbers it has drawn since
    std::vector<int32_t> played;  // what the player did, as PlayedAction codes (written when any)

    void Execute() override {}
};

}  // namespace tessellon
