#pragma once
// Counts heap allocations of the whole program (the benchmark replaces the global operator new).
#include <atomic>
#include <cstdint>

namespace tessellon::bench {

inline std::atomic<uint64_t> allocations{0};

}  // namespace tessellon::bench
