#include "flow/tools.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/runtime.h"

namespace tessellon {

namespace {

// A float's exact decimal expansion never needs more fractional digits than this.
constexpr int kExactFloatDigits = 149;

float RoundHalfToEven(float q) {
    const double exact = q;
    const double lower = std::floor(exact);
    const double fraction = exact - lower;
    const bool lowerIsOdd = std::fmod(lower, 2.0) != 0.0;
    const bool up = fraction > 0.5 || (fraction == 0.5 && lowerIsOdd);
    return static_cast<float>(up ? lower + 1.0 : lower);
}

float RoundThousands(float q, RoundType roundType) {
    switch (roundType) {
        case RoundType::CEIL:
            return std::ceil(q);
        case RoundType::FLOOR:
            return std::floor(q);
        case RoundType::ROUND:
            return RoundHalfToEven(q);
        case RoundType::NONE:
            break;
    }
    return q;
}

// Exact decimal expansion of |q| as integer digits and fractional digits.
std::pair<std::string, std::string> ExactDigits(float q) {
    // printf writes a double's exact expansion (both C libraries the game is built with do), and a
    // float converts to a double exactly.
    std::array<char, 200> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", kExactFloatDigits,
                                     static_cast<double>(std::fabs(q)));
    const std::string_view text(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t point = text.find('.');
    return {std::string(text.substr(0, point)), std::string(text.substr(point + 1))};
}

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

bool AllZeros(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

// Fixed-point text of q with `decimals` fractional digits; a half of the last digit rounds away
// from zero. Locale independent: the desktop build always writes '.' as the decimal point.
// A result that shows as zero carries no minus sign.
std::string FormatFixed(float q, std::size_t decimals) {
    auto [integer, fraction] = ExactDigits(q);
    fraction.resize(std::max(fraction.size(), decimals + 1), '0');
    const bool roundUp = fraction[decimals] >= '5';
    std::string digits = integer + fraction.substr(0, decimals);
    if (roundUp) {
        IncrementDigits(digits);
    }
    const std::size_t integerLength = digits.size() - decimals;
    std::string text = digits.substr(0, integerLength);
    if (decimals > 0) {
        text += '.';
        text += digits.substr(integerLength);
    }
    const bool negative = std::signbit(q) && !AllZeros(digits);
    return negative ? "-" + text : text;
}

}  // namespace

std::string Tools::IntToKiloStringFormat(int32_t value, int32_t decimals, RoundType roundType,
                                         const std::string& suffix, bool ignoreLess1000) {
    if (value < 1000 && ignoreLess1000) {
        return std::to_string(value);
    }
    if (decimals < 0) {
        throw std::invalid_argument("IntToKiloStringFormat: decimals must not be negative");
    }
    const float thousands = static_cast<float>(value) / 1000.0f;
    const float rounded = RoundThousands(thousands, roundType);
    return FormatFixed(rounded, static_cast<std::size_t>(decimals)) + suffix;
}

bool Tools::isOnline() {
    if (onlineOverride) return *onlineOverride;
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;  // the browser knows
#else
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool online = false;
    for (const ifaddrs* i = interfaces; i && !online; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        online = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return online;
#endif
}

std::optional<nlohmann::json> Tools::JSONDecode(const std::string& text) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string Tools::JSONEncode(const nlohmann::json& value) { return value.dump(); }

ScreenOrientation Tools::screenOrientation() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return ScreenOrientation::Portrait;
    const bool headless = runtime->options().headless;
    const int width = headless ? runtime->options().width : runtime->renderer().Place().width;
    const int height = headless ? runtime->options().height : runtime->renderer().Place().height;
    return width > height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

std::string Tools::platform() { return SDL_GetPlatform(); }

}  // namespace tessellon
