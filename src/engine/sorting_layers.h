#pragma once
// The named drawing layers, back to front. A graphic on a later layer, or later in the order within
// its layer, is drawn after (in front of) the others; graphics that share both keep the tree order.
#include <array>
#include <optional>
#include <string_view>

namespace tessellon::engine {

class SortingLayers {
public:
    static constexpr int defaultLayer = 0;
    // The layer's value (Default is 0, the ones behind it below 0), or nothing for an unknown name.
    static std::optional<int> ValueOf(std::string_view name) {
        for (size_t k = 0; k < names.size(); ++k)
            if (names[k] == name) return static_cast<int>(k) - 1;
        return std::nullopt;
    }

private:
    static constexpr std::array<std::string_view, 4> names{"Background", "Default", "Foreground", "Overlay"};
};

}  // namespace tessellon::engine
