#include "presentation/ui_tween_rect_position.h"

namespace tessellon {

engine::SceneObject& UITweenRectPosition::transform() {
    if (!_transform) _transform = &gameObject();
    return *_transform;
}

void UITweenRectPosition::CaptureStartPosition() {
    const engine::Vec2 anchored = transform().anchoredPosition();
    _startPos = {anchored.x, anchored.y, 0};
}

void UITweenRectPosition::Init() {
    UITweenBase::Init();
    CaptureStartPosition();
}

// Init captures the start already; the designer flag asks for it once more, which changes nothing.
void UITweenRectPosition::Play(bool playForward, bool immd) {
    Init();
    if (resetStartPositionOnPlay) CaptureStartPosition();
    UITweenBase::Play(playForward, immd);
}

void UITweenRectPosition::ApplyValue() {
    engine::Vec3 p = DirectionStart(from, to) * (1 - _value) + DirectionEnd(from, to) * _value;
    if (local) p = p + _startPos;
    transform().SetAnchoredPosition({p.x, p.y});
}

}  // namespace tessellon
