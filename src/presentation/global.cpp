#include "presentation/global.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"

namespace tessellon {

void Global::ShowMessageTips(const std::string& str) {
    const engine::Prefab tips = engine::Scene::LoadTemplate("tips");
    engine::SceneObject* canvas = engine::Scene::Find("Canvas");
    if (!tips || !canvas) {
        engine::Log::Warning("no toast template \"tips\" or no \"Canvas\" to show: " + str);
        return;
    }
    const auto shown = std::count_if(canvas->children().begin(), canvas->children().end(),
                                     [](const auto& child) { return child->name() == "tips"; });
    engine::SceneObject& toast = tips.Instantiate(*canvas);
    toast.Destroy(3);
    // A toast still shown keeps its place; the new one comes above it.
    const engine::Vec2 at = toast.anchoredPosition();
    toast.SetAnchoredPosition({at.x, at.y + stackStep * static_cast<float>(shown)});
    engine::Text* label = toast.children().empty() ? nullptr : toast.children().front()->GetComponent<engine::Text>();
    if (!label) return;
    label->SetText(str);
    toast.SetSizeDelta({label->preferredWidth() + 50, label->preferredHeight() + 30});
}

}  // namespace tessellon
