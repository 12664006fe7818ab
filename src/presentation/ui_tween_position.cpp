#include "presentation/ui_tween_position.h"

#include "presentation/ui_tween_lerp.h"

namespace tessellon {

engine::SceneObject& UITweenPosition::transform() {
    if (!_transform) _transform = &gameObject();
    return *_transform;
}

void UITweenPosition::CaptureStartPosition() { _startPos = transform().position(); }

void UITweenPosition::Init() {
    UITweenBase::Init();
    CaptureStartPosition();
}

// Init captures the start already; the designer flag asks for it once more, which changes nothing.
void UITweenPosition::Play(bool playForward, bool immd) {
    Init();
    if (resetStartPositionOnPlay) CaptureStartPosition();
    UITweenBase::Play(playForward, immd);
}

void UITweenPosition::ApplyValue() {
    engine::Vec3 p = ClampedLerp(DirectionStart(from, to), DirectionEnd(from, to), _value);
    if (local) p = p + _startPos;
    transform().SetPosition(p);
}

}  // namespace tessellon
