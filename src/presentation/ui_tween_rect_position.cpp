/*
 * Gives the position base the anchored position, with z read as 0 and dropped on writing; progress
 * 1.5 from 0 to 10 gives 15.
 */
#include "presentation/ui_tween_rect_position.h"

namespace tessellon {

engine::Vec3 UITweenRectPosition::ReadPosition() {
    const engine::Vec2 anchored = transform().anchoredPosition();
    return {anchored.x, anchored.y, 0};
}

void UITweenRectPosition::WritePosition(engine::Vec3 p) { transform().SetAnchoredPosition({p.x, p.y}); }

engine::Vec3 UITweenRectPosition::PathAt(float v) const {
    return DirectionStart(from, to) * (1 - v) + DirectionEnd(from, to) * v;
}

}  // namespace tessellon
