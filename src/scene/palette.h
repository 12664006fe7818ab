#pragma once
// The game's colours. Cell colours follow a palette that stays apart for the common kinds of colour
// blindness; each number is drawn dark on light fills and white on dark ones, so it always reads.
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

    // Fill and number colour per position in the list of cell values (1 to 7).
    static std::vector<engine::Color> CellColors() {
        return {engine::Color::FromRgb(0x56b4e9), engine::Color::FromRgb(0xe69f00), engine::Color::FromRgb(0x009e73),
                engine::Color::FromRgb(0xf0e442), engine::Color::FromRgb(0x0072b2), engine::Color::FromRgb(0xd55e00),
                engine::Color::FromRgb(0xcc79a7)};
    }
    static std::vector<engine::Color> CellTextColors() {
        const engine::Color dark = engine::Color::FromRgb(0x141722), light = engine::Color::FromRgb(0xffffff);
        return {dark, dark, light, dark, light, light, dark};
    }
};

}  // namespace tessellon
