// Draws the game's icon: a dark hexagon holding three cells of different values. Writes the scalable
// picture and the hicolor sizes under FOLDER (default data/icons/hicolor), from one geometry.
// Usage: make_icons [FOLDER]
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sprite.h"

namespace {

using tessellon::engine::Sprite;
using tessellon::engine::SpriteShape;

// A flat-topped hexagon: centre and circumradius as fractions of the icon's side, and its colour.
struct Hexagon {
    double x, y, radius;
    // Packed as 0xRRGGBB: Svg prints it as six hex digits, and WritePng splits it into channels by
    // shifts.
    unsigned rgb;
};

// The order of the list is the painting order in both outputs, so the large dark hexagon must come
// first or it would cover the cells.
std::vector<Hexagon> Geometry() {
    // kSpread is the distance from the icon's centre to each cell's centre. At exactly
    // sqrt(3)/sqrt(3) = 1 times kCell the cells would touch edge to edge; the extra 0.12 leaves a
    // gap of 0.12 * 0.17 * sqrt(3), about 0.035 of the side, or 9 pixels at 256.
    constexpr double kCell = 0.17, kSpread = 1.12 * kCell, kPi = 3.14159265358979;
    std::vector<Hexagon> shapes = {{0.5, 0.5, 0.48, 0x262b3d}};
    const unsigned colours[] = {0xf2a93b, 0x4fc3a1, 0xe8596f};
    for (int k = 0; k < 3; ++k) {
        // With y pointing down, the cells land at the right, the lower left and the upper left.
        const double angle = k * 2 * kPi / 3;
        shapes.push_back({0.5 + kSpread * std::cos(angle), 0.5 + kSpread * std::sin(angle), kCell, colours[k]});
    }
    return shapes;
}

std::string Svg() {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    for (const Hexagon& h : Geometry()) {
        // Exactly fits '#', six digits and the terminating null, so rgb must stay within 24 bits.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06x", h.rgb);
        svg += "  <polygon fill=\"" + std::string(colour) + "\" points=\"";
        for (int k = 0; k < 6; ++k) {
            // Corners start at the right and step by 60 degrees, which gives the flat top; the
            // first corner of the dark hexagon is 256 * (0.5 + 0.48) = 250.88, 128.00.
            const double angle = k * 3.14159265358979 / 3;
            char point[40];
            std::snprintf(point, sizeof point, "%s%.2f,%.2f", k ? " " : "", 256 * (h.x + h.radius * std::cos(angle)),
                          256 * (h.y + h.radius * std::sin(angle)));
            svg += point;
        }
        svg += "\"/>\n";
    }
    return svg + "</svg>\n";
}

bool WritePng(int side, const std::string& path) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return false;
    // Zero is fully transparent here, so what lies outside the dark hexagon stays see-through.
    SDL_FillRect(icon, nullptr, 0);
    for (const Hexagon& h : Geometry()) {
        const int pixels = std::max(2, static_cast<int>(std::lround(2 * h.radius * side)));
        const auto sprite = Sprite::Shape(SpriteShape::Hexagon, pixels, 0.04f);
        SDL_SetSurfaceColorMod(sprite->surface(), h.rgb >> 16, (h.rgb >> 8) & 0xff, h.rgb & 0xff);
        SDL_SetSurfaceBlendMode(sprite->surface(), SDL_BLENDMODE_BLEND);
        // Turns the centre into a top-left corner. Dividing by 2.0 keeps the half pixel of odd
        // widths until rounding: at side 16 the dark hexagon is 15 wide and starts at 8 - 7.5 =
        // 0.5, rounded to 1.
        SDL_Rect at{static_cast<int>(std::lround(h.x * side - pixels / 2.0)),
                    static_cast<int>(std::lround(h.y * side - pixels / 2.0)), pixels, pixels};
        SDL_BlitSurface(sprite->surface(), nullptr, icon, &at);
    }
    // The result is kept so that the surface is freed whether or not saving worked.
    const bool ok = IMG_SavePNG(icon, path.c_str()) == 0;
    SDL_FreeSurface(icon);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "data/icons/hicolor";
    std::filesystem::create_directories(folder / "scalable/apps");
    std::ofstream(folder / "scalable/apps/tessellon.svg") << Svg();
    // Each size is drawn afresh from the geometry, not scaled from a larger picture. The first
    // failure ends the run, leaving the files already written in place.
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        std::filesystem::create_directories(folder / size / "apps");
        if (!WritePng(side, (folder / size / "apps/tessellon.png").string())) {
            std::fprintf(stderr, "make_icons: cannot write the %s icon: %s\n", size.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
