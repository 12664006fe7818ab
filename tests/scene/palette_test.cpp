// The cell colours read for everyone: every number stands out from its fill at a contrast ratio of
// at least 4.5 : 1, and the fills stay apart under simulated protanopia, deuteranopia and tritanopia.
#include "scene/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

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

TEST(Palette, EveryNumberReadsOnItsCell) {
    const auto fills = Palette::CellColors(), inks = Palette::CellTextColors();
    ASSERT_EQ(fills.size(), inks.size());
    for (size_t k = 0; k < fills.size(); ++k) EXPECT_GE(Contrast(fills[k], inks[k]), 4.5) << "value " << k + 1;
}

TEST(Palette, CellColoursStayApartForColourBlindPlayers) {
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
    const auto fills = Palette::CellColors();
    for (const Sight& sight : sights)
        for (size_t a = 0; a < fills.size(); ++a)
            for (size_t b = a + 1; b < fills.size(); ++b) {
                const double d = Distance(Lab(Apply(sight.m, LinearRgb(fills[a]))), Lab(Apply(sight.m, LinearRgb(fills[b]))));
                EXPECT_GE(d, kApart) << sight.name << ": values " << a + 1 << " and " << b + 1;
            }
}

}  // namespace
}  // namespace tessellon
