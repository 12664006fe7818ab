#pragma once
// A board position: column i, row j.
#include <cstdint>

namespace tessellon {

struct Coords {
    int32_t i = 0;
    int32_t j = 0;
    Coords() = default;
    Coords(int32_t i_, int32_t j_) : i(i_), j(j_) {}
    friend bool operator==(Coords, Coords) = default;
};

}  // namespace tessellon
