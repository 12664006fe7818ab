#pragma once
// Turns the object's world Euler angles (degrees), each angle interpolated on its own: 0 to 270 turns
// the long way round.
#include "engine/math_types.h"
#include "engine/scene_object.h"
#include "presentation/ui_tween_base.h"

namespace tessellon {

class UITweenRotation : public UITweenBase {
public:
    engine::Vec3 from{};
    engine::Vec3 to{};

    void ApplyValue() override;

private:
    engine::SceneObject& transform();  // looked up on first use, then kept

    engine::SceneObject* _transform = nullptr;
};

}  // namespace tessellon
