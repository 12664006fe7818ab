/*
 * Sets the Euler angles from clamped progress, swapping the ends in reverse: 0 to 270 at 0.25
 * gives 67.5.
 */
#include "presentation/ui_tween_rotation.h"

#include "presentation/ui_tween_lerp.h"

namespace tessellon {

engine::SceneObject& UITweenRotation::transform() {
    if (!_transform) _transform = &gameObject();
    return *_transform;
}

void UITweenRotation::ApplyValue() {
    transform().SetEulerAngles(ClampedLerp(DirectionStart(from, to), DirectionEnd(from, to), _value));
}

}  // namespace tessellon
