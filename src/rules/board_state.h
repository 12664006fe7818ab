#pragma once
// The rules as a value: a board's slots and cells, the queue of upcoming values, the spawn range and
// the counters a game's rules change, with the rules' operations on it. Each operation changes the
// state and returns what happened, for the presentation to play back; none of them calls out. A
// state is a few hundred bytes with no heap, so undo and a search keep copies of it.
#include <array>
#include <cstdint>
#include <optional>

#include "rules/coords.h"
#include "rules/grid.h"
#include "rules/board_outcome.h"
#include "rules/board_rules.h"
#include "rules/random_draws.h"

namespace tessellon {

class BoardState {
public:
    static constexpr int32_t kMaxCellValue = 127;

    BoardState() = default;
    // An empty board of the layout's slots (non-zero entries), with batches of batchSize cells, played
    // by rules (kept by reference: it outlives every state of its game). Throws BoardRulesError for a
    // layout or batch the board cannot hold.
    BoardState(const Grid<int>& layout, int batchSize, const BoardRules& rules);
    // A board of width x height positions without slots yet: AddSlot gives each its slot.
    BoardState(int width, int height, int batchSize, const BoardRules& rules);
    void AddSlot(Coords c);

    // The board.
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(Coords c) const { return c.i >= 0 && c.j >= 0 && c.i < width_ && c.j < height_; }
    bool HasSlot(Coords c) const { return Inside(c) && slots_[BoardIndex(c)]; }
    // The cell's value at c, 0 where there is none.
    int32_t Value(Coords c) const { return Inside(c) ? values_[BoardIndex(c)] : 0; }
    bool Free(Coords c) const { return HasSlot(c) && values_[BoardIndex(c)] == 0; }
    bool FreeAt(int index) const { return slots_[index] && values_[index] == 0; }
    int32_t ValueAt(int index) const { return values_[index]; }
    int32_t SlotCount() const { return slotCount_; }
    int32_t CellCount() const { return cellCount_; }
    bool Full() const { return cellCount_ >= slotCount_; }
    int32_t HighestValue() const;
    const BoardRules& Rules() const { return *rules_; }

    // The queue, front first, and the batch size.
    int32_t BatchSize() const { return batchSize_; }
    int32_t QueueSize() const { return queueSize_; }
    int32_t Queued(int k) const { return queue_[k]; }
    void SetQueue(const int32_t* values, int count);

    // The spawn range: how many of the lowest values a new cell can take.
    int32_t SpawnRange() const { return spawnRange_; }
    void SpawnRange(int32_t range) { spawnRange_ = range; }

    // What the game has earned so far.
    int32_t Score() const { return score_; }
    void Score(int32_t score) { score_ = score; }
    int32_t CoinsEarned() const { return coinsEarned_; }

    // Sets the cell at c (0 empties it). A value above the spawn range (and within the values) widens
    // the range by one entry, as every value a cell takes does.
    void SetCell(Coords c, int32_t value);

    // The searches, in the board's one neighbour order. The shortest path of free slots from a cell
    // to a free slot; every free slot a cell can reach; the equal cells connected to c.
    BoardPath FindPath(Coords from, Coords to) const;
    BoardMask Reach(Coords from) const;
    BoardMask GroupAt(Coords c) const;

    // The merges a cell's arrival at c sets off.
    MergeChain Arrive(Coords c);
    // One link of that chain: the group of the cell at c merges into it, if it is large enough.
    std::optional<MergeStep> MergeAt(Coords c);
    // The player's move; a move that merges nothing brings the next batch.
    MoveOutcome Move(Coords from, Coords to, RandomDraws& draws);
    // The move's travel and the merges of its arrival, without the batch that follows when it
    // merges nothing (outcome.BroughtBatch() says so); a search places batches of its own.
    MoveOutcome Travel(Coords from, Coords to);
    // The travel alone: the cell stands on its target, nothing merged yet. Empty when refused.
    BoardPath Slide(Coords from, Coords to);
    // Places the queue on random free slots one after another, each with its merges, stopping when
    // the board is full, then draws a fresh queue.
    BatchOutcome PlaceBatch(RandomDraws& draws);
    // The front of the queue lands on a random free slot, without its merges (the queue keeps the
    // rest of the batch). The board must not be full and the queue not empty.
    Placement PlaceNext(RandomDraws& draws);
    // A fresh queue of the batch size from the spawn range.
    void DrawQueue(RandomDraws& draws);
    // Removes count cells at random, never the last one, cells of the highest value first allowed.
    Strikes Hammer(int count, RandomDraws& draws);
    // The continuation after a full board: a random cell off the outer rows and columns whose six
    // neighbours are all slots is cleared with them (at most seven cells), and a fresh queue drawn.
    // Returns the cleared positions, centre first; empty when the layout has no such centre.
    SmallList<Coords, 7> SecondChance(RandomDraws& draws);
    // Undo: the cells and the queue as they were before; what the game has earned since and the
    // spawn range it has reached stay.
    void Undo(const BoardState& before);

    friend bool operator==(const BoardState& a, const BoardState& b);

    // Calls visit(index) for each neighbour of the position at index inside the board, in the
    // board's neighbour order (right, left, the row above, the row below, then the two diagonals
    // of the row's parity).
    template <class Visit>
    void ForEachNeighbour(int index, Visit&& visit) const {
        const int i = index / kBoardMaxHeight, j = index % kBoardMaxHeight;
        const int side = j % 2 == 0 ? 1 : -1;
        const bool right = i + 1 < width_, left = i > 0, up = j + 1 < height_, down = j > 0;
        const bool diagonal = side > 0 ? right : left;
        if (right) visit(index + kBoardMaxHeight);
        if (left) visit(index - kBoardMaxHeight);
        if (up) visit(index + 1);
        if (down) visit(index - 1);
        if (diagonal && up) visit(index + side * kBoardMaxHeight + 1);
        if (diagonal && down) visit(index + side * kBoardMaxHeight - 1);
    }

private:
    MergeStep Merge(Coords at, const BoardMask& group);
    int32_t PickValue(RandomDraws& draws) const;
    Coords DrawFreeSlot(RandomDraws& draws) const;
    Coords DrawCell(RandomDraws& draws) const;
    int32_t LowestValue() const;

    const BoardRules* rules_ = nullptr;
    int8_t width_ = 0;
    int8_t height_ = 0;
    int8_t batchSize_ = 0;
    int8_t queueSize_ = 0;
    int16_t slotCount_ = 0;
    int16_t cellCount_ = 0;
    int32_t spawnRange_ = 2;
    int32_t score_ = 0;
    int32_t coinsEarned_ = 0;
    std::array<int8_t, kBoardMaxBatch> queue_{};
    std::array<bool, kBoardMaxSlots> slots_{};
    std::array<int8_t, kBoardMaxSlots> values_{};
};

}  // namespace tessellon
