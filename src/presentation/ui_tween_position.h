#pragma once
// Moves the object's world position, clamped to the path between `from` and `to`.
#include "presentation/ui_tween_position_base.h"

namespace tessellon {

class UITweenPosition : public UITweenPositionBase {
protected:
    engine::Vec3 ReadPosition() override;
    void WritePosition(engine::Vec3 p) override;
    engine::Vec3 PathAt(float v) const override;
};

}  // namespace tessellon
