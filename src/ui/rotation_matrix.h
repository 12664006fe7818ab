#pragma once
// Turns the picture of the image on its object inside its rectangle: every frame the image's texture
// matrix ("_Rotation") becomes a turn by time x rotationSpeed degrees about texPivot. Something else
// moves time (a RotationClock); this component only reads it.
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/matrix4x4.h"

namespace tessellon::engine {
class Image;
}

namespace tessellon {

class RotationMatrix : public engine::Component {
public:
    float rotationSpeed = 10;           // degrees per unit of time
    engine::Vec2 texPivot{0.5f, 0.5f};  // in texture coordinates
    float time = 0;

    // M = B R A: to the pivot, turned by degrees, back.
    static engine::Matrix4x4 Matrix(float degrees, engine::Vec2 pivot);

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Image* _renderer = nullptr;
};

}  // namespace tessellon
