#pragma once
// Moves the time of the RotationMatrix on its object on with game time, while shown: the picture
// turns, and the frame loop knows it animates. Hidden, it holds the loop no longer. With a turn time
// it slows down over the last second of it and then rests, so a screen that stays up goes back to
// sleep. Added before the RotationMatrix, so that the matrix takes each frame's own time.
#include "engine/animating.h"
#include "engine/component.h"

namespace tessellon {

class RotationMatrix;

class RotationClock : public engine::Component {
public:
    float turnSeconds = 0;  // seconds of turning each time it is shown; 0: as long as it shows

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    RotationMatrix* rotation_ = nullptr;
    float shown_ = 0;  // seconds since it was shown
    engine::Animating turning_;
};

}  // namespace tessellon
