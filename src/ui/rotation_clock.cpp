/*
 * Adds each frame's time, scaled by a pace from 0 to 1, to the RotationMatrix, and holds the
 * animating mark only while the turn goes on.
 */
#include "ui/rotation_clock.h"

#include <algorithm>

#include "engine/game_time.h"
#include "engine/scene_object.h"
#include "ui/rotation_matrix.h"

namespace tessellon {

void RotationClock::OnEnable() {
    shown_ = 0;
    turning_.Set(true);
}

void RotationClock::OnStart() {
    rotation_ = gameObject().GetComponent<RotationMatrix>();
    if (!rotation_) SetEnabled(false);  // nothing to turn
}

void RotationClock::OnUpdate() {
    if (!turning_.on()) return;
    const float dt = engine::GameTime::deltaTime();
    shown_ += dt;
    float pace = 1;
    if (turnSeconds > 0) {
        // With turnSeconds 5: at 3 s the difference 2 is clamped to full pace, at 4.5 s the pace
        // is 0.5, and from 5 s on it is 0.
        pace = std::clamp(turnSeconds - shown_, 0.f, 1.f);  // the last second slows to a stop
        if (pace == 0) turning_.Set(false);
    }
    rotation_->time += dt * pace;
}

void RotationClock::OnDisable() { turning_.Set(false); }

}  // namespace tessellon
