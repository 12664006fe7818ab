/*
 * Replaces colours through one static table, which Use sorts and strips of duplicates so that Of
 * can find a colour by binary search.
 */
#include "engine/color_swap.h"

#include <algorithm>
#include <cmath>

namespace tessellon::engine {
namespace {
uint32_t Channel(float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255)); }
}  // namespace

// For example (1, 0.5, 0) gives 0xFF8000, as 127.5 rounds up to 128.
uint32_t ColorSwap::Rgb(Color c) { return Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b); }

void ColorSwap::Use(std::vector<std::pair<uint32_t, uint32_t>> pairs) {
    // Stability keeps pairs of the same colour in the order given, so unique leaves the first of
    // them.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                pairs.end());
    table_ = std::move(pairs);
}

Color ColorSwap::Of(Color c) {
    if (table_.empty()) return c;
    const uint32_t rgb = Rgb(c);
    const auto it = std::lower_bound(table_.begin(), table_.end(), rgb, [](const auto& p, uint32_t v) { return p.first < v; });
    if (it == table_.end() || it->first != rgb) return c;
    return Color::FromRgb(it->second, c.a);
}

}  // namespace tessellon::engine
