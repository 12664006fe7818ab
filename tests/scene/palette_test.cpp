// The colours read for everyone, in every look: every number stands out from its fill at a
// contrast ratio of at least 4.5 : 1 (7 : 1 in the high-contrast look), the fills stay apart under
// simulated protanopia, deuteranopia and tritanopia, texts read on their grounds and the board's
// marks stand out from the slots; and the colour swap shows each look's colours exactly.
#include "scene/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/color_swap.h"
#include "scene/look_choice.h"

namespace tessellon {
namespace {

using Vec = std::array<double, 3>;
using Matrix = std::array<Vec, 3>;

double Linear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Vec LinearRgb(engine::Color c) { return {Linear(c.r), Linear(c.g), Linear(c.b)}; }

double Luminance(const Vec& v) { return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2]; }

double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(LinearRgb(a)), lb = Luminance(LinearRgb(b));
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Vec Apply(const Matrix& m, const Vec& v) {
    Vec out{};
    for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2], 0.0, 1.0);
    return out;
}

// CIELAB under D65, from linear sRGB.
Vec Lab(const Vec& v) {
    const double x = (0.4124 * v[0] + 0.3576 * v[1] + 0.1805 * v[2]) / 0.95047;
    const double y = 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
    const double z = (0.0193 * v[0] + 0.1192 * v[1] + 0.9505 * v[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const Vec& a, const Vec& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

constexpr Look kLooks[] = {Look::DARK, Look::LIGHT, Look::HIGH_CONTRAST};

engine::Color Rgb(uint32_t rgb) { return engine::Color::FromRgb(rgb); }

TEST(Palette, EveryNumberReadsOnItsCellInEveryLook) {
    for (Look look : kLooks) {
        const Palette::Colors& colors = Palette::Of(look);
        const double least = look == Look::HIGH_CONTRAST ? 7 : 4.5;
        for (int k = 0; k < Palette::cellValues; ++k)
            EXPECT_GE(Contrast(Rgb(colors.cells[k]), Rgb(colors.cellInks[k])), least)
                << LookChoice::Name(look) << ": value " << k + 1;
    }
}

TEST(Palette, CellColoursStayApartForColourBlindPlayersInEveryLook) {
    // Full-strength simulations in linear light.
    struct Sight {
        const char* name;
        Matrix m;
    };
    const Sight sights[] = {
        {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
        {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
        {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
    };
    constexpr double kApart = 15;  // CIELAB distance at which two fills are told apart at a glance
    for (Look look : kLooks) {
        const auto& fills = Palette::Of(look).cells;
        for (const Sight& sight : sights)
            for (size_t a = 0; a < fills.size(); ++a)
                for (size_t b = a + 1; b < fills.size(); ++b) {
                    const double d = Distance(Lab(Apply(sight.m, LinearRgb(Rgb(fills[a])))),
                                              Lab(Apply(sight.m, LinearRgb(Rgb(fills[b])))));
                    EXPECT_GE(d, kApart) << LookChoice::Name(look) << ", " << sight.name << ": values " << a + 1
                                         << " and " << b + 1;
                }
    }
}

// Texts at 4.5 : 1 on what they stand on; the board's marks at 3 : 1 against the slots under them.
TEST(Palette, TextsReadAndMarksStandOutInEveryLook) {
    using Role = uint32_t Palette::Colors::*;
    struct Pair {
        const char* name;
        Role front, back;
        double least;
    };
    using C = Palette::Colors;
    const Pair pairs[] = {
        {"title on the screen", &C::title, &C::background, 4.5},  {"caption on the screen", &C::caption, &C::background, 4.5},
        {"coins on the screen", &C::coins, &C::background, 4.5},  {"title on a window", &C::title, &C::panel, 4.5},
        {"caption on a window", &C::caption, &C::panel, 4.5},     {"coins on a window", &C::coins, &C::panel, 4.5},
        {"title on the game-over cover", &C::title, &C::shade, 4.5}, {"coins on the game-over cover", &C::coins, &C::shade, 4.5},
        {"caption of a plain button", &C::title, &C::slot, 4.5},  {"caption of an accent button", &C::title, &C::accent, 4.5},
        {"caption of the quit button", &C::title, &C::danger, 4.5}, {"caption of a gold button", &C::ink, &C::coins, 4.5},
        {"the selection ring on a slot", &C::title, &C::slot, 3}, {"the cursor on a slot", &C::coins, &C::slot, 3},
        {"the hint on a slot", &C::hint, &C::slot, 3},            {"a blocked path on a slot", &C::blocked, &C::slot, 3},
    };
    for (Look look : kLooks) {
        const Palette::Colors& colors = Palette::Of(look);
        for (const Pair& p : pairs)
            EXPECT_GE(Contrast(Rgb(colors.*p.front), Rgb(colors.*p.back)), p.least) << LookChoice::Name(look) << ": " << p.name;
    }
}

// The scenes are built in the dark look's colours; each look is shown by swapping them. The swap
// must give every colour of the look exactly: two roles that share a colour in the dark look and
// part in another could not both be shown.
TEST(Palette, TheSwapShowsEveryColourOfEachLook) {
    EXPECT_TRUE(Palette::Swap(Look::DARK).empty());
    for (Look look : {Look::LIGHT, Look::HIGH_CONTRAST}) {
        const auto pairs = Palette::Swap(look);
        engine::ColorSwap::Use(pairs);
        for (const auto& [dark, shown] : pairs)
            EXPECT_EQ(engine::ColorSwap::Rgb(engine::ColorSwap::Of(Rgb(dark))), shown)
                << LookChoice::Name(look) << ": 0x" << std::hex << dark;
        const Palette::Colors &from = Palette::Of(Look::DARK), &to = Palette::Of(look);
        for (int k = 0; k < Palette::cellValues; ++k) {
            EXPECT_EQ(engine::ColorSwap::Rgb(engine::ColorSwap::Of(Palette::CellColors()[k])), to.cells[k]);
            EXPECT_EQ(engine::ColorSwap::Rgb(engine::ColorSwap::Of(Palette::CellTextColors()[k])), to.cellInks[k]);
        }
        EXPECT_EQ(engine::ColorSwap::Of(Palette::Selection()), engine::Color::FromRgb(to.title, 0.95f));
        EXPECT_EQ(engine::ColorSwap::Of(Palette::Background()), Rgb(to.background));
        EXPECT_NE(from.background, to.background);
    }
    engine::ColorSwap::Reset();
}

}  // namespace
}  // namespace tessellon
