#include "ui/rotation_clock.h"

#include "engine/game_time.h"
#include "engine/scene_object.h"
#include "ui/rotation_matrix.h"

namespace tessellon {

void RotationClock::OnEnable() { turning_.Set(true); }

void RotationClock::OnStart() {
    rotation_ = gameObject().GetComponent<RotationMatrix>();
    if (!rotation_) SetEnabled(false);  // nothing to turn
}

void RotationClock::OnUpdate() { rotation_->time += engine::GameTime::deltaTime(); }

void RotationClock::OnDisable() { turning_.Set(false); }

}  // namespace tessellon
