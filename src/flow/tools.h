#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tessellon {

// How IntToKiloStringFormat rounds the number of thousands.
enum class RoundType : int32_t {
    NONE = 0,   // the exact quotient
    CEIL = 1,   // towards positive infinity
    FLOOR = 2,  // towards negative infinity
    ROUND = 3,  // to nearest, halves to the even neighbour
};

// How the game's screen stands: taller than wide, or wider than tall.
enum class ScreenOrientation : int32_t { Portrait = 0, Landscape = 1 };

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

    // True while the machine has a network interface that is up and running besides the loopback,
    // unless onlineOverride says otherwise (tests).
    static bool isOnline();
    static inline std::optional<bool> onlineOverride;
    // The JSON reader's value for the text; none for text that is not JSON.
    static std::optional<nlohmann::json> JSONDecode(const std::string& text);
    static std::string JSONEncode(const nlohmann::json& value);
    // From the window's size (the headless surface's when there is no window).
    static ScreenOrientation screenOrientation();
    // The platform's name, such as "Linux".
    static std::string platform();

    static void ResetStatics() { onlineOverride.reset(); }
};

}  // namespace tessellon
