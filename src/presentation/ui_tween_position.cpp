/*
 * Gives the position base the world position to read and write, and a path whose progress is held
 * in [0, 1].
 */
#include "presentation/ui_tween_position.h"

#include "presentation/ui_tween_lerp.h"

namespace tessellon {

engine::Vec3 UITweenPosition::ReadPosition() { return transform().position(); }
void UITweenPosition::WritePosition(engine::Vec3 p) { transform().SetPosition(p); }

engine::Vec3 UITweenPosition::PathAt(float v) const {
    return ClampedLerp(DirectionStart(from, to), DirectionEnd(from, to), v);
}

}  // namespace tessellon
