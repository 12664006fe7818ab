#pragma once
// What the two position tweens share: the path from `from` to `to`, and with `local` a start
// position captured at every play (restarts of LOOP and PING_PONG included) that the path is offset
// from. A derived tween says which position it reads and writes, and how it interpolates.
#include "engine/math_types.h"
#include "engine/scene_object.h"
#include "presentation/ui_tween_base.h"

namespace tessellon {

class UITweenPositionBase : public UITweenBase {
public:
    bool local = true;
    bool resetStartPositionOnPlay = false;
    engine::Vec3 from{};
    engine::Vec3 to{};

    void Init() override;
    void Play(bool playForward, bool immd) override;
    void ApplyValue() override;

protected:
    engine::SceneObject& transform();  // looked up on first use, then kept
    virtual engine::Vec3 ReadPosition() = 0;
    virtual void WritePosition(engine::Vec3 p) = 0;
    virtual engine::Vec3 PathAt(float v) const = 0;

private:
    engine::Vec3 _startPos{};
    engine::SceneObject* _transform = nullptr;
};

}  // namespace tessellon
