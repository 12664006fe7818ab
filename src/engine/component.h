#pragma once
// Base of every behaviour attached to a scene object. The frame loop calls the hooks:
//  OnCreate     once, when the component is added (the object may be inactive)
//  OnEnable     whenever it becomes enabled while its object is active in the hierarchy
//  OnStart      once, before its first OnUpdate (only while active and enabled)
//  OnUpdate     every frame while active and enabled
//  OnDisable    whenever it stops being active and enabled; the object's routines stop with it
//  OnDestroy    when its object is destroyed (at the end of the frame)
//  OnAppPause / OnAppFocus / OnAppQuit   application events, to every active and enabled component
#include <functional>
#include <string>

#include "engine/routine.h"

namespace tessellon::engine {

class SceneObject;
class Graphic;
class GroupFader;
class StillLayer;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *object_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    void CallLater(float seconds, std::string name, std::function<void()> call);
    void CancelCall(const std::string& name);
    bool IsCallPending(const std::string& name) const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}

    // What the renderer asks of every component of every object, each frame, without a cast.
    virtual Graphic* AsGraphic() { return nullptr; }
    virtual const GroupFader* AsGroupFader() const { return nullptr; }
    virtual const StillLayer* AsStillLayer() const { return nullptr; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;      // OnEnable ran, OnDisable not yet
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace tessellon::engine
