/*
 * Keeps a two-dimensional grid in one vector, column after column, and gives access to its items
 * by position.
 */
#pragma once
// A width x height grid addressed as (i, j), column first.
#include <algorithm>
#include <vector>

namespace tessellon {

template <class T>
class Grid {
public:
    Grid() = default;
    Grid(int width, int height, T fill = T{}) : width_(width), height_(height), items_(width * height, fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < width_ && j < height_; }
    // With height 5, (2, 3) is item 13. Nothing checks the range, so callers test Inside first
    // when unsure.
    T& operator()(int i, int j) { return items_[i * height_ + j]; }
    const T& operator()(int i, int j) const { return items_[i * height_ + j]; }
    void Fill(T value) { std::fill(items_.begin(), items_.end(), value); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<T> items_;
};

}  // namespace tessellon
