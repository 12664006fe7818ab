#pragma once
// Moves the time of the RotationMatrix on its object on with game time, while shown: the picture
// turns, and the frame loop knows it animates. Hidden, it holds the loop no longer. Added before the
// RotationMatrix, so that the matrix takes each frame's own time.
#include "engine/animating.h"
#include "engine/component.h"

namespace tessellon {

class RotationMatrix;

class RotationClock : public engine::Component {
public:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    RotationMatrix* rotation_ = nullptr;
    engine::Animating turning_;
};

}  // namespace tessellon
