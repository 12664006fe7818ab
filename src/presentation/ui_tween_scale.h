#pragma once
// Scales the object (local scale).
#include "engine/math_types.h"
#include "engine/scene_object.h"
#include "presentation/ui_tween_base.h"

namespace tessellon {

class UITweenScale : public UITweenBase {
public:
    engine::Vec3 from{1, 1, 1};
    engine::Vec3 to{1, 1, 1};

    void ApplyValue() override;

private:
    engine::SceneObject& transform();  // looked up on first use, then kept

    engine::SceneObject* _transform = nullptr;
};

}  // namespace tessellon
