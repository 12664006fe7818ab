#include "presentation/global.h"

#include <algorithm>
#include <vector>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"

namespace tessellon {
namespace {
// The toasts on the canvas still shown, newest first.
std::vector<engine::SceneObject*> ShownToasts(engine::SceneObject& canvas) {
    std::vector<engine::SceneObject*> shown;
    for (const auto& child : canvas.children())
        if (child->name() == "tips" && child->activeSelf()) shown.push_back(child.get());
    std::stable_sort(shown.begin(), shown.end(),
                     [](const engine::SceneObject* a, const engine::SceneObject* b) { return a->destroyAt() > b->destroyAt(); });
    return shown;
}
}  // namespace

void Global::ShowMessageTips(const std::string& str) {
    const engine::Prefab tips = engine::Scene::LoadTemplate("tips");
    engine::SceneObject* canvas = engine::Scene::Find("Canvas");
    if (!tips || !canvas) {
        engine::Log::Warning("no toast template \"tips\" or no \"Canvas\" to show: " + str);
        return;
    }
    std::vector<engine::SceneObject*> older = ShownToasts(*canvas);
    engine::SceneObject& toast = tips.Instantiate(*canvas);
    toast.Destroy(3);
    // The new toast takes the template's place; the ones still shown step down below it, and the
    // oldest goes at once when there is no room left.
    const engine::Vec2 at = toast.anchoredPosition();
    while (older.size() >= maxShown) {
        older.back()->SetActive(false);
        older.back()->Destroy();
        older.pop_back();
    }
    for (size_t k = 0; k < older.size(); ++k) older[k]->SetAnchoredPosition({at.x, at.y - stackStep * static_cast<float>(k + 1)});
    engine::Text* label = toast.children().empty() ? nullptr : toast.children().front()->GetComponent<engine::Text>();
    if (!label) return;
    label->SetText(str);
    toast.SetSizeDelta({label->preferredWidth() + 50, label->preferredHeight() + 30});
}

}  // namespace tessellon
