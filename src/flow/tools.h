#pragma once

#include <cstdint>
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
    // Shortens `value` to thousands: value / 1000, rounded by `roundType`, written with exactly
    // `decimals` digits after the point and followed by `suffix`. With `ignoreLess1000`, values
    // below 1000 are returned as plain integers. Throws std::invalid_argument for negative
    // `decimals`.
    static std::string IntToKiloStringFormat(int32_t value, int32_t decimals, RoundType roundType,
                                             const std::string& suffix, bool ignoreLess1000);
};

}  // namespace tessellon
