#pragma once
// The object tree of the running scene, the registry of live components and the frame-loop passes
// over them. Loading a scene by name destroys every root not kept alive and runs the scene's builder.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefab.h"
#include "engine/scene_object.h"

namespace tessellon::engine {

class Scene {
public:
    using Builder = std::function<void()>;

    static SceneObject& CreateRoot(std::string name);
    // A root whose rectangle is the whole canvas, and follows it when the output changes its size.
    static SceneObject& CreateCanvasRoot(std::string name);
    // The canvas in units (the renderer's, set by the runtime in each frame before any update);
    // without a runtime, the portrait box.
    static Vec2 CanvasSize() { return canvasSize_; }
    static void SetCanvasSize(Vec2 size);
    static const std::vector<std::unique_ptr<SceneObject>>& roots() { return roots_; }
    // First object with this name, searching every root depth first; nullptr if none.
    static SceneObject* Find(std::string_view name);

    static void Register(const std::string& sceneName, Builder builder);
    // Replaces the scene: at once when no frame runs, else at the end of the frame.
    static void Load(const std::string& sceneName);
    static const std::string& currentName() { return current_; }

    // Object templates loaded by name, as resources: the scene's builder registers them.
    static void RegisterTemplate(const std::string& name, Prefab prefab) { templates_[name] = std::move(prefab); }
    // The template of that name; an empty one (false) when none is registered.
    static Prefab LoadTemplate(const std::string& name);

    // Frame loop passes.
    static void StartNew();
    static void UpdateAll();
    static void EndFrame();  // destroys what is due, loads a requested scene
    static void BroadcastPause(bool paused);
    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();

    // A scene load waits, or a live component has not started yet: the next frame has work.
    static bool HasPendingWork();
    // Game time at which the earliest delayed destruction is due; infinity when none waits.
    static double NextDestroyAt();

    static void DestroyImmediate(SceneObject& object);
    // Destroys everything (kept-alive objects too) and forgets the registered builders and templates.
    static void Reset();

private:
    friend class SceneObject;
    static void Register(Component* component);
    static void Unregister(Component* component);
    static std::unique_ptr<SceneObject> TakeRoot(SceneObject* object);
    static void AdoptRoot(std::unique_ptr<SceneObject> object);
    static void DestroyTree(SceneObject& object);
    static void DestroyAll(const std::vector<SceneObject*>& trees);
    static void LoadNow(const std::string& sceneName);
    template <class F>
    static void ForEachLive(F f);

    static inline std::vector<std::unique_ptr<SceneObject>> roots_;
    static inline std::vector<Component*> components_;
    static inline std::map<std::string, Builder> builders_;
    static inline std::map<std::string, Prefab> templates_;
    static inline std::string current_;
    static inline Vec2 canvasSize_{720, 1280};
    static inline std::string pendingLoad_;
    static inline bool inFrame_ = false;
    static inline bool destroyPending_ = false;
};

}  // namespace tessellon::engine
