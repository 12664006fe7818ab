/*
 * Tests points against an object's rectangle and keeps the shared count behind AnySorted.
 */
#include "engine/graphic.h"

#include "engine/scene_object.h"

namespace tessellon::engine {

bool Graphic::Hit(Vec2 local) const {
    const SceneObject& o = gameObject();
    Vec2 size = o.rectSize();
    float u = local.x / size.x + o.pivot().x, v = local.y / size.y + o.pivot().y;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

void Graphic::SetSorting(int layer, int order) {
    // The old state is uncounted first, so sorting a sorted graphic again counts it once.
    if (sorted()) --sortedCount_;
    sortingLayer_ = layer;
    sortingOrder_ = order;
    if (sorted()) ++sortedCount_;
}

}  // namespace tessellon::engine
