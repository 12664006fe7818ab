#pragma once
// Keeps its object where it stood at its first frame, in the world, while its parents move: each
// frame that runs puts it back, and touches it only when it has left its place. Parents move only
// in frames that run (input, updates, routines), so a still screen costs nothing.
#include "engine/component.h"
#include "engine/math_types.h"

namespace tessellon {

class LockPosition : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Vec3 startPos{};
};

}  // namespace tessellon
