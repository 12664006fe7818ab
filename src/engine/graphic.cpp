#include "engine/graphic.h"

#include "engine/scene_object.h"

namespace tessellon::engine {

bool Graphic::Hit(Vec2 local) const {
    const SceneObject& o = gameObject();
    Vec2 size = o.rectSize();
    float u = local.x / size.x + o.pivot().x, v = local.y / size.y + o.pivot().y;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

}  // namespace tessellon::engine
