/*
 * Switches a component on and off, calling its hooks when its live state changes, and hands
 * routines and delayed calls to Scheduler with the component as their owner.
 */
#include "engine/component.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/scheduler.h"

namespace tessellon::engine {

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Under an inactive object only enabled_ changes here, and OnEnable is not called.
    if (value && !live_ && object_->activeInHierarchy()) {
        // Set before the hook runs, so a SetEnabled(false) inside OnEnable finds the component
        // live and calls OnDisable.
        live_ = true;
        OnEnable();
    } else if (!value && live_) {
        live_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const { return live_; }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_->activeInHierarchy()) {
        Log::Warning("routine not started: \"" + object_->name() + "\" is inactive");
        return {};
    }
    return Scheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Scheduler::Stop(handle); }
void Component::StopAllRoutines() { Scheduler::StopAll(this); }

void Component::CallLater(float seconds, std::string name, std::function<void()> call) {
    Scheduler::CallLater(this, seconds, std::move(name), std::move(call));
}
void Component::CancelCall(const std::string& name) { Scheduler::CancelCalls(this, name); }
bool Component::IsCallPending(const std::string& name) const { return Scheduler::IsCallPending(this, name); }

}  // namespace tessellon::engine
