#pragma once
// Marks a subtree that mostly stands still (a board's slots, a menu's backdrop, the windows' panel):
// the software renderer draws it once into a layer of its own and copies the layer while the
// subtree draws exactly what it drew the frame before. Anything changing in it (a colour, a
// move, a text, a fade) draws it directly again until it has drawn the same three frames running.
#include <cstdint>

#include "engine/component.h"

namespace tessellon::engine {

class StillLayer : public Component {
public:
    StillLayer();
    // Never the same for two layers made in the process.
    uint64_t id() const { return id_; }
    const StillLayer* AsStillLayer() const final { return this; }

private:
    uint64_t id_;
};

}  // namespace tessellon::engine
