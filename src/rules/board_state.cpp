/*
 * Plays one board held in fixed-size arrays. A move slides a cell along a shortest free path and
 * runs the merges where it lands; when nothing merges, a batch from the queue is placed, each cell
 * with its own merges, and a new queue is drawn. values_ and cellCount_ must always agree: SetCell
 * updates both, and code that writes values_ directly has to keep the count right itself. The
 * rules are held by address, so they must outlive the board.
 */
#include "rules/board_state.h"

#include <algorithm>
#include <limits>
#include <string>

#include "rules/hex_neighbours.h"

namespace tessellon {
namespace {

// Added in 64 bits because a signed 32-bit overflow is undefined; 2147483647 + 5 stays 2147483647.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// The delegated constructor checks the size first, so an oversized layout throws before any slot
// is added.
BoardState::BoardState(const Grid<int>& layout, int batchSize, const BoardRules& rules)
    : BoardState(layout.width(), layout.height(), batchSize, rules) {
    for (int i = 0; i < width_; ++i)
        for (int j = 0; j < height_; ++j)
            if (layout(i, j) != 0) AddSlot({i, j});
}

BoardState::BoardState(int width, int height, int batchSize, const BoardRules& rules) : rules_(&rules) {
    // Tested as int, before the narrowing to int8_t: 257 columns would wrap to 1 and look valid.
    if (width < 1 || height < 1 || width > kBoardMaxWidth || height > kBoardMaxHeight)
        throw BoardRulesError("a board is 1 to " + std::to_string(kBoardMaxWidth) + " columns of 1 to " +
                              std::to_string(kBoardMaxHeight) + " rows");
    if (batchSize < 1 || batchSize > kBoardMaxBatch)
        throw BoardRulesError("a batch is 1 to " + std::to_string(kBoardMaxBatch) + " cells");
    width_ = static_cast<int8_t>(width);
    height_ = static_cast<int8_t>(height);
    batchSize_ = static_cast<int8_t>(batchSize);
}

void BoardState::AddSlot(Coords c) {
    // Repeats are ignored so that slotCount_ counts a slot once.
    if (!Inside(c) || slots_[BoardIndex(c)]) return;
    slots_[BoardIndex(c)] = true;
    slotCount_ += 1;
}

bool operator==(const BoardState& a, const BoardState& b) = default;

int32_t BoardState::HighestValue() const { return *std::max_element(values_.begin(), values_.end()); }

// On a board without cells the result is the int32_t maximum, not 0.
int32_t BoardState::LowestValue() const {
    int32_t lowest = std::numeric_limits<int32_t>::max();
    for (int8_t v : values_)
        if (v != 0) lowest = std::min<int32_t>(lowest, v);
    return lowest;
}

void BoardState::SetQueue(const int32_t* values, int count) {
    // Values past kBoardMaxBatch are dropped, and a negative count empties the queue. The caller
    // must supply at least as many values as are kept.
    queueSize_ = static_cast<int8_t>(std::clamp(count, 0, kBoardMaxBatch));
    for (int k = 0; k < queueSize_; ++k) queue_[k] = static_cast<int8_t>(values[k]);
}

void BoardState::SetCell(Coords c, int32_t value) {
    const std::vector<int32_t>& values = rules_->values;
    const int32_t m = spawnRange_;
    // A value above values[m] widens the spawn range by one entry a call, however far above it is.
    // With values 1 to 7 and m = 2, setting a 4 exceeds values[2] = 3 and makes the range 3, so
    // PickValue draws from 1, 2 and 3.
    if (value != 0 && m >= 0 && m < static_cast<int32_t>(values.size()) && values[m] < value && values.back() >= value)
        spawnRange_ = m + 1;
    int8_t& cell = values_[BoardIndex(c)];
    // Must precede the write, as it needs the old content: filling adds 1, clearing takes 1,
    // replacing adds 0.
    cellCount_ += (value != 0) - (cell != 0);
    cell = static_cast<int8_t>(value);
}

// Breadth-first from the start; occupied positions and positions without a slot are reached but
// never expanded. The start may be reached again from a neighbour: the walk back stops on it. The
// search ends as the target is first reached: nothing later changes where it was reached from.
BoardPath BoardState::FindPath(Coords from, Coords to) const {
    BoardPath path;
    if (!Inside(from) || !Inside(to)) return path;
    const int start = BoardIndex(from), target = BoardIndex(to);
    if (target == start) return path;
    std::array<int16_t, kBoardMaxSlots> pred;
    pred.fill(-1);
    // One place more than there are positions: the start is queued at the outset and may be queued
    // again from a neighbour.
    std::array<int16_t, kBoardMaxSlots + 1> queue;
    int back = 0;
    queue[back++] = static_cast<int16_t>(start);
    for (int front = 0; front < back && pred[target] < 0; ++front) {
        const int cur = queue[front];
        if (cur != start && !FreeAt(cur)) continue;
        ForEachNeighbour(cur, [&](int k) {
            if (pred[k] >= 0) return;
            pred[k] = static_cast<int16_t>(cur);
            queue[back++] = static_cast<int16_t>(k);
        });
    }
    if (pred[target] < 0) return path;
    int steps = 0;
    // The walk back runs from target to start, so the steps are counted first and the list filled
    // from its end: with 3 steps the target goes to index 2.
    for (int k = target; k != start; k = pred[k]) ++steps;
    for (int s = 0; s < steps; ++s) path.push_back({});
    int s = steps;
    for (int k = target; k != start; k = pred[k]) path[--s] = BoardCoords(k);
    return path;
}

// Expands as FindPath does but runs until the queue is empty. Occupied positions are marked seen
// yet left out of the result, as is the start.
BoardMask BoardState::Reach(Coords from) const {
    BoardMask reach;
    if (!Inside(from)) return reach;
    std::array<int16_t, kBoardMaxSlots + 1> queue;
    BoardMask seen;
    const int start = BoardIndex(from);
    int back = 0;
    queue[back++] = static_cast<int16_t>(start);
    for (int front = 0; front < back; ++front) {
        const int cur = queue[front];
        if (cur != start && !FreeAt(cur)) continue;
        ForEachNeighbour(cur, [&](int k) {
            if (seen[k]) return;
            seen[k] = true;
            queue[back++] = static_cast<int16_t>(k);
            if (k != start && FreeAt(k)) reach[k] = true;
        });
    }
    return reach;
}

BoardMask BoardState::GroupAt(Coords c) const {
    BoardMask group;
    const int32_t value = Value(c);
    // Without this exit, empty positions would match each other as equal cells.
    if (value == 0) return group;
    std::array<int16_t, kBoardMaxSlots> stack;
    int top = 0;
    stack[top++] = static_cast<int16_t>(BoardIndex(c));
    group[BoardIndex(c)] = true;
    while (top > 0) {
        ForEachNeighbour(stack[--top], [&](int k) {
            if (values_[k] != value || group[k]) return;
            // Marked when pushed, not when popped, so a position enters the stack once and the
            // stack cannot outgrow the board.
            group[k] = true;
            stack[top++] = static_cast<int16_t>(k);
        });
    }
    return group;
}

// The group's other cells leave; the cell at `at` takes the next value, or bursts at the top value
// and scores twice. Coins: one for the smallest group that merges, one more per extra cell.
MergeStep BoardState::Merge(Coords at, const BoardMask& group) {
    MergeStep step;
    step.at = at;
    step.group = group;
    step.value = Value(at);
    step.cells = static_cast<int32_t>(group.count());
    // With identicCells at 4, a group of 4 pays 1 and a group of 6 pays 3.
    step.coins = step.cells - rules_->identicCells + 1;
    for (int k = 0; k < kBoardMaxSlots; ++k)
        if (group[k] && k != BoardIndex(at)) SetCell(BoardCoords(k), 0);
    if (step.value == rules_->maxValue) {
        step.made = 0;
        step.score = SaturatingAdd(step.value, step.value);
    } else {
        step.made = step.value + 1;
        step.score = step.value;
    }
    SetCell(at, step.made);
    score_ = SaturatingAdd(score_, step.score);
    coinsEarned_ = SaturatingAdd(coinsEarned_, step.coins);
    return step;
}

std::optional<MergeStep> BoardState::MergeAt(Coords c) {
    if (Value(c) == 0) return std::nullopt;
    const BoardMask group = GroupAt(c);
    if (static_cast<int32_t>(group.count()) < rules_->identicCells) return std::nullopt;
    return Merge(c, group);
}

// Each merge leaves its result on c, where the next search starts. With groups of 4, a 2 joining
// three 2s makes a 3; if that touches three 3s it makes a 4, giving two steps. A burst empties c,
// so the next MergeAt returns nothing and ends the chain.
MergeChain BoardState::Arrive(Coords c) {
    MergeChain chain;
    while (chain.steps.size() < chain.steps.capacity()) {
        const std::optional<MergeStep> step = MergeAt(c);
        if (!step) break;
        chain.steps.push_back(*step);
    }
    return chain;
}

MoveOutcome BoardState::Move(Coords from, Coords to, RandomDraws& draws) {
    MoveOutcome outcome = Travel(from, to);
    // Draws are used only here, so a refused or merging move leaves the random sequence untouched.
    if (outcome.BroughtBatch()) outcome.batch = PlaceBatch(draws);
    return outcome;
}

MoveOutcome BoardState::Travel(Coords from, Coords to) {
    MoveOutcome outcome;
    outcome.path = Slide(from, to);
    if (outcome.Made()) outcome.chain = Arrive(to);
    return outcome;
}

BoardPath BoardState::Slide(Coords from, Coords to) {
    // FindPath also finds a way to an occupied target, so the target is tested here.
    if (Value(from) == 0 || !Free(to)) return {};
    BoardPath path = FindPath(from, to);
    if (path.empty()) return path;
    // The cell only changes place, so cellCount_ and spawnRange_ stay right without SetCell.
    values_[BoardIndex(to)] = values_[BoardIndex(from)];
    values_[BoardIndex(from)] = 0;
    return path;
}

// Every free slot is equally likely: a position is drawn until it is one.
Coords BoardState::DrawFreeSlot(RandomDraws& draws) const {
    // Ends only if a free slot exists; PlaceBatch checks Full() before each call.
    for (;;) {
        const int i = draws.Int(0, width_);
        const int j = draws.Int(0, height_);
        if (Free({i, j})) return {i, j};
    }
}

BatchOutcome BoardState::PlaceBatch(RandomDraws& draws) {
    BatchOutcome outcome;
    while (queueSize_ > 0 && !Full()) {
        Placement placement = PlaceNext(draws);
        // Merges run before the next cell is placed, so they can free slots for the rest of the
        // batch.
        placement.chain = Arrive(placement.at);
        outcome.placed.push_back(placement);
    }
    // Read before DrawQueue, which overwrites the queue and its size.
    outcome.unplaced = queueSize_;
    outcome.full = Full();
    DrawQueue(draws);
    return outcome;
}

Placement BoardState::PlaceNext(RandomDraws& draws) {
    Placement placement;
    placement.at = DrawFreeSlot(draws);
    placement.value = queue_[0];
    values_[BoardIndex(placement.at)] = queue_[0];
    cellCount_ += 1;
    // Moves the remaining entries one place forward, keeping their order.
    std::copy(queue_.begin() + 1, queue_.begin() + queueSize_, queue_.begin());
    queueSize_ -= 1;
    return placement;
}

// The entry a draw in [0, total] lands on: a draw on a boundary takes the lower entry, the last
// entry whatever is left above the others.
int32_t BoardState::PickValue(RandomDraws& draws) const {
    const std::vector<int32_t>& values = rules_->values;
    // A range below 1 still offers the first two values. With weights 10 and 6 the total is 16: a
    // draw of 10 gives the first value, 10.5 the second.
    const int32_t range = spawnRange_ >= 1 ? spawnRange_ : 2;
    const size_t n = std::min<size_t>(range, values.size());
    float total = 0;
    for (size_t k = 0; k < n; ++k) total += rules_->probabilities[k];
    const float r = draws.Float(0.f, total);
    float running = 0;
    for (size_t k = 0; k + 1 < n; ++k) {
        running += rules_->probabilities[k];
        if (r <= running) return values[k];
    }
    return values[n - 1];
}

// Uses the spawn range as it stands now, so merges made earlier in the same batch already count.
void BoardState::DrawQueue(RandomDraws& draws) {
    for (int k = 0; k < batchSize_; ++k) queue_[k] = static_cast<int8_t>(PickValue(draws));
    queueSize_ = batchSize_;
}

// A random position is drawn until it holds a cell.
Coords BoardState::DrawCell(RandomDraws& draws) const {
    for (;;) {
        const int i = draws.Int(0, width_);
        const int j = draws.Int(0, height_);
        if (Value({i, j}) != 0) return {i, j};
    }
}

Strikes BoardState::Hammer(int count, RandomDraws& draws) {
    Strikes strikes;
    int32_t threshold = rules_->values.back();
    // Stops at one cell, so the hammer never empties the board.
    while (count > 0 && cellCount_ >= 2) {
        const Coords c = DrawCell(draws);
        if (Value(c) > threshold) {
            // A cell above the threshold is passed over without using up a strike, and the
            // threshold rises to the lowest value present. With a top value of 7 and only an 8 and
            // a 9 left, it becomes 8, so the 8 can be struck and the loop ends.
            threshold = std::max(threshold, std::min(Value(c), LowestValue()));
            continue;
        }
        SetCell(c, 0);
        strikes.push_back(c);
        count -= 1;
    }
    return strikes;
}

// Score and coins earned are not restored, and the spawn range keeps the larger of the two. Slots
// are not copied, so `before` must be a snapshot of this same board.
void BoardState::Undo(const BoardState& before) {
    values_ = before.values_;
    cellCount_ = before.cellCount_;
    queue_ = before.queue_;
    queueSize_ = before.queueSize_;
    spawnRange_ = std::max(spawnRange_, before.spawnRange_);
}

SmallList<Coords, 7> BoardState::SecondChance(RandomDraws& draws) {
    SmallList<Coords, kBoardMaxSlots> centres;
    // Edge positions are skipped because a centre needs all its neighbours inside; a board under 3
    // columns or rows has no centre.
    for (int i = 1; i <= width_ - 2; ++i)
        for (int j = 1; j <= height_ - 2; ++j) {
            if (Value({i, j}) == 0) continue;
            bool allSlots = true;
            for (Coords n : AllNeighbourPlaces(i, j)) allSlots = allSlots && HasSlot(n);
            if (allSlots) centres.push_back({i, j});
        }
    SmallList<Coords, 7> area;
    // With no centre, neither cells nor queue change and no draw is made.
    if (centres.empty()) return area;
    const Coords centre = centres[draws.Int(0, static_cast<int>(centres.size()))];
    area.push_back(centre);
    for (Coords n : AllNeighbourPlaces(centre.i, centre.j)) area.push_back(n);
    for (Coords c : area)
        if (Value(c) != 0) SetCell(c, 0);
    DrawQueue(draws);
    return area;
}

}  // namespace tessellon
