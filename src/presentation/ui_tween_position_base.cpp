#include "presentation/ui_tween_position_base.h"

namespace tessellon {

engine::SceneObject& UITweenPositionBase::transform() {
    if (!_transform) _transform = &gameObject();
    return *_transform;
}

void UITweenPositionBase::Init() {
    UITweenBase::Init();
    _startPos = ReadPosition();
}

// Init captures the start already; the designer flag asks for it once more, which changes nothing.
void UITweenPositionBase::Play(bool playForward, bool immd) {
    Init();
    if (resetStartPositionOnPlay) _startPos = ReadPosition();
    UITweenBase::Play(playForward, immd);
}

void UITweenPositionBase::ApplyValue() {
    engine::Vec3 p = PathAt(_value);
    if (local) p = p + _startPos;
    WritePosition(p);
}

}  // namespace tessellon
