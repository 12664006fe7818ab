#include "scene/palette.h"

namespace tessellon {
namespace {

constexpr uint32_t kDarkInk = 0x141722, kWhite = 0xffffff, kBlack = 0x000000;

// The cells of the dark and light looks: the fills of a palette made to stay apart for colour-blind
// eyes, on the dark or the light ground alike.
constexpr std::array<uint32_t, Palette::cellValues> kCells = {0x56b4e9, 0xe69f00, 0x009e73, 0xf0e442,
                                                             0x0072b2, 0xd55e00, 0xcc79a7};
constexpr std::array<uint32_t, Palette::cellValues> kCellInks = {kDarkInk, kDarkInk, kDarkInk, kDarkInk,
                                                                kWhite,   kDarkInk, kDarkInk};

constexpr Palette::Colors kDark{
    .background = 0x12151d, .slot = 0x2a3042, .panel = 0x1c2130, .glow = 0x3b4a7a, .title = 0xe8ecf5,
    .caption = 0x8a93ab, .blocked = 0xff4d5e, .danger = 0xc42d3c, .accent = 0x2a66c8, .coins = 0xf2c14e,
    .hint = 0x5fd38d, .cursor = 0x8fe3ff, .ink = 0x151822, .flash = 0xfff4d6, .shade = 0x0d0f17, .shadow = 0x020204,
    .cells = kCells, .cellInks = kCellInks};

// Dark texts on a warm paper white, with a light shadow under them; the buttons light enough for
// them, the gold darkened to read on the paper (and so taking a white caption).
constexpr Palette::Colors kLight{
    .background = 0xf3f0e9, .slot = 0xd6dbe6, .panel = 0xffffff, .glow = 0x9db8e8, .title = 0x1a1f2b,
    .caption = 0x4d5566, .blocked = 0xd3283a, .danger = 0xf2737f, .accent = 0x5a8ae0, .coins = 0x855800,
    .hint = 0x176b3c, .cursor = 0x0b6f8c, .ink = 0xffffff, .flash = 0xfff4d6, .shade = 0xf3f0e9, .shadow = kWhite,
    .cells = kCells, .cellInks = kCellInks};

// White on black, slots and buttons a step apart from the ground, and fills chosen for a contrast of
// 7 : 1 with their numbers and wider gaps for colour-blind eyes.
constexpr Palette::Colors kHighContrast{
    .background = kBlack, .slot = 0x5c5c5c, .panel = 0x1f1f1f, .glow = 0x3355aa, .title = kWhite,
    .caption = 0xe6e6e6, .blocked = 0xffa0a0, .danger = 0xb3001b, .accent = 0x1a66ff, .coins = 0xffd23f,
    .hint = 0x3df08a, .cursor = 0x00ffff, .ink = kBlack, .flash = kWhite, .shade = kBlack, .shadow = kBlack,
    .cells = {0x808ffd, 0xdfa800, 0x0becaf, 0xffff90, 0x0f3f8f, 0xf36a58, 0xa791b6},
    .cellInks = {kBlack, kBlack, kBlack, kBlack, kWhite, kBlack, kBlack}};

// Every role, for pairing one look's colours with another's.
using C = Palette::Colors;
constexpr uint32_t C::*kRoles[] = {&C::background, &C::slot, &C::panel, &C::glow,  &C::title,
                                   &C::caption,    &C::blocked, &C::danger, &C::accent, &C::coins,
                                   &C::hint,       &C::cursor, &C::ink, &C::flash, &C::shade, &C::shadow};

}  // namespace

const Palette::Colors& Palette::Of(Look look) {
    switch (look) {
        case Look::LIGHT: return kLight;
        case Look::HIGH_CONTRAST: return kHighContrast;
        case Look::DARK: break;
    }
    return kDark;
}

std::vector<std::pair<uint32_t, uint32_t>> Palette::Swap(Look look) {
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    if (look == Look::DARK) return pairs;
    const C& from = Of(Look::DARK);
    const C& to = Of(look);
    for (auto role : kRoles) pairs.emplace_back(from.*role, to.*role);
    for (int k = 0; k < cellValues; ++k) {
        pairs.emplace_back(from.cells[k], to.cells[k]);
        pairs.emplace_back(from.cellInks[k], to.cellInks[k]);
    }
    return pairs;
}

}  // namespace tessellon
