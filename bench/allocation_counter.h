#pragma once
// Counts heap allocations of the whole program: the benchmark that includes this (in its one source
// file) replaces the global operator new, with malloc and free underneath.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace tessellon::bench {

inline std::atomic<uint64_t> allocations{0};

}  // namespace tessellon::bench

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    tessellon::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
