#pragma once
// What the rules report back for the presentation to play: each step of a merge chain with where
// it happened and what it paid, each cell a batch placed, a move's path, the hammer's strikes.
// Plain values of fixed size: building one never touches the heap.
#include <bitset>
#include <cstdint>

#include "rules/coords.h"
#include "rules/small_list.h"

namespace tessellon {

inline constexpr int kBoardMaxWidth = 9;
inline constexpr int kBoardMaxHeight = 12;
inline constexpr int kBoardMaxSlots = kBoardMaxWidth * kBoardMaxHeight;
inline constexpr int kBoardMaxBatch = 8;

// A set of board positions (one bit a position, column major as the grids are).
using BoardMask = std::bitset<kBoardMaxSlots>;
inline int BoardIndex(Coords c) { return c.i * kBoardMaxHeight + c.j; }
inline Coords BoardCoords(int index) { return {index / kBoardMaxHeight, index % kBoardMaxHeight}; }

// A path: the positions passed through, first step to target; empty when there is none.
using BoardPath = SmallList<Coords, kBoardMaxSlots>;

// One merge: the group of equal cells (at included) flew into at.
struct MergeStep {
    Coords at;
    int32_t value = 0;      // the group's value
    int32_t made = 0;       // the value left on at; 0 when the group burst (the top value)
    int32_t cells = 0;      // the group's size
    int32_t coins = 0;      // paid when the merge is found
    int32_t score = 0;      // earned when it ends
    BoardMask group;        // every cell of the group, at included
};

// What a cell's arrival set off: the merges one after another on the same slot, each raising the
// cell the last one made, until one merges nothing or bursts. A value only rises, so a chain is at
// most one step per value.
struct MergeChain {
    SmallList<MergeStep, 16> steps;
    bool Merged() const { return !steps.empty(); }
    // The links after the first: each raised the combo once.
    int32_t Combos() const { return steps.empty() ? 0 : static_cast<int32_t>(steps.size()) - 1; }
};

// One cell of a batch on its slot, and its merges.
struct Placement {
    Coords at;
    int32_t value = 0;
    MergeChain chain;
};

// A batch: its cells in the order they landed. It stops early when the board is full; the cells
// it did not place are counted in unplaced. A fresh queue is drawn at its end either way.
struct BatchOutcome {
    SmallList<Placement, kBoardMaxBatch> placed;
    int32_t unplaced = 0;
    bool full = false;  // the board is full: the game is over
};

// A move: refused (no path, or no cell at from, or the target taken), or the path, the merges of
// the arrival and, when it merged nothing, the batch that followed.
struct MoveOutcome {
    BoardPath path;
    MergeChain chain;
    BatchOutcome batch;
    bool Made() const { return !path.empty(); }
    bool BroughtBatch() const { return Made() && !chain.Merged(); }
};

// The hammer's strikes, in order.
using Strikes = SmallList<Coords, kBoardMaxSlots>;

}  // namespace tessellon
