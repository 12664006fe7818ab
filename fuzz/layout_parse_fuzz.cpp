// The layout parser on any text: a fault is a LayoutError and nothing else, and a layout it accepts,
// written back as full lines of digits, parses to the same grid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/generate_field.h"
#include "fuzz_support.h"

namespace {

using tessellon::GenerateField;
using tessellon::Grid;

std::string Written(const Grid<int>& layout) {
    std::string text;
    for (int i = 0; i < layout.width(); ++i) {
        for (int j = 0; j < layout.height(); ++j) text += static_cast<char>('0' + layout(i, j));
        text += '\n';
    }
    return text;
}

bool Same(const Grid<int>& a, const Grid<int>& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int i = 0; i < a.width(); ++i)
        for (int j = 0; j < a.height(); ++j)
            if (a(i, j) != b(i, j)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tessellon::fuzz::StartQuietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Grid<int> layout;
    try {
        layout = GenerateField::ParseLayout(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const tessellon::LayoutError&) {
        return 0;
    }
    for (int i = 0; i < layout.width(); ++i)
        for (int j = 0; j < layout.height(); ++j)
            if (layout(i, j) < 0 || layout(i, j) > 9) std::abort();
    if (!Same(GenerateField::ParseLayout(Written(layout), "fuzz"), layout)) std::abort();
    return 0;
}
