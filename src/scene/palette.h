#pragma once
// The game's colours in three looks: dark (the default), light and high contrast. The scenes are
// built in the dark look's colours, which name the colours' roles; the look the player chose is
// shown by swapping each of them for that look's colour as it is drawn (engine::ColorSwap, set up
// by LookChoice::Apply). So every role has a colour of its own in the dark look, and the roles that
// share one (the selection ring and the titles, the reach marks and the captions) share it in
// every look.
//
// Cell colours stay apart for the common kinds of colour blindness: simulated at full strength
// (linear-light matrices), the closest two fills of the dark and light looks are still 20.7
// (protanopia), 17.0 (deuteranopia) and 16.1 (tritanopia) apart in CIELAB, against 26.4 for normal
// sight; those of the high-contrast look 32.5, 32.5 and 32.5, against 35.9. Each number takes the
// dark or the white ink, whichever reads on its fill at a contrast ratio of 4.5 : 1 or more in the
// dark and light looks (the lowest is 4.6, dark on vermilion), 7 : 1 or more in the high-contrast
// one. tests/scene/palette_test.cpp checks these and the texts on their grounds in every look.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math_types.h"

namespace tessellon {

enum class Look : int32_t { DARK = 0, LIGHT = 1, HIGH_CONTRAST = 2 };

struct Palette {
    static constexpr int cellValues = 7;

    // One look's colours by role, 0xRRGGBB.
    struct Colors {
        uint32_t background;  // the screens
        uint32_t slot;        // the board's slots and the plain buttons
        uint32_t panel;       // the windows
        uint32_t glow;        // the soft glows, at 35 %
        uint32_t title;       // the texts, the selection ring, the focus frame, a forecast
        uint32_t caption;     // the quieter texts, the reach marks
        uint32_t blocked;     // a blocked path, the warning dot
        uint32_t danger;      // the quit button
        uint32_t accent;      // the buttons that go on
        uint32_t coins;       // coins, prices, the best score, the gold buttons
        uint32_t hint;        // the coach's marks
        uint32_t cursor;      // the keyboard's cursor: apart from the first game's amber and the selection
        uint32_t ink;         // the caption of a gold button
        uint32_t flash;       // the board's flash at a burst
        uint32_t shade;       // the covers of the game-over screen and of the adverts
        uint32_t shadow;      // the shadows under texts
        std::array<uint32_t, cellValues> cells;     // the fill per position in the list of cell values
        std::array<uint32_t, cellValues> cellInks;  // the number on it
    };
    static const Colors& Of(Look look);
    // The pairs (dark colour, the look's colour) that show the look: empty for the dark look.
    static std::vector<std::pair<uint32_t, uint32_t>> Swap(Look look);

    static engine::Color Background() { return Role(&Colors::background); }
    static engine::Color Slot() { return Role(&Colors::slot); }
    static engine::Color Panel() { return Role(&Colors::panel); }
    static engine::Color Glow() { return Role(&Colors::glow, 0.35f); }
    static engine::Color Title() { return Role(&Colors::title); }
    static engine::Color Caption() { return Role(&Colors::caption); }
    static engine::Color Blocked() { return Role(&Colors::blocked); }
    static engine::Color Danger() { return Role(&Colors::danger); }
    static engine::Color Accent() { return Role(&Colors::accent); }
    static engine::Color Coins() { return Role(&Colors::coins); }
    static engine::Color Selection() { return Role(&Colors::title, 0.95f); }
    static engine::Color Cursor() { return Role(&Colors::cursor, 0.95f); }
    static engine::Color Focus() { return Role(&Colors::title, 0.22f); }
    static engine::Color Hint() { return Role(&Colors::hint, 0.95f); }
    static engine::Color Forecast() { return Role(&Colors::title, 0.9f); }  // a move's merge, before it is made
    static engine::Color Reach() { return Role(&Colors::caption, 0.4f); }
    static engine::Color Ink() { return Role(&Colors::ink); }
    static engine::Color Flash() { return Role(&Colors::flash); }  // warm white, faded in use
    static engine::Color Shade(float alpha) { return Role(&Colors::shade, alpha); }
    static engine::Color Shadow(float alpha) { return Role(&Colors::shadow, alpha); }

    // Fill and number colour per position in the list of cell values (1 to 7).
    static std::vector<engine::Color> CellColors() { return Row(&Colors::cells); }
    static std::vector<engine::Color> CellTextColors() { return Row(&Colors::cellInks); }

private:
    static engine::Color Role(uint32_t Colors::*role, float alpha = 1) {
        return engine::Color::FromRgb(Of(Look::DARK).*role, alpha);
    }
    static std::vector<engine::Color> Row(std::array<uint32_t, cellValues> Colors::*row) {
        std::vector<engine::Color> colors;
        for (uint32_t rgb : Of(Look::DARK).*row) colors.push_back(engine::Color::FromRgb(rgb));
        return colors;
    }
};

}  // namespace tessellon
