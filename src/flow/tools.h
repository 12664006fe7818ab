#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace tessellon {

// How IntToKiloStringFormat rounds the number of thousands.
enum class RoundType : int32_t {
    NONE = 0,   // the exact quotient
    CEIL = 1,   // towards positive infinity
    FLOOR = 2,  // towards negative infinity
    ROUND = 3,  // to nearest, halves to the even neighbour
};

class Tools {
public:
    // A wide value brought into the 32-bit range: beyond either end it stays at that end.
    static constexpr int32_t Saturate(int64_t value) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
    }
    // a + b, held at the 32-bit limits instead of wrapping round: scores, best scores, coins and
    // counters that grow near the limit stay there.
    static constexpr int32_t SaturatingAdd(int32_t a, int32_t b) { return Saturate(int64_t{a} + b); }

    // Shortens `value` to thousands: value / 1000, rounded by `roundType`, written with exactly
    // `decimals` digits after the point and followed by `suffix`. With `ignoreLess1000`, values
    // below 1000 are returned as plain integers. Throws std::invalid_argument for negative
    // `decimals`.
    static std::string IntToKiloStringFormat(int32_t value, int32_t decimals, RoundType roundType,
                                             const std::string& suffix, bool ignoreLess1000);
};

}  // namespace tessellon
