#pragma once
// A list of at most N items kept inline, so a value holding it copies without touching the heap.
#include <array>
#include <cassert>
#include <cstddef>

namespace tessellon {

template <class T, std::size_t N>
class SmallList {
public:
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    static constexpr std::size_t capacity() { return N; }
    void push_back(const T& item) {
        assert(count_ < N);
        items_[count_++] = item;
    }
    void clear() { count_ = 0; }
    T& operator[](std::size_t k) { return items_[k]; }
    const T& operator[](std::size_t k) const { return items_[k]; }
    T& back() { return items_[count_ - 1]; }
    const T& back() const { return items_[count_ - 1]; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + count_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + count_; }

private:
    std::array<T, N> items_;
    std::size_t count_ = 0;
};

}  // namespace tessellon
