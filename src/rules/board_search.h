#pragma once
// The two searches of the board, over plain data so they can be tested on hand-made boards.
//  FindShortcut: breadth-first, the shortest path of empty slots from a cell to a slot.
//  Reach: the same search, every empty slot a cell can move to.
//  IdenticCells: depth-first, the equal cells connected to a position.
// Both visit neighbours in the board's one neighbour order, which decides among equal paths and
// the order of a group.
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/coords.h"
#include "rules/grid.h"
#include "rules/hex_neighbours.h"

namespace tessellon {

class BoardSearch {
public:
    // The positions passed through, first step to target; empty when no path exists (also when the
    // target is the start). freeSlot(i, j): an empty slot. Occupied positions and positions without
    // a slot are reached but never expanded, so only a path through empty slots is found.
    template <class FreeSlot>
    static std::vector<Coords> FindShortcut(int width, int height, FreeSlot freeSlot, Coords start, Coords target) {
        const Grid<std::optional<Coords>> pred = Predecessors(width, height, freeSlot, start);
        std::vector<Coords> path;
        if (!pred(target.i, target.j)) return path;
        for (Coords c = target; !(c == start); c = *pred(c.i, c.j)) path.push_back(c);
        return {path.rbegin(), path.rend()};
    }

    // Every empty slot a move from start can end on (1), by the same search as FindShortcut.
    template <class FreeSlot>
    static Grid<uint8_t> Reach(int width, int height, FreeSlot freeSlot, Coords start) {
        const Grid<std::optional<Coords>> pred = Predecessors(width, height, freeSlot, start);
        Grid<uint8_t> reach(width, height, 0);
        for (int i = 0; i < width; ++i)
            for (int j = 0; j < height; ++j) reach(i, j) = pred(i, j) && !(Coords{i, j} == start) && freeSlot(i, j);
        return reach;
    }

    // The equal cells connected to (i, j), (i, j) first, the rest in depth-first order.
    // valueAt(i, j): the cell's value, or nullopt where there is no cell. used collects every cell
    // looked at (equal or not), so none is examined twice.
    template <class ValueAt>
    static std::vector<Coords> IdenticCells(int width, int height, ValueAt valueAt, int i, int j, int value,
                                            Grid<uint8_t>& used) {
        std::vector<Coords> result;
        Collect(width, height, valueAt, i, j, value, used, result);
        return result;
    }

private:
    // Breadth-first from start: where each position reached was reached from.
    template <class FreeSlot>
    static Grid<std::optional<Coords>> Predecessors(int width, int height, FreeSlot& freeSlot, Coords start) {
        Grid<std::optional<Coords>> pred(width, height);
        std::vector<Coords> queue{start};
        for (size_t front = 0; front < queue.size(); ++front) {
            const Coords cur = queue[front];
            if (!(cur == start) && !freeSlot(cur.i, cur.j)) continue;
            for (Coords n : NeighboursInside(cur.i, cur.j, width, height)) {
                if (pred(n.i, n.j)) continue;
                pred(n.i, n.j) = cur;
                queue.push_back(n);
            }
        }
        return pred;
    }

    template <class ValueAt>
    static void Collect(int width, int height, ValueAt& valueAt, int i, int j, int value, Grid<uint8_t>& used,
                        std::vector<Coords>& result) {
        if (i < 0 || j < 0 || i >= width || j >= height) return;
        std::optional<int> v = valueAt(i, j);
        if (!v || used(i, j)) return;
        used(i, j) = 1;
        if (*v != value) return;
        result.push_back({i, j});
        for (Coords n : AllNeighbourPlaces(i, j)) Collect(width, height, valueAt, n.i, n.j, value, used, result);
    }
};

}  // namespace tessellon
