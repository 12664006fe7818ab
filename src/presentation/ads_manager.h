#pragma once
// The advert continuation's counters: continuations by video used in this game, and how many a game
// allows. No advertising service runs on this platform: nothing raises AdsNum yet.
#include <cstdint>

namespace tessellon {

class AdsManager {
public:
    static inline int32_t AdsNum = 0;
    static constexpr int32_t AdsTotalNum = 1;
    static void ResetStatics() { AdsNum = 0; }
};

}  // namespace tessellon
