#pragma once
// An object template: a function that builds the object tree under a parent. Copying the template
// is calling it, so a copy gets its own components wired to its own children.
#include <functional>
#include <string>

#include "engine/scene_object.h"

namespace tessellon::engine {

class Prefab {
public:
    using Build = std::function<SceneObject&(SceneObject& parent)>;
    Prefab() = default;
    explicit Prefab(Build build) : build_(std::move(build)) {}
    explicit operator bool() const { return static_cast<bool>(build_); }
    SceneObject& Instantiate(SceneObject& parent) const { return build_(parent); }

private:
    Build build_;
};

}  // namespace tessellon::engine
