/*
 * Combines the engine's sources of activity and of deadlines into the two answers the frame loop
 * needs.
 */
#include "engine/idle.h"

#include <algorithm>

#include "engine/animating.h"
#include "engine/audio_device.h"
#include "engine/game_time.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/settings.h"

namespace tessellon::engine {

bool Idle::Busy() {
    return Scheduler::HasFrameWaiters() || Animating::Any() || AudioDevice::Blending(GameTime::timePrecise()) ||
           Scene::HasPendingWork();
}

double Idle::NextDeadline() {
    // A source with nothing due gives infinity, which drops out of the minimum.
    return std::min({Scheduler::NextDeadline(), Scene::NextDestroyAt(), Settings::WriteDueAt()});
}

}  // namespace tessellon::engine
