#pragma once
// A palette swap for everything the renderers draw: a table of colours and the colour to draw in
// each one's place. The game builds its scenes in one set of colours that name the colours' roles
// and swaps them for the look the player chose, so a new look shows at once without a widget, a
// tween or a saved colour of the game knowing about it. Only the red, green and blue of a colour
// are looked up (exactly, as 8-bit channels); its alpha is kept. A colour not in the table, or one
// between two of its colours (a tween on its way), is drawn as it is.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math_types.h"

namespace tessellon::engine {

class ColorSwap {
public:
    // Each pair is a colour (0xRRGGBB) and the colour drawn in its place. Later pairs of a colour
    // already in the table are ignored; an empty table draws every colour as it is.
    static void Use(std::vector<std::pair<uint32_t, uint32_t>> pairs);
    static Color Of(Color c);
    // The 8-bit channels of a colour as 0xRRGGBB, rounded as the renderers round them.
    static uint32_t Rgb(Color c);
    static void Reset() { table_.clear(); }

private:
    static inline std::vector<std::pair<uint32_t, uint32_t>> table_;  // sorted by the first colour
};

}  // namespace tessellon::engine
