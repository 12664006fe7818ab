#pragma once
// The board as a cell view sees it: the values a cell can show, the player's selection, and where a
// cleared cell goes once it has popped out. The board controller implements it and hands itself to
// every cell it takes from the pool.
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/coords.h"

namespace tessellon {

class HexagonController;

class CellOwner {
public:
    // Every cell value that exists, lowest first: a cell's colours are indexed by its value's place.
    virtual const std::vector<int32_t>& CellValues() const = 0;
    virtual const std::optional<Coords>& Selected() const = 0;
    virtual void Select(int i, int j) = 0;
    virtual void ClearSelection() = 0;
    // A cleared cell has popped out.
    virtual void CellLeft(HexagonController* cell) = 0;

protected:
    ~CellOwner() = default;
};

}  // namespace tessellon
