/*
 * Keeps a tree of scene objects and passes changes of effective activity to their components as
 * OnEnable and OnDisable. An object counts as active only while it and its ancestors have their
 * flag set, so code that may change this reads the old state first, makes the change and hands the
 * old state to RefreshActivity. World position, rotation and scale are not stored: they are
 * computed on request by walking the parent chain, and the world setters convert back into local
 * values.
 */
#include "engine/scene_object.h"

#include <algorithm>

#include "engine/game_time.h"
#include "engine/scene.h"
#include "engine/scheduler.h"

namespace tessellon::engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    // Read before the flag changes, because RefreshActivity can only detect a switch by
    // comparison. Under an inactive parent both states are false and no hook runs.
    bool was = activeInHierarchy();
    active_ = active;
    RefreshActivity(was);
}

void SceneObject::RefreshActivity(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (now) EnableComponents();
    else DisableComponents();
}

// Enables this object's components, then its active children's, as the object becomes active.
void SceneObject::EnableComponents() {
    // Indexed because OnEnable may add components and reallocate the vector. Activity is tested
    // for each component since a hook may also hide the object; live_ keeps one that is already
    // enabled from getting OnEnable twice.
    for (size_t k = 0; k < components_.size(); ++k) {
        Component* c = components_[k].get();
        if (c->enabled_ && !c->live_ && !c->destroyed_ && activeInHierarchy()) {
            c->live_ = true;
            c->OnEnable();
        }
    }
    for (size_t k = 0; k < children_.size(); ++k)
        if (children_[k]->active_ && activeInHierarchy()) children_[k]->EnableComponents();
}

// A hook may show the object again while it is being hidden; the nested SetActive then enabled
// what needs it, and hiding stops there.
void SceneObject::DisableComponents() {
    for (size_t k = 0; k < components_.size(); ++k) {
        if (activeInHierarchy()) return;
        Component* c = components_[k].get();
        if (c->live_) {
            // Cleared before the hook, so that a nested SetActive(true) can enable this component
            // again. StopAll ends its routines only; its delayed calls stay pending.
            c->live_ = false;
            Scheduler::StopAll(c);
            c->OnDisable();
        }
    }
    for (size_t k = 0; k < children_.size(); ++k)
        if (children_[k]->active_ && !activeInHierarchy()) children_[k]->DisableComponents();
}

// The component knows its object and is registered before OnCreate runs, and OnCreate runs even on
// an inactive object. If OnCreate itself switched the object on, the component is already live and
// the last test avoids a second OnEnable.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    Scene::Register(c);
    c->OnCreate();
    if (c->enabled_ && activeInHierarchy() && !c->live_) {
        c->live_ = true;
        c->OnEnable();
    }
}

SceneObject& SceneObject::AddChild(std::string name) {
    children_.push_back(std::make_unique<SceneObject>(std::move(name)));
    SceneObject& child = *children_.back();
    child.parent_ = this;
    return child;
}

// Hands ownership to the caller; dropping the result destroys the object with its subtree.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    if (!parent_) return Scene::TakeRoot(this);
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    // Moved out first, since erasing a slot that still owned the object would delete it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    bool was = activeInHierarchy();
    // The world values depend on the old parent chain, so they are taken before Detach.
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();
    std::unique_ptr<SceneObject> self = Detach();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        Scene::AdoptRoot(std::move(self));
    }
    if (keepWorld) {
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // Example: world scale 2 under a parent scale of 4 gives local scale 0.5. A parent scale
        // of 0 keeps the world value instead of dividing by zero.
        auto ratio = [](float world, float parent) { return parent != 0 ? world / parent : world; };
        localScale_ = {ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                       ratio(worldScale.z, parentScale.z)};
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
    }
    // Moving between an active and an inactive parent switches the components too, although the
    // object's own flag is unchanged.
    RefreshActivity(was);
}

int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find_if(s.begin(), s.end(), [&](auto& p) { return p.get() == this; }) - s.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = SiblingIndex();
    // The index is the final place, counted after the object has been taken out: moving A to 2 in
    // A, B, C gives B, C, A. With three children, 7 is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + index, std::move(self));
}

SceneObject* SceneObject::FindInChildren(std::string_view name) {
    if (name_ == name) return this;
    for (auto& child : children_)
        if (SceneObject* found = child->FindInChildren(name)) return found;
    return nullptr;
}

Vec2 SceneObject::ParentRectSize() const { return parent_ ? parent_->rectSize() : Vec2{0, 0}; }

// Lower left corner of the parent's rectangle measured from the parent's pivot: width 200 and
// pivot 0.5 give x = -100.
Vec2 SceneObject::ParentRectMin() const {
    if (!parent_) return {0, 0};
    Vec2 size = parent_->rectSize();
    return {-parent_->pivot_.x * size.x, -parent_->pivot_.y * size.y};
}

// Example: anchors 0 and 1 in a parent 200 wide with sizeDelta -20 give a width of 180. Under no
// parent the anchors add nothing and the size is sizeDelta.
Vec2 SceneObject::rectSize() const {
    Vec2 parentSize = ParentRectSize();
    return {(anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y};
}

// The reference point lies between the anchors at the pivot's fraction. With a parent 200 wide,
// its pivot at 0.5 and both anchors at 0, refX is -100, and an anchored x of 10 gives -90.
Vec3 SceneObject::localPosition() const {
    Vec2 pmin = ParentRectMin(), psize = ParentRectSize();
    float refX = pmin.x + Lerp(anchorMin_.x, anchorMax_.x, pivot_.x) * psize.x;
    float refY = pmin.y + Lerp(anchorMin_.y, anchorMax_.y, pivot_.y) * psize.y;
    return {refX + anchored_.x, refY + anchored_.y, anchored_.z};
}

Affine SceneObject::LocalMatrix() const {
    Vec3 p = localPosition();
    return Affine::Compose({p.x, p.y}, localEuler_.z, {localScale_.x, localScale_.y});
}

Affine SceneObject::WorldMatrix() const {
    Affine m = LocalMatrix();
    for (const SceneObject* o = parent_; o; o = o->parent_) m = o->LocalMatrix() * m;
    return m;
}

Vec3 SceneObject::position() const {
    Affine m = WorldMatrix();
    // Depth is a plain sum along the chain, untouched by scale or rotation.
    float z = anchored_.z;
    for (const SceneObject* o = parent_; o; o = o->parent_) z += o->anchored_.z;
    return {m.tx, m.ty, z};
}

void SceneObject::SetPosition(Vec3 world) {
    Vec2 local = parent_ ? parent_->WorldMatrix().Inverse().Apply({world.x, world.y}) : Vec2{world.x, world.y};
    Vec3 current = localPosition();
    float parentZ = parent_ ? parent_->position().z : 0;
    // Shifts the anchored offset by the distance still to go, so the anchor reference cancels out.
    // From local x -90 with offset 10, a target of -50 gives offset 50.
    anchored_ = {anchored_.x + local.x - current.x, anchored_.y + local.y - current.y, world.z - parentZ};
}

Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* o = parent_; o; o = o->parent_)
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    return s;
}

Vec3 SceneObject::eulerAngles() const {
    float z = 0;
    for (const SceneObject* o = this; o; o = o->parent_) z += o->localEuler_.z;
    return {localEuler_.x, localEuler_.y, z};
}

// Inverse of eulerAngles: only z adds up along the parents, so world z 90 under a parent at 30
// stores 60, while x and y are stored as given.
void SceneObject::SetEulerAngles(Vec3 world) {
    float parentZ = parent_ ? parent_->eulerAngles().z : 0;
    localEuler_ = {world.x, world.y, world.z - parentZ};
}

void SceneObject::Destroy(float delay) {
    double at = GameTime::timePrecise() + delay;
    // The earliest request wins; a later Destroy with a longer delay cannot postpone it.
    if (destroyAt_ < 0 || at < destroyAt_) destroyAt_ = at;
    Scene::destroyPending_ = true;
}

}  // namespace tessellon::engine
