/*
 * Builds a turn about a pivot and sets it as the image's texture matrix each frame.
 */
#include "ui/rotation_matrix.h"

#include "engine/image.h"
#include "engine/scene_object.h"

namespace tessellon {

engine::Matrix4x4 RotationMatrix::Matrix(float degrees, engine::Vec2 pivot) {
    const auto a = engine::Matrix4x4::Translate({-pivot.x, -pivot.y, 0});
    const auto r = engine::Matrix4x4::RotateZ(degrees);
    const auto b = engine::Matrix4x4::Translate({pivot.x, pivot.y, 0});
    // The rightmost factor acts first: the pivot (0.5, 0.5) goes to the origin, is unmoved by the
    // turn, and comes back.
    return b * r * a;
}

void RotationMatrix::OnStart() { _renderer = gameObject().GetComponent<engine::Image>(); }

void RotationMatrix::OnUpdate() {
    if (_renderer) _renderer->SetTextureMatrix(Matrix(time * rotationSpeed, texPivot));
}

}  // namespace tessellon
