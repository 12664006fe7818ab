/*
 * Sets the local scale from clamped progress, swapping the ends in reverse: 1 to 3 at 0.5 gives 2.
 */
#include "presentation/ui_tween_scale.h"

#include "presentation/ui_tween_lerp.h"

namespace tessellon {

engine::SceneObject& UITweenScale::transform() {
    if (!_transform) _transform = &gameObject();
    return *_transform;
}

void UITweenScale::ApplyValue() {
    transform().SetLocalScale(ClampedLerp(DirectionStart(from, to), DirectionEnd(from, to), _value));
}

}  // namespace tessellon
