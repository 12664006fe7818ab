#pragma once
// The game's colours. Cell colours follow a palette that stays apart for the common kinds of colour
// blindness: simulated at full strength (linear-light matrices), the closest two fills are still
// 20.7 (protanopia), 17.0 (deuteranopia) and 16.1 (tritanopia) apart in CIELAB, against 26.4 for
// normal sight. Each number takes the darker or the white ink, whichever reads at a contrast ratio of
// 4.5 : 1 or more on its fill (the lowest is 4.6, dark on vermilion). tests/scene/palette_test.cpp
// checks both.
#include <vector>

#include "engine/math_types.h"

namespace tessellon {

struct Palette {
    static engine::Color Background() { return engine::Color::FromRgb(0x12151d); }
    static engine::Color Slot() { return engine::Color::FromRgb(0x2a3042); }
    static engine::Color Panel() { return engine::Color::FromRgb(0x1c2130); }
    static engine::Color Glow() { return engine::Color::FromRgb(0x3b4a7a, 0.35f); }
    static engine::Color Title() { return engine::Color::FromRgb(0xe8ecf5); }
    static engine::Color Caption() { return engine::Color::FromRgb(0x8a93ab); }
    static engine::Color Blocked() { return engine::Color::FromRgb(0xff4d5e); }
    static engine::Color Accent() { return engine::Color::FromRgb(0x2f6fd6); }
    static engine::Color Coins() { return engine::Color::FromRgb(0xf2c14e); }
    static engine::Color Selection() { return engine::Color::FromRgb(0xe8ecf5, 0.95f); }
    // Light cyan: apart from the amber of the first game's marks, and from the white selection.
    static engine::Color Cursor() { return engine::Color::FromRgb(0x8fe3ff, 0.95f); }
    static engine::Color Focus() { return engine::Color::FromRgb(0xe8ecf5, 0.22f); }
    static engine::Color Hint() { return engine::Color::FromRgb(0x5fd38d, 0.95f); }  // the coach's marks, green
    static engine::Color Forecast() { return engine::Color::FromRgb(0xe8ecf5, 0.9f); }  // a move's merge, before it is made
    static engine::Color Reach() { return engine::Color::FromRgb(0x8a93ab, 0.4f); }
    static engine::Color Ink() { return engine::Color::FromRgb(0x141722); }  // dark text on gold
    static engine::Color Flash() { return engine::Color::FromRgb(0xfff4d6); }  // warm white, faded in use

    // Fill and number colour per position in the list of cell values (1 to 7).
    static std::vector<engine::Color> CellColors() {
        return {engine::Color::FromRgb(0x56b4e9), engine::Color::FromRgb(0xe69f00), engine::Color::FromRgb(0x009e73),
                engine::Color::FromRgb(0xf0e442), engine::Color::FromRgb(0x0072b2), engine::Color::FromRgb(0xd55e00),
                engine::Color::FromRgb(0xcc79a7)};
    }
    static std::vector<engine::Color> CellTextColors() {
        const engine::Color dark = engine::Color::FromRgb(0x141722), light = engine::Color::FromRgb(0xffffff);
        return {dark, dark, dark, dark, light, dark, dark};
    }
};

}  // namespace tessellon
