#pragma once
// The keyboard's cursor over the slots, over plain data so it can be tested on hand-made boards:
// left and right go to the next slot along the row, up and down to the nearest slot of the next row
// that has one (even rows sit half a column to the right; of two as near, the one in the same
// column, so going up and down does not drift sideways); at the field's edge it stays.
#include <cstdint>
#include <cstdlib>

#include "rules/coords.h"

namespace tessellon {

enum class CursorMove { Left, Right, Up, Down };

class BoardCursor {
public:
    // slotAt(i, j): a slot stands there.
    template <class SlotAt>
    static Coords Step(int width, int height, SlotAt slotAt, Coords from, CursorMove move) {
        const int along = move == CursorMove::Right ? 1 : move == CursorMove::Left ? -1 : 0;
        if (along != 0) {
            for (int i = from.i + along; i >= 0 && i < width; i += along)
                if (slotAt(i, from.j)) return {i, from.j};
            return from;
        }
        const int across = move == CursorMove::Up ? 1 : -1;
        for (int j = from.j + across; j >= 0 && j < height; j += across) {
            Coords best{-1, j};
            int bestDistance = 0;
            for (int i = 0; i < width; ++i) {
                const int distance = std::abs(HalfColumn(i, j) - HalfColumn(from.i, from.j));
                const bool nearer = best.i < 0 || distance < bestDistance || (distance == bestDistance && i == from.i);
                if (slotAt(i, j) && nearer) best = {i, j}, bestDistance = distance;
            }
            if (best.i >= 0) return best;
        }
        return from;
    }

    // The slot nearest the middle of the field, where the cursor first appears; (-1, -1) without one.
    template <class SlotAt>
    static Coords Middle(int width, int height, SlotAt slotAt) {
        Coords best{-1, -1};
        int bestDistance = 0;
        for (int i = 0; i < width; ++i)
            for (int j = 0; j < height; ++j) {
                // In quarter half-columns: a row is about 1.75 half-columns high.
                const int dx = 4 * (2 * HalfColumn(i, j) - 2 * width + 1), dy = 7 * (2 * j + 1 - height);
                const int distance = dx * dx + dy * dy;
                if (slotAt(i, j) && (best.i < 0 || distance < bestDistance)) best = {i, j}, bestDistance = distance;
            }
        return best;
    }

private:
    // A slot's place across the row, in half columns.
    static int HalfColumn(int i, int j) { return 2 * i + (j % 2 == 0 ? 1 : 0); }
};

}  // namespace tessellon
