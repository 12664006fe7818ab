/*
 * Ids count up from 1 on a plain, unlocked counter.
 */
#include "engine/still_layer.h"

namespace tessellon::engine {

StillLayer::StillLayer() {
    static uint64_t made = 0;
    id_ = ++made;
}

}  // namespace tessellon::engine
