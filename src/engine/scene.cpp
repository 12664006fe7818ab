/*
 * Keeps the scene's object trees, owned through roots_, beside a flat list of plain component
 * pointers that the frame passes walk in order of registration. StartNew opens a frame by raising
 * inFrame_, UpdateAll follows, and EndFrame closes it: it destroys the trees that are due, sweeps
 * emptied slots and carries out a load requested meanwhile. Loads, due destructions and Reset all
 * end in DestroyAll. The state is static, so the whole process shares one scene.
 */
#include "engine/scene.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/game_time.h"
#include "engine/idle.h"
#include "engine/log.h"
#include "engine/scheduler.h"

namespace tessellon::engine {
namespace {

// Runs one hook; an error in it is logged and the loop goes on.
template <class F>
void Guarded(Component* c, const char* hook, F f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of \"" + c->gameObject().name() + "\" failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of \"" + c->gameObject().name() + "\" failed");
    }
}

}  // namespace

SceneObject& Scene::CreateRoot(std::string name) {
    roots_.push_back(std::make_unique<SceneObject>(std::move(name)));
    return *roots_.back();
}

SceneObject& Scene::CreateCanvasRoot(std::string name) {
    SceneObject& root = CreateRoot(std::move(name));
    root.fillsCanvas_ = true;
    // SetCanvasSize returns early when the size is unchanged, so a new root has to take the
    // current size here.
    root.SetSizeDelta(canvasSize_);
    return root;
}

void Scene::SetCanvasSize(Vec2 size) {
    if (size.x == canvasSize_.x && size.y == canvasSize_.y) return;
    canvasSize_ = size;
    for (auto& root : roots_)
        if (root->fillsCanvas_) root->SetSizeDelta(size);
}

SceneObject* Scene::Find(std::string_view name) {
    for (auto& root : roots_)
        if (SceneObject* found = root->FindInChildren(name)) return found;
    return nullptr;
}

void Scene::Register(const std::string& sceneName, Builder builder) { builders_[sceneName] = std::move(builder); }

Prefab Scene::LoadTemplate(const std::string& name) {
    auto it = templates_.find(name);
    return it == templates_.end() ? Prefab{} : it->second;
}

void Scene::Load(const std::string& sceneName) {
    // Between StartNew and EndFrame the name is only stored, so the objects whose hooks are
    // running are not destroyed under them. A second request in the same frame replaces the first.
    if (inFrame_) pendingLoad_ = sceneName;
    else LoadNow(sceneName);
}

void Scene::LoadNow(const std::string& sceneName) {
    auto it = builders_.find(sceneName);
    // An unknown name returns before anything is destroyed, and the running scene stays.
    if (it == builders_.end()) {
        Log::Error("no scene named \"" + sceneName + "\"");
        return;
    }
    // Collected first, because destroying a tree takes it out of roots_, which would upset a loop
    // over that vector.
    std::vector<SceneObject*> doomed;
    for (auto& root : roots_)
        if (!root->keepAlive_) doomed.push_back(root.get());
    DestroyAll(doomed);
    current_ = sceneName;
    Idle::NoteWork();
    // Runs last, so the builder finds the old roots gone and its own scene's name in
    // currentName().
    it->second();
}

void Scene::Register(Component* component) { components_.push_back(component); }

void Scene::Unregister(Component* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    // Erasing the slot would shift the later ones, and a ForEachLive under way would skip a
    // component.
    if (it != components_.end()) *it = nullptr;  // swept at the end of the frame
}

template <class F>
void Scene::ForEachLive(F f) {
    // A hook may register components during the pass, so it goes by index, which survives a
    // reallocation, and up to the count at the start. If the first of 3 components adds a fourth
    // during StartNew, the pass still ends after 3; UpdateAll passes over the unstarted fourth,
    // and its OnStart comes in the next frame.
    const size_t count = components_.size();
    for (size_t k = 0; k < count; ++k) {
        Component* c = components_[k];
        if (c && c->live_ && !c->destroyed_) f(c);
    }
}

void Scene::StartNew() {
    inFrame_ = true;
    ForEachLive([](Component* c) {
        if (c->started_) return;
        // Set before the hook, so an OnStart that throws is not run again; the component still
        // gets its updates.
        c->started_ = true;
        Idle::NoteWork();
        Guarded(c, "OnStart", [c] { c->OnStart(); });
    });
}

void Scene::UpdateAll() {
    ForEachLive([](Component* c) {
        if (c->started_) Guarded(c, "OnUpdate", [c] { c->OnUpdate(); });
    });
}

// Unlike OnUpdate, the three broadcasts also reach live components whose OnStart has not run yet.
void Scene::BroadcastPause(bool paused) {
    ForEachLive([paused](Component* c) { Guarded(c, "OnAppPause", [c, paused] { c->OnAppPause(paused); }); });
}

void Scene::BroadcastFocus(bool focused) {
    ForEachLive([focused](Component* c) { Guarded(c, "OnAppFocus", [c, focused] { c->OnAppFocus(focused); }); });
}

void Scene::BroadcastQuit() {
    ForEachLive([](Component* c) { Guarded(c, "OnAppQuit", [c] { c->OnAppQuit(); }); });
}

// Moves ownership out of roots_ to the caller; dropping the result deletes the tree. Null means
// the object is not a root.
std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

// Disables and destroys the components of the whole tree, children first.
void Scene::DestroyTree(SceneObject& object) {
    for (auto& child : object.children_) DestroyTree(*child);
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        if (c->live_) {
            // Cleared before the hook, so a pass started from within OnDisable already skips this
            // component.
            c->live_ = false;
            Guarded(c.get(), "OnDisable", [&] { c->OnDisable(); });
        }
        // Comes after OnDisable, so that routines and calls the hook itself started are stopped
        // too.
        Scheduler::StopAll(c.get());
        Scheduler::CancelAllCalls(c.get());
        c->destroyed_ = true;
        Guarded(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
        Unregister(c.get());
    }
}

void Scene::DestroyImmediate(SceneObject& object) { DestroyAll({&object}); }

// Every component of the trees is disabled and destroyed before any tree is freed: a hook may reach
// objects of another doomed tree (a share putting back the screens it hid, say).
void Scene::DestroyAll(const std::vector<SceneObject*>& trees) {
    for (SceneObject* tree : trees) DestroyTree(*tree);
    for (SceneObject* tree : trees) tree->Detach();  // the returned owner deletes the tree here
}

void Scene::EndFrame() {
    if (destroyPending_) {
        // Lowered first, then raised again by collect if something waits for a later time. With
        // now at 5.0, an object due at 4.8 is collected whole, while one due at 7.0 raises the
        // flag and its children are still searched, as they may be due sooner. A negative
        // destroyAt_ means no destruction is set.
        destroyPending_ = false;
        const double now = GameTime::timePrecise();
        std::vector<SceneObject*> due;
        std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
            if (o.destroyAt_ >= 0) {
                if (o.destroyAt_ <= now) {
                    due.push_back(&o);
                    return;  // its children go with it
                }
                destroyPending_ = true;  // due later
            }
            for (auto& child : o.children_) collect(*child);
        };
        for (auto& root : roots_) collect(*root);
        DestroyAll(due);
        if (!due.empty()) Idle::NoteWork();
    }
    // No pass over the list is running at this point, so the slots can move.
    std::erase(components_, nullptr);
    inFrame_ = false;
    if (!pendingLoad_.empty()) {
        std::string name = std::move(pendingLoad_);
        // A moved-from string may keep its text, which would load the scene again next frame.
        pendingLoad_.clear();
        LoadNow(name);
    }
}

bool Scene::HasPendingWork() {
    return !pendingLoad_.empty() || std::any_of(components_.begin(), components_.end(), [](const Component* c) {
               return c && c->live_ && !c->destroyed_ && !c->started_;
           });
}

namespace {
// A child can be due before its parent: 7.0 on the parent and 6.0 on the child give 6.0. Infinity
// stands for none and drops out of the minimum.
double EarliestDestroy(const SceneObject& o) {
    double earliest = o.destroyPending() ? o.destroyAt() : std::numeric_limits<double>::infinity();
    for (auto& child : o.children()) earliest = std::min(earliest, EarliestDestroy(*child));
    return earliest;
}
}  // namespace

double Scene::NextDestroyAt() {
    double earliest = std::numeric_limits<double>::infinity();
    if (!destroyPending_) return earliest;
    for (auto& root : roots_) earliest = std::min(earliest, EarliestDestroy(*root));
    return earliest;
}

void Scene::Reset() {
    // Repeated until no root is left, since a hook may create new roots while the others are
    // destroyed.
    while (!roots_.empty()) {
        std::vector<SceneObject*> all;
        for (auto root = roots_.rbegin(); root != roots_.rend(); ++root) all.push_back(root->get());
        DestroyAll(all);  // the last root first, as they were made
    }
    // Cleared only after the trees are gone, because DestroyTree still looks up each component
    // here to empty its slot.
    components_.clear();
    builders_.clear();
    templates_.clear();
    current_.clear();
    canvasSize_ = {720, 1280};
    pendingLoad_.clear();
    inFrame_ = false;
    destroyPending_ = false;
}

}  // namespace tessellon::engine
