#pragma once
// Moves the object's anchored position. Not clamped: an overshooting curve carries it past `to` and
// back.
#include "presentation/ui_tween_position_base.h"

namespace tessellon {

class UITweenRectPosition : public UITweenPositionBase {
protected:
    engine::Vec3 ReadPosition() override;
    void WritePosition(engine::Vec3 p) override;
    engine::Vec3 PathAt(float v) const override;
};

}  // namespace tessellon
