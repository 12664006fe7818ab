#include "engine/runtime.h"

int main() {
    tessellon::engine::Runtime runtime({});
    while (runtime.Frame()) {}
    return 0;
}
