#pragma once
// A node of the scene tree: a name, an own active flag, a parent and ordered children, a rectangle
// transform and its components. Objects are owned by their parent (roots by the Scene).
//
// Transform: every object has a rectangle transform. Its anchor rectangle inside the parent's rectangle
// (anchorMin..anchorMax, fractions of the parent's size) plus anchoredPosition (offset of the pivot)
// and sizeDelta (added to the anchor rectangle's size) give its place; with both anchors at the
// parent's centre (the default) anchoredPosition is simply the local position and sizeDelta the size.
// Then local Euler rotation (only z matters in 2-D) and local scale. Canvas units, y up.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"

namespace tessellon::engine {

class SceneObject {
public:
    explicit SceneObject(std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Activity
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject& AddChild(std::string name);
    // Moves this object under newParent (nullptr: a root of the scene). keepWorld keeps the world
    // position, rotation and scale; otherwise the local values stay.
    void SetParent(SceneObject* newParent, bool keepWorld = false);
    void SetSiblingIndex(int index);
    int SiblingIndex() const;
    // First descendant (depth first, including this object) with the given name, or nullptr.
    SceneObject* FindInChildren(std::string_view name);

    // Components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // Adds a component whose designer values are set by configure before its OnCreate runs.
    template <class T, class Configure>
    T& AddConfigured(Configure&& configure) {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        configure(ref);
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Rectangle transform
    Vec2 anchoredPosition() const { return {anchored_.x, anchored_.y}; }
    void SetAnchoredPosition(Vec2 p) { anchored_.x = p.x; anchored_.y = p.y; }
    Vec3 anchoredPosition3D() const { return anchored_; }
    void SetAnchoredPosition3D(Vec3 p) { anchored_ = p; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }
    // Stretches over the whole parent rectangle.
    void Stretch() { SetAnchors({0, 0}, {1, 1}); sizeDelta_ = {0, 0}; anchored_ = {0, 0, anchored_.z}; }

    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }

    Vec2 rectSize() const;                 // the rectangle's size in its own units
    Vec3 localPosition() const;            // the pivot's position in the parent's space
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    Vec3 position() const;                 // world position of the pivot
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;               // product of the local scales up to the root
    Vec3 eulerAngles() const;              // world rotation
    void SetEulerAngles(Vec3 world);

    // Destruction happens at the end of the frame (or after the delay, in game time).
    void Destroy(float delay = 0);
    bool destroyPending() const { return destroyAt_ >= 0; }
    double destroyAt() const { return destroyAt_; }  // game time; below 0 when none is pending
    void KeepAlive() { keepAlive_ = true; }
    bool keepAlive() const { return keepAlive_; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActivity(bool wasActive);
    void EnableComponents();
    void DisableComponents();
    std::unique_ptr<SceneObject> Detach();
    Vec2 ParentRectMin() const;
    Vec2 ParentRectSize() const;

    std::string name_;
    bool active_ = true;
    bool keepAlive_ = false;
    bool fillsCanvas_ = false;  // a root the size of the canvas (Scene::CreateCanvasRoot)
    double destroyAt_ = -1;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 anchored_{};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec3 localScale_{1, 1, 1};
    Vec3 localEuler_{};
};

}  // namespace tessellon::engine
