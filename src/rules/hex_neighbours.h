#pragma once
// The six neighbours of a board position, in the one order every board algorithm uses:
// right, left, the row above, the row below, then the two remaining diagonals, which depend on
// whether the row is even (shifted half a column to the right) or odd.
#include <array>

#include "rules/coords.h"

namespace tessellon {

struct HexNeighbours {
    std::array<Coords, 6> items;
    int count = 0;
    const Coords* begin() const { return items.data(); }
    const Coords* end() const { return items.data() + count; }
};

// Every one of the six places, inside the board or not.
inline std::array<Coords, 6> AllNeighbourPlaces(int i, int j) {
    bool even = j % 2 == 0;
    return {Coords{i + 1, j},
            Coords{i - 1, j},
            Coords{i, j + 1},
            Coords{i, j - 1},
            even ? Coords{i + 1, j + 1} : Coords{i - 1, j - 1},
            even ? Coords{i + 1, j - 1} : Coords{i - 1, j + 1}};
}

// The places inside a width x height board, in neighbour order.
inline HexNeighbours NeighboursInside(int i, int j, int width, int height) {
    HexNeighbours n;
    for (Coords c : AllNeighbourPlaces(i, j))
        if (c.i >= 0 && c.i < width && c.j >= 0 && c.j < height) n.items[n.count++] = c;
    return n;
}

}  // namespace tessellon
