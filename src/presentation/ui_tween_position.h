#pragma once
// Moves the object's world position, clamped to the path between `from` and `to`. With `local` the two
// are offsets from the position captured at every play (restarts of LOOP and PING_PONG included).
#include "engine/math_types.h"
#include "engine/scene_object.h"
#include "presentation/ui_tween_base.h"

namespace tessellon {

class UITweenPosition : public UITweenBase {
public:
    bool local = true;
    bool resetStartPositionOnPlay = false;
    engine::Vec3 from{};
    engine::Vec3 to{};

    void Init() override;
    void Play(bool playForward, bool immd) override;
    void ApplyValue() override;

private:
    engine::SceneObject& transform();  // looked up on first use, then kept
    void CaptureStartPosition();

    engine::Vec3 _startPos{};
    engine::SceneObject* _transform = nullptr;
};

}  // namespace tessellon
