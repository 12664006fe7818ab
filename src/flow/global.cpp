#include "flow/global.h"

#include <algorithm>
#include <vector>

#include "engine/log.h"
#include "engine/renderer.h"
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

// The text in as many lines as it takes, each no wider than width where its words allow: a toast
// longer than the canvas is wide (a long translation) breaks between words.
std::string Wrapped(const std::string& text, const engine::Text& label, float width) {
    if (engine::Renderer::MeasureWidth(text, label.fontSize(), label.bold()) <= width) return text;
    std::string wrapped, line;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && engine::Renderer::MeasureWidth(longer, label.fontSize(), label.bold()) > width) {
            wrapped += line + "\n";
            line = word;
        } else {
            line = longer;
        }
        if (end < text.size() && text[end] == '\n') {
            wrapped += line + "\n";
            line.clear();
        }
        at = end + 1;
    }
    return wrapped + line;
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
    if (engine::Text* label = toast.children().empty() ? nullptr : toast.children().front()->GetComponent<engine::Text>()) {
        label->SetText(Wrapped(str, *label, engine::Scene::CanvasSize().x - 2 * (padding.x + margin)));
        toast.SetSizeDelta({label->preferredWidth() + 2 * padding.x, label->preferredHeight() + 2 * padding.y});
    }
    // Each older one a step below the one above it, further when one of them is taller than a line.
    float y = at.y, above = toast.rectSize().y;
    for (engine::SceneObject* shown : older) {
        const float height = shown->rectSize().y;
        y -= std::max(stackStep, (above + height) / 2 + stackGap);
        shown->SetAnchoredPosition({at.x, y});
        above = height;
    }
}

}  // namespace tessellon
